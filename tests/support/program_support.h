// The whole program on the scripted platform, in a folder with the seven
// data files (empty histories unless a test puts draws in) and, when asked,
// the other companion files.
#pragma once

#include <array>
#include <functional>
#include <fstream>
#include <map>
#include <string>

#include "app/dispatcher.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "base/lottery_files.h"
#include "base/text_rules.h"
#include "features/common/app_state.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "lottery/image_file.h"
#include "lottery/new_image.h"
#include "testing/scripted.h"
#include "ui/help.h"
#include "ui/menu.h"

namespace tiplux::testing {

// Screen places of the statistics result window (its corner at column 38,
// row 6): the first list line and its text, the "&Grafik", "&Drucken" and
// "&Sortiere" buttons.
namespace result_window {
constexpr int kFirstListRow = 9;
constexpr int kListTextColumn = 42;
constexpr int kGrafikColumn = 65, kGrafikRow = 21;
constexpr int kPrintColumn = 44, kPrintRow = 22;
constexpr int kSortColumn = 65, kSortRow = 22;
constexpr int kButtonRow1 = 21;  // "&OK", "&Grafik"
constexpr int kButtonRow2 = 22;  // "&Drucken", "&Sortiere"
constexpr int kLeftButtonColumn = 44, kRightButtonColumn = 65;
}  // namespace result_window

// The scripted printer failing as a test says: at chosen calls of printLine
// (0-based), or at every call from one on. After "out of paper" (27) it
// reports itself ready or not as told; with notReadyAfterFailure every
// failure also makes it report "not ready" (a print file that has become
// a folder). A test can react to every printed line and every failure at
// the moment it happens (queue the keys for the message it brings, pull the
// paper, press Esc).
struct FailingPrinter : ScriptedPlatform {
    std::map<int, int> failAt;  // call index -> error number
    int failFrom = -1;          // every call from this one on fails ...
    int failFromCode = 57;      // ... with this number
    bool readyAfterPaper = true;
    bool notReadyAfterFailure = false;
    int calls = 0;
    int failures = 0;
    std::function<void(const std::string&)> onPrinted;
    std::function<void(int)> onFailure;
    using ScriptedPlatform::printLine;
    bool printLine(const std::string& line, const PrinterWait& whileWaiting) override {
        const int n = calls++;
        int code = 0;
        if (auto it = failAt.find(n); it != failAt.end()) code = it->second;
        else if (failFrom >= 0 && n >= failFrom) code = failFromCode;
        if (code != 0) {
            ++failures;
            if (code == 27) setPrinterReady(readyAfterPaper);
            if (notReadyAfterFailure) setPrinterReady(false);
            if (onFailure) onFailure(code);
            throw ProgramError(code, "Drucker");
        }
        const bool printed = ScriptedPlatform::printLine(line, whileWaiting);
        if (onPrinted) onPrinted(line);
        return printed;
    }
};

// P is the scripted platform or a test's variant of it (a printer that
// fails, a screen recorded at every flush, ...).
template <typename P = ScriptedPlatform>
struct BasicProgramFixture {
    P p;
    std::string report;
    int status = -1;
    bool ended = false;  // the program ended by itself (not the script)

    explicit BasicProgramFixture(bool companions = true) {
        for (const LotteryFileInfo& f : kLotteryFiles)
            writeImage(std::string(f.fileName), makeEmptyImage(f.kind, f.firstYear, f.highestNumber));
        if (companions)
            for (const char* name : {"LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"}) writeText(name, "");
    }

    std::filesystem::path path(const std::string& name) const { return p.folder() / name; }
    void writeImage(const std::string& name, DrawImage image) { writeImageFile(path(name), image); }
    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string readBytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    DrawImage readImage(const std::string& name) const {
        DrawImage im;
        readImageFile(path(name), im);
        return im;
    }

    // Runs the program until it ends or the script is used up.
    void run() {
        try {
            status = runProgram(p, report);
            ended = true;
        } catch (const ScriptEnded&) {
        }
    }

    std::string row(int r) const { return p.rowUtf8(r); }
    bool screenHas(const std::string& utf8) const { return p.screenUtf8().find(utf8) != std::string::npos; }
};

using ProgramFixture = BasicProgramFixture<>;

// What "Datei laden ..." does after the file choice, for tests that load
// without the list.
inline void loadFile(AppState& app, const std::string& name) {
    app.file.fileName = name;
    loadImage(app, name);
    const LotteryKind old = app.file.kind;
    readFileParameters(app.image, app.file);
    applyKindToMenu(app, app.file.kind, old);
    refreshDataStatus(app);
}

// An AppState of its own on the scripted platform of a program fixture,
// with the program's menus loaded: what every test of a feature starts
// from. useImage puts an image in memory as a load leaves it; loadFile
// (above) loads one from the folder.
template <typename Platform = ScriptedPlatform>
struct BasicAppFixture : BasicProgramFixture<Platform> {
    AppState app{this->p};

    BasicAppFixture() { loadProgramMenus(app.tk); }
    void useImage(const DrawImage& im) {
        app.image = im;
        readFileParameters(app.image, app.file);
        refreshDataStatus(app);
    }
    // Runs the operation until it returns (true) or the script is used up.
    static bool runs(const std::function<void()>& f) { return runsToItsEnd(f); }
};

using AppFixture = BasicAppFixture<>;

// The same with an empty draw history of 1990 loaded.
struct LoadedAppFixture : AppFixture {
    LoadedAppFixture() { useImage(makeEmptyImage(LotteryKind::DrawHistory, 90, 49)); }
};

}  // namespace tiplux::testing
