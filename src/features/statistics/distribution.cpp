/*
 * Tallies the draws that hold one chosen number, by week or by year, and turns the tallies into
 * text lines. Each command passes a partly filled window setup and a compute function to the input
 * step, which binds the chosen number to that function and starts the result window. Each compute
 * function first evaluates a one-number tip, which leaves a hit class in the slots of app.image,
 * then tallies the slots of class 1. Those classes are shared state that the next evaluation
 * overwrites, so marking has to come directly before the tally.
 */
#include "features/statistics/distribution.h"

#include <algorithm>
#include <optional>

#include "base/text_rules.h"
#include "features/common/year_text.h"
#include "lottery/data_status.h"
#include "lottery/win_overview.h"

namespace tiplux {

namespace {


// Offsets of the draws the last evaluation gave exactly one hit.
template <typename F>
void forEachMarkedDraw(const DrawImage& im, F f) {
    const int end = slotAreaEnd(im);
    for (int off = kSlotAreaOffset; off < end; off += kSlotSize)
        if (SlotView(im, off).hitClass() == 1) f(off);
}

void askAndRun(AppState& app, const std::string& title, ResultWindowSetup setup,
               ResultLines (*compute)(AppState&, int, int)) {
    NumberInputDialog input(app.tk, {title, 49, 0, "", "", ""});
    const std::optional<long> chosen = input.ask(1, app.file.highestNumber);
    if (!chosen) return;
    const int n = static_cast<int>(*chosen);
    setup.windowTitle = "Zahl" + numText(n);
    setup.listCaption = " " + title;
    setup.initialSort = 1;
    // Number and function are captured by value, so the callback needs nothing from this call and
    // can run again with another sort state.
    setup.compute = [compute, n](AppState& a, int sortState) { return compute(a, n, sortState); };
    setup.chartTitle = title + " der Zahl" + numText(n);
    setup.baseline = 0;
    setup.printTitle = setup.listCaption + " Zahl" + numText(n);
    runResultWindow(app, setup);
}

}  // namespace

// Borrows the first two tip entries: n, then the 0 that ends the list. The counters are dropped,
// as only the classes left in the image matter here.
void markDrawsWith(AppState& app, int n) {
    const int first = app.tip.tipList[0], second = app.tip.tipList[1];
    app.tip.tipList[0] = n;
    app.tip.tipList[1] = 0;
    WinOverview counts;
    evaluateList(app.tip, app.image, counts);
    app.tip.tipList[0] = first;
    app.tip.tipList[1] = second;
}

ResultLines computeWeekDistribution(AppState& app, int n, int sortState) {
    ResultLines r(56);
    markDrawsWith(app, n);
    forEachMarkedDraw(app.image, [&](int off) {
        const int week = slotWeek(app.image, off);
        // A damaged slot may name any week; only the weeks of the list count.
        if (week >= 1 && week <= 53) ++r.chartAt(week);
    });
    // Entry 0 of the lines stays unused, so the last usable index is the size less one.
    r.count = std::min(53, static_cast<int>(r.line.size()) - 1);
    for (int w = 1; w <= r.count; ++w)
        r.line[static_cast<std::size_t>(w)] =
            " " + lastTwo(numText(r.chartAt(w))) + " mal in der " + lastTwo(numText(w)) + ". Woche";
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

ResultLines computeYearDistribution(AppState& app, int n, int sortState) {
    ResultLines r;
    markDrawsWith(app, n);
    forEachMarkedDraw(app.image, [&](int off) {
        // Year codes start at 55: code 55 goes to entry 1 and code 95 to entry 41.
        const int entry = slotYear(app.image, off) - 54;
        if (entry >= 1 && entry <= 53) ++r.chartAt(entry);
    });
    const int firstYear = app.file.firstYear;
    // Without a latest draw the 0 makes the difference below negative, and the clamp turns that
    // into an empty list.
    const int lastYear = app.file.latestDraw ? app.file.latestDraw->year : 0;
    // A status naming no year of the table lists no years.
    r.count = std::clamp(lastYear - firstYear + 1, 0, static_cast<int>(r.line.size()) - 1);
    for (int k = 1; k <= r.count; ++k) {
        const int year = firstYear + k - 1;
        // A year beyond the chart's entries is shown with 0 instead of being read from outside
        // them.
        r.line[static_cast<std::size_t>(k)] =
            " " + lastTwo(numText(year - 54 >= 1 && year - 54 <= 53 ? r.chartAt(year - 54) : 0)) + " mal in " +
            yearWithCentury(year, app.file.windowStart);
    }
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

void showWeekDistribution(AppState& app) {
    ResultWindowSetup s;
    s.axisLabel = "Woche";
    askAndRun(app, "Wochenverteilung", s, computeWeekDistribution);
}

void showYearDistribution(AppState& app) {
    ResultWindowSetup s;
    s.axisLabel = "Jahr";
    askAndRun(app, "Jahresverteilung", s, computeYearDistribution);
}

}  // namespace tiplux
