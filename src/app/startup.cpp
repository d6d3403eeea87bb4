#include "app/startup.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>

#include "app/main_screen.h"
#include "app/menu_table.h"
#include "base/error_codes.h"
#include "base/lottery_files.h"
#include "base/text_rules.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "lottery/image_file.h"
#include "lottery/loaded_file.h"
#include "lottery/year_window.h"
#include "platform/file_io.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// The signal's name for a report ("SIGHUP").
std::string signalName(int sig) {
    if (sig >= SIGRTMIN && sig <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(sig - SIGRTMIN);
    const char* abbrev = sigabbrev_np(sig);
    return abbrev ? std::string("SIG") + abbrev : "Nr. " + std::to_string(sig);
}

// Writes the unsaved image beside its file, through the safe save, with the
// changed flags kept; says in report what became of it.
void writeRescueFile(AppState& app, std::string& report, const std::string& why) {
    const std::string& name = app.file.fileName;
    // A rescue file that is still waiting is never written over: the next
    // name with nothing under it is taken. Anything there counts, a link
    // that leads nowhere too, so the rescue never goes where a link points.
    // When every name is taken, the last one is removed (a link, not what
    // it names) and written afresh.
    const std::vector<std::string> names = rescueFileNames(name);
    std::string rescue;
    for (const std::string& n : names)
        if (!app.platform.nameTaken(n)) {
            rescue = n;
            break;
        }
    try {
        if (rescue.empty()) {
            rescue = names.back();
            app.platform.removeFile(rescue);
        }
        const std::vector<std::uint8_t> bytes = imageFileBytesWithChanges(app.image);
        app.platform.writeFile(rescue, bytes.data(), bytes.size());
        report = "TIPLUX: " + why + ". Die ungesicherten Änderungen an " + name + " stehen in " + rescue +
                 "; der nächste Start bietet sie an.";
    } catch (const ProgramError& e) {
        report = "TIPLUX: " + why + ". Die ungesicherten Änderungen an " + name +
                 " konnten nicht gerettet werden: Fehler Nr. " + std::to_string(e.code) + " (" +
                 errorDescription(e.code) + ").";
    }
}

// A signal that ends the program: unsaved data go into the rescue file
// (further signals wait until that is done, so that it is never cut short).
int endBySignal(AppState& app, int sig, std::string& report) {
    app.platform.holdEndSignals();
    const std::string why = "durch das Signal " + signalName(sig) + " beendet";
    if (app.file.dataChanged == 1 && !app.file.fileName.empty()) writeRescueFile(app, report, why);
    else report = "TIPLUX: " + why + ".";
    return 128 + sig;
}

// The user left on the notice of a too small terminal. With unsaved data the
// save question is asked on the notice; true when the program is to end,
// false when the user goes back to it.
bool quitFromNotice(AppState& app, std::string& report) {
    if (app.file.dataChanged != 1 || app.file.fileName.empty()) return true;
    const std::string& name = app.file.fileName;
    const int answer = app.platform.askOnNotice(
        {"Die Daten von " + name + " wurden geändert.", "Speichern?  j = Ja   n = Nein   Esc = zurück"}, "JN\x1b");
    if (app.platform.endRequested() > 0) return true;  // a signal: the caller rescues
    if (answer == 0) {
        try {
            writeImageFile(app.platform, name, app.image);
            app.file.dataChanged = 0;
        } catch (const ProgramError& e) {
            writeRescueFile(app, report, "Speichern von " + name + " fehlgeschlagen (Fehler Nr. " +
                                             std::to_string(e.code) + ")");
        }
        return true;
    }
    return answer == 1;
}

// Back to the main screen after an interrupted run of the main loop: the
// windows the features had open are gone with them.
void resetWindows(Toolkit& tk) {
    for (WindowRecord& w : tk.WindowTable) w.state = kWindowFree;
    tk.stackCount = 0;
    tk.ActiveWindow = 0;
    tk.MenuBusy = false;
}

// The first year of the window of the data file as it lies on disk; 0
// when it cannot be read.
int windowStartOnDisk(AppState& app, const std::string& name) {
    try {
        auto onDisk = std::make_unique<DrawImage>();
        readImageFile(app.platform, name, *onDisk);
        return windowStartYear(*onDisk);
    } catch (const ProgramError&) {
        return 0;
    }
}

// Offers one rescue file; true when it was taken up.
bool offerRescueFile(AppState& app, const std::string& name, const std::string& rescue) {
    Toolkit& tk = app.tk;
    const int answer = askYesNo(tk, cp("Beim letzten Ende waren Daten ungesichert.|Gerettet in ") + rescue +
                                        cp(".|Übernehmen (Ja) oder löschen (Nein) ?"));
    if (answer == kAnswerNo) {
        try {
            app.platform.removeFile(rescue);
        } catch (const ProgramError& e) {
            explainError(app, e.code);
        }
        return false;
    }
    if (answer != kAnswerYes) return false;  // Esc: offered again next time
    try {
        takeUpFile(app, rescue, name, app.file.kind);
        app.file.dataChanged = 1;
        // A window moved on before the end changed no slot's flag: it is
        // a change of the whole file all the same, for the save to take.
        app.file.windowMoved = app.file.kind == LotteryKind::DrawHistory &&
                               app.file.windowStart != windowStartOnDisk(app, name);
    } catch (const ProgramError& e) {
        explainError(app, e.code);
        return false;
    }
    // Its data now live in memory, marked changed, until they are saved.
    try {
        app.platform.removeFile(rescue);
    } catch (const ProgramError&) {
    }
    return true;
}

}  // namespace

