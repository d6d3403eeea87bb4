/*
 * Turns evaluation results into printed sheets, with one row of text per printer call. Each report
 * runs in the same order: ask the user, wait for a ready printer, write the header, write the
 * rows, then feed three blank lines. The win overview has a fixed set of rows, while lists are
 * paged with a pause and a fresh header between sheets. Rows pass through one guarded output
 * routine that turns device errors into a retry or a skip, so the report code above it needs no
 * error handling of its own.
 */
#include "printing/printing.h"

#include <array>
#include <functional>

#include "core/startup.h"
#include "core/text_rules.h"
#include "evaluation/lottery_title.h"
#include "evaluation/win_overview.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

const std::string kMargin(10, ' ');
constexpr int kStatusRow = 25;
constexpr int kHeaderWidth = 55;
constexpr int kRowsPerSheet = 55;
constexpr int kLastSheetPause = 275;  // after row 275 no further pause

// One line to the printer under the recovering handler: out of paper asks
// for the printer and prints the line again, a fault skips it.
void printGuarded(AppState& app, const std::string& line) {
    // The loop ends by a successful print or by Skip; any other outcome of the error handler sends
    // the same line again. Exceptions other than ProgramError pass through to the caller.
    for (;;) {
        try {
            printerLine(app, line);
            return;
        } catch (const ProgramError& e) {
            if (handleDeviceError(app, e.code) == DeviceOutcome::Skip) return;
        }
    }
}

void printStatusLine(Toolkit& tk) {
    setScreenColours(tk);
    printTextAt(tk, kStatusRow, 1, padRight("Auswertung wird gedruckt - ESC zum Abbrechen", kColumns));
}

// The tip line(s) of the header: twenty numbers a line, the combination
// number after a six-number tip.
void printTipLines(AppState& app) {
    // The margin of 10 and the 8 characters of "Zahlen: " make 18, which is why continuation lines
    // start with 18 blanks: their numbers stand exactly under those of the first line.
    std::string line = kMargin + "Zahlen: ";
    int count = 0;
    // The list ends at its first zero or at its real end, whichever comes first, so a fixed-size
    // list padded with zeros works as well.
    for (int i = 0; i < static_cast<int>(app.tip.tipList.size()) && app.tip.tipList[i] != 0; ++i) {
        line += lastTwo(numText(app.tip.tipList[i])) + " ";
        ++count;
        if (count == 20 || count == 40) {
            printGuarded(app, line);
            line = std::string(18, ' ');
        }
    }
    if (count == 0) line += " Keine eingegeben";
    // Reads the first six entries directly, so markedCount 6 must mean that tipList holds at least
    // six numbers.
    if (app.tip.markedCount == 6) {
        std::array<int, 6> numbers{};
        for (int k = 0; k < 6; ++k) numbers[k] = app.tip.tipList[k];
        line += kMargin + "Kombination: " + combinationNumber(app.file.highestNumber, numbers);
    }
    printGuarded(app, line);
}

// Esc pressed since the last look: asks whether to go on. False stops.
bool goOnPrinting(AppState& app) {
    pollInput(app.tk);
    if (app.tk.LastKey != std::string(1, 27)) return true;
    // The Esc is taken out of LastKey before the question opens, so it is not still there as a key
    // when the user is asked. Other keys are left alone.
    app.tk.LastKey.clear();
    return askYesNo(app.tk, "Druck wurde unterbrochen|Weiterdrucken?", 1) == 1;
}

// A new sheet after every 55 rows: the user changes the paper, and when the
// printer is ready again the next sheet starts with the header.
void pauseForNewSheet(AppState& app, const std::string& title, PrintLayout layout) {
    printGuarded(app, "\r");
    showMessage(app.tk, "Bitte eine Taste drücken wenn ein neues Blatt eingelegt ist"_cp, 2);
    if (checkPrinterReady(app)) writeReportHeader(app, title, layout);
}

const std::string& lineAt(const std::vector<std::string>& lines, long index) {
    // An index outside the list yields this empty string. It is static because the function
    // returns a reference, which must outlive the call; the right column of a two-column print
    // relies on it when it runs past the last line.
    static const std::string kNone;
    return index >= 0 && index < static_cast<long>(lines.size()) ? lines[static_cast<std::size_t>(index)] : kNone;
}

}  // namespace

bool checkPrinterReady(AppState& app) {
    while (!app.platform.printerReady()) {
        int selected = 1;
        // Button 1 is the retry, and any other answer counts as giving up. The preselection is set
        // to 1 again in each round.
        if (askButtons(app.tk, "[Drucker nicht bereit!|Was nun ?][ &Wiederholen | &Abbruch ]", selected) != 1)
            return false;
    }
    return true;
}

void printerLine(AppState& app, const std::string& line) { app.platform.printLine(line); }

