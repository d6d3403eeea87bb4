// The state of one run of TIPLUX: the loaded file and its image, the tip,
// the grid cursor, the counters of the last evaluation and the toolkit
// (screen and input). Created once at start-up and passed by reference to
// every feature; features reach what they draw on and the error policy
// through features/common, never through the application.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lottery/draw_image.h"
#include "lottery/loaded_file.h"
#include "lottery/win_overview.h"
#include "platform/platform.h"
#include "ui/toolkit.h"

namespace tiplux {

// Thrown by endProgram and the fatal error handler to leave the program;
// the outermost run catches it and returns the status.
struct ProgramEnd {
    int status = 0;
};

struct AppState {
    explicit AppState(Platform& p) : platform(p), tk(p) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Platform& platform;
    Toolkit tk;

    // --- loaded file ------------------------------------------------------
    LoadedFileState file;
    DrawImage image;

    // --- tip and grid cursor ----------------------------------------------
    TipSet tip;
    int cursorRow = 1, cursorColumn = 1;

    // --- result of the last evaluation ------------------------------------
    WinOverview overview;

    // --- where the files are ----------------------------------------------
    // Shown on the status line of the file choice: the folder the program
    // works in, when it is not the one it was started in ("" otherwise).
    std::string folderNote;
};

}  // namespace tiplux
