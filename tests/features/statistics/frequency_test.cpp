/*
 * Checks the statistics on how often and how recently each number was drawn, and how often it
 * stood at a given position or came as the bonus number. Most tests load an image through use,
 * call a compute function through computed, and compare the list lines with the chart values that
 * computed keeps in last. The window tests queue keys, clicks and callbacks on p first and then
 * let runs carry out the command against them. The real-history tests recount CSV data on their
 * own and skip when it is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "features/statistics/frequency.h"
#include "lottery/data_status.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "support/window_file.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"

using namespace tiplux;
using tiplux::testdata::putDraw;
using tiplux::testing::AppFixture;
using tiplux::testing::ProgramFixture;

namespace {

using namespace tiplux::testing::result_window;

// Screen places of the result window (corner at column 38, row 6) and of
// the chart (corner at column 8, row 6).
constexpr int kChartTopRow = 8, kChartBottomRow = 17;
// Number 1 stands in screen column 16 and number 49 in column 64, one column for each number.
int chartColumn(int number) { return 15 + number; }

// Four Saturday draws of 1990, week 2 without a draw:
//   week 1: 1 2 3 4 5 6 (bonus 7)
//   week 3: 1 2 3 10 20 30 (bonus 7)
//   week 4: 2 3 11 21 31 49 (bonus 1)
DrawImage smallHistory() {
    // The arguments 90 and 49 are the first year and the highest number. The gap at week 2 matters
    // later: it makes a distance in slots differ from a distance in draws.
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 90, 49);
    putDraw(im, drawSlotOffset(90, 1), {1, 2, 3, 4, 5, 6}, 7);
    putDraw(im, drawSlotOffset(90, 3), {1, 2, 3, 10, 20, 30}, 7);
    putDraw(im, drawSlotOffset(90, 4), {2, 3, 11, 21, 31, 49}, 1);
    return im;
}

using Compute = std::function<ResultLines(AppState&, int)>;

// Every test starts with the small history loaded; tests that need other draws call use again,
// which replaces it.
class Frequency : public ::testing::Test, protected AppFixture {
protected:
    void SetUp() override {
        app.file.fileName = "SAMSTAG.LOT";
        use(smallHistory());
    }

    void use(const DrawImage& im) { useImage(im); }

    // The result a statistic gave last.
    ResultLines last;
    // Keeps a copy in last so that chart can read it. Each further call replaces that copy, so
    // chart values have to be checked before the next statistic is computed, while the returned
    // lines stay valid.
    ResultLines computed(const Compute& f, int sortState) {
        last = f(app, sortState);
        return last;
    }
    // Lines 1..count.
    static std::vector<std::string> shown(const ResultLines& r) {
        // Entry 0 of line holds no list line, so the range starts at 1 and ends after entry count.
        return std::vector<std::string>(r.line.begin() + 1, r.line.begin() + 1 + r.count);
    }
    // The index is the drawn number itself, whatever the order of the list, so a sorted result can
    // be checked the same way.
    int chart(int n) const { return last.chart[static_cast<std::size_t>(n)]; }

    // Seventeen characters hold the longest line, "Vor  1 Wo. die  1"; screen columns count from
    // 1, hence the minus 1 for substr.
    std::string listRow(int i) const { return trimRight(toUtf8(p.rowText(kFirstListRow + i).substr(kListTextColumn - 1, 17))); }
    // The screen holds single bytes in its own character set; converting to UTF-8 allows a
    // comparison with literals such as "▌".
    std::string cellAt(int column, int r) const { return toUtf8(std::string(1, static_cast<char>(p.charAt(column, r)))); }
};

// Binds the position so that the statistic fits the Compute signature. The lambda captures p by
// value and stays usable after this function has returned.
Compute atPosition(int p) {
    return [p](AppState& a, int s) { return computeSlotByteCounts(a, s, p); };
}
// The bonus number goes through the same counting as the positions, with its own position
// constant.
const Compute asBonus = [](AppState& a, int s) { return computeSlotByteCounts(a, s, kBonusPosition); };

// --- line texts -----------------------------------------------------------------

TEST(FrequencyLines, CountRightAlignedInFourAndTheNumberInTwo) {
    // The count fills four columns, so 37 gets two blanks in front and 999 one; that keeps the
    // list columns straight.
    EXPECT_EQ(countLine(37, 5), "  37 mal die   5");
    EXPECT_EQ(countLine(0, 49), "   0 mal die  49");
    EXPECT_EQ(countLine(999, 12), " 999 mal die  12");
}

TEST(FrequencyLines, LatestDrawSlotAndStatusText) {
    LoadedFileState f;
    struct Case {
        std::optional<LatestDraw> latest;
        const char* status;
        int slot;
    } cases[] = {
        {LatestDraw{12, 95}, "Stand: 12 / 95", drawSlotOffset(95, 12)},
        {LatestDraw{5, 95}, "Stand: 5 / 95", drawSlotOffset(95, 5)},
        {LatestDraw{40, 55}, "Stand: 40 / 55", drawSlotOffset(55, 40)},
        {LatestDraw{53, 99}, "Stand: 53 / 99", drawSlotOffset(99, 53)},
        {std::nullopt, "              ", -1},  // row files have no status
        {LatestDraw{54, 95}, "Stand: 54 / 95", -1},
        {LatestDraw{12, 40}, "Stand: 12 / 40", -1},
    };
    // The text and the slot are judged separately. Week 54 and the year 40 are still printed as
    // they stand, but they name no place in the table and give -1, as does a file without a latest
    // draw.
    for (const Case& c : cases) {
        f.latestDraw = c.latest;
        EXPECT_EQ(dataStatusText(f), c.status);
        EXPECT_EQ(latestDrawSlot(f), c.slot) << c.status;
    }
}

// --- how often drawn ---------------------------------------------------------------

TEST_F(Frequency, HowOftenDrawnCountsEveryNumberInBothOrders) {
    // Sort state -1 lists by number, so line n belongs to number n, and numbers with count 0 keep
    // their line.
    ResultLines natural = computed(computeHowOftenDrawn, -1);
    ASSERT_EQ(natural.count, 49);
    EXPECT_EQ(natural.line[1], "   2 mal die   1");
    EXPECT_EQ(natural.line[2], "   3 mal die   2");
    EXPECT_EQ(natural.line[7], "   0 mal die   7");
    EXPECT_EQ(natural.line[49], "   1 mal die  49");
    EXPECT_EQ(natural.line[50], "");
    const std::map<int, int> drawn{{1, 2},  {2, 3},  {3, 3},  {4, 1},  {5, 1},  {6, 1}, {10, 1},
                                   {20, 1}, {30, 1}, {11, 1}, {21, 1}, {31, 1}, {49, 1}};
    // The map is const and has no operator[], so an absent number is turned into 0 by asking count
    // first.
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(chart(n), drawn.count(n) ? drawn.at(n) : 0) << n;

    // Sorted: by count, equal counts by number (36 numbers never drawn).
    ResultLines sorted = computed(computeHowOftenDrawn, 1);
    ASSERT_EQ(sorted.count, 49);
    EXPECT_EQ(sorted.line[1], "   0 mal die   7");
    EXPECT_EQ(sorted.line[4], "   0 mal die  12");
    EXPECT_EQ(sorted.line[36], "   0 mal die  48");
    const std::vector<std::string> tail(sorted.line.begin() + 37, sorted.line.begin() + 50);
    EXPECT_EQ(tail, (std::vector<std::string>{"   1 mal die   4", "   1 mal die   5", "   1 mal die   6",
                                              "   1 mal die  10", "   1 mal die  11", "   1 mal die  20",
                                              "   1 mal die  21", "   1 mal die  30", "   1 mal die  31",
                                              "   1 mal die  49", "   2 mal die   1", "   3 mal die   2",
                                              "   3 mal die   3"}));
}

TEST_F(Frequency, HowOftenDrawnLeavesTheTipAlone) {
    app.tip.marked[5] = app.tip.marked[9] = app.tip.marked[40] = 1;
    // The list is built before the snapshot, so the comparison covers a filled tip list and not
    // just the marks.
    buildTipList(app.tip, 49, app.image);
    const TipSet before = app.tip;
    computed(computeHowOftenDrawn, 1);
    EXPECT_EQ(app.tip.tipList, before.tipList);
    EXPECT_EQ(app.tip.marked, before.marked);
    EXPECT_EQ(app.tip.markedCount, 3);

    // An empty tip stays empty as well.
    app.tip = TipSet{};
    computed(computeHowOftenDrawn, 1);
    EXPECT_EQ(app.tip.tipList, TipSet{}.tipList);
}

// --- when drawn last -------------------------------------------------------------------

TEST_F(Frequency, WhenLastDrawnCountsDrawsNotSlotsBackFromTheLatest) {
    // 4 was last drawn in week 1, three slots before week 4, yet it reads 2 because the empty week
    // 2 is not counted. Numbers without a draw get no line, which leaves 13 of the 49.
    ResultLines natural = computed(computeWhenLastDrawn, -1);
    EXPECT_EQ(shown(natural),
              (std::vector<std::string>{"Vor  1 Wo. die  1", "Vor  0 Wo. die  2", "Vor  0 Wo. die  3",
                                        "Vor  2 Wo. die  4", "Vor  2 Wo. die  5", "Vor  2 Wo. die  6",
                                        "Vor  1 Wo. die 10", "Vor  0 Wo. die 11", "Vor  1 Wo. die 20",
                                        "Vor  0 Wo. die 21", "Vor  1 Wo. die 30", "Vor  0 Wo. die 31",
                                        "Vor  0 Wo. die 49"}));
    // -1 marks a number that was not found, since 0 already means that it was in the latest draw.
    EXPECT_EQ(chart(7), -1);
    EXPECT_EQ(chart(48), -1);
    EXPECT_EQ(chart(4), 2);
    EXPECT_EQ(chart(49), 0);

    // The most recent numbers come first, and equal distances are ordered by number.
    ResultLines sorted = computed(computeWhenLastDrawn, 1);
    EXPECT_EQ(shown(sorted),
              (std::vector<std::string>{"Vor  0 Wo. die  2", "Vor  0 Wo. die  3", "Vor  0 Wo. die 11",
                                        "Vor  0 Wo. die 21", "Vor  0 Wo. die 31", "Vor  0 Wo. die 49",
                                        "Vor  1 Wo. die  1", "Vor  1 Wo. die 10", "Vor  1 Wo. die 20",
                                        "Vor  1 Wo. die 30", "Vor  2 Wo. die  4", "Vor  2 Wo. die  5",
                                        "Vor  2 Wo. die  6"}));
}

TEST_F(Frequency, WhenLastDrawnLooksBackOneHundredSlots) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 90, 49);
    // A year has the slots 0 to 53, so week 4 of 1994 lies 54 + 46 = 100 slots back and is still
    // found, while week 3 is one slot too far.
    putDraw(im, drawSlotOffset(95, 50), {1, 2, 3, 4, 5, 6});
    putDraw(im, drawSlotOffset(94, 4), {7, 8, 9, 10, 11, 12});     // 100 slots back
    putDraw(im, drawSlotOffset(94, 3), {13, 14, 15, 16, 17, 18});  // 101 slots back
    use(im);
    ASSERT_EQ(dataStatusText(app.file), "Stand: 50 / 95");
    ResultLines r = computed(computeWhenLastDrawn, -1);
    ASSERT_EQ(r.count, 12);
    EXPECT_EQ(r.line[6], "Vor  0 Wo. die  6");
    // A hundred slots back, but only one draw back: the empty slots between add nothing to the
    // distance.
    EXPECT_EQ(r.line[7], "Vor  1 Wo. die  7");
    EXPECT_EQ(r.line[12], "Vor  1 Wo. die 12");
    EXPECT_EQ(chart(13), -1);
}

TEST_F(Frequency, WhenLastDrawnStopsAtTheFirstSlotOfTheTable) {
    // The latest draw 45 slots after the first slot; the bytes in front of
    // the table (counters, list, routine) would read as draws of 33.
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // Filling everything before the slot area with 33 gives the test its signal: a search that ran
    // past the first slot would report 33 as drawn.
    for (int off = 0; off < kSlotAreaOffset; ++off) im[static_cast<std::size_t>(off)] = 33;
    putDraw(im, drawSlotOffset(55, 45), {1, 2, 3, 4, 5, 6});
    // 6 is in both draws and must keep the distance 0 of the later one, so the older draw adds
    // only 7 to 11.
    putDraw(im, drawSlotOffset(55, 41), {6, 7, 8, 9, 10, 11});
    use(im);
    ResultLines r = computed(computeWhenLastDrawn, 1);
    EXPECT_EQ(shown(r), (std::vector<std::string>{"Vor  0 Wo. die  1", "Vor  0 Wo. die  2", "Vor  0 Wo. die  3",
                                                  "Vor  0 Wo. die  4", "Vor  0 Wo. die  5", "Vor  0 Wo. die  6",
                                                  "Vor  1 Wo. die  7", "Vor  1 Wo. die  8", "Vor  1 Wo. die  9",
                                                  "Vor  1 Wo. die 10", "Vor  1 Wo. die 11"}));
    EXPECT_EQ(chart(33), -1);
}

TEST_F(Frequency, WhenLastDrawnWithoutDrawsOrWithDamagedBytesListsOnlyRealNumbers) {
    // No draw at all: the status names week 40 of 1955, nothing is listed.
    use(makeEmptyImage(LotteryKind::DrawHistory, 55, 49));
    EXPECT_EQ(computed(computeWhenLastDrawn, 1).count, 0);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(chart(n), -1);

    // A status that names no slot of the table lists nothing either.
    use(smallHistory());
    // The draws are still in the image; only the starting point of the search is gone, and that
    // alone empties the list.
    app.file.latestDraw.reset();
    EXPECT_EQ(computed(computeWhenLastDrawn, 1).count, 0);

    // Bytes above the highest number have no entry of their own.
    use(smallHistory());
    // The bytes are changed after loading, so the status still points to week 4 and the search
    // starts there.
    putDraw(app.image, drawSlotOffset(90, 4), {2, 3, 11, 21, 31, 200});
    putDraw(app.image, drawSlotOffset(90, 3), {1, 2, 3, 10, 20, 255});
    ResultLines r = computed(computeWhenLastDrawn, -1);
    // Week 4 gives five numbers, week 3 adds 1, 10 and 20, and week 1 adds 4, 5 and 6, which makes
    // 11. 49 and 30 were overwritten by the damaged bytes.
    EXPECT_EQ(r.count, 11);
    // Places above 49 hold 0 and not -1, because the marker is set only for numbers that exist.
    EXPECT_EQ(chart(50), 0);
    EXPECT_EQ(chart(55), 0);
}

// --- position and bonus counts ------------------------------------------------------

TEST_F(Frequency, PositionAndBonusCountTheirByteOfEverySlot) {
    // A five-number row in week 5: no number at position 6 and no bonus.
    putDraw(app.image, drawSlotOffset(90, 5), {8, 9, 12, 13, 14, kNoNumber}, kNoNumber);
    // Each map lists only the numbers counted, one from each of the four rows. At position 4 the
    // rows give 4, 10, 21 and 13. For position 6 and the bonus the last row holds kNoNumber, so
    // their counts add up to three.
    struct Case {
        const char* name;
        Compute compute;
        std::map<int, int> counts;
    } cases[] = {
        {"position 1", atPosition(1), {{1, 2}, {2, 1}, {8, 1}}},
        {"position 2", atPosition(2), {{2, 2}, {3, 1}, {9, 1}}},
        {"position 4", atPosition(4), {{4, 1}, {10, 1}, {21, 1}, {13, 1}}},
        {"position 6", atPosition(6), {{6, 1}, {30, 1}, {49, 1}}},
        {"bonus", asBonus, {{7, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        ResultLines r = computed(c.compute, -1);
        ASSERT_EQ(r.count, 49) << c.name;
        for (int n = 1; n <= 49; ++n) {
            const int expected = c.counts.count(n) ? c.counts.at(n) : 0;
            EXPECT_EQ(chart(n), expected) << c.name << " " << n;
            EXPECT_EQ(r.line[static_cast<std::size_t>(n)], countLine(expected, n)) << c.name;
        }
    }
    // Only 1 and 7 were bonus numbers, so 47 lines with 0 come first, from 2 to 49, and then 1
    // with one hit and 7 with two.
    ResultLines sorted = computed(asBonus, 1);
    EXPECT_EQ(sorted.line[1], "   0 mal die   2");
    EXPECT_EQ(sorted.line[47], "   0 mal die  49");
    EXPECT_EQ(sorted.line[48], "   1 mal die   1");
    EXPECT_EQ(sorted.line[49], "   2 mal die   7");
}

TEST_F(Frequency, PositionCountsBeginAtTheScanStart) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // In a table starting in 1955 the count begins at week 40, so this record must be ignored
    // although it holds a complete draw.
    putDraw(im, drawSlotOffset(55, 39), {1, 2, 3, 4, 5, 6}, 7);  // before week 40 of 1955
    putDraw(im, drawSlotOffset(55, 40), {8, 9, 10, 11, 12, 13}, 14);
    // The end of the scan includes the very last slot; a loop ending one slot early would miss 20
    // and 26.
    putDraw(im, drawSlotOffset(99, 53), {20, 21, 22, 23, 24, 25}, 26);  // the last slot of the table
    use(im);
    EXPECT_EQ(frequencyScanStart(app.file), drawSlotOffset(55, 40));
    computed(atPosition(1), -1);
    EXPECT_EQ(chart(1), 0);
    EXPECT_EQ(chart(8), 1);
    EXPECT_EQ(chart(20), 1);
    computed(asBonus, -1);
    EXPECT_EQ(chart(7), 0);
    EXPECT_EQ(chart(14), 1);
    EXPECT_EQ(chart(26), 1);

    // The start depends on the first year in the file state: for 82 it is slot 0 of that year,
    // with no late start as in 1955.
    app.file.firstYear = 82;
    EXPECT_EQ(frequencyScanStart(app.file), drawSlotOffset(82, 0));
}

TEST_F(Frequency, FortyFiveNumbersGiveFortyFiveLines) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 86, 45);
    putDraw(im, drawSlotOffset(86, 1), {1, 10, 20, 30, 40, 45}, 44);
    use(im);
    ASSERT_EQ(app.file.highestNumber, 45);
    for (const Compute& f : {Compute(computeHowOftenDrawn), atPosition(6), asBonus}) {
        ResultLines r = computed(f, -1);
        EXPECT_EQ(r.count, 45);
        EXPECT_EQ(r.line[46], "");
    }
    EXPECT_EQ(computed(computeHowOftenDrawn, -1).line[45], "   1 mal die  45");
    EXPECT_EQ(computed(computeWhenLastDrawn, -1).line[6], "Vor  0 Wo. die 45");
}

// --- the windows --------------------------------------------------------------------

TEST_F(Frequency, EachStatisticShowsItsTitlesSortedListAndChart) {
    // The expectations for one command: the list is read sorted and then in number order. The
    // bonus chart shows the bar character in its bottom row even for a count of 0, where the
    // others show the axis mark.
    struct Case {
        const char* name;
        void (*command)(AppState&);
        const char* typed;  // the position asked for, or nothing
        const char* windowTitle;
        const char* caption;
        const char* firstSorted;
        const char* firstNatural;
        const char* chartTitle;
        int zeroNumber;          // a number never counted (never drawn for "zuletzt")
        const char* bottomCell;  // its cell in the bottom chart row: a bar only with the baseline
    } cases[] = {
        {"oft", howOftenDrawn, "", "Auswertung", "┌ Wie oft gezogen─", "   0 mal die   7", "   2 mal die   1",
         "Zahlen wie oft gezogen", 7, "┴"},
        {"zuletzt", whenLastDrawn, "", "Auswertung", "┌ Wann zuletzt─", "Vor  0 Wo. die  2", "Vor  1 Wo. die  1",
         "Zahlen wann zuletzt gezogen", 7, "┴"},
        {"position", howOftenAtPosition, "6", "Wie oft an Position 6", "┌ Wie oft an Position─", "   0 mal die   1",
         "   0 mal die   1", "Wie oft an Position 6", 1, "┴"},
        {"zusatz", howOftenAsBonus, "", "Auswertung", "┌ Wie oft als Zusatzzahl─", "   0 mal die   2",
         "   1 mal die   1", "Wie oft als Zusatzzahl gezogen", 2, "▌"},
    };
    for (const Case& c : cases) {
        // Only the position statistic asks for input first; its keys must be queued ahead of
        // anything that looks at the result window.
        if (*c.typed) p.type(c.typed).enter();
        // The callbacks run inside runs and refer to c, so the command has to be started within
        // the same pass of the loop.
        p.then([&] {
            EXPECT_NE(row(6).find(c.windowTitle), std::string::npos) << c.name << ": " << row(6);
            EXPECT_NE(row(8).find(c.caption), std::string::npos) << c.name << ": " << row(8);
            EXPECT_EQ(listRow(0), c.firstSorted) << c.name;
        });
        // The upper right button opens the chart over the result window.
        p.click(kRightButtonColumn, kButtonRow1).then([&] {
            EXPECT_NE(row(6).find(c.chartTitle), std::string::npos) << c.name << ": " << row(6);
            EXPECT_NE(row(19).find("49 Zahl"), std::string::npos) << c.name;
            EXPECT_EQ(cellAt(chartColumn(c.zeroNumber), kChartBottomRow), c.bottomCell) << c.name;
        });
        p.enter();  // closes the chart
        // The lower right button switches from the sorted list to number order. It is clicked
        // after Enter, when the result window has the input again.
        p.click(kRightButtonColumn, kButtonRow2).then([&] { EXPECT_EQ(listRow(0), c.firstNatural) << c.name; });
        p.esc();
        EXPECT_TRUE(runs([&] { c.command(app); })) << c.name;
        EXPECT_EQ(app.tk.ActiveWindow, 0) << c.name;
    }
}

TEST_F(Frequency, HowOftenDrawnChartShowsTheMostDrawnAtTheTop) {
    // The chart is scaled to the highest count: 2 and 3 with three draws reach the top row, while
    // 1 with two draws fills the bottom row but stays below the top.
    p.click(kRightButtonColumn, kButtonRow1).then([&] {
        EXPECT_EQ(cellAt(chartColumn(2), kChartTopRow), "▌");
        EXPECT_EQ(cellAt(chartColumn(3), kChartTopRow), "▌");
        EXPECT_NE(cellAt(chartColumn(1), kChartTopRow), "▌");
        EXPECT_EQ(cellAt(chartColumn(1), kChartBottomRow), "▌");
    });
    p.enter().esc();
    EXPECT_TRUE(runs([&] { howOftenDrawn(app); }));
}

TEST_F(Frequency, BonusListPrintsUnderItsCaption) {
    p.click(kLeftButtonColumn, kButtonRow2).key(' ');
    // runs returns false here because the command ends in the printing instead of returning from
    // its window.
    EXPECT_FALSE(runs([&] { howOftenAsBonus(app); }));
    bool header = false, firstRow = false;
    for (const std::string& l : p.printed) {
        // The flags collect over all printed lines, so heading and first row may stand anywhere in
        // the output.
        header |= l.find("TIPLUX Auswertung 'Wie oft als Zusatzzahl'") != std::string::npos;
        firstRow |= l.find("   0 mal die   2") != std::string::npos;
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(firstRow);
}

TEST_F(Frequency, PositionInputAcceptsOneToSix) {
    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {{"1", true}, {"6", true}, {"0", false}, {"7", false}, {"", false}, {"x", false}, {"-1", false}};
    // 1 and 6 are the ends of the accepted range, 0 and 7 their neighbours outside. Empty,
    // non-numeric and negative input must take the same way out through the message.
    for (const Case& c : cases) {
        bool message = false, resultShown = false;
        // This callback runs before the keys are typed, so it sees the input window with its
        // prompt.
        p.then([&] {
            EXPECT_NE(row(6).find("Wie oft an Position"), std::string::npos) << row(6);
            EXPECT_NE(row(10).find("Position (1-6)"), std::string::npos) << row(10);
        });
        if (*c.typed) p.type(c.typed);
        p.enter();
        if (c.accepted) {
            // The title of the input window has the same words without a number, so the typed
            // digit is needed to recognise the result window.
            p.then([&] { resultShown = screenHas(std::string("Wie oft an Position ") + c.typed); });
            p.esc();
        } else {
            p.then([&] { message = screenHas("Eingabe unzulässig"); }).key(' ');
        }
        EXPECT_TRUE(runs([&] { howOftenAtPosition(app); })) << c.typed;
        EXPECT_EQ(message, !c.accepted) << c.typed;
        EXPECT_EQ(resultShown, c.accepted) << c.typed;
        EXPECT_EQ(app.tk.ActiveWindow, 0) << c.typed;
    }
    // Esc in the input ends quietly.
    p.esc();
    EXPECT_TRUE(runs([&] { howOftenAtPosition(app); }));
    EXPECT_FALSE(screenHas("Eingabe unzulässig"));
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

// --- the real history ------------------------------------------------------------------

TEST_F(Frequency, RealHistoryCountsAgreeWithTheCsv) {
    const std::vector<testdata::HistoryDraw> draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no history at " << testdata::historyCsvPath();
    use(testdata::historyImage(draws));

    // Fifty places let the numbers 1 to 49 serve as indexes directly; the positions in atPos count
    // from 0, so position 6 is row 5.
    std::array<int, 50> drawn{};
    std::array<std::array<int, 50>, 6> atPos{};
    for (const auto& d : draws)
        for (int k = 0; k < 6; ++k) {
            ++drawn[static_cast<std::size_t>(d.numbers[k])];
            ++atPos[static_cast<std::size_t>(k)][static_cast<std::size_t>(d.numbers[k])];
        }

    ResultLines r = computed(computeHowOftenDrawn, -1);
    ASSERT_EQ(r.count, 49);
    for (int n = 1; n <= 49; ++n) {
        EXPECT_EQ(chart(n), drawn[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(r.line[static_cast<std::size_t>(n)], countLine(drawn[static_cast<std::size_t>(n)], n));
    }
    // The six positions together cover the drawn numbers, so a swapped or shifted byte shows up
    // here although the total counts could still agree.
    for (int pos = 1; pos <= 6; ++pos) {
        computed(atPosition(pos), -1);
        for (int n = 1; n <= 49; ++n)
            EXPECT_EQ(chart(n), atPos[static_cast<std::size_t>(pos - 1)][static_cast<std::size_t>(n)]) << pos << " " << n;
    }

    // When last: the draws of the last 100 slots, counted back in draws.
    auto slotOf = [](const testdata::HistoryDraw& d) { return drawSlotOffset(d.year, d.week); };
    std::vector<testdata::HistoryDraw> ordered = draws;
    // The distances depend on the order of the draws, so the rows are put in slot order first and
    // the file's own order does not matter.
    std::sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) { return slotOf(a) < slotOf(b); });
    std::array<int, 50> ago;
    // The same marker as in the chart, so both can be compared without translation.
    ago.fill(-1);
    const int latest = slotOf(ordered.back());
    // Runs from the newest draw to the oldest. The index is unsigned, so it is tested before it is
    // lowered and stops after 0 without wrapping round.
    for (std::size_t i = ordered.size(); i-- > 0;) {
        // A draw exactly 100 slots back still belongs to the range, so only greater distances end
        // the loop.
        if (slotOf(ordered[i]) < latest - 100 * kSlotSize) break;
        // The first hit is the most recent one and is not overwritten by older draws. The newest
        // draw has i = size - 1 and gives 0, the one before it gives 1.
        for (int n : ordered[i].numbers)
            if (ago[static_cast<std::size_t>(n)] < 0) ago[static_cast<std::size_t>(n)] = static_cast<int>(ordered.size() - 1 - i);
    }
    computed(computeWhenLastDrawn, -1);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(chart(n), ago[static_cast<std::size_t>(n)]) << n;
}

// --- a later window of years ---------------------------------------------------------

TEST_F(Frequency, ALaterWindowCountsBackFromItsLatestDrawAndPrintsItsDate) {
    DrawImage im = testdata::windowImage();
    putDraw(im, testdata::windowSlot(1999, 52), {1, 2, 3, 4, 5, 6}, 7);
    putDraw(im, testdata::windowSlot(2000, 1), {1, 8, 9, 10, 11, 12}, 13);
    putDraw(im, testdata::windowSlot(2026, 28), {1, 4, 6, 20, 41, 48}, 50);
    putDraw(im, testdata::windowSlot(2026, 29), {5, 17, 33, 35, 39, 47}, 50);
    use(im);
    ASSERT_EQ(dataStatusText(app.file), "Stand: 29 / 26");
    // computed also fills the fixture's result, which is what the chart checks below read; this
    // local copy serves only the lines.
    const ResultLines last = computed(computeWhenLastDrawn, -1);
    // The draws of 1999 and 2000 lie more than 100 slots back.
    EXPECT_EQ(shown(last).front(), "Vor  1 Wo. die  1");
    EXPECT_EQ(chart(5), 0);
    // 8 was drawn only in week 1 of 2000, too far back for this statistic.
    EXPECT_EQ(chart(8), -1);
    // The frequency has no such limit: 1 was drawn in 1999, 2000 and 2026, which makes three.
    EXPECT_EQ(computed(computeHowOftenDrawn, -1).line[1], countLine(3, 1));

    p.click(kLeftButtonColumn, kButtonRow2).key(' ');
    EXPECT_FALSE(runs([&] { whenLastDrawn(app); }));  // ends in the printing
    bool date = false, line = false;
    for (const std::string& l : p.printed) {
        // The date line must match as a whole, including its ten leading blanks, while the list
        // line may stand anywhere within its printed row.
        date |= l == std::string(10, ' ') + "Stand: 29 / 26";
        line |= l.find("Vor  0 Wo. die  5") != std::string::npos;
    }
    EXPECT_TRUE(date);
    EXPECT_TRUE(line);
}

TEST_F(Frequency, RealWindowHistoryCountsAgreeWithTheCsv) {
    const std::vector<testdata::HistoryDraw> draws = testdata::readWindowHistory();
    if (draws.empty()) GTEST_SKIP() << "no history CSVs";
    use(testdata::windowHistoryImage(draws));
    ASSERT_EQ(dataStatusText(app.file), "Stand: 29 / 26");
    // Every CSV row must have become a draw in the image; a row lost in the conversion would show
    // here before the counts are compared.
    EXPECT_EQ(app.file.drawCount, static_cast<int>(draws.size()));

    std::array<int, 50> drawn{};
    for (const auto& d : draws)
        for (int n : d.numbers) ++drawn[static_cast<std::size_t>(n)];
    const ResultLines r = computed(computeHowOftenDrawn, -1);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(r.line[static_cast<std::size_t>(n)], countLine(drawn[static_cast<std::size_t>(n)], n));

    // When last: the draws of 2026 and 2025 (the last 100 slots), counted back
    // in draws from week 29 of 2026.
    std::vector<testdata::HistoryDraw> recent;
    // The newest slot is written out and matches the status asserted above, so the search and this
    // recount start at the same draw.
    const int latest = testdata::windowSlot(2026, 29);
    for (const auto& d : draws)
        if (testdata::windowSlot(d.year, d.week) >= latest - 100 * kSlotSize) recent.push_back(d);
    // With the newest draw first, the index of a draw is already its distance in draws: 0 for the
    // latest and 1 for the one before.
    std::sort(recent.begin(), recent.end(), [](const auto& a, const auto& b) {
        return testdata::windowSlot(a.year, a.week) > testdata::windowSlot(b.year, b.week);
    });
    std::array<int, 50> ago;
    ago.fill(-1);
    for (std::size_t i = 0; i < recent.size(); ++i)
        for (int n : recent[i].numbers)
            if (ago[static_cast<std::size_t>(n)] < 0) ago[static_cast<std::size_t>(n)] = static_cast<int>(i);
    computed(computeWhenLastDrawn, -1);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(chart(n), ago[static_cast<std::size_t>(n)]) << n;
}

}  // namespace
