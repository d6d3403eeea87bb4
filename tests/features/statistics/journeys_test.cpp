// The way through the window of a statistic that asks for a number: the
// input window, the result list, the chart, the sort and the printout, one
// case a statistic.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "features/common/file_status.h"
#include "features/statistics/combination.h"
#include "features/statistics/distribution.h"
#include "features/statistics/succession.h"
#include "lottery/win_overview.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "support/window_file.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testdata::putDraw;
using tiplux::testing::LoadedAppFixture;

namespace {

using namespace tiplux::testing::result_window;
using Six = std::array<int, 6>;

class Journeys : public ::testing::Test, protected LoadedAppFixture {
protected:
    // Draws into consecutive weeks from week 1 of the first year.
    void putDraws(const std::vector<Six>& draws) {
        int off = drawSlotOffset(app.file.firstYear, 1);
        for (const Six& d : draws) {
            putDraw(app.image, off, d);
            off += kSlotSize;
        }
    }
    void putSmallHistory() { testdata::putSmallSevenHistory(app.image); }
    // A list line, width characters from its first column.
    std::string listRow(int i, std::size_t width) const {
        return toUtf8(p.rowText(kFirstListRow + i).substr(kListTextColumn - 1, width));
    }
    int activeFlags() const { return app.tk.WindowTable[static_cast<std::size_t>(app.tk.ActiveWindow)].flags; }
    bool barAt(int column, int r) const { return p.charAt(column, r) == static_cast<std::uint8_t>(cp("▌")[0]); }
};

struct Journey {
    const char* name;
    std::function<void()> data;
    void (*command)(AppState&);
    std::function<void()> inputWindow;  // checks of the input window, before the number
    const char* typed;
    const char* windowTitle;  // row 6 of the result window
    const char* caption;      // row 8
    std::size_t listWidth;
    std::vector<const char*> firstLines;  // from list line 0; "" for an empty line
    const char* chartTitle;   // row 6 of the chart
    const char* axis;         // on row 19 of the chart
    std::function<void()> chart;  // further checks of the chart
    const char* sortedFirst;  // list line 0 after "&Sortiere"; nullptr: not sorted
    const char* printHeader;  // a line of the printout; nullptr: not printed
};

TEST_F(Journeys, EachStatisticGoesFromItsInputThroughListChartSortAndPrint) {
    const Journey journeys[] = {
        {"pairs",
         [this] { putDraws({{1, 17, 20, 30, 40, 41}, {1, 17, 21, 31, 42, 43}}); },
         showPairCombinations,
         [this] { EXPECT_NE(row(6).find("Zweierkombination"), std::string::npos) << row(6); },
         "1", " Zahl 1 + ", " Zweierkombination", 18,
         {" 0 mal die  1 +  2", " 0 mal die  1 +  3"},  // sorted: by count, then partner
         "Zweierkombination Zahl 1 mit", nullptr,
         [this] {
             // Column of number 1 (the chosen one) stays without a bar; 17 has one.
             EXPECT_FALSE(barAt(15 + 1, 17));
             EXPECT_TRUE(barAt(15 + 17, 17));
         },
         nullptr, "Zweierkombination'"},
        {"weeks", [this] { putSmallHistory(); }, showWeekDistribution,
         [this] {
             EXPECT_NE(row(6).find("Wochenverteilung"), std::string::npos) << row(6);
             EXPECT_EQ(activeFlags(), 0);
         },
         "7", "Zahl 7", " Wochenverteilung", 30, {"  0 mal in der  2. Woche"}, "Wochenverteilung der Zahl 7",
         "40        50  Woche", nullptr, "  1 mal in der  1. Woche", "TIPLUX Auswertung 'Wochenverteilung Zahl 7'"},
        {"years", [this] { putSmallHistory(); }, showYearDistribution,
         [this] { EXPECT_EQ(activeFlags(), 0); }, "7", "Zahl 7", " Jahresverteilung", 30,
         {"  1 mal in 1991", "  1 mal in 1992", "  2 mal in 1990", ""}, "Jahresverteilung der Zahl 7", "2000     Jahr",
         nullptr, nullptr, nullptr},
        {"gaps",
         [this] {
             putDraws({{7, 10, 20, 30, 40, 41}, {1, 7, 12, 13, 14, 15}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 11, 16, 17}});
         },
         showWhenDrawnAgain,
         [this] {
             EXPECT_NE(row(6).find("Wann wieder gezogen"), std::string::npos) << row(6);
             EXPECT_NE(row(10).find("Ihre Zahl"), std::string::npos);
             EXPECT_EQ(activeFlags(), Modal);
         },
         "7", "Zahl 7", " Wann wieder gezogen", 20, {" 1 mal nach  1 Wo.  ", " 1 mal nach  2 Wo.  "},
         "Wann wieder gezogen  Zahl 7", "40        50  Woche", nullptr, " 0 mal nach  3 Wo.  ", nullptr},
        {"followers",
         [this] {
             putDraws({{5, 10, 20, 30, 40, 41}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 6, 8}, {1, 2, 3, 4, 6, 9}});
         },
         showDrawnAfterwards, {}, "5", "Zahl 5", " Wie oft danach", 20, {" 0 mal die  5       "},
         "Wie oft danach gezogen  Zahl 5", "49 Zahl",
         // The baseline: every column has its bottom cell.
         [this] { EXPECT_TRUE(barAt(15 + 49, 17)); }, nullptr, nullptr},
    };
    for (const Journey& j : journeys) {
        SCOPED_TRACE(j.name);
        useImage(makeEmptyImage(LotteryKind::DrawHistory, 90, 49));
        j.data();
        refreshDataStatus(app);
        app.tip = TipSet{};
        for (int n : {2, 3, 4}) app.tip.marked[static_cast<std::size_t>(n)] = 1;
        buildTipList(app.tip, app.file.highestNumber, app.image);
        const TipSet before = app.tip;
        p.printed.clear();

        if (j.inputWindow) p.then(j.inputWindow);
        p.type(j.typed).enter().then([&] {
            EXPECT_NE(row(6).find(j.windowTitle), std::string::npos) << row(6);
            EXPECT_NE(row(8).find(j.caption), std::string::npos) << row(8);
            for (std::size_t i = 0; i < j.firstLines.size(); ++i)
                EXPECT_EQ(listRow(static_cast<int>(i), j.listWidth), padRight(j.firstLines[i], j.listWidth)) << i;
        });
        p.click(kGrafikColumn, kGrafikRow).then([&] {
            EXPECT_NE(row(6).find(j.chartTitle), std::string::npos) << row(6);
            if (j.axis) {
                EXPECT_NE(row(19).find(j.axis), std::string::npos) << row(19);
            }
            if (j.chart) j.chart();
        });
        p.enter();
        if (j.sortedFirst)
            p.click(kSortColumn, kSortRow).then([&] {
                EXPECT_EQ(listRow(0, j.listWidth), padRight(j.sortedFirst, j.listWidth));
            });
        if (j.printHeader) {
            p.click(kPrintColumn, kPrintRow).key(' ');
            EXPECT_FALSE(runs([&] { j.command(app); }));  // ends in the printing
            bool header = false;
            for (const std::string& l : p.printed) header |= l.find(j.printHeader) != std::string::npos;
            EXPECT_TRUE(header);
            p.clearScript();
        } else {
            p.esc();
            EXPECT_TRUE(runs([&] { j.command(app); }));
            EXPECT_EQ(app.tk.ActiveWindow, 0);
        }
        EXPECT_EQ(app.tip.marked, before.marked);
        EXPECT_EQ(app.tip.tipList, before.tipList);
        while (app.tk.stackCount > 0) closeWindow(app.tk, app.tk.WindowStack[app.tk.stackCount - 1]);
    }
}

}  // namespace
