#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/dispatcher.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "features/statistics/succession.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testdata::putDraw;
using tiplux::testing::LoadedAppFixture;

namespace {

using namespace tiplux::testing::result_window;


class Succession : public ::testing::Test, protected LoadedAppFixture {
protected:
    // Draws into consecutive weeks from week 1 of the first year; an empty
    // array leaves the slot without a draw.
    void putDraws(const std::vector<std::array<int, 6>>& draws, int week = 1) {
        int off = drawSlotOffset(app.file.firstYear, week);
        for (const auto& d : draws) {
            // The offset moves on even when nothing is written, which keeps an empty week between
            // its neighbours. A long list simply runs on from one year's slots into the next.
            if (d[0] != 0) putDraw(app.image, off, d);
            off += kSlotSize;
        }
        // The draws went straight into the image bytes, so the app's data status is renewed
        // afterwards. A test that also calls putDraw itself does so before putDraws.
        refreshDataStatus(app);
    }
    std::string listRow(int i) const { return toUtf8(p.rowText(kFirstListRow + i).substr(kListTextColumn - 1, 20)); }
};

const std::array<int, 6> kNoSuccessionDraw{};  // a slot without a draw

// --- gaps -------------------------------------------------------------------------

TEST_F(Succession, GapsCountDrawsNotWeeks) {
    // 7 in draws 1, 2, 4, 4 + 1 (after an empty slot), and 60 draws later.
    std::vector<std::array<int, 6>> draws{
        {7, 10, 20, 30, 40, 41}, {1, 7, 12, 13, 14, 15}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 11, 16, 17},
        kNoSuccessionDraw,                   {2, 3, 4, 5, 6, 7}};
    for (int i = 0; i < 59; ++i) draws.push_back({1, 2, 3, 4, 5, 6});
    draws.push_back({7, 44, 45, 46, 47, 48});
    putDraws(draws);
    ResultLines r;
    r = computeGapStatistic(app, 7, -1);
    EXPECT_EQ(r.chartAt(0), 1);   // the first draw scanned
    EXPECT_EQ(r.chartAt(1), 2);   // draws 1-2 and 4-5 (the empty slot is not counted)
    EXPECT_EQ(r.chartAt(2), 1);   // draws 2-4
    EXPECT_EQ(r.chartAt(3), 0);
    EXPECT_EQ(r.chartAt(50), 1);  // a gap of 60 draws
    for (int i : {51, 52, 53}) EXPECT_EQ(r.chartAt(i), 0) << i;
    EXPECT_EQ(r.chartAt(54), 0);
    EXPECT_EQ(r.count, 50);
    EXPECT_EQ(r.line[0], "");
    EXPECT_EQ(r.line[1], " 2 mal nach  1 Wo.");
    EXPECT_EQ(r.line[2], " 1 mal nach  2 Wo.");
    EXPECT_EQ(r.line[50], " 1 mal nach 50 Wo.");

    r = computeGapStatistic(app, 7, 1);  // by count, then by gap
    EXPECT_EQ(r.line[1], " 0 mal nach  3 Wo.");
    EXPECT_EQ(r.line[47], " 0 mal nach 49 Wo.");
    EXPECT_EQ(r.line[48], " 1 mal nach  2 Wo.");
    EXPECT_EQ(r.line[49], " 1 mal nach 50 Wo.");
    EXPECT_EQ(r.line[50], " 2 mal nach  1 Wo.");
}

