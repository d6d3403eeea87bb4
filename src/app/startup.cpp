#include "app/startup.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <new>

#include "app/dispatcher.h"
#include "app/main_screen.h"
#include "app/menu_table.h"
#include "base/error_codes.h"
#include "base/lottery_files.h"
#include "base/text_rules.h"
#include "features/common/file_status.h"
#include "features/common/printing.h"
#include "features/common/win_panel.h"
#include "features/files/file_choice.h"
#include "features/hits/hit_listing.h"
#include "lottery/image_file.h"
#include "lottery/loaded_file.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/window_move.h"

namespace tiplux {

namespace {

// The package check names the data files in an order of its own: the
// German lotteries, the personal system, then Austria and Switzerland
// (places in kLotteryFiles).
constexpr std::array<std::size_t, kLotteryFiles.size()> kPackageOrder{0, 1, 2, 3, 6, 4, 5};

constexpr bool namesEveryFileOnce() {
    for (std::size_t i = 0; i < kPackageOrder.size(); ++i) {
        if (kPackageOrder[i] >= kLotteryFiles.size()) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kPackageOrder[j] == kPackageOrder[i]) return false;
    }
    return true;
}
static_assert(namesEveryFileOnce());

// The companion files after the data files.
constexpr std::string_view kOtherCompanionFiles[] = {"LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"};

// The spelling a companion file is looked for by: small letters, except the
// letter that names a Wednesday drawing ("mittw_A.lot").
std::string searchedName(std::string_view name, int drawingLetterAt) {
    std::string searched = lowerCase(name);
    if (drawingLetterAt > 0 && static_cast<std::size_t>(drawingLetterAt) <= name.size())
        searched[static_cast<std::size_t>(drawingLetterAt) - 1] = name[static_cast<std::size_t>(drawingLetterAt) - 1];
    return searched;
}

// Runs one step of the main loop and sends every failure to the fatal
// handler. Leaving the program, and the end of a test script, pass through.
template <typename F>
void underFatalHandler(AppState& app, F&& step) {
    int code = 0;
    try {
        step();
        return;
    } catch (const ProgramEnd&) {
        throw;
    } catch (const InputExhausted&) {
        throw;
    } catch (const std::exception& e) {
        code = errorCodeOf(e);
    } catch (...) {
        code = errorNumber(ErrorCode::Internal);
    }
    handleProgramError(app, code);
}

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

}  // namespace

namespace {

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
        const LotteryKind oldKind = app.file.kind;
        loadImage(app, rescue);
        app.file.fileName = name;
        readFileParameters(app.image, app.file);
        applyKindToMenu(app, app.file.kind, oldKind);
        drawMenuBar(tk, 0);
        refreshDataStatus(app);
        app.file.dataChanged = 1;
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
    for (const LotteryFileInfo& f : kLotteryFiles)
        for (const std::string& rescue : rescueFileNames(std::string(f.fileName)))
            if (fileExists(app.tk, rescue) && offerRescueFile(app, std::string(f.fileName), rescue)) return true;
    return false;
}

