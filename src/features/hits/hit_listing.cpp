#include "features/hits/hit_listing.h"

#include <algorithm>

#include "base/text_rules.h"
#include "features/common/dialog_tables.h"
#include "features/common/printing.h"
#include "features/common/result_window.h"
#include "features/common/year_text.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

std::string two(int n) { return lastTwo(numText(n)); }

}  // namespace

std::string hitListCaption(const AppState& app, int hitClass) {
    const WinOverview& o = app.overview;
    if (hitClass == 0)
        return numText(static_cast<long long>(o.hitCounters[0]) - app.file.emptySlotCount) + " mal 0 Treffer";
    if (hitClass >= 1 && hitClass <= 6)
        return numText(o.hitCounters[static_cast<std::size_t>(hitClass)]) + " mal" + numText(hitClass) + " Treffer";
    if (hitClass == 7) return numText(o.hitCounters[7]) + " mal 5+Zusatzzahl";
    return numText(o.threePlusBonusCount) + " mal 3+Zusatzzahl";
}

std::string hitListLine(const AppState& app, int offset, int sortState) {
    const DrawImage& im = app.image;
    const int hitClass = im[offset + 9];
    std::string numbers = two(im[offset + 2]);
    for (int k = 3; k <= 7; ++k) numbers += " " + two(im[offset + k]);

    if (app.file.kind == LotteryKind::DrawHistory) {
        std::string line = two(slotWeek(im, offset)) + ". Wo. " +
                           shownTwoDigitYear(slotYear(im, offset), app.file.windowStart) + "  " + numbers;
        line += im[offset + 8] < kNoNumber ? " / " + two(im[offset + 8]) : std::string(" / --");
        if (hitClass == 7) line += "    5+Zusatzzahl";
        else if (hitClass == 8) line += "    3+Zusatzzahl";
        else line += "    " + two(hitClass) + " Treffer";
        return line;
    }
    const std::string label = padLeft(numText(slotRowNumber(im, offset)), 5) + ". Reihe";
    const std::string numberPart = "    " + numbers;
    const std::string classPart = "    " + two(hitClass) + " Treffer";
    return sortState == 1 ? numberPart + label + classPart : label + numberPart + classPart;
}

namespace {

std::string hitListSortKey(const AppState& app, int offset, const std::string& line) {
    const int start = app.file.windowStart;
    if (app.file.kind != LotteryKind::DrawHistory || start == kClassicWindowStart) return line;
    // Week (2) + ". Wo. " + the two year digits: the year with its century
    // in their place orders a window across 2000 by calendar year.
    const std::size_t yearAt = 8;
    return line.substr(0, yearAt) + yearWithCentury(slotYear(app.image, offset), start) + line.substr(yearAt + 2);
}

}  // namespace

int buildHitList(AppState& app, int hitClass, int sortState, std::vector<std::string>& lines) {
    lines.assign(kHitListSize, std::string());
    std::vector<std::string> keys(kHitListSize);
    lines[1] = "Keine Treffer";
    const bool dated = app.file.kind == LotteryKind::DrawHistory;
    for (int i = 1; i <= 53; ++i) app.ChartValues[static_cast<std::size_t>(i)] = 0;

    int matches = 0;
    const int end = slotAreaEnd(app.image);
    for (int off = kSlotAreaOffset; off < end; off += kSlotSize) {
        if (app.image[off + 9] != hitClass || app.image[off + 2] >= kNoNumber) continue;
        ++matches;
        const std::size_t at = static_cast<std::size_t>(std::min(matches, kHitListShown + 1));
        lines[at] = hitListLine(app, off, sortState);
        keys[at] = hitListSortKey(app, off, lines[at]);
        if (dated) {
            const int index = sortState == 1 ? slotWeek(app.image, off) : slotYear(app.image, off) - 54;
            // A damaged slot must not count outside the table.
            if (index >= 0 && index < static_cast<int>(app.ChartValues.size()))
                ++app.ChartValues[static_cast<std::size_t>(index)];
        }
    }
    const int count = matches == 0 ? 1 : std::min(matches, kHitListShown);
    if (sortState == 1) sortLinesByKeys(lines, keys, 1, count);
    return count;
}

void showHitListing(AppState& app, int& hitClass) {
    Toolkit& tk = app.tk;
    const bool dated = app.file.kind == LotteryKind::DrawHistory;
    std::vector<DialogControl> controls;
    const DialogHeader h = loadDialog(kResultListTable, controls);
    controls[kResultListControl].setText(hitListCaption(app, hitClass));
    if (!dated) controls[kResultChartControl].setText("&Abbruch");
    const std::string captionField = padRight(controls[kResultListControl].str(), kFieldWidth);

    // The chart saves the screen in app.screenBuffer; the listing keeps its
    // own copy so that closing it after a chart restores what lay beneath.
    ScreenRect saved;
    mouseShow(tk, false);
    saveWholeScreen(tk, saved);
    mouseShow(tk, true);

    const int w = newWindowNumber(tk);
    openWindow(tk, w, h.title, 38, 6, h.width, h.height, Modal);
    showWindow(tk, w);

    int sortState = -1;
    std::vector<std::string> lines;
    int focus = 1;  // kept over "&Sortiere": the button keeps it
    for (;;) {
        showPleaseWait(tk, w);
        const int count = buildHitList(app, hitClass, sortState, lines);
        int selected = 1, top = 0;
        drawResultList(tk, w, controls[kResultListControl], lines, count, top);
        int r = 0;
        for (;;) {
            r = runDialog(tk, w, controls, focus);
            if (r == kResultListControl)
                runResultList(tk, w, controls[kResultListControl], lines, count, selected, top, focus,
                              kResultFocusCount);
            if (lastKeyCode(tk) == kEscKey || tk.MouseButtons == kRightButton) break;
            if (r == kResultPrintControl)
                printLines(app, "Trefferanzeige " + captionField, lines, kPrintOneColumnWithTip);
            if (r == kResultChartControl) {
                if (dated)
                    showBarChart(app, "Trefferanzeige" + captionField, sortState == 1 ? "Woche" : "Jahr", 0,
                                 kPrintOneColumnWithTip);
                else
                    tk.LastKey = keyText(kEscKey);
            }
            if (r == kResultOkControl || r == kResultSortControl || lastKeyCode(tk) == kEscKey ||
                lastKeyCode(tk) == kEnterKey || tk.MouseButtons == kRightButton)
                break;
        }
        const bool cancelled = lastKeyCode(tk) == kEscKey || tk.MouseButtons == kRightButton;
        if (cancelled) hitClass = 0;
        if (r == kResultSortControl && !cancelled) {
            sortState = -sortState;
            continue;
        }
        break;
    }
    closeWindow(tk, w);
    restoreWholeScreen(tk, saved);
}

}  // namespace tiplux
