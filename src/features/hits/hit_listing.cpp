#include "features/hits/hit_listing.h"

#include <algorithm>
#include <functional>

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
    // Class 0 is shown less the empty slots, in line with buildHitList, which leaves slots without
    // numbers out: a counter of 120 with 20 empty slots gives 100.
    if (hitClass == 0)
        return numText(static_cast<long long>(o.hitCounters[0]) - app.file.emptySlotCount) + " mal 0 Treffer";
    // There is no blank after "mal" because numText brings its own before a positive number.
    if (hitClass >= 1 && hitClass <= 6)
        return numText(o.hitCounters[static_cast<std::size_t>(hitClass)]) + " mal" + numText(hitClass) + " Treffer";
    if (hitClass == 7) return numText(o.hitCounters[7]) + " mal 5+Zusatzzahl";
    return numText(o.threePlusBonusCount) + " mal 3+Zusatzzahl";
}

std::string hitListLine(const AppState& app, int offset, int sortState) {
    const DrawImage& im = app.image;
    const SlotView slot(im, offset);
    const int hitClass = slot.hitClass();
    std::string numbers = two(slot.number(1));
    for (int k = 2; k <= 6; ++k) numbers += " " + two(slot.number(k));

    if (app.file.kind == LotteryKind::DrawHistory) {
        std::string line = two(slot.week()) + ". Wo. " + shownTwoDigitYear(slot.year(), app.file.windowStart) + "  " +
                           numbers;
        line += slot.bonus() < kNoNumber ? " / " + two(slot.bonus()) : std::string(" / --");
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

ResultLines buildHitList(const AppState& app, int hitClass, int sortState) {
    ResultLines list(kHitListSize);
    std::vector<std::string>& lines = list.line;
    // Sort keys only for a sorted listing: built per draw, they cost more
    // than the line.
    const bool sorted = sortState == 1;
    std::vector<std::string> keys(sorted ? kHitListSize : 0);
    lines[1] = "Keine Treffer";
    const bool dated = app.file.kind == LotteryKind::DrawHistory;

    int matches = 0, lastOffset = 0;
    const int end = slotAreaEnd(app.image);
    for (int off = kSlotAreaOffset; off < end; off += kSlotSize) {
        const SlotView slot(app.image, off);
        if (slot.hitClass() != hitClass || slot.isEmpty()) continue;
        ++matches;
        lastOffset = off;
        // Past the lines shown only the last match is written (below), into
        // the line after them, which no sort reaches.
        if (matches <= kHitListShown) {
            const std::size_t at = static_cast<std::size_t>(matches);
            lines[at] = hitListLine(app, off, sortState);
            if (sorted) keys[at] = hitListSortKey(app, off, lines[at]);
        }
        if (dated) {
            const int index = sortState == 1 ? slot.week() : slot.year() - 54;
            // A damaged slot must not count outside the table.
            if (index >= 0 && index < static_cast<int>(list.chart.size()))
                ++list.chart[static_cast<std::size_t>(index)];
        }
    }
    if (matches > kHitListShown)
        lines[static_cast<std::size_t>(kHitListShown + 1)] = hitListLine(app, lastOffset, sortState);
    list.count = matches == 0 ? 1 : std::min(matches, kHitListShown);
    if (sorted) sortLinesByKeys(lines, keys, 1, list.count);
    return list;
}

void showHitListing(AppState& app, int& hitClass) {
    Toolkit& tk = app.tk;
    const bool dated = app.file.kind == LotteryKind::DrawHistory;
    std::vector<DialogControl> controls;
    const DialogHeader h = loadDialog(kResultListTable, controls);
    controls[kResultListControl].setText(hitListCaption(app, hitClass));
    if (!dated) controls[kResultChartControl].setText("&Abbruch");
    const std::string captionField = padRight(controls[kResultListControl].str(), kFieldWidth);

    // The listing keeps its own copy of the screen, so that closing it
    // after a chart restores what lay beneath.
    ScreenRect saved;
    saveWholeScreen(tk, saved);

    const int w = newWindowNumber(tk);
    openWindow(tk, w, h.title, 38, 6, h.width, h.height, Modal);
    showWindow(tk, w);

    int sortState = -1;
    int selected = 1, top = 0;
    int focus = 1;  // kept over "&Sortiere": the button keeps it
    ResultLines list;
    auto compute = [&] {
        showPleaseWait(tk, w);
        list = buildHitList(app, hitClass, sortState);
        selected = 1;
        top = 0;
    };
    compute();
    // The lines stand in the list before the dialog first runs.
    drawResultList(tk, w, controls[kResultListControl], list.line, list.count, top);

    ResultListButtons buttons{kResultListControl, kResultOkControl, kResultPrintControl, kResultSortControl,
                              kResultChartControl, kResultFocusCount};
    std::function<void()> chart;
    if (dated) {
        chart = [&] {
            showBarChart(app, list.chart, "Trefferanzeige" + captionField, sortState == 1 ? "Woche" : "Jahr", 0,
                         kPrintOneColumnWithTip);
        };
    } else {
        // A row file has no chart: its place holds "&Abbruch".
        buttons.chart = 0;
        buttons.cancel = kResultChartControl;
    }
    const bool cancelled = runResultButtons(
        app, w, controls, buttons, list.line, list.count, selected, top, focus, sortState, compute,
        [&] { printLines(app, "Trefferanzeige " + captionField, list.line, kPrintOneColumnWithTip); }, chart);
    if (cancelled) hitClass = 0;
    closeWindow(tk, w);
    restoreWholeScreen(tk, saved);
}

}  // namespace tiplux
