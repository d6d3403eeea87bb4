/*
 * Scans the draw table slot by slot for one number and records either the distance between its
 * draws or the numbers of the draw that comes next. The commands choose captions, first sort order
 * and compute function; the input step adds the chosen number and starts the result window. Slot
 * numbers are read directly instead of through an evaluation, so the tip list and the hit classes
 * in the image stay as they are.
 */
#include "features/statistics/succession.h"

#include <algorithm>
#include <optional>

#include "base/text_rules.h"

namespace tiplux {

namespace {


int scanStart(int firstYear) { return firstYear == 55 ? drawSlotOffset(55, 40) : drawSlotOffset(firstYear, 0); }

// Looks at the six numbers alone; a bonus number equal to n does not count as a draw of n.
bool slotHolds(const DrawImage& im, int offset, int n) {
    const SlotView slot(im, offset);
    for (int k = 1; k <= 6; ++k)
        if (slot.number(k) == n) return true;
    return false;
}

// The draw after the slot at offset: the next slot, passing over at most two
// slots without a draw; -1 when there is none before the end of the table.
int followingDraw(const DrawImage& im, int offset, int end) {
    for (int step = 1; step <= 3; ++step) {
        const int next = offset + step * kSlotSize;
        // Tested before the slot is read, so nothing behind the slot area is looked at.
        if (next >= end) return -1;
        if (!slotIsEmpty(im, next)) return next;
    }
    return -1;
}

std::string zahl(int n) { return "Zahl" + numText(n); }

// Asks for the number (1..H) in the usual input window and runs the result
// window on top of it.
void askAndRun(AppState& app, const std::string& inputTitle, ResultWindowSetup setup,
               ResultLines (*compute)(AppState&, int, int), const std::string& chartTitle) {
    NumberInputDialog input(app.tk, {inputTitle, 49, Modal, "", "", ""});
    const std::optional<long> chosen = input.ask(1, app.file.highestNumber);
    if (!chosen) return;
    const int n = static_cast<int>(*chosen);
    setup.windowTitle = zahl(n);
    setup.compute = [compute, n](AppState& a, int sortState) { return compute(a, n, sortState); };
    setup.chartTitle = chartTitle + zahl(n);
    setup.printTitle = setup.listCaption + " " + zahl(n);
    runResultWindow(app, setup);
}

}  // namespace

ResultLines computeGapStatistic(AppState& app, int n, int sortState) {
    ResultLines r;
    const DrawImage& im = app.image;
    const int end = slotAreaEnd(im);
    int gap = 0;
    for (int off = drawSlotOffset(app.file.firstYear, 1); off < end; off += kSlotSize) {
        // Empty slots don't lengthen the gap, which is counted in draws.
        if (slotIsEmpty(im, off)) continue;
        if (slotHolds(im, off, n)) {
            // If n is in the 1st, 4th and 5th draw scanned, entries 0, 3 and 1 each grow by one.
            // The run after the last occurrence is never recorded.
            ++r.chartAt(gap);
            gap = 0;
        }
        // Runs after the reset too, so a hit in the very next draw counts as 1. Stopping at 50
        // gathers all longer gaps in the last entry.
        if (gap < 50) ++gap;
    }
    r.count = 50;
    for (int g = 1; g <= 50; ++g)
        r.line[static_cast<std::size_t>(g)] =
            lastTwo(numText(r.chartAt(g))) + " mal nach " + lastTwo(numText(g)) + " Wo.";
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

ResultLines computeFollowerStatistic(AppState& app, int n, int sortState) {
    ResultLines r;
    // The limits keep the line index within 1..49 whatever the file state says.
    const int h = std::clamp(app.file.highestNumber, 1, 49);
    const DrawImage& im = app.image;
    const int end = slotAreaEnd(im);
    for (int off = scanStart(app.file.firstYear); off + 2 * kSlotSize < end; off += kSlotSize) {
        for (int k = 1; k <= 6; ++k) {
            if (SlotView(im, off).number(k) != n) continue;
            const int next = followingDraw(im, off, end);
            // No draw within the next three slots: this occurrence adds nothing.
            if (next < 0) continue;
            for (int j = 1; j <= 6; ++j) {
                // The number n itself is counted too when it is drawn twice running.
                const int m = SlotView(im, next).number(j);
                // Only numbers are counted: a damaged slot may hold any byte.
                if (m < kNoNumber) ++r.chartAt(m);
            }
        }
    }
    r.count = h;
    for (int m = 1; m <= h; ++m)
        r.line[static_cast<std::size_t>(m)] =
            lastTwo(numText(r.chartAt(m))) + " mal die " + lastTwo(numText(m));
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

void showWhenDrawnAgain(AppState& app) {
    ResultWindowSetup s;
    s.listCaption = " Wann wieder gezogen";
    // The compute step sorts on 1 alone, so with -1 the lines stay in order of the gap.
    s.initialSort = -1;
    s.axisLabel = "Woche";
    s.baseline = 0;
    askAndRun(app, "Wann wieder gezogen", s, computeGapStatistic, "Wann wieder gezogen  ");
}

void showDrawnAfterwards(AppState& app) {
    ResultWindowSetup s;
    s.listCaption = " Wie oft danach";
    s.initialSort = 1;
    s.axisLabel = "Zahl";
    s.baseline = 1;
    askAndRun(app, "Wie oft danach", s, computeFollowerStatistic, "Wie oft danach gezogen  ");
}

}  // namespace tiplux
