// Start-up, the main loop, the orderly end and the two error handlers.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "features/common/app_state.h"
#include "features/common/errors.h"

namespace tiplux {

// Runs the whole program on the platform; returns the exit status. An error
// before the main loop leaves a plain German report in report, and so does
// an end by a signal (128 + its number is returned then) or from the notice
// of a too small terminal. folderNote: see AppState::folderNote.
int runProgram(Platform& platform, std::string& report, const std::string& folderNote = {});

// The files beside a data file that hold its unsaved changes when the
// program was ended by a signal: "SAMSTAG.LOT.rettung", and, while that one
// waits to be taken up, "SAMSTAG.LOT.rettung-2" up to "-9".
std::vector<std::string> rescueFileNames(const std::string& dataFile);
// Offers every rescue file of the folder, one after the other: "Ja" takes
// it up as the loaded file, which then counts as changed (true is
// returned, and no other is offered), "Nein" deletes it, Esc keeps it for
// the next start.
bool offerRescueFiles(AppState& app);
// That report for an error number (also for a terminal that cannot start).
std::string startFailureReport(int code);

void startUp(AppState& app);
[[noreturn]] void runMainLoop(AppState& app);
// One turn of the main loop: the status line and the menu bar, one event
// waited for, and what it asks for done (a menu command dispatched, a key
// or click on the main screen handled).
void runMainLoopStep(AppState& app);
// Restores a plain screen and leaves the program.
[[noreturn]] void endProgram(AppState& app);
// A companion file of the package: the name it is looked for by, and the
// name listed (with its blank) when it is missing.
struct CompanionFile {
    std::string searched;
    std::string listed;
};
// The companion files in the order of the "Fehlende Files" message: the
// seven data files, then LIESMICH, TIPLUX.HLP and TIPLUX.DOC.
std::vector<CompanionFile> companionFiles();
// Warns with the list of the companion files that are missing.
void checkPackageFiles(AppState& app);
// Breaks a list of names (each followed by one blank) into lines of at most
// width characters, between names where it can. When more than maxLines
// would be needed, the last line ends in "..." after the names that fit.
std::vector<std::string> wrapNameList(const std::string& names, std::size_t width, std::size_t maxLines);
// The fatal handler: explains the error and ends the program.
[[noreturn]] void handleProgramError(AppState& app, int code);

// The error number of a failure that reached a handler: a ProgramError's
// own code; others map onto the program's numbers (out of memory 7,
// anything else 51).
int errorCodeOf(const std::exception& e);

}  // namespace tiplux