TEST_F(Succession, GapsOfANumberNeverOrOnlyFirstDrawn) {
    putDraws({{7, 10, 20, 30, 40, 41}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
    ResultLines first;
    first = computeGapStatistic(app, 1, -1);  // first drawn in the second draw: gap 1 from the start
    EXPECT_EQ(first.chartAt(0), 0);
    EXPECT_EQ(first.chartAt(1), 2);
    for (int n : {7, 49}) {
        ResultLines r;
        r = computeGapStatistic(app, n, -1);
        for (int g = 1; g <= 50; ++g) {
            EXPECT_EQ(r.chartAt(g), 0) << n << " " << g;
            EXPECT_EQ(r.line[static_cast<std::size_t>(g)], " 0 mal nach " + lastTwo(numText(g)) + " Wo.");
        }
    }
}

TEST_F(Succession, GapScanStartsAtWeekOneAndCountsBeyondNinetyNine) {
    // A draw in week 0 of the first year is not scanned; 7 in 120 consecutive
    // draws gives a count of 119 for gap 1, shown by its last two characters.
    putDraw(app.image, drawSlotOffset(90, 0), {7, 8, 9, 10, 11, 12});
    std::vector<std::array<int, 6>> draws(120, std::array<int, 6>{7, 8, 9, 10, 11, 12});
    putDraws(draws);
    ResultLines r;
    r = computeGapStatistic(app, 7, -1);
    EXPECT_EQ(r.chartAt(0), 1);
    EXPECT_EQ(r.chartAt(1), 119);
    EXPECT_EQ(r.line[1], "19 mal nach  1 Wo.");
}

// --- followers --------------------------------------------------------------------

TEST_F(Succession, FollowersOfTheNextDrawPassingAtMostTwoEmptySlots) {
    putDraws({
        {5, 10, 20, 30, 40, 41},  // followed directly
        {5, 11, 21, 31, 42, 43},  // followed after two empty slots; 5 again
        kNoSuccessionDraw, kNoSuccessionDraw,
        {1, 2, 3, 4, 6, 7},
        {5, 12, 22, 32, 44, 45},  // three empty slots after it: nothing
        kNoSuccessionDraw, kNoSuccessionDraw, kNoSuccessionDraw,
        {13, 14, 15, 16, 17, 18},
        {5, 23, 24, 25, 26, 27},  // the draw before the latest one
        {33, 34, 35, 36, 37, 38},
        {5, 46, 47, 48, 49, 39},  // the latest draw: no followers
    });
    ResultLines r;
    r = computeFollowerStatistic(app, 5, -1);
    std::map<int, int> expected;
    for (int m : {5, 11, 21, 31, 42, 43}) ++expected[m];
    for (int m : {1, 2, 3, 4, 6, 7}) ++expected[m];
    for (int m : {33, 34, 35, 36, 37, 38}) ++expected[m];
    for (int m = 1; m <= 49; ++m) EXPECT_EQ(r.chartAt(m), expected[m]) << m;
    EXPECT_EQ(r.chartAt(50), 0);
    EXPECT_EQ(r.count, 49);
    EXPECT_EQ(r.line[1], " 1 mal die  1");
    EXPECT_EQ(r.line[8], " 0 mal die  8");
    EXPECT_EQ(r.line[49], " 0 mal die 49");

    r = computeFollowerStatistic(app, 5, 1);  // by count, then by number
    EXPECT_EQ(r.line[1], " 0 mal die  8");
    EXPECT_EQ(r.line[49 - 18], " 0 mal die 49");
    EXPECT_EQ(r.line[49 - 17], " 1 mal die  1");
    EXPECT_EQ(r.line[49], " 1 mal die 43");
}

TEST_F(Succession, FollowerScanStartsAtWeekFortyOf1955) {
    useImage(makeEmptyImage(LotteryKind::DrawHistory, 55, 45));
    putDraws({{5, 1, 2, 3, 4, 6}, {7, 8, 9, 10, 11, 12}, {5, 13, 14, 15, 16, 17}, {18, 19, 20, 21, 22, 23},
              {1, 2, 3, 4, 6, 24}, {1, 2, 3, 4, 6, 25}},
             38);  // weeks 38..43: the draw of week 38 is not a start
    ResultLines r;
    r = computeFollowerStatistic(app, 5, -1);
    EXPECT_EQ(r.count, 45);
    for (int m = 1; m <= 45; ++m) EXPECT_EQ(r.chartAt(m), m >= 18 && m <= 23 ? 1 : 0) << m;
    EXPECT_EQ(r.line[45], " 0 mal die 45");
}

TEST_F(Succession, FollowerBytesThatAreNoNumberAreNotCounted) {
    // A damaged follower slot whose first byte is a number and the others
    // not: nothing outside the chart table is touched.
    putDraws({{5, 1, 2, 3, 4, 6}, {9, 200, 255, 60, 50, 10}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 6, 8}});
    ResultLines r;
    r = computeFollowerStatistic(app, 5, -1);
    EXPECT_EQ(r.chartAt(9), 1);
    EXPECT_EQ(r.chartAt(10), 1);
    EXPECT_EQ(r.chartAt(50), 0);
    EXPECT_EQ(r.chartAt(55), 0);
}

// --- the commands -----------------------------------------------------------------

TEST_F(Succession, PrintTitlesNameTheNumber) {
    putDraws({{5, 10, 20, 30, 40, 41}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 6, 8}, {1, 2, 3, 4, 6, 9}});
    const struct {
        void (*command)(AppState&);
        const char* header;
    } cases[] = {{showWhenDrawnAgain, "TIPLUX Auswertung 'Wann wieder gezogen Zahl 5'"},
                 {showDrawnAfterwards, "TIPLUX Auswertung 'Wie oft danach Zahl 5'"}};
    for (const auto& c : cases) {
        p.printed.clear();
        p.type("5").enter().click(44, 22).key(' ');  // "&Drucken", then the "printer ready" notice
        // The run stops in the printing before the command returns, so its windows are still open.
        // The loop at the end of the case closes them for the next command.
        EXPECT_FALSE(runs([&] { c.command(app); }));  // ends in the printing
        bool header = false;
        for (const std::string& l : p.printed) header |= l.find(c.header) != std::string::npos;
        EXPECT_TRUE(header) << c.header;
        while (app.tk.ActiveWindow != 0) closeWindow(app.tk, app.tk.ActiveWindow);
    }
}

