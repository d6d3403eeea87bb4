/*
 * Tests three checks of a six-number tip against the stored draws: the gaps between its numbers,
 * its pairs and its triples. A test writes draws into the fixture's image with put(), hands image
 * and tip to the program with start(), queues input and callbacks, and then runs the check, so
 * draws have to be put in before start(). Counting is tested on returned values, while windows,
 * messages and printing are observed through callbacks and the printed lines. Several tests also
 * compare the draw table before and after a check, which may read it but not change it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/dispatcher.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "features/numberfinding/tip_checks.h"
#include "support/program_support.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

using namespace tiplux;
using tiplux::testing::AppFixture;
using tiplux::testing::ProgramFixture;

namespace {

// Screen places of the check window (corner at column 49, row 6).
constexpr int kChecksFirstListRow = 9;
// Screen columns and rows count from 1, so string positions are one less.
constexpr int kChecksListTextColumn = 53;
constexpr int kChecksOkColumn = 61, kChecksOkRow = 21;
constexpr int kChecksPrintColumn = 53, kChecksSortColumn = 64, kChecksButtonRow2 = 22;

class TipChecks : public ::testing::Test, protected AppFixture {
protected:
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);

    // Fills bytes 2 to 7 of the slot with the numbers and byte 8 with a bonus number. The first
    // two bytes stay as the empty image has them, and year and week serve only to find the slot.
    // The numbers are stored as given, unsorted and unchecked, which the test with a repeated
    // number relies on.
    void put(int year, int week, const std::array<int, 6>& numbers) {
        const int off = drawSlotOffset(year, week);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(numbers[static_cast<std::size_t>(k)]);
        im[off + 8] = 50;
    }
    // The marks are cleared first because some tests call this several times with tips of
    // different length. The parameters are read again so that they belong to the image just set.
    void start(const std::vector<int>& tip) {
        app.image = im;
        readFileParameters(app.image, app.file);
        app.tip.marked.fill(0);
        for (int n : tip) app.tip.marked[static_cast<std::size_t>(n)] = 1;
    }
    // The draw table and everything behind it as it was (the evaluation
    // list in front of it is the checks' work area).
    bool slotAreaKept(const DrawImage& before) const {
        // The comparison runs over the length of the earlier image, so the current one must be at
        // least as long.
        return std::equal(before.bytes().begin() + kSlotAreaOffset, before.bytes().end(),
                          app.image.bytes().begin() + kSlotAreaOffset);
    }
    // Row i of the visible list, from 0. The 17 characters are cut out before the conversion to
    // UTF-8, where an umlaut or frame character would take several bytes and shift the columns.
    // Trailing blanks stay, so a pair line of 14 characters is expected with three more behind it.
    std::string listRow(int i) const {
        return toUtf8(p.rowText(kChecksFirstListRow + i).substr(kChecksListTextColumn - 1, 17));
    }
    // Collects the marks in ascending order, the order in which the combinations are then formed.
    // At most six numbers may be marked, since the array has no room for a seventh.
    std::vector<std::string> lines(int size, bool sorted) {
        std::array<int, 6> tip{};
        int k = 0;
        for (int n = 1; n <= 49; ++n)
            if (app.tip.marked[static_cast<std::size_t>(n)]) tip[static_cast<std::size_t>(k++)] = n;
        return combinationCheckLines(app, tip, size, sorted);
    }
    // The pair history: with the tip 3 7 12 17 40 41 no draw holds 41, 3 and
    // 17 come together three times, 3 12 and 12 17 twice.
    void pairHistory() {
        put(90, 1, {3, 7, 12, 17, 40, 42});
        put(90, 2, {3, 12, 17, 20, 21, 22});
        put(91, 7, {1, 2, 3, 17, 30, 45});
        start({3, 7, 12, 17, 40, 41});
    }
};

// Tries one number too few, one too many and none at all.
TEST_F(TipChecks, OtherThanSixNumbersOnlyGiveTheMessage) {
    struct Case {
        void (*check)(AppState&);
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {checkDrawSpacing, "Ziehungsabstandsprüfung ist nur bei genau", "    sechs eingegebenen Zahlen möglich"},
        {checkTipPairs, " Zweierprüfung ist nur bei genau", "sechs eingegebenen Zahlen möglich"},
        {checkTipTriples, " Dreierprüfung ist nur bei genau", "sechs eingegebenen Zahlen möglich"},
    };
    // With a draw in the table, the refusal can only come from the size of the tip.
    put(90, 1, {1, 2, 3, 4, 5, 6});
    for (const Case& c : cases) {
        for (const std::vector<int>& tip : {std::vector<int>{1, 2, 3, 4, 5}, std::vector<int>{1, 2, 3, 4, 5, 6, 7},
                                            std::vector<int>{}}) {
            start(tip);
            const DrawImage before = app.image;
            // Taken before the run to prove that the message gives back the screen it covered.
            const std::string screen = p.screenUtf8();
            bool shown = false;
            // Runs while the message is open: neither the result window nor the waiting note may
            // have appeared by then.
            p.then([&] {
                shown = screenHas(c.first) && screenHas(c.second);
                EXPECT_FALSE(screenHas("Auswertung")) << c.first;
                EXPECT_FALSE(screenHas("Bitte warten"));
            });
            p.enter();
            EXPECT_TRUE(runs([&] { c.check(app); })) << c.first << tip.size();
            EXPECT_TRUE(shown) << c.first << tip.size();
            EXPECT_EQ(app.tk.ActiveWindow, 0);
            EXPECT_EQ(p.screenUtf8(), screen);
            EXPECT_TRUE(slotAreaKept(before));
        }
    }
}

// A draw is judged by its five gaps, not by its numbers: 1 to 6 and 20 to 25 match the tip fully
// although they share no number with it.
TEST_F(TipChecks, SpacingCountsPartialAndFullMatchesAndLeavesTheDrawsAlone) {
    // The tip 10..15 has the gaps 1 1 1 1 1.
    put(80, 1, {1, 2, 3, 4, 5, 6});       // full
    put(80, 2, {20, 21, 22, 23, 24, 25}); // full
    // The gaps are 2 2 2 2 2, so none agrees with the tip and the draw appears in neither count.
    put(80, 3, {1, 3, 5, 7, 9, 11});      // nothing
    put(80, 4, {1, 2, 3, 4, 5, 7});       // four gaps
    // The gaps are 1 8 1 9 10. Two equal gaps are enough for a partial match, and the matching
    // ones need not be neighbours.
    put(81, 5, {1, 2, 10, 11, 20, 30});   // two gaps
    put(82, 6, {40, 41, 42, 43, 44, 49}); // four gaps
    start({10, 11, 12, 13, 14, 15});
    const DrawImage before = app.image;
    p.then([&] {
        EXPECT_TRUE(screenHas("  Ergebnis der Ziehungsabstandsprüfung")) << p.screenUtf8();
        // The three partial matches are the draws with four, two and four equal gaps.
        EXPECT_TRUE(screenHas(" 3 Teil- und  2 Vollübereinstimmungen")) << p.screenUtf8();
        // The progress text is overwritten by the bar in inverse colours.
        std::string bar;
        for (int i = 0; i < 24; ++i) bar += "▒";
        EXPECT_NE(row(6).find(bar), std::string::npos) << row(6);
        EXPECT_EQ(p.attrAt(28, 6), attribute(app.tk.colors.screenBack, app.tk.colors.textColor));
    });
    p.enter();
    EXPECT_TRUE(runs([&] { checkDrawSpacing(app); }));
    EXPECT_TRUE(slotAreaKept(before));
}

// Gaps are compared place by place, and m[i] counts the draws with i equal gaps. The second draw
// agrees in places 1, 3 and 4 and goes to m[3], the third in the first four places and goes to
// m[4].
TEST_F(TipChecks, SpacingMatchesComparesGapByGapAndSkipsEmptySlots) {
    put(80, 1, {2, 5, 6, 20, 21, 49});   // gaps 3 1 14 1 28
    put(80, 2, {1, 4, 9, 23, 24, 30});   // gaps 3 5 14 1 6
    // The same pattern moved up by three, in a late slot, so the scan has to get as far as the end
    // of 99.
    put(99, 52, {5, 8, 9, 23, 24, 49});  // gaps 3 1 14 1 25, elsewhere on the range
    const std::array<int, 5> gaps{3, 1, 14, 1, 28};
    const auto m = spacingMatches(im, gaps);
    EXPECT_EQ(m[5], 1);
    EXPECT_EQ(m[4], 1);
    EXPECT_EQ(m[3], 1);
    EXPECT_EQ(m[1] + m[2], 0);
    // Every slot from week 16 of 1955 to the end slot is counted once.
    long total = 0;
    for (long c : m) total += c;
    // The three draws fill m[3] to m[5] with one each, so the empty slots have to land in m[0] for
    // the sum to reach the number of slots.
    EXPECT_EQ(total, (kEndSlotOffset - 928) / kSlotSize);
}

TEST_F(TipChecks, ADrawWithARepeatedNumberNeitherEndsTheTableNorStaysChanged) {
    // A draw with a repeated number used to end the table early when the
    // draws were rewritten as gaps: the draws behind it still count, and
    // the slot is left as it was.
    put(80, 1, {5, 5, 6, 7, 8, 9});
    // The draw before has the gaps 0 1 1 1 1 and counts as partial. This one is a full match in a
    // later slot, so it is counted only if the scan goes on past the zero gap.
    put(81, 1, {30, 31, 32, 33, 34, 35});
    start({1, 2, 3, 4, 5, 6});
    const DrawImage before = app.image;
    p.then([&] { EXPECT_TRUE(screenHas(" 1 Teil- und  1 Vollübereinstimmungen")) << p.screenUtf8(); });
    p.enter();
    EXPECT_TRUE(runs([&] { checkDrawSpacing(app); }));
    EXPECT_TRUE(slotAreaKept(before));
}

TEST_F(TipChecks, PairLinesInTableOrderAndSorted) {
    pairHistory();
    const std::vector<std::string> natural = lines(2, false);
    ASSERT_EQ(natural.size(), 16u);
    EXPECT_EQ(natural[0], "");
    EXPECT_EQ(natural[1], " 1 mal    3  7");
    EXPECT_EQ(natural[2], " 2 mal    3 12");
    EXPECT_EQ(natural[3], " 3 mal    3 17");
    EXPECT_EQ(natural[5], " 0 mal    3 41");
    EXPECT_EQ(natural[15], " 0 mal   40 41");

    // Sorting goes by count, lowest first, and pairs with the same count keep their table order.
    const std::vector<std::string> sorted = lines(2, true);
    const std::vector<std::string> expected{"",
                                            " 0 mal    3 41",
                                            " 0 mal    7 41",
                                            " 0 mal   12 41",
                                            " 0 mal   17 41",
                                            " 0 mal   40 41",
                                            " 1 mal    3  7",
                                            " 1 mal    3 40",
                                            " 1 mal    7 12",
                                            " 1 mal    7 17",
                                            " 1 mal    7 40",
                                            " 1 mal   12 40",
                                            " 1 mal   17 40",
                                            " 2 mal    3 12",
                                            " 2 mal   12 17",
                                            " 3 mal    3 17"};
    EXPECT_EQ(sorted, expected);
}

TEST_F(TipChecks, TripleLinesInTableOrder) {
    pairHistory();
    const std::vector<std::string> natural = lines(3, false);
    ASSERT_EQ(natural.size(), 21u);
    EXPECT_EQ(natural[1], " 1 mal    3  7 12");
    EXPECT_EQ(natural[2], " 1 mal    3  7 17");
    EXPECT_EQ(natural[4], " 0 mal    3  7 41");
    EXPECT_EQ(natural[5], " 2 mal    3 12 17");
    EXPECT_EQ(natural[20], " 0 mal   17 40 41");
    const std::vector<std::string> sorted = lines(3, true);
    EXPECT_EQ(sorted[20], " 2 mal    3 12 17");
    EXPECT_EQ(sorted[1], " 0 mal    3  7 41");
}

// The index spreads 120 draws over 50, 50 and 20 weeks of the years 60 to 62, so no slot is
// written twice. Each draw holds 3 and 7 and no other number of the tip. One three-digit count
// widens the column in all lines, as the extra blank before the 0 shows.
TEST_F(TipChecks, CountsOfAHundredAndMoreKeepTheirDigits) {
    for (int i = 0; i < 120; ++i) put(60 + i / 50, 1 + i % 50, {3, 7, 20, 21, 22, 23});
    start({3, 7, 12, 17, 40, 41});
    const std::vector<std::string> sorted = lines(2, true);
    EXPECT_EQ(sorted[1], "  0 mal    3 12");
    EXPECT_EQ(sorted[15], "120 mal    3  7");
}

TEST_F(TipChecks, PairWindowShowsTheSortedListAndSortsAfresh) {
    pairHistory();
    p.then([&] {
        EXPECT_NE(row(6).find("Auswertung"), std::string::npos) << row(6);
        EXPECT_NE(row(8).find(" Zweierprüfung"), std::string::npos) << row(8);
        EXPECT_EQ(listRow(0), " 0 mal    3 41   ");
        EXPECT_EQ(listRow(9), " 1 mal    7 40   ");  // ten lines show
        EXPECT_NE(row(kChecksOkRow).find("< OK >"), std::string::npos);
        EXPECT_NE(row(kChecksButtonRow2).find("< Drucken >"), std::string::npos);
        EXPECT_NE(row(kChecksButtonRow2).find("< Sortiere >"), std::string::npos);
    });
    p.click(kChecksSortColumn, kChecksButtonRow2).then([&] {
        EXPECT_EQ(listRow(0), " 1 mal    3  7   ");
        EXPECT_EQ(listRow(2), " 3 mal    3 17   ");
    });
    p.click(kChecksSortColumn, kChecksButtonRow2).then([&] { EXPECT_EQ(listRow(0), " 0 mal    3 41   "); });
    p.esc();
    EXPECT_TRUE(runs([&] { checkTipPairs(app); }));
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

// Each way only queues its input when it is called, so it can be placed behind the callback that
// looks at the open window.
TEST_F(TipChecks, TripleWindowAndTheWaysToLeaveIt) {
    pairHistory();
    const std::vector<std::function<void()>> ways{
        [&] { p.esc(); },
        [&] { p.enter(); },                     // Enter in the list
        [&] { p.click(kChecksOkColumn, kChecksOkRow); },
        [&] { p.click(10, 10, 2); },            // the right button
        [&] { p.tab().tab().tab().esc(); },     // Esc with the focus on "&Sortiere"
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        bool seen = false;
        // Checks the sorted start of the list: 3 7 41 is the first triple in table order that no
        // draw holds.
        p.then([&] {
            seen = row(8).find(" Dreierprüfung") != std::string::npos && listRow(0) == " 0 mal    3  7 41";
        });
        ways[i]();
        EXPECT_TRUE(runs([&] { checkTipTriples(app); })) << i;
        EXPECT_TRUE(seen) << i;
        // Whichever way is taken, no window may stay active and the caption must be gone from the
        // screen.
        EXPECT_EQ(app.tk.ActiveWindow, 0) << i;
        EXPECT_FALSE(screenHas("Dreierprüfung")) << i;
    }
}

TEST_F(TipChecks, PrintingPrintsTheLinesUnderTheCaption) {
    pairHistory();
    // "&Drucken", then the "printer ready" notice; a key queued after it
    // would be read as an interruption, so the run ends with the script.
    p.click(kChecksPrintColumn, kChecksButtonRow2).key(' ');
    // False is the expected result here: the script runs out before the check returns.
    EXPECT_FALSE(runs([&] { checkTipPairs(app); }));
    std::string all;
    for (const std::string& l : p.printed) all += l + "\n";
    // The printed lines are in the program's code page, so the search text is converted to it, and
    // the output is turned into UTF-8 only for the failure message.
    EXPECT_NE(all.find("TIPLUX Auswertung 'Zweierprüfung'"_cp), std::string::npos) << all;
    // Fifteen lines in two columns: line 1 beside line 9.
    bool firstRow = false;
    for (const std::string& l : p.printed)
        firstRow |= l.rfind(std::string(10, ' ') + " 0 mal    3 41 ", 0) == 0 && l.find(" 1 mal    7 17") != std::string::npos;
    EXPECT_TRUE(firstRow) << toUtf8(all);
    // This is the last of the fifteen lines, so the printout has to reach the end of the list.
    EXPECT_NE(all.find(" 3 mal    3 17"), std::string::npos) << toUtf8(all);
}

}  // namespace
