#include "features/files/file_choice.h"

#include <array>
#include <cmath>
#include <memory>

#include "base/error_codes.h"
#include "base/text_rules.h"
#include "features/common/errors.h"
#include "features/common/file_status.h"
#include "features/common/menu_groups.h"
#include "features/common/year_text.h"
#include "lottery/data_status.h"
#include "lottery/image_file.h"
#include "lottery/year_window.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

bool editingEnabled(LotteryKind k) { return k != LotteryKind::ReadOnlyRows; }
bool historyEnabled(LotteryKind k) { return k == LotteryKind::DrawHistory; }

// A file whose parameters no lottery can have, or whose window mark names
// no start a window may have, is refused like an unreadable one, before
// anything is drawn from it.
void checkFileParameters(const DrawImage& image) {
    if (fileParameterFaults(image).any())
        throw ProgramError(ErrorCode::BadFileFormat, cp("Die Datei enthält keine gültigen Lottodaten"));
}

}  // namespace

void chooseLotteryFile(AppState& app) {
    Toolkit& tk = app.tk;
    // When the changed data could not be saved, no other file replaces
    // them: the user can make room and save again (the caller redraws).
    if (app.file.dataChanged == 1 && !saveChangedData(app)) return;
    app.file.dataChanged = 0;
    app.file.windowMoved = false;
    const LotteryKind oldKind = app.file.kind;

    ScreenRect saved;
    saveWholeScreen(tk, saved);
    const int w = newWindowNumber(tk);
    openWindow(tk, w, "Dateiauswahl", 25, 8, 32, 11, Modal);
    showWindow(tk, w);
    setScreenColours(tk);
    const std::string keysHelp = cp("ENTER/ESC=Auswählen │ PFEIL/BILD auf/ab=Scrollen");
    const std::string note = app.folderNote.substr(0, kColumns - keysHelp.size() - 1);
    printTextAt(tk, 25, 1, padRight(keysHelp, kColumns - note.size()) + note);

    std::vector<std::string> lines(1);
    for (const LotteryFileInfo& f : kLotteryFiles) lines.push_back(cp(f.choiceTitle));
    int selected = 1, top = 0;
    for (;;) {
        const Ending ending = runListBox(tk, kListSelect, w, 2, 2, 30, 7, lines, 7, selected, top);
        if (ending == Ending::Enter || ending == Ending::Esc) break;
        // A click beside the list ends it with the button still down; the
        // list waits for the release instead of ending again at once.
        if (tk.MouseButtons != 0) waitMouseRelease(tk);
    }

    closeWindow(tk, w);
    app.file.fileName = selected >= 1 && selected <= 7 ? std::string(kLotteryFiles[selected - 1].fileName) : "";
    restoreWholeScreen(tk, saved);

    if (app.file.fileName.empty() || !fileExists(tk, app.file.fileName)) app.file.fileName = "SAMSTAG.LOT";
    showMessage(tk, "Datei " + app.file.fileName + " wird geladen", kMessageStays);
    takeUpFile(app, app.file.fileName, app.file.fileName, oldKind);
}

void takeUpFile(AppState& app, const std::string& fromFile, const std::string& name, LotteryKind oldKind) {
    loadImage(app, fromFile);
    app.file.fileName = name;
    readFileParameters(app.image, app.file);
    applyKindToMenu(app, app.file.kind, oldKind);
    drawMenuBar(app.tk, 0);
    refreshDataStatus(app);
}

void loadImage(AppState& app, const std::string& fileName) {
    // Read aside first: a file that cannot be read whole, or holds no
    // lottery, leaves the image in memory as it was.
    auto loaded = std::make_unique<DrawImage>();
    readImageFile(app.platform, fileName, *loaded);
    checkFileParameters(*loaded);
    app.image = *loaded;
}

bool saveChangedData(AppState& app) {
    Toolkit& tk = app.tk;
    LoadedFileState& f = app.file;
    ScreenRect saved;
    saveWholeScreen(tk, saved);
    const int w = newWindowNumber(tk);
    openWindow(tk, w, cp("Geänderte Daten "), 3, 6, 23, 18, PlainWindow);
    showWindow(tk, w);
    windowPrint(tk, w, "      keine", false);
    gotoWindowXY(tk, w, 1, 1);

    // A window moved on to a later year is a change of the whole file, with
    // or without a changed draw.
    bool changed = f.windowMoved;
    if (f.windowMoved) windowPrint(tk, w, "   Fenster " + windowScreenText(f.windowStart), true);
    for (int off = kSlotAreaOffset; off < kSaveScanEnd; off += kSlotSize) {
        if (!slotChanged(app.image, off)) continue;
        changed = true;
        std::string line;
        if (f.kind == LotteryKind::DrawHistory)
            line = "   " + lastTwo(numText(slotWeek(app.image, off))) + ". Woche " +
                   yearWithCentury(slotYear(app.image, off), f.windowStart);
        else if (f.kind == LotteryKind::PersonalRows)
            line = padLeft(numText(slotYear(app.image, off) * 256 + slotWeek(app.image, off)), 6) + ". Systemreihe";
        windowPrint(tk, w, line, true);
    }

    bool ok = true;
    if (changed) {
        if (askYesNo(tk, f.fileName + " |speichern ? ") == kAnswerYes) {
            try {
                writeImageFile(app.platform, f.fileName, app.image);
                f.dataChanged = 0;
                f.windowMoved = false;
            } catch (const ProgramError& e) {
                // The old file is still intact and nothing in memory is lost:
                // the user can free space or remove the protection and save
                // again.
                ok = false;
                explainError(app, e.code);
            }
        }
    } else {
        showMessage(tk, cp("Speichern nicht notwendig. Keine Änderungen!"), kMessageWaitsCleared);
    }
    closeWindow(tk, w);
    restoreWholeScreen(tk, saved);
    return ok;
}

void applyKindToMenu(AppState& app, LotteryKind newKind, LotteryKind oldKind) {
    if (newKind == oldKind) return;
    if (editingEnabled(newKind) != editingEnabled(oldKind))
        setMenuGroupEnabled(app.tk, kEditingEntries, editingEnabled(newKind));
    if (historyEnabled(newKind) != historyEnabled(oldKind))
        setMenuGroupEnabled(app.tk, kHistoryEntries, historyEnabled(newKind));
}

}  // namespace tiplux
