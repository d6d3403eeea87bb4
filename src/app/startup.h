// Start-up: the first screen, the package check, the rescue files of an
// interrupted run, the first file, then the main loop (app/main_loop).
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "features/common/app_state.h"
#include "app/main_loop.h"
#include "app/package_check.h"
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
}  // namespace tiplux
