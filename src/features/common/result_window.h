// The frame every statistic shares: the list of result lines and its sort,
// the result window with its buttons (list, chart, print, sort), the
// ten-row bar chart over a statistic's values, the "please wait" notice and the
// one-number input dialog.
//
// A statistic goes like this:
//
//     ResultWindowSetup s;
//     s.windowTitle = cp("Wie oft gezogen");
//     s.listCaption = cp("Anz. Zahl");
//     s.initialSort = -1;
//     s.compute = [](AppState& app, int sortState) {
//         ResultLines r;
//         ... fill r.chart and r.line[1..], set r.count ...
//         if (sortState == 1) sortLines(r.line, 1, r.count);
//         return r;
//     };
//     s.chartTitle = ...; s.axisLabel = "Zahl"; s.printTitle = ...;
//     runResultWindow(app, s);
//
// The input dialog, when a statistic asks for a number first:
//
//     NumberInputDialog input(app.tk, {cp("Nachfolger"), 49, Modal});
//     std::optional<long> n = input.ask(1, app.file.highestNumber);
//     if (!n) return;                  // cancelled or "Eingabe unzulässig"
//     runResultWindow(app, s);         // on top of the input window
//     // the input window closes with `input`
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/common/app_state.h"
#include "features/common/dialog_tables.h"
#include "features/common/printing.h"
#include "ui/dialog.h"

namespace tiplux {

inline constexpr int kResultLineCount = 51;  // lines 0..50


// What a bar chart shows: entry k is column k (the numbers 1..H, the weeks
// or the year codes 54 + k as 1..53, gap lengths); entry 0 is never drawn.
using BarChartValues = std::array<std::int16_t, 56>;

// The result of a statistic, returned by its compute step: line[0] stays
// empty, line[1..count] are the result rows (code page 437), and chart the
// values of its bar chart.
struct ResultLines {
    std::vector<std::string> line;
    int count = 0;
    BarChartValues chart{};
    explicit ResultLines(int size = kResultLineCount) : line(static_cast<std::size_t>(size)) {}
    std::int16_t& chartAt(int k) { return chart[static_cast<std::size_t>(k)]; }
};

// Sorts lines[first..last] in place, ascending by upper-cased text (byte
// order of code page 437, a prefix before the longer text). Nothing happens
// unless first < last; indices outside the vector are not touched.
void sortLines(std::vector<std::string>& lines, int first, int last);
// The same order taken from keys of their own: keys[i] stands for lines[i]
// and moves with it (both are left in the sorted order, the keys upper
// cased). For lines whose text does not sort as they should be ordered.
void sortLinesByKeys(std::vector<std::string>& lines, std::vector<std::string>& keys, int first, int last);

// Writes "*** Bitte warten ***" in inverse colours at the column and row of
// the window (11, 8 in the result window). It stays until the window's
// content is drawn again.
void showPleaseWait(Toolkit& tk, int window, int column = 11, int row = 8);

// What a statistic hands to its result window. Texts in code page 437.
struct ResultWindowSetup {
    std::string windowTitle;   // replaces "Trefferanzeige"
    std::string listCaption;   // caption of the list frame (at most 32 characters)
    int initialSort = -1;      // +1 sorted, -1 natural order
    // The statistic's result: the chart and lines 1..count, for sortState
    // +1 sorted with sortLines. The window shows what it is given.
    std::function<ResultLines(AppState&, int sortState)> compute;
    std::string chartTitle;
    std::string axisLabel = "Zahl";  // "Zahl", "Woche" or "Jahr"
    int baseline = 0;                 // 1: every column has its bottom cell
    std::string printTitle;
};

// The setup of a statistic over the numbers 1..N: sorted at first, the
// numbers on the chart axis, the list caption as the print title.
ResultWindowSetup numberListSetup(const std::string& windowTitle, const std::string& caption,
                                  const std::string& chartTitle, int baseline = 0);

// Runs one result window at column 38, row 6 ("&OK", "&Grafik", "&Drucken",
// "&Sortiere") until OK, Enter, Esc or the right button. "&Sortiere"
// negates the sort state and computes the statistic afresh; "&Grafik" shows
// the bar chart; "&Drucken" prints the lines in two columns.
void runResultWindow(AppState& app, const ResultWindowSetup& setup);

// The table indices of a result list window's controls (0: the window has
// no such button) and how many of them take the focus. A cancel button
// ends the window as Esc does.
struct ResultListButtons {
    int list = 0, ok = 0, print = 0, sort = 0, chart = 0;
    int focusCount = 1;
    int cancel = 0;
};
// The button loop of a result list window: the list, "&Drucken" (print),
// "&Grafik" (chart), until OK, Enter, Esc, the right button or the cancel
// button; "&Sortiere" negates sortState and calls compute, which refills
// lines and count. Returns whether the window was cancelled (Esc, the right
// button or the cancel button).
bool runResultButtons(AppState& app, int window, std::vector<DialogControl>& controls, const ResultListButtons& b,
                      const std::vector<std::string>& lines, const int& count, int& selected, int& top, int& focus,
                      int& sortState, const std::function<void()>& compute, const std::function<void()>& print,
                      const std::function<void()>& chart = {});

// The lines of the chart of values as showBarChart draws them: 13 lines,
// 0..9 the bar rows (0 at the top), 10 the axis, 11 the scale with the
// label, 12 empty.
std::vector<std::string> barChartLines(const AppState& app, const BarChartValues& values, const std::string& axisLabel,
                                       int baseline);

// The "Balkengrafig" window at column 8, row 6 over the values, titled
// title; the layout is handed to the printing when "&Drucken" is chosen.
// The whole screen is saved and restored afterwards.
void showBarChart(AppState& app, const BarChartValues& values, const std::string& title, const std::string& axisLabel,
                  int baseline, PrintLayout layout);

// The list part of a result dialog: the key help on row 25 and the list box
// over lines[1..count] inside the list control (kListSelectWithBar).
// A Tab or Right moves the focus on to the control after the list, a
// Shift+Tab or Left to the last one; focusCount is the number of focusable
// controls of the dialog. Returns how the list was left.
Ending runResultList(Toolkit& tk, int window, const DialogControl& list, const std::vector<std::string>& lines,
                   int count, int& selected, int& top, int& focus, int focusCount);

// The lines[1..count] drawn into the list control from the line after top,
// none of them highlighted, without running the list: new lines while
// another control keeps the focus.
void drawResultList(Toolkit& tk, int window, const DialogControl& list, const std::vector<std::string>& lines,
                    int count, int top);

// A modal input window of the features: the controls of its table, a
// window that stays open from open() until close() or the object goes.
class InputWindow {
public:
    InputWindow(const InputWindow&) = delete;
    InputWindow& operator=(const InputWindow&) = delete;

