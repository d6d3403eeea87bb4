#include "app/menu_table.h"
#include "features/numberfinding/forecasts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "base/text_rules.h"
#include "features/common/app_state.h"
#include "lottery/data_status.h"
#include "lottery/new_image.h"
#include "lottery/year_window.h"
#include "support/sample_file.h"
#include "testing/scripted.h"
#include "ui/menu.h"
#include "ui/screen.h"

using namespace tiplux;

namespace {

struct ForecastDraw {
    int year, week;
    std::array<int, 6> numbers;
};

// Number 1 is followed by 5 three times, by 9, 10 and 11 twice and by
// 12..20 once; the latest draw (week 7) holds 1 and five numbers that were
// never drawn before, so they have no followers.
std::vector<ForecastDraw> history() {
    return {
        {95, 1, {1, 40, 41, 42, 43, 44}}, {95, 2, {5, 9, 10, 11, 12, 13}}, {95, 3, {1, 45, 36, 37, 38, 30}},
        {95, 4, {5, 9, 10, 11, 14, 15}},  {95, 5, {1, 31, 32, 33, 34, 35}}, {95, 6, {5, 16, 17, 18, 19, 20}},
        {95, 7, {1, 2, 3, 4, 6, 7}},
    };
}

struct ForecastSession : tiplux::testing::MainScreenSession {

    explicit ForecastSession(int highestNumber, const std::vector<ForecastDraw>& draws = history()) {
        loadProgramMenus(app.tk);
        app.image = makeEmptyImage(LotteryKind::DrawHistory, 55, highestNumber);
        for (const ForecastDraw& d : draws) put(d);
        app.file.fileName = highestNumber == 45 ? "AUSWAHL.LOT" : "MITTW_A.LOT";
        readFileParameters(app.image, app.file);
        app.file.latestDraw = latestDrawOf(app.image, app.file.kind, app.file.firstYear);
        drawMainScreen(app);
    }
    void put(const ForecastDraw& d) {
        DrawRecord r;
        r.yearOrRowHigh = static_cast<std::uint8_t>(d.year);
        r.weekOrRowLow = static_cast<std::uint8_t>(d.week);
        for (int i = 0; i < 6; ++i) r.numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d.numbers[i]);
        r.bonus = 50;
        app.image.setRecord(drawSlotOffset(d.year, d.week), r);
    }
    FollowerScan scan;
    int follower(int x, int y) const { return scan.table.at(x, y); }
    int fill() {
        scan = fillFollowerTable(app);
        return scan.latestOffset;
    }
};

// --- the numbers each forecast marks --------------------------------------------

struct ForecastCase {
    const char* name;
    int highest;
    int mode;
    std::vector<int> expected;
};