int errorCodeOf(const std::exception& e) {
    if (auto* pe = dynamic_cast<const ProgramError*>(&e)) return pe->code;
    if (dynamic_cast<const std::bad_alloc*>(&e)) return errorNumber(ErrorCode::OutOfMemory);
    if (dynamic_cast<const std::out_of_range*>(&e)) return errorNumber(ErrorCode::SubscriptOutOfRange);
    if (dynamic_cast<const std::overflow_error*>(&e)) return errorNumber(ErrorCode::Overflow);
    return errorNumber(ErrorCode::Internal);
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

void connectApplicationHooks(AppState& app) {
    Toolkit& tk = app.tk;
    tk.showHelp = [&tk](const std::string& topic) { showHelp(tk, topic); };
    tk.windowAction = [&tk] { runWindowAction(tk); };
}

void startUp(AppState& app) {
    Toolkit& tk = app.tk;
    app.file = LoadedFileState{};
    setGridShape(app.file);
    app.tip = TipSet{};
    connectApplicationHooks(app);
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

void runMainLoopStep(AppState& app) {
    Toolkit& tk = app.tk;
    setScreenColours(tk);
    drawStatusLine(tk);
    tk.LastClock.clear();  // the line covered the clock: show it again at once
    drawMenuBar(tk, 1);
    Event event = waitEvent(tk, kMainLoop);
    if (!event.command.empty()) {
        // A command chosen in the menu bar runs to its end; what its last
        // dialog left (a key, a click beside it) is handled as an event of
        // the main screen.
        dispatchCommand(app, event.command);
        drawMenuBar(tk, 1);
        event = lastEvent(tk);
    }
    if (event.isKey()) handleMainScreenKey(app);
    // A click, or the click that ended what the key opened (a menu left by
    // a click beside it), acts on the main screen.
    if (tk.MouseButtons != 0) handleMainScreenClick(app);
}

void runMainLoop(AppState& app) {
    for (;;) underFatalHandler(app, [&] { runMainLoopStep(app); });
}

void endProgram(AppState& app) {
    Toolkit& tk = app.tk;
    tk.ScreenLines = 25;
    setColours(tk, 7, 0);
    clearScreen(tk);
    showTextCursor(tk, true);
    app.platform.flush();
    throw ProgramEnd{0};
}

std::vector<std::string> wrapNameList(const std::string& names, std::size_t width, std::size_t maxLines) {
    std::vector<std::string> lines;
    if (names.empty() || width == 0 || maxLines == 0) return lines;
    // The names with their blanks; a name wider than a line is split.
    std::vector<std::string> words;
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find(' ', start);
        end = end == std::string::npos ? names.size() : end + 1;
        for (std::size_t at = start; at < end; at += width) words.push_back(names.substr(at, std::min(width, end - at)));
        start = end;
    }
    std::vector<std::vector<std::string>> wrapped(1);
    std::size_t used = 0;
    for (const std::string& w : words) {
        if (used + w.size() > width && used > 0) {
            wrapped.emplace_back();
            used = 0;
        }
        wrapped.back().push_back(w);
        used += w.size();
    }
    const bool cut = wrapped.size() > maxLines;
    if (cut) wrapped.resize(maxLines);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        std::string line;
        const bool last = cut && i + 1 == wrapped.size();
        for (const std::string& w : wrapped[i]) {
            if (last && line.size() + w.size() + 3 > width) break;
            line += w;
        }
        if (last) line += "...";
        lines.push_back(line);
    }
    return lines;
}

std::vector<CompanionFile> companionFiles() {
    std::vector<CompanionFile> files;
    for (std::size_t place : kPackageOrder) {
        const LotteryFileInfo& f = kLotteryFiles[place];
        files.push_back({searchedName(f.fileName, f.drawingLetterAt), std::string(f.fileName) + " "});
    }
    for (std::string_view name : kOtherCompanionFiles) files.push_back({searchedName(name, 0), std::string(name) + " "});
    return files;
}

void checkPackageFiles(AppState& app) {
    std::string missing;
    for (const CompanionFile& f : companionFiles())
        if (!fileExists(app.tk, f.searched)) missing += f.listed;
    // The names go on the lines under the heading, no wider than it, on as
    // many lines as the box has (five in all, which holds every name);
    // only what still does not fit would end in "...".
    const std::string heading = cp("Progammpaket ist unvollständig! Fehlende Files:");
    constexpr std::size_t kNameLines = 4;
    const std::vector<std::string> lines = wrapNameList(missing, heading.size(), kNameLines);
    if (lines.empty()) return;
    if (lines.size() == 1) {
        showMessage(app.tk, heading + "|" + lines[0], kMessageWaits);
        return;
    }
    std::vector<std::string> box{heading};
    box.insert(box.end(), lines.begin(), lines.end());
    showMessageLines(app.tk, box, kMessageWaits);
}

void handleProgramError(AppState& app, int code) {
    Toolkit& tk = app.tk;
    try {
        if (!showErrorTopic(app, code)) {
            showMessage(tk, "Es ist leider Fehler Nr." + numText(code) + cp(" aufgetreten!|Das Programm muß beendet werden."),
                        kMessageWaits);
        }
    } catch (const InputExhausted&) {
        throw;
    } catch (const std::exception&) {
        // The explanation itself failed; the program ends all the same.
    }
    setColours(tk, 7, 0);
    clearScreen(tk);
    showTextCursor(tk, true);
    app.platform.flush();
    throw ProgramEnd{1};
}

}  // namespace tiplux
