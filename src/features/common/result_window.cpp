/*
 * Runs the windows in which a statistic's rows are listed, sorted, charted and printed, and the
 * small dialog that can ask for a number beforehand. The result window keeps rows, selection and
 * sort state as locals; the button loop works on them by reference and calls back to recompute,
 * print or chart, so a fresh result shows without being handed over. A chart is first built as
 * text lines, which then serve both the screen and the printer. An input window belongs to its
 * object and stays open after a good answer, so that a result can appear on top of it.
 */
#include "features/common/result_window.h"

#include <algorithm>
#include <utility>

#include "base/text_rules.h"
#include "features/common/dialog_tables.h"
#include "lottery/year_window.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

// --- sort -------------------------------------------------------------------

void sortLines(std::vector<std::string>& lines, int first, int last) {
    // The lines serve as their own keys through a copy, so the upper-casing never reaches the
    // lines themselves.
    std::vector<std::string> keys = lines;
    sortLinesByKeys(lines, keys, first, last);
}

// Equal keys may end up in another order than before, as the quicksort is not stable. std::string
// compares bytes as unsigned, so code page 437 characters above 127 come after all ASCII ones.
void sortLinesByKeys(std::vector<std::string>& lines, std::vector<std::string>& keys, int first, int last) {
    // The shorter vector sets the limit, because each swap touches both.
    const int size = static_cast<int>(std::min(lines.size(), keys.size()));
    first = std::max(first, 0);
    last = std::min(last, size - 1);
    if (first >= last) return;
    for (int i = first; i <= last; ++i) keys[static_cast<std::size_t>(i)] = upperCase(keys[static_cast<std::size_t>(i)]);
    auto key = [&](int i) -> const std::string& { return keys[static_cast<std::size_t>(i)]; };
    auto swapAt = [&](int i, int j) {
        std::swap(lines[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(j)]);
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
    };

    // Iterative quicksort: the larger partition waits on the stack, the
    // smaller one is done next, so the stack stays shallow.
    std::vector<std::pair<int, int>> stack;
    int low = first, high = last;
    for (;;) {
        while (low < high) {
            // The pivot must be a copy: a reference would point to another text as soon as swapAt
            // moves the middle element.
            const std::string pivot = key((low + high) / 2);
            int i = low, j = high;
            do {
                while (key(i) < pivot) ++i;
                while (key(j) > pivot) --j;
                // Both indices move on even when the keys are equal; without that, two keys equal
                // to the pivot would be swapped forever.
                if (i <= j) {
                    swapAt(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // With low = 1, high = 10 and a split at j = 7, i = 8, the range 1..7 is stacked and
            // 8..10 is sorted next.
            if (j - low > high - i) {
                stack.emplace_back(low, j);
                low = i;
            } else {
                stack.emplace_back(i, high);
                high = j;
            }
        }
        // An empty stack means that no range is left unsorted; this is the only way out of the
        // loop.
        if (stack.empty()) return;
        std::tie(low, high) = stack.back();
        stack.pop_back();
    }
}

// --- please wait ------------------------------------------------------------

void showPleaseWait(Toolkit& tk, int window, int column, int row) {
    gotoWindowXY(tk, window, column, row);
    printInverse(tk, "*** Bitte warten ***");
}

// --- the list of a result dialog -----------------------------------------------

Ending runResultList(Toolkit& tk, int window, const DialogControl& list, const std::vector<std::string>& lines,
                     int count, int& selected, int& top, int& focus, int focusCount) {
    setScreenColours(tk);
    // Padded to the full width so that nothing of a longer earlier text stays in the row.
    printTextAt(tk, 25, 1,
                padRight("ENTER=Auswählen │ PFEIL/BILD auf/ab=Scrollen │ TAB=Nächste Feld │ ESC=Abbrechen"_cp,
                         kColumns));
    // The box lies inside the frame of the list control, hence the offsets. selected and top are
    // the caller's, so a later visit to the list resumes where the user left it.
    const Ending ending = runListBox(tk, kListSelectWithBar, window, list.x + 1, list.y + 1, list.width - 1,
                                     list.height - 2, lines, count, selected, top);
    // The list ends on Tab and the arrows beside it; the focus moves on from
    // here, or the next dialog run would hand it straight back to the list.
    if (ending == Ending::Tab || ending == Ending::Next) focus = focusCount > 1 ? 2 : 1;
    else if (ending == Ending::Previous) focus = focusCount;
    return ending;
}

void drawResultList(Toolkit& tk, int window, const DialogControl& list, const std::vector<std::string>& lines,
                    int count, int top) {
    // A throwaway selection, and top is a by-value parameter, so drawing changes nothing in the
    // caller's list state.
    int none = 0;
    runListBox(tk, kListDrawWithBar, window, list.x + 1, list.y + 1, list.width - 1, list.height - 2, lines, count,
               none, top);
}

// --- result window ------------------------------------------------------------

bool runResultButtons(AppState& app, int w, std::vector<DialogControl>& controls, const ResultListButtons& b,
                      const std::vector<std::string>& lines, const int& count, int& selected, int& top, int& focus,
                      int& sortState, const std::function<void()>& compute, const std::function<void()>& print,
                      const std::function<void()>& chart) {
    Toolkit& tk = app.tk;
    for (;;) {
        int r = 0;
        Ending ended = Ending::Control;
        for (;;) {
            const DialogResult run = runDialog(tk, w, controls, focus);
            r = run.control;
            ended = run.ending;
            // When the focus reaches the list, the list runs here and its ending replaces the
            // dialog's: Enter in the list then ends the window, and Esc cancels it.
            if (r == b.list)
                ended = runResultList(tk, w, controls[b.list], lines, count, selected, top, focus, b.focusCount);
            // Turned into Esc so that the button shares the exit and the return value of a cancel.
            if (b.cancel != 0 && r == b.cancel) ended = Ending::Esc;
            // Esc and the right button leave at once, whatever control had
            // the focus.
            if (cancels(ended)) break;
            if (b.chart != 0 && r == b.chart && chart) chart();
            if (r == b.print && print) print();
            if (r == b.ok || r == b.sort || ended == Ending::Enter) break;
        }
        // A cancel while the sort button has the focus must not sort, hence the second test.
        if (r == b.sort && !cancels(ended)) {
            // The state flips between 1 and -1. It must change before compute, which reads the
            // same variable in runResultWindow.
            sortState = -sortState;
            compute();
            // The dialog goes on with the focus outside the list, so the new rows have to be drawn
            // here. lines and count are references and already show what compute has stored.
            if (b.list != 0) drawResultList(tk, w, controls[b.list], lines, count, top);
            continue;
        }
        return cancels(ended);
    }
}

// compute stays empty here; the caller has to set it, or the window shows a list without rows.
ResultWindowSetup numberListSetup(const std::string& windowTitle, const std::string& caption,
                                  const std::string& chartTitle, int baseline) {
    ResultWindowSetup s;
    s.windowTitle = windowTitle;
    s.listCaption = caption;
    s.initialSort = 1;
    s.chartTitle = chartTitle;
    s.axisLabel = "Zahl";
    s.baseline = baseline;
    s.printTitle = caption;
    return s;
}

void runResultWindow(AppState& app, const ResultWindowSetup& setup) {
    Toolkit& tk = app.tk;
    ResultLines result;
    std::vector<DialogControl> controls;
    const DialogHeader h = loadDialog(kResultListTable, controls);
    controls[kResultListControl].setText(setup.listCaption);

    const int w = newWindowNumber(tk);
    openWindow(tk, w, setup.windowTitle, 38, 6, h.width, h.height, Modal);
    showWindow(tk, w);

    int sortState = setup.initialSort;
    int selected = 1, top = 0, focus = 1;
    auto compute = [&] {
        showPleaseWait(tk, w);
        // Assigning to the existing object keeps the references to result.line and result.count in
        // the button loop valid.
        result = setup.compute ? setup.compute(app, sortState) : ResultLines();
        if (result.line.empty()) result.line.resize(1);
        // With the usual 51 lines a count of 60 becomes 50, the last valid index.
        result.count = std::clamp(result.count, 0, static_cast<int>(result.line.size()) - 1);
        // The list starts at its top again; the focus stays where the
        // user had it, on "&Sortiere".
        selected = 1;
        top = 0;
    };
    // The window must already be shown, since compute writes its waiting notice into it.
    compute();

    // Printing goes by the last non-empty line, not by result.count, so compute must leave the
    // rows after count empty.
    runResultButtons(app, w, controls,
                     {kResultListControl, kResultOkControl, kResultPrintControl, kResultSortControl,
                      kResultChartControl, kResultFocusCount},
                     result.line, result.count, selected, top, focus, sortState, compute,
                     [&] { printLines(app, setup.printTitle, result.line, kPrintTwoColumns); },
                     [&] { showBarChart(app, result.chart, setup.chartTitle, setup.axisLabel, setup.baseline, kPrintOneColumn); });
    closeWindow(tk, w);
}

// --- bar chart ----------------------------------------------------------------

namespace {

// The labels under the year axis: the years at the ticks of chart columns 1,
// 6, 16, 26, 36 and 46 (column k is the year code 54 + k) by their last two
// digits, the first of a new century with its century and one place further
// left ("55   60 ... 90       2000").
std::string yearAxisLabels(int windowStart) {
    std::string labels(60, ' ');
    int previousCentury = -1;
    for (int column : {1, 6, 16, 26, 36, 46}) {
        const int year = calendarYear(kFirstFileYear - 1 + column, windowStart);
        const bool withCentury = previousCentury >= 0 && year / 100 != previousCentury;
        previousCentury = year / 100;
        // Adding 100 keeps a leading zero: 2005 gives 105 and so "05".
        const std::string text = withCentury ? trimLeft(numText(year)) : lastTwo(numText(100 + year % 100));
        // Chart column k stands at index 6 + k, after the seven characters in front of each bar
        // row. A four-digit year at column 46 starts at 51 instead of 52.
        labels.replace(static_cast<std::size_t>(6 + column - (withCentury ? 1 : 0)), text.size(), text);
    }
    return labels;
}

}  // namespace

std::vector<std::string> barChartLines(const AppState& app, const BarChartValues& values, const std::string& axisLabel,
                                       int baseline) {
    const int highest = std::clamp(app.file.highestNumber, 1, static_cast<int>(values.size()) - 1);
    int max = 0, min = 1000;
    for (int c = 1; c <= highest; ++c) {
        max = std::max<int>(max, values[static_cast<std::size_t>(c)]);
        min = std::min<int>(min, values[static_cast<std::size_t>(c)]);
    }
    // With min 10 and max 30 the step is 2. A value of 15 is filled in rows 7 to 9, and row 6,
    // which spans 14 to 16, gets the top edge. When all values are equal the step is 0 and no bar
    // rises above the bottom row.
    const float step = static_cast<float>(max - min) / 10.0f;
    const int columns = axisLabel == "Woche" || axisLabel == "Jahr" ? 53 : highest;

    const std::string bar = "▌"_cp, rule = "─"_cp, top = "┴"_cp, topRow = "┬"_cp, cross = "┼"_cp;
    std::vector<std::string> lines(13);
    for (int t = 0; t <= 9; ++t) {
        std::string& line = lines[static_cast<std::size_t>(t)];
        line = t == 0 ? "  Max ┬"_cp : t == 9 ? "  Min ┼"_cp : "      ┼"_cp;
        const float above = static_cast<float>(min) + static_cast<float>(9 - t) * step;
        const float below = static_cast<float>(min) + static_cast<float>(8 - t) * step;
        for (int c = 1; c <= columns; ++c) {
            const float v = values[static_cast<std::size_t>(c)];
            // The order of these tests matters. The bottom row is filled for any value above 0,
            // even the minimum; baseline 1 fills it for 0 too, and row 8 then closes such a column
            // with a top edge.
            if (t == 9 && baseline == 1) line += bar;
            else if (v > above) line += bar;
            else if (t == 9 && v > 0) line += bar;
            else if (t == 0 && v > below) line += rule;
            else if (v > below) line += top;
            else if (t == 8 && baseline == 1) line += top;
            else if (t == 0) line += topRow;
            else line += cross;
        }
    }
    // The ticks differ because year column 6 is code 60, while weeks and numbers are marked at 1,
    // 5, 10 and so on.
    if (axisLabel == "Jahr") {
        lines[10] = "      └┬────┬────┬────┬────┬────┬────┬────┬────┬────┬────┬──"_cp;
        lines[11] = yearAxisLabels(app.file.windowStart);
    } else if (axisLabel == "Woche") {
        lines[10] = "      └┬───┬────┬────┬────┬────┬────┬────┬────┬────┬────┬───"_cp;
        lines[11] = "       1        10        20        30        40        50  ";
    } else {
        lines[10] = "      └┬───┬────┬────┬────┬────┬────┬────┬────┬────┬───┬"_cp;
        lines[11] = "       1        10        20        30        40       49 ";
    }
    lines[11] += axisLabel;
    return lines;
}

void showBarChart(AppState& app, const BarChartValues& values, const std::string& title, const std::string& axisLabel,
                  int baseline, PrintLayout layout) {
    Toolkit& tk = app.tk;
    const std::vector<std::string> lines = barChartLines(app, values, axisLabel, baseline);

    ScreenRect saved;
    saveWholeScreen(tk, saved);
    std::vector<DialogControl> controls;
    const DialogHeader h = loadDialog(kBarChartTable, controls);
    const int w = newWindowNumber(tk);
    openWindow(tk, w, title, 8, 6, h.width, h.height, Modal);
    showWindow(tk, w);

    gotoWindowXY(tk, w, 1, 1);
    windowPrint(tk, w, "", true);
    for (int t = 0; t <= 11; ++t) windowPrint(tk, w, lines[static_cast<std::size_t>(t)], true);

    const DialogResult r = runDialogUntil(tk, w, controls, 1, {kChartOk, kChartPrint});
    // Esc can arrive while the print button has the focus, so the control alone does not decide.
    // Printing also ends the chart window.
    if (r.control == kChartPrint && !r.cancelled()) printBarChart(app, title, lines, layout);

    closeWindow(tk, w);
    restoreWholeScreen(tk, saved);
}

// --- number input -------------------------------------------------------------

InputWindow::InputWindow(Toolkit& tk, DialogTable table) : tk_(tk), header_(loadDialog(table, controls_)) {}

InputWindow::~InputWindow() {
    // An exception leaving a destructor would terminate the program.
    try {
        close();
    } catch (...) {
        // Closing only draws; nothing to report while the feature unwinds.
    }
}

// Must not be called again before close(): the new number would overwrite window_, and the first
// window could no longer be closed from here.
void InputWindow::open(const std::string& title, int column, int flags) {
    window_ = newWindowNumber(tk_);
    openWindow(tk_, window_, title, column, 6, header_.width, header_.height, flags);
    showWindow(tk_, window_);
    open_ = true;
}

void InputWindow::close() {
    if (!open_) return;
    // Cleared first, so that a failing closeWindow is not tried again by the destructor and
    // repeated calls do nothing.
    open_ = false;
    closeWindow(tk_, window_);
}

bool InputWindow::runUntilOk(int okControl) {
    if (!open_) return false;
    const DialogResult r = runDialogUntil(tk_, window_, controls_, 1, {okControl});
    if (r.cancelled()) {
        close();
        return false;
    }
    return true;
}

// The base constructor has already loaded the table into controls_, so these texts replace its
// defaults before the window opens.
NumberInputDialog::NumberInputDialog(Toolkit& tk, const NumberInputSetup& setup) : InputWindow(tk, kNumberInputTable) {
    if (!setup.firstText.empty()) controls_[kNumberFirstText].setText(setup.firstText);
    if (!setup.secondText.empty()) controls_[kNumberSecondText].setText(setup.secondText);
    if (!setup.preset.empty()) controls_[kNumberField].setText(setup.preset);
    open(setup.title, setup.column, setup.flags);
}

std::optional<long> NumberInputDialog::run() {
    if (!runUntilOk(kNumberOk)) return std::nullopt;
    return textNumber(controls_[kNumberField].str());
}

// Still works after the window has closed, because the controls live as long as the object.
std::string NumberInputDialog::text() const { return controls_[kNumberField].str(); }

std::optional<long> NumberInputDialog::ask(long low, long high) {
    const std::optional<long> n = run();
    if (!n) return n;
    // Both bounds are allowed. With 1..49 an empty field, read as 0, is rejected; a low of 0 would
    // let it pass.
    if (*n < low || *n > high) {
        showMessage(tk_, "Eingabe unzulässig"_cp, kMessageWaitsCleared);
        close();
        return std::nullopt;
    }
    return n;
}

}  // namespace tiplux