TEST(Forecast, MarksTheFollowersOfTheLatestDraw) {
    const std::vector<ForecastCase> cases = {
        // 1 gives 5 (3 times), then 11, 10, 9 (twice each, highest first);
        // the five numbers without followers give H four times.
        {"Häufigkeit 6 aus 49", 49, kFrequencyForecast, {5, 9, 10, 11, 49}},
        {"Häufigkeit 6 aus 45", 45, kFrequencyForecast, {5, 9, 10, 11, 45}},
        // 1 gives 5 and 11, then the rarest of those that followed at least
        // once: 20 and 19; numbers without followers give H twice and two
        // empty entries.
        {"Ausgleich 6 aus 49", 49, kBalanceForecast, {5, 11, 19, 20, 49}},
        {"Ausgleich 6 aus 45", 45, kBalanceForecast, {5, 11, 19, 20, 45}},
        // Never-followers from the top: every number of the latest draw gives
        // the same four, so only four are marked.
        {"Ausbleiber 6 aus 49", 49, kAbsenceForecast, {46, 47, 48, 49}},
        {"Ausbleiber 6 aus 45", 45, kAbsenceForecast, {42, 43, 44, 45}},
    };
    for (const ForecastCase& c : cases) {
        SCOPED_TRACE(c.name);
        ForecastSession s(c.highest);
        s.mark({1, 2, 3, 30, 33});  // the old tip is replaced
        runForecast(s.app, c.mode);
        EXPECT_EQ(s.marked(), c.expected);
        // The tip list follows the marks.
        EXPECT_EQ(s.app.tip.markedCount, static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(s.app.tip.tipList[i], c.expected[i]);
        EXPECT_EQ(s.app.tip.tipList[c.expected.size()], 0);
    }
}

// Draw pairs (k, fillers) -> (the four followers of k, two fillers), twice
// for every k = 1..6 with other fillers the second time; the latest draw is
// 1..6. So k is followed twice by 4k+3..4k+6 and once by 45, 46, 47, 48.
void putSharedFillerHistory(ForecastSession& s) {
    int week = 1;
    for (int k = 1; k <= 6; ++k) {
        const int f = 4 * k + 3;
        for (int filler : {45, 47}) {
            s.put({95, week++, {k, 40, 41, 42, 43, 44}});
            s.put({95, week++, {f, f + 1, f + 2, f + 3, filler, filler + 1}});
        }
    }
    s.put({95, week, {1, 2, 3, 4, 5, 6}});
}

TEST(Forecast, NumbersOfTheirOwnGiveTwentyFourMarks) {
    ForecastSession s(49, {});
    putSharedFillerHistory(s);
    runForecast(s.app, kFrequencyForecast);
    std::vector<int> expected;
    for (int n = 7; n <= 30; ++n) expected.push_back(n);
    EXPECT_EQ(s.marked(), expected);
}

TEST(Forecast, SharedRareFollowersAreMarkedOnce) {
    ForecastSession s(49, {});
    putSharedFillerHistory(s);
    runForecast(s.app, kBalanceForecast);
    // Frequent: the two highest of the four own followers; rare: the
    // fillers 48 and 47, the same for every k.
    std::vector<int> expected;
    for (int k = 1; k <= 6; ++k) {
        expected.push_back(4 * k + 5);
        expected.push_back(4 * k + 6);
    }
    expected.push_back(47);
    expected.push_back(48);
    EXPECT_EQ(s.marked(), expected);
}

// --- the follower table -----------------------------------------------------------

TEST(FollowerTable, CountsEveryPairOfNeighbouringSlots) {
    ForecastSession s(49);
    const int latest = s.fill();
    EXPECT_EQ(latest, drawSlotOffset(95, 7));
    EXPECT_EQ(s.follower(1, 5), 3);
    EXPECT_EQ(s.follower(1, 9), 2);
    EXPECT_EQ(s.follower(1, 20), 1);
    EXPECT_EQ(s.follower(1, 1), 0);  // 1 was never in the draw after a 1
    EXPECT_EQ(s.follower(40, 13), 1);
    // The latest draw is followed by an empty slot: no follower counted.
    for (int y = 1; y <= 49; ++y) EXPECT_EQ(s.follower(7, y), 0) << y;
}

TEST(FollowerTable, LastTransitionOfTheTableIsNotCounted) {
    ForecastSession s(49, {{99, 51, {1, 2, 3, 4, 5, 6}}, {99, 52, {7, 8, 9, 10, 11, 12}}, {99, 53, {13, 14, 15, 16, 17, 18}}});
    const int latest = s.fill();
    EXPECT_EQ(latest, drawSlotOffset(99, 53));
    EXPECT_EQ(s.follower(1, 7), 1);
    EXPECT_EQ(s.follower(7, 13), 0);
}

TEST(FollowerTable, ScanStartsAtTheFirstYear) {
    // A draw before the first year of the file is not looked at.
    ForecastSession s(49, {{90, 5, {1, 2, 3, 4, 5, 6}}, {90, 6, {7, 8, 9, 10, 11, 12}}, {96, 1, {1, 20, 21, 22, 23, 24}},
                   {96, 2, {30, 31, 32, 33, 34, 35}}, {96, 3, {1, 2, 3, 4, 5, 6}}});
    s.app.file.firstYear = 95;
    s.fill();
    EXPECT_EQ(s.follower(1, 7), 0);
    EXPECT_EQ(s.follower(1, 30), 1);
}

// --- screen and input -------------------------------------------------------------

TEST(Forecast, ShowsTheProgressNoteWithTheYearsInInverseColours) {
    ForecastSession s(49);
    runForecast(s.app, kFrequencyForecast);
    const std::string row = s.p.rowUtf8(6);
    // Column 28 on: the note, the last year passed (99) at column 48.
    EXPECT_EQ(cp(row).substr(27, 24), "    PROGNOSE LÄUFT   99 "_cp);
    EXPECT_EQ(s.p.attrAt(28, 6), inverseColours(s.app.tk));
    EXPECT_EQ(s.p.attrAt(49, 6), inverseColours(s.app.tk));
}

TEST(Forecast, ALaterWindowShowsTheCalendarYearsAsProgress) {
    ForecastSession s(49);
    setWindowStartYear(s.app.image, 1982);
    readFileParameters(s.app.image, s.app.file);
    runForecast(s.app, kFrequencyForecast);
    // The last year block passed, code 99, is 2026.
    EXPECT_EQ(cp(s.p.rowUtf8(6)).substr(27, 24), "    PROGNOSE LÄUFT   26 "_cp);
}

TEST(Forecast, RunsWithoutWaitingForInput) {
    // No dialog: a key waiting in the queue (ESC) is left for the main loop,
    // and an empty script is never asked.
    ForecastSession s(49);
    s.p.esc();
    s.p.allowUnusedScript();  // the Esc is the main loop's
    EXPECT_NO_THROW(runForecast(s.app, kAbsenceForecast));
    EXPECT_FALSE(s.p.scriptDone());
    EXPECT_EQ(s.marked(), (std::vector<int>{46, 47, 48, 49}));
}

// --- damaged and empty tables -----------------------------------------------------

TEST(Forecast, TableWithoutDrawLeavesTheTip) {
    ForecastSession s(49, {});
    s.mark({3, 17, 25});
    runForecast(s.app, kFrequencyForecast);
    EXPECT_EQ(s.marked(), (std::vector<int>{3, 17, 25}));
}

TEST(Forecast, UnknownModeChangesNothing) {
    ForecastSession s(49);
    s.mark({8});
    for (int mode : {0, 2, 4, 6}) {
        runForecast(s.app, mode);
        EXPECT_EQ(s.marked(), (std::vector<int>{8})) << mode;
    }
}

TEST(Forecast, BytesAboveTheTableAreSkipped) {
    // Slot bytes beyond 100 (a damaged file) are no table indices: neither
    // as followers nor as a number of the latest draw.
    ForecastSession s(49);
    s.app.image[static_cast<std::size_t>(drawSlotOffset(95, 6) + 4)] = 200;
    s.app.image[static_cast<std::size_t>(drawSlotOffset(95, 7) + 3)] = 255;
    runForecast(s.app, kFrequencyForecast);
    EXPECT_EQ(s.marked(), (std::vector<int>{5, 9, 10, 11, 49}));
}

}  // namespace