std::vector<std::string> rescueFileNames(const std::string& dataFile) {
    std::vector<std::string> names{dataFile + ".rettung"};
    for (int n = 2; n <= 9; ++n) names.push_back(dataFile + ".rettung-" + std::to_string(n));
    return names;
}

bool offerRescueFiles(AppState& app) {
    // One listing of the folder tells which of the rescue names lie there
    // at all; only those are looked at one by one.
    std::vector<std::string> all;
    for (const LotteryFileInfo& f : kLotteryFiles)
        for (const std::string& rescue : rescueFileNames(std::string(f.fileName))) all.push_back(rescue);
    std::vector<std::string> present;
    for (const auto& entry : entriesNamed(app.platform.folder(), all))
        present.push_back(lowerCase(entry.filename().string()));
    auto listed = [&](const std::string& name) {
        return std::find(present.begin(), present.end(), lowerCase(name)) != present.end();
    };
    for (const LotteryFileInfo& f : kLotteryFiles)
        for (const std::string& rescue : rescueFileNames(std::string(f.fileName)))
            if (listed(rescue) && fileExists(app.tk, rescue) && offerRescueFile(app, std::string(f.fileName), rescue))
                return true;
    return false;
}

int runProgram(Platform& platform, std::string& report, const std::string& folderNote) {
    AppState app(platform);
    app.folderNote = folderNote;
    for (bool again = false;; again = true) {
        try {
            if (!again) {
                startUp(app);
            } else {
                resetWindows(app.tk);
                drawMainScreen(app);
                runMainLoop(app);
            }
        } catch (const ProgramEnd& end) {
            return end.status;
        } catch (const EndRequest& end) {
            if (end.signal > 0) return endBySignal(app, end.signal, report);
            if (quitFromNotice(app, report)) {
                if (platform.endRequested() > 0) return endBySignal(app, platform.endRequested(), report);
                return 0;
            }
            platform.withdrawQuitRequest();
        } catch (const InputExhausted&) {
            throw;
        } catch (const std::exception& e) {
            report = startFailureReport(errorCodeOf(e));
            return 1;
        } catch (...) {
            report = startFailureReport(errorNumber(ErrorCode::Internal));
            return 1;
        }
    }
}

std::string startFailureReport(int code) {
    return "TIPLUX: Fehler Nr. " + std::to_string(code) + " beim Programmstart: " + errorDescription(code) +
           ". Das Programm wurde beendet.";
}

void startUp(AppState& app) {
    Toolkit& tk = app.tk;
    app.file = LoadedFileState{};
    setGridShape(app.file);
    app.tip = TipSet{};
    tk.aboutText = cp(" TIPLUX 5.01 │ Lottozahlen-Auswertung 6 aus 49 und 6 aus 45");
    // What a save cut short by the end of the program left in the folder.
    app.platform.removeLeftoverTemporaryFiles();
    mouseInit(tk);
    loadProgramMenus(tk);
    initColours(tk);
    tk.ScreenLines = 25;
    drawDesktop(tk);
    showTextCursor(tk, false);
    checkPackageFiles(app);
    if (!offerRescueFiles(app)) chooseLotteryFile(app);
    drawMainScreen(app);
    runMainLoop(app);
}

}  // namespace tiplux
