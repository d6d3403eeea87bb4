// Printing of results and lists.
#pragma once

#include <string>

#include "core/app_state.h"

namespace tiplux {

// Prints the win overview of the current tip after asking "Ergebnis drucken?".
void printResult(AppState& app);
// True when the printer is ready; otherwise asks whether to try again or
// give up, until it is ready or the user gives up (false).
bool checkPrinterReady(AppState& app);
// One line to the printer (errors as ProgramError, 27 when out of paper).
void printerLine(AppState& app, const std::string& line);

}  // namespace tiplux
