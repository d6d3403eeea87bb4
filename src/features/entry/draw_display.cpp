/*
 * Shows the slots of the loaded file as pages of text lines in a modal window with a list and
 * buttons. The command asks for a start year when the file is a draw history, then builds a page
 * by walking the image slot by slot from that year's block and formatting each filled slot for the
 * current view. Paging and changing the view both rebuild the page, because its lines are finished
 * text. The loop alternates between the dialog, which handles the buttons, and the list box, which
 * runs whenever the dialog reports the list control.
 */
#include "features/entry/draw_display.h"

#include <algorithm>
#include <utility>

#include "base/text_rules.h"
#include "features/common/dialog_tables.h"
#include "features/common/printing.h"
#include "features/common/result_window.h"
#include "features/common/year_text.h"
#include "features/entry/dialog_tables.h"
#include "lottery/data_status.h"
#include "lottery/win_overview.h"
#include "lottery/year_window.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {


// Controls of the display table.

// The list's inner area (one inside its frame) and its header column.
constexpr int kListColumn = 3, kListRow = 3, kListWidth = 69, kListHeight = 10;
// The header starts 16 columns right of the list's inner area, as many as a label from labelOf
// takes. Its two rows lie directly above and below the ten list rows 3..12.
constexpr int kHeaderColumn = 19, kHeaderTopRow = 2, kHeaderBottomRow = 13;

std::string twoDigits(int n) { return lastTwo(numText(n)); }

// Both forms are 16 characters long ("41. Woche 1995: " and a six-character row number with its
// text), so the numbers begin in the same column for either kind of file.
std::string labelOf(const DrawImage& image, int offset, LotteryKind kind) {
    if (kind == LotteryKind::DrawHistory)
        return twoDigits(slotWeek(image, offset)) + ". Woche " +
               yearWithCentury(slotYear(image, offset), windowStartYear(image)) + ": ";
    return padLeft(numText(slotRowNumber(image, offset)), 6) + ". Reihe:  ";
}

// The strip over 1..49: the last digit of a drawn number at its place,
// shading elsewhere. A missing sixth number (50) has no place on it.
std::string graphicStrip(const std::array<int, 6>& z) {
    // The shade is converted first because it is a single byte only in the screen's code page; in
    // UTF-8 it takes several.
    std::string strip(49, cp("░")[0]);
    for (int n : z)
        if (n >= 1 && n <= 49) strip[static_cast<std::size_t>(n - 1)] = static_cast<char>('0' + n % 10);
    return strip;
}

// Expects sorted numbers, so that a missing sixth number (50) is last and can be left out of the
// even/odd count. Each letter stands for seven numbers: 1..7 give A, 43..49 give G. The numbers 3
// 7 8 21 30 49 yield AABCEG with 2 even and 4 odd.
std::string groupSuffix(const std::array<int, 6>& z) {
    std::string letters;
    int even = 0, odd = 0;
    for (int i = 0; i < 6; ++i) {
        const int n = z[static_cast<std::size_t>(i)];
        if (i == 5 && n == kNoNumber) break;
        if (n >= 1 && n <= 49) letters += static_cast<char>('A' + (n - 1) / 7);
        if (n % 2 == 0) ++even;
        else ++odd;
    }
    return " = Gruppe : " + letters + " :" + numText(even) + "G" + numText(odd) + "U";
}

std::string headerLine(int view, bool top) {
    switch (view) {
        case GroupsView:
            return repeatChar(cp("─")[0], 33) + (top ? cp("┬ Gruppe ┬──G──U") : cp("┴ Gruppe ┴──G──U"));
        case GraphicView:
            return cp(" 0 ────── 1 ─────── 2 ─────── 3 ─────── 4 ───────");
        default:
            return repeatChar(cp("─")[0], 50);
    }
}

