// The state of one run of TIPLUX: the loaded file and its image, the tip,
// the grid cursor, the counters of the last evaluation, the toolkit (screen
// and input) and the shared work areas. Created once at start-up and passed
// by reference to every feature.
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

    // --- what the features ask of the application -------------------------
    // A feature never reaches the main screen, the error explanations or
    // another feature itself: the application sets these at start-up
    // (connectApplicationHooks), and a feature skips a hook that is not set.
    struct Hooks {
        std::function<void(AppState&)> redrawTipGrid;     // every grid cell in its own look
        std::function<void(AppState&)> redrawHeader;      // banner, file line and data status
        std::function<void(AppState&)> redrawMainHeader;  // banner, frame, file line, buttons, status line
        std::function<void(AppState&)> redrawMainScreen;  // the whole main screen, the tip evaluated anew
        // The recovering handler for a failed file step of a command: true
        // when the step is to be tried again, false to skip it.
        std::function<bool(AppState&, int code)> retryAfterDeviceError;
        // Explains an error number as the fatal handler would, without ending.
        std::function<void(AppState&, int code)> explainError;
        // The hit listing for a hit class; the class comes back changed when
        // the user ends the listing (0: stop).
        std::function<void(AppState&, int& hitClass)> showHitListing;
    } hooks;

    // --- where the files are ----------------------------------------------
    // Shown on the status line of the file choice: the folder the program
    // works in, when it is not the one it was started in ("" otherwise).
    std::string folderNote;

    // --- work areas -------------------------------------------------------
};

// Runs a file or printer step under the application's recovering handler:
// repeated while the handler says so, skipped when it says skip (or when
// there is no handler).
inline void runUnderRecovery(AppState& app, const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const ProgramError& e) {
            if (!app.hooks.retryAfterDeviceError || !app.hooks.retryAfterDeviceError(app, e.code)) return;
        }
    }
}

}  // namespace tiplux
