// The main loop, the orderly end and the fatal error handler.
//
// Where an event goes: waitEvent returns it; a command chosen in the menu
// bar is dispatched (app/dispatcher), which runs its feature and redraws
// the main screen as the command asks; keys and clicks go to the main
// screen (app/main_screen).
#pragma once

#include <exception>

#include "features/common/app_state.h"

namespace tiplux {

[[noreturn]] void runMainLoop(AppState& app);
// One turn of the main loop: the status line and the menu bar, one event
// waited for, and what it asks for done (a menu command dispatched, a key
// or click on the main screen handled).
void runMainLoopStep(AppState& app);
// Restores a plain screen and leaves the program.
[[noreturn]] void endProgram(AppState& app);
// The fatal handler: explains the error and ends the program.
[[noreturn]] void handleProgramError(AppState& app, int code);

// The error number of a failure that reached a handler: a ProgramError's
// own code; others map onto the program's numbers (out of memory 7,
// anything else 51).
int errorCodeOf(const std::exception& e);

}  // namespace tiplux