// The year to start with, asked in the one-number window, which stays open
// in *window until the command ends. False when the user cancelled.
bool askStartYear(AppState& app, int& window, int& year) {
    Toolkit& tk = app.tk;
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kNumberInputTable, c);
    const int start = app.file.windowStart;
    c[kNumberFirstText].setText(cp("Ab welchem Jahr ?"));
    c[kNumberSecondText].setText(startYearCaption(start));
    // The latest draw is optional and is read only after the test for its presence; without one
    // the preset comes from the status text.
    c[kNumberField].setText(start == kClassicWindowStart || !app.file.latestDraw
                     ? lastTwo(dataStatusText(app.file))
                     : shownTwoDigitYear(app.file.latestDraw->year, start));
    window = newWindowNumber(tk);
    if (openWindow(tk, window, "Ziehung anzeigen", 10, 6, h.width, h.height, Modal) == 0) {
        // Zero tells the caller that there is no window to close. A cancel further down leaves the
        // number set, and showDraws then closes the window.
        window = 0;
        return false;
    }
    showWindow(tk, window);
    const DialogResult r = runDialogUntil(tk, window, c, 1, {kNumberOk});
    if (r.cancelled()) return false;
    // The paging clamps the page year to the years of the file; a field
    // without a digit starts at the first page, as 0 always did.
    year = holdsDigit(c[kNumberField].str()) ? static_cast<int>(startYearCode(textNumber(c[kNumberField].str()), start)) : -1;
    return true;
}

void writeListStatusLine(Toolkit& tk) {
    setScreenColours(tk);
    // The text is converted before it is padded, so that 80 counts screen columns and the whole
    // row is overwritten.
    printTextAt(tk, 25, 1,
                padRight(cp("ENTER=Auswählen │ PFEIL/BILD auf/ab=Scrollen │ TAB=Nächste Feld │ ESC=Abbrechen"), 80));
}

}  // namespace

void sortSix(std::array<int, 6>& a) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // Only a strictly smaller right neighbour is exchanged. Exchanging equal values too would
        // keep the loop running forever on duplicates.
        for (std::size_t i = 0; i + 1 < a.size(); ++i)
            if (a[i + 1] < a[i]) {
                std::swap(a[i], a[i + 1]);
                exchanged = true;
            }
    }
}

// The numbers are sorted in a copy, and the slot keeps its stored order. Sorting also brings a
// missing number (50) to the sixth place, where the line shows it as "--".
std::string drawDisplayLine(const DrawImage& image, int offset, LotteryKind kind, int highestNumber, int view) {
    std::array<int, 6> z{};
    const SlotView slot(image, offset);
    for (std::size_t i = 0; i < 6; ++i) z[i] = slot.number(static_cast<int>(i) + 1);
    sortSix(z);
    std::string line = labelOf(image, offset, kind);
    if (view == GraphicView) return line + graphicStrip(z);

    for (std::size_t i = 0; i < 5; ++i) line += twoDigits(z[i]) + " ";
    line += z[5] == kNoNumber ? "-- " : twoDigits(z[5]) + " ";
    // Such rows end after the six numbers, so the groups and the numbers view give the same line.
    if (kind == LotteryKind::ReadOnlyRows) return line;
    const int bonus = slot.bonus();
    line += bonus < kNoNumber ? "/ " + twoDigits(bonus) : std::string("/ --");
    if (view == NumbersView) return line + " = Kombination" + combinationNumber(highestNumber, z);
    return line + groupSuffix(z);
}

DrawPage buildDrawPage(const DrawImage& image, int pageYear, LotteryKind kind, int highestNumber, int view) {
    DrawPage page;
    page.lines.assign(1, std::string());
    int data = 0;
    // The walk is not bound to one year: empty slots are skipped without being counted, so a page
    // may run on into later year blocks. The loop checks the offset against the buffer before it
    // looks for the end slot there.
    int offset = drawSlotOffset(pageYear, 1);
    // A damaged first year must not send the walk outside the image.
    while (data < kPageDataLines && offset >= 0 && slotInBuffer(offset) && !slotEndsArea(image, offset)) {
        if (slotHoldsDraw(image, offset)) {
            page.lines.push_back(drawDisplayLine(image, offset, kind, highestNumber, view));
            ++data;
        }
        offset += kSlotSize;
    }
    // A page with 53 lines gets the end mark, while one filled with exactly 54 does not, even if
    // no draw follows.
    const bool atEnd = data < kPageDataLines;
    page.reachedEnd = atEnd;
    page.lines.push_back(atEnd ? " ***** Ende des Datensatzes *****" : std::string());
    // Counts the closing line as well but not the unused lines[0], so a full page has a count of
    // 55.
    page.count = data + 1;
    return page;
}