void writeReportHeader(AppState& app, const std::string& title, PrintLayout layout) {
    printStatusLine(app.tk);
    const std::string h = "TIPLUX Auswertung '" + trimBoth(title) + "'";
    long ruleLength = static_cast<long>(h.size());
    // A heading shorter than 55 is centred over a rule of 55: the 35 characters of the
    // "Gewinnübersicht" heading get (55 - 35) / 2 = 10 blanks after the margin. A longer heading
    // starts at the margin and the rule grows to its length.
    if (h.size() < static_cast<std::size_t>(kHeaderWidth)) {
        const long pad = roundHalfEven((kHeaderWidth - static_cast<double>(h.size())) / 2.0);
        printGuarded(app, kMargin + std::string(static_cast<std::size_t>(pad), ' ') + h);
        ruleLength = kHeaderWidth;
    } else {
        printGuarded(app, kMargin + h);
    }
    printGuarded(app, kMargin + repeatChar('=', ruleLength));
    printGuarded(app, kMargin + "Datei: " + app.file.fileName + systemTitle(app.file.fileName));
    printGuarded(app, kMargin + app.file.dataStatus);
    printGuarded(app, "");
    if (layout == kPrintOneColumnWithTip) printTipLines(app);
}

void printResult(AppState& app) {
    if (askYesNo(app.tk, "Ergebnis drucken?", 1) != 1) return;
    if (!checkPrinterReady(app)) return;
    writeReportHeader(app, "Gewinnübersicht"_cp, kPrintOneColumnWithTip);
    printGuarded(app, "");
    printGuarded(app, kMargin + "Ergebnis");
    printGuarded(app, kMargin + "--------");

    struct Column {
        int code;
        const char* text;
    };
    // The codes select the value in overviewValue and are not hit counts throughout: 7 and 8 stand
    // for five and three hits with the Zusatzzahl. Code 7 therefore sits between 5 and 6 on paper,
    // and code 8 gets a row of its own below.
    const std::array<std::array<Column, 2>, 4> rows{{
        {{{0, " mal null   Treffer   "}, {4, " mal vier   Treffer   "}}},
        {{{1, " mal einen  Treffer   "}, {5, " mal fünf   Treffer   "}}},
        {{{2, " mal zwei   Treffer   "}, {7, " mal fünf + Zusatzzahl"}}},
        {{{3, " mal drei   Treffer   "}, {6, " mal sechs  Treffer   "}}},
    }};
    auto column = [&](const Column& c) {
        return kMargin + padLeft(numText(overviewValue(app.overview, c.code, app.file.emptySlotCount)), 4) +
               cp(c.text);
    };
    for (const auto& row : rows) printGuarded(app, column(row[0]) + column(row[1]));
    printGuarded(app, column({8, " mal drei + Zusatzzahl"}));
    for (int i = 0; i < 3; ++i) printGuarded(app, "");
}

void printLines(AppState& app, const std::string& title, const std::vector<std::string>& lines,
                PrintLayout layout) {
    showMessage(app.tk, "Bitte eine Taste drücken wenn der Drucker bereit ist"_cp, 2);
    // Empty lines at the end are cut off first, so they neither use paper nor shift the split into
    // two columns. With nothing but empty lines last becomes -1.
    long last = static_cast<long>(lines.size()) - 1;
    while (last >= 0 && lines[static_cast<std::size_t>(last)].empty()) --last;
    if (!checkPrinterReady(app)) return;
    writeReportHeader(app, title, layout);

    const bool twoColumns = layout == kPrintTwoColumns;
    // The quotient ends in .25 or .75, so rounding meets no tie: last = 9 gives 4.75 and thus 5.
    // With last = -1 it is 0 for two columns, where the empty left cell prevents printing, and -1
    // for one column, where the loop does not start.
    const long rowsEnd = twoColumns ? static_cast<long>(roundHalfEven((last + 0.5) / 2.0)) : last;
    const long half = rowsEnd;
    for (long r = 0; r <= rowsEnd; ++r) {
        const bool printsRow = !twoColumns || !lineAt(lines, r).empty();
        if (printsRow) {
            // Esc is looked for before each printed row. Stopping leaves the loop only, so the
            // closing blank lines are still sent.
            if (!goOnPrinting(app)) break;
            if (twoColumns)
                printGuarded(app, kMargin + lineAt(lines, r) + std::string(15, ' ') + lineAt(lines, half + r));
            else
                printGuarded(app, kMargin + lineAt(lines, r));
        }
        // Counts row indexes from 0, so the pauses follow indexes 55, 110, 165, 220 and 275.
        // Header lines are not part of the count.
        if (r > 0 && r % kRowsPerSheet == 0 && r <= kLastSheetPause) pauseForNewSheet(app, title, layout);
    }
    for (int i = 0; i < 3; ++i) printGuarded(app, "");
}

void printBarChart(AppState& app, const std::string& title, const std::vector<std::string>& chartLines,
                   PrintLayout layout) {
    printLines(app, title, chartLines, layout);
}

}  // namespace tiplux
