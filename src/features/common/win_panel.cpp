#include "features/common/win_panel.h"

#include <array>
#include <string>

#include "base/text_rules.h"
#include "lottery/win_overview.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

constexpr int kSummaryRow = 6;
constexpr int kCountColumn = 2;
constexpr int kNoteColumn = 28;
constexpr int kDrawsColumn = 53;
constexpr int kPanelFirstRow = 11;
constexpr int kPanelValueColumn = 68;

// Which of the steps of the main-screen evaluation run.
struct PanelSteps {
    bool removeNote;        // replace the running note by the bar again
    bool showCombination;   // combination number of a six-number tip
};

// The panel counts, the count of marked numbers and the number of draws, as
// the last evaluation left them, in inverse colours.
void drawPanel(AppState& app, bool showCombination) {
    Toolkit& tk = app.tk;
    static const std::string oneNumber = "  Tippzahl   ausgewählt"_cp;
    static const std::string numbers = "  Tippzahlen ausgewählt"_cp;
    for (int i = 0; i < static_cast<int>(kOverviewOrder.size()); ++i) {
        const long value = overviewValue(app.overview, kOverviewOrder[i], app.file.emptySlotCount);
        printTextAt(tk, kPanelFirstRow + i, kPanelValueColumn, padLeft(numText(value), 5));
    }

    const int count = app.tip.markedCount;
    printTextAt(tk, kSummaryRow, kCountColumn,
                padLeft(numText(count), 2) +
                    (count == 1 ? oneNumber : numbers));
    // One row in the singular; the trailing blank keeps the field as wide as
    // the plural so nothing of a longer text stays behind.
    const long rows = app.file.drawCount;
    printTextAt(tk, kSummaryRow, kDrawsColumn,
                padLeft(numText(rows), 4) + (rows == 1 ? " Tippreihe im Speicher " : " Tippreihen im Speicher"));

    if (showCombination && count == 6) {
        std::array<int, 6> six{};
        for (int i = 0; i < 6; ++i) six[i] = app.tip.tipList[i];
        printTextAt(tk, kSummaryRow, kNoteColumn,
                    "Kombination " + combinationNumber(app.file.highestNumber, six));
    }
}

const std::string& summaryBar() {
    static const std::string bar(25, '\xB1');
    return bar;
}

void show(AppState& app, PanelSteps steps, bool evaluate) {
    Toolkit& tk = app.tk;
    setInverseColours(tk);
    // The note and the bar that replaces it are written before the screen
    // is brought to the terminal again, so a quick evaluation costs no
    // output; a long one (a search) keeps the note visible.
    // The texts are converted once: the searches come here for every tip.
    static const std::string runningNote = "    Auswertung läuft    "_cp;
    printTextAt(tk, kSummaryRow, kNoteColumn, runningNote);

    if (evaluate) evaluateTipCounts(app.tip, app.file, app.image, app.overview);

    if (steps.removeNote) printTextAt(tk, kSummaryRow, kNoteColumn, summaryBar());
    drawPanel(app, steps.showCombination);

    setScreenColours(tk);
}

}  // namespace

void evaluateTip(AppState& app) { show(app, {true, true}, true); }

void refreshSearchPanel(AppState& app) { show(app, {false, false}, true); }

void evaluateSearchCandidate(AppState& app) { evaluateTipCounts(app.tip, app.file, app.image, app.overview); }

void showSearchPanel(AppState& app) { show(app, {false, false}, false); }

void showWinPanel(AppState& app) {
    Toolkit& tk = app.tk;
    setInverseColours(tk);
    printTextAt(tk, kSummaryRow, kNoteColumn, summaryBar());
    drawPanel(app, true);
    setScreenColours(tk);
}

}  // namespace tiplux
