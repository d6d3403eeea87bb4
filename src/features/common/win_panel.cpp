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

}  // namespace

void evaluateTip(AppState& app) {
    evaluateSearchCandidate(app);
    showWinPanel(app);
}

void evaluateSearchCandidate(AppState& app) { evaluateTipCounts(app.tip, app.file, app.image, app.overview); }

void showSearchPanel(AppState& app) {
    Toolkit& tk = app.tk;
    setInverseColours(tk);
    // The note stays while the search goes on; it is converted once, since
    // the searches come here for every frame.
    static const std::string runningNote = "    Auswertung läuft    "_cp;
    printTextAt(tk, kSummaryRow, kNoteColumn, runningNote);
    drawPanel(app, false);
    setScreenColours(tk);
}

void showWinPanel(AppState& app) {
    Toolkit& tk = app.tk;
    setInverseColours(tk);
    printTextAt(tk, kSummaryRow, kNoteColumn, summaryBar());
    drawPanel(app, true);
    setScreenColours(tk);
}

}  // namespace tiplux