    void close();
    int window() const { return window_; }
    bool isOpen() const { return open_; }

protected:
    InputWindow(Toolkit& tk, DialogTable table);
    ~InputWindow();
    // Opens the window at row 6 in the table's size and shows it.
    void open(const std::string& title, int column, int flags);
    // Runs the dialog until the control okControl, a key that ends it, or the
    // right button. Esc or the right button close the window: false.
    bool runUntilOk(int okControl);

    Toolkit& tk_;
    std::vector<DialogControl> controls_;

private:
    DialogHeader header_;
    int window_ = 0;
    bool open_ = false;
};

// What a feature puts into the "Eingabe" dialog. Empty texts keep the
// table's "Bitte vorgeben", "Ihre Zahl" and the empty field.
struct NumberInputSetup {
    std::string title;
    int column = 49;
    int flags = Modal;
    std::string firstText;
    std::string secondText;
    std::string preset;
};

// The one-number input dialog. The window opens (row 6, 27 x 9) when the
// object is made and closes when it goes, or on cancel or a rejected input.
class NumberInputDialog : public InputWindow {
public:
    NumberInputDialog(Toolkit& tk, const NumberInputSetup& setup);

    // Runs the dialog until "&OK", a key that ends it, or the right button.
    // Esc or the right button: the window is closed, nullopt. Otherwise the
    // field's number, rounded half to even (no number gives 0).
    std::optional<long> run();
    // run, then the range check: outside low..high "Eingabe unzulässig" is
    // shown, the window closed and nullopt returned.
    std::optional<long> ask(long low, long high);

    // The field as typed, for inputs that tell an empty field from 0.
    std::string text() const;
};

}  // namespace tiplux