void showDraws(AppState& app) {
    Toolkit& tk = app.tk;
    LoadedFileState& f = app.file;
    ScreenRect saved;
    saveWholeScreen(tk, saved);

    int yearWindow = 0;
    int pageYear = f.firstYear;
    if (f.kind == LotteryKind::DrawHistory && !askStartYear(app, yearWindow, pageYear)) {
        // A refused window and a cancelled dialog both arrive here; only the latter has left a
        // window open.
        if (yearWindow != 0) closeWindow(tk, yearWindow);
        restoreWholeScreen(tk, saved);
        return;
    }

    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kDrawDisplayTable, c);
    const std::string caption = f.kind == LotteryKind::DrawHistory ? "Ziehungen von" : "Systemreihen";
    c[kDisplayList].setText(caption);
    const int window = newWindowNumber(tk);
    if (openWindow(tk, window, h.title, 0, 6, h.width, h.height, Modal) != 0) {
        showWindow(tk, window);
        int view = GroupsView;
        int selected = 1, top = 0;
        int highestPage = f.lastYear;
        DrawPage page;
        bool freshPage = false;

        auto build = [&] {
            showPleaseWait(tk, window, 30, 8);
            // Brings each requested year into range: -1 from an empty year field becomes the first
            // year, and 100 becomes the highest page.
            pageYear = std::min(std::max(pageYear, f.firstYear), highestPage);
            page = buildDrawPage(app.image, pageYear, f.kind, f.highestNumber, view);
            if (page.reachedEnd) {
                // No later page is needed once the end is visible, so paging forward from here
                // builds this same page again.
                highestPage = pageYear;
                selected = 1;
                top = 0;
            }
            freshPage = true;
        };

        build();
        for (;;) {
            // A new page puts the focus on the list; otherwise it goes to the second focusable
            // control, the OK button, so leaving the list does not lead straight back into it.
            int focus = freshPage ? 1 : 2;
            freshPage = false;
            const DialogResult run = runDialog(tk, window, c, focus);
            const int r = run.control;
            Ending ended = run.ending;
            if (r == kDisplayList) {
                writeListStatusLine(tk);
                printAt(tk, window, kHeaderColumn, kHeaderTopRow, headerLine(view, true));
                printAt(tk, window, kHeaderColumn, kHeaderBottomRow, headerLine(view, false));
                ended = runListBox(tk, kListSelectWithBar, window, kListColumn, kListRow, kListWidth, kListHeight,
                                   page.lines, page.count, selected, top);
            }
            // How the run ended.
            const bool cancel = cancels(ended);
            const bool enter = ended == Ending::Enter;
            // A run ended by Esc or the right button (with the focus left on
            // some button) or by a click outside the window pressed nothing.
            const bool outside = r != kDisplayList && ended == Ending::ClickOutside;
            const bool acted = r != kDisplayList && !cancel && !outside;
            if (acted) {
                if (r == kDisplayPrint) {
                    // Prints the page as currently built, in the current view and with the end
                    // mark if it has one, not the whole file.
                    printLines(app, trimRight(c[kDisplayList].str()), page.lines, kPrintOneColumn);
                } else if (r == kDisplayForward) {
                    ++pageYear;
                    build();
                } else if (r == kDisplayBack) {
                    --pageYear;
                    build();
                }
            }
            const bool leave = r == kDisplayOk || (acted && r == kDisplayView) || cancel || enter;
            if (!leave) continue;
            // Tested before the break, so the view button changes the view even when the run was
            // ended by Enter.
            if (acted && r == kDisplayView) {
                // Steps 0, 1, 2 and back to 0. The same year is then built again in the new
                // format.
                view = (view + 1) % 3;
                build();
                continue;
            }
            break;
        }
        closeWindow(tk, window);
    }
    // The year window was opened first and is closed last, before the saved screen comes back.
    if (yearWindow != 0) closeWindow(tk, yearWindow);
    restoreWholeScreen(tk, saved);
}

}  // namespace tiplux