TEST_F(Succession, InputOutsideTheNumbersEndsWithTheMessage) {
    // With 45 as the highest number, 46 is the first one refused, while 45 itself is accepted
    // further down.
    useImage(makeEmptyImage(LotteryKind::DrawHistory, 86, 45));
    const std::function<void(AppState&)> commands[] = {showWhenDrawnAgain, showDrawnAfterwards};
    for (const auto& command : commands) {
        for (const char* typed : {"0", "46", "", "x"}) {
            bool message = false;
            if (*typed) p.type(typed);
            // The message has to be looked for while it is up, because the key queued after the
            // check dismisses it. An empty typed text means Enter on an empty field.
            p.enter().then([&] { message = screenHas("Eingabe unzulässig"); }).key(' ');
            EXPECT_TRUE(runs([&] { command(app); })) << typed;
            EXPECT_TRUE(message) << typed;
            EXPECT_EQ(app.tk.ActiveWindow, 0);
        }
        p.type("45").enter().then([&] { EXPECT_NE(row(6).find("Zahl 45"), std::string::npos) << row(6); }).esc();
        EXPECT_TRUE(runs([&] { command(app); }));
        p.esc();  // cancelled quietly
        EXPECT_TRUE(runs([&] { command(app); }));
        EXPECT_FALSE(screenHas("Eingabe unzulässig"));
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
}

// --- the real history -------------------------------------------------------------

TEST_F(Succession, RealHistoryGapsAndFollowers) {
    const auto history = testdata::readHistory();
    if (history.empty()) GTEST_SKIP() << "no history CSV";
    useImage(testdata::historyImage(history));
    // The CSV in slot order (year, week); only draws from week 40 of 1955 on
    // start a follower count, as the older file layout holds them.
    auto draws = history;
    std::sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) {
        return std::pair(a.year, a.week) < std::pair(b.year, b.week);
    });
    auto holds = [](const testdata::HistoryDraw& d, int n) { return std::find(d.numbers.begin(), d.numbers.end(), n) != d.numbers.end(); };
    for (int n : {1, 13, 49}) {
        // The first occurrence counts from the first draw of the table.
        std::array<int, 51> gaps{};
        std::size_t last = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (!holds(draws[i], n)) continue;
            ++gaps[std::min<std::size_t>(i - last, 50)];
            last = i;
        }
        ResultLines r;
        r = computeGapStatistic(app, n, -1);
        for (int g = 1; g <= 50; ++g) EXPECT_EQ(r.chartAt(g), gaps[static_cast<std::size_t>(g)]) << n << " gap " << g;

        std::array<int, 50> followers{};
        for (std::size_t i = 0; i + 1 < draws.size(); ++i) {
            if (std::pair(draws[i].year, draws[i].week) < std::pair(55, 40) || !holds(draws[i], n)) continue;
            for (int m : draws[i + 1].numbers) ++followers[static_cast<std::size_t>(m)];
        }
        r = computeFollowerStatistic(app, n, -1);
        for (int m = 1; m <= 49; ++m) EXPECT_EQ(r.chartAt(m), followers[static_cast<std::size_t>(m)]) << n << " after " << m;
    }
}

}  // namespace
