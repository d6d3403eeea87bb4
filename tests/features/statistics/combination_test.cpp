/*
 * Checks the statistics of pairs, triples and runs of neighbouring numbers, and the searches for
 * four or five numbers that several draws share. The fixtures write draws into the loaded image
 * and keep the same draws in a list of their own; counts taken from that list are compared with
 * what the program computes from the image, so the two have to stay in step. Compute functions are
 * called directly, while commands run against a key script whose steps look at the screen whenever
 * the program asks for input. The last tests repeat the comparison with a history read from a CSV
 * and are skipped without one.
 */
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "features/hits/hit_listing.h"
#include "features/statistics/combination.h"
#include "lottery/position_tables.h"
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


const std::array<int, 6> kNone{};  // a slot without a draw

using Six = std::array<int, 6>;

// Keeps the last two characters: 3 becomes " 3", but 120 would become "20". It fits numbers, weeks
// and counts below 100.
std::string two(int n) { return lastTwo(numText(n)); }

// The order of the numbers plays no part, and an empty list is held by every draw.
bool holdsAll(const Six& d, const std::vector<int>& numbers) {
    for (int n : numbers)
        if (std::find(d.begin(), d.end(), n) == d.end()) return false;
    return true;
}

class CombinationStats : public ::testing::Test, protected LoadedAppFixture {
protected:
    // The draws put in, in slot order, with their slots.
    std::vector<std::pair<int, Six>> drawn;

    // Draws into consecutive weeks from the given week of the first year; an
    // empty array leaves the slot without a draw.
    void putDraws(const std::vector<Six>& draws, int week = 1) {
        // The offset depends on the first year of the loaded file, so a test that needs another
        // image has to set it before putting draws in.
        int off = drawSlotOffset(app.file.firstYear, week);
        for (const Six& d : draws) {
            // The first number decides whether there is a draw. An empty one is left out of both
            // the image and the list, but the offset still moves on, which leaves a gap of one
            // week.
            if (d[0] != 0) {
                putDraw(app.image, off, d);
                drawn.emplace_back(off, d);
            }
            off += kSlotSize;
        }
        // The image was changed directly, so the state derived from it has to be brought up to
        // date before a statistic or search uses it.
        refreshDataStatus(app);
    }
    // The set gives six different numbers in ascending order; with a highest number below 6 the
    // loop would not end. The seed makes a run repeatable, but the distribution may differ between
    // standard libraries, so the tests compare with directCount and not with fixed counts.
    void randomDraws(int count, int highest, unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<Six> draws;
        for (int i = 0; i < count; ++i) {
            std::set<int> s;
            while (s.size() < 6) s.insert(std::uniform_int_distribution<int>(1, highest)(rng));
            Six d{};
            std::copy(s.begin(), s.end(), d.begin());
            draws.push_back(d);
        }
        putDraws(draws);
    }
    // Counts in the list of draws and not in the image, so an error in how the program reads slots
    // cannot hide here. Each draw adds 0 or 1.
    long directCount(const std::vector<int>& numbers) const {
        long c = 0;
        for (const auto& d : drawn) c += holdsAll(d.second, numbers);
        return c;
    }
    // A tip on the grid, as the main screen leaves it.
    void markTip(std::initializer_list<int> numbers) {
        for (int n : numbers) app.tip.marked[static_cast<std::size_t>(n)] = 1;
        buildTipList(app.tip, app.file.highestNumber, app.image);
    }
    // The searches use the tip as their working space, so a command has to put back the marks, the
    // list built from them and their count.
    void expectTip(const TipSet& before) const {
        EXPECT_EQ(app.tip.marked, before.marked);
        EXPECT_EQ(app.tip.tipList, before.tipList);
        EXPECT_EQ(app.tip.markedCount, before.markedCount);
    }
    // Screen columns count from 1 and string positions from 0. The cut is made on the code page
    // text, where a character is one byte, and converted afterwards, so that umlauts do not shift
    // the width.
    std::string listRow(int i, std::size_t width = 24) const {
        return toUtf8(p.rowText(kFirstListRow + i).substr(kListTextColumn - 1, width));
    }

    // Whenever the program takes input, looks for text on the screen; the
    // k-th time it is there, act(k) runs (k = 0, 1, ...) and says whether to
    // watch on. The program's own reads between draws take these steps, so
    // keys meant for a window opened later are not used up before it.
    void watch(const std::string& text, std::function<bool(int)> act, int k = 0, int budget = 200000) {
        if (budget == 0) return;  // the script ends; the test sees it fail
        // The step runs after watch has returned, so it captures its arguments by value. Each look
        // queues the next one until act returns false or the budget is used up. act should close
        // the window it has seen, or the next look takes the same window for another one.
        p.poll([=, this] {
            if (!screenHas(text)) watch(text, act, k, budget - 1);
            else if (act(k)) watch(text, act, k + 1, budget - 1);
        });
    }
    bool endMessageShown = false;
    // Answers the end message (with Enter unless told otherwise) and notes
    // that it came.
    void answerEndMessage(std::function<void()> answer = {}) {
        // The flag stays false when the message does not come, and tests that break off a search
        // rely on that. It is set once and not taken back, so loops have to reset it themselves.
        watch("Ende des Datensatzes erreicht!", [this, answer](int) {
            EXPECT_TRUE(screenHas("Beliebige Taste für weiter"));
            endMessageShown = true;
            if (answer) answer();
            else p.enter();
            return false;
        });
    }
};

// --- pairs ----------------------------------------------------------------------

TEST_F(CombinationStats, PairLinesAgainstADirectCount) {
    randomDraws(400, 49, 7);
    for (int a : {1, 17, 49}) {
        ResultLines r;
        // With -1 line m belongs to partner m, which lets the loop compare by index; 1 asks for
        // the lines sorted by count.
        r = computePairStatistic(app, a, -1);
        ASSERT_EQ(r.count, 49);
        for (int m = 1; m <= 49; ++m) {
            const std::string& line = r.line[static_cast<std::size_t>(m)];
            // A number cannot be paired with itself: its line stays in place so that the indices
            // still match, but it has no count and no bar in the chart.
            if (m == a) {
                EXPECT_EQ(line, "entfällt   "_cp + two(a) + " + " + two(m));
                EXPECT_EQ(r.chartAt(m), 0);
                continue;
            }
            // In 400 draws a pair is expected about 400 * 30 / 2352, or five times, so two digits
            // are enough for the text compared below.
            const long c = directCount({a, m});
            EXPECT_EQ(r.chartAt(m), c) << a << " " << m;
            EXPECT_EQ(line, two(static_cast<int>(c)) + " mal die " + two(a) + " + " + two(m));
        }
        EXPECT_EQ(r.chartAt(50), 0);
    }
    ResultLines r;
    r = computePairStatistic(app, 1, -1);
    EXPECT_EQ(toUtf8(r.line[1]), "entfällt    1 +  1");
}

TEST_F(CombinationStats, PairSortByCountThenPartnerWithTheOmittedLineLast) {
    putDraws({{3, 17, 20, 30, 40, 41}, {3, 17, 21, 31, 42, 43}, {17, 20, 22, 32, 44, 45}});
    ResultLines r;
    // Sorted lines ascend, so the most frequent pairs stand at the end. Among the zero counts
    // partner 1 comes first. The line for 17 itself begins with a letter, which sorts after blanks
    // and digits, and so ends up at 49.
    r = computePairStatistic(app, 17, 1);
    EXPECT_EQ(r.line[1], " 0 mal die 17 +  1");
    EXPECT_EQ(r.line[48], " 2 mal die 17 + 20");  // 3 and 20 twice; 3 sorts before 20 as " 3"
    EXPECT_EQ(r.line[47], " 2 mal die 17 +  3");
    EXPECT_EQ(toUtf8(r.line[49]), "entfällt   17 + 17");
}

TEST_F(CombinationStats, PairAndGroupInputsOutsideTheirRangeAreRefused) {
    // The inputs lie right outside the limits: 0 and 50 for a number from 1 to 49, 1 and 6 for a
    // group of 2 to 5. An empty field is refused as well.
    const struct {
        void (*command)(AppState&);
        const char* input;
    } cases[] = {{showPairCombinations, "0"},  {showPairCombinations, "50"}, {showPairCombinations, ""},
                 {showNumberGroups, "1"},      {showNumberGroups, "6"},      {showNumberGroups, ""}};
    for (const auto& c : cases) {
        bool refused = false;
        // The message is gone once Enter has closed it, so the step notes it while it is on the
        // screen.
        p.type(c.input).enter().then([&] { refused = screenHas("Eingabe unzulässig"); }).enter();
        EXPECT_TRUE(runs([&] { c.command(app); })) << c.input;
        EXPECT_TRUE(refused) << c.input;
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
}

// --- triples --------------------------------------------------------------------

TEST_F(CombinationStats, TripleLinesAgainstADirectCount) {
    randomDraws(600, 49, 11);
    const int a = 3, b = 17;
    ResultLines r;
    r = computeTripleStatistic(app, a, b, -1);
    ASSERT_EQ(r.count, 49);
    long total = 0;
    for (int m = 1; m <= 49; ++m) {
        const std::string& line = r.line[static_cast<std::size_t>(m)];
        // Both given numbers drop out as the third one, so two of the 49 lines have no count.
        if (m == a || m == b) {
            EXPECT_EQ(line, "entfällt "_cp + " 3 17 " + two(m));
            EXPECT_EQ(r.chartAt(m), 0);
            continue;
        }
        const long c = directCount({a, b, m});
        total += c;
        EXPECT_EQ(r.chartAt(m), c) << m;
        EXPECT_EQ(line, two(static_cast<int>(c)) + " mal    3 17 " + two(m));
    }
    // Guards against a comparison of nothing but zeros. A draw that holds both 3 and 17 adds 4 to
    // the total, one for each of its other numbers.
    EXPECT_GT(total, 0);
}

TEST_F(CombinationStats, TripleCommandTitlesAndRefusedPairs) {
    putDraws({{3, 17, 40, 30, 41, 42}, {3, 17, 40, 31, 43, 44}});
    p.then([&] {
        EXPECT_NE(row(6).find("Dreierkombination"), std::string::npos) << row(6);
        EXPECT_NE(row(10).find("Erste Zahl"), std::string::npos) << row(10);
        EXPECT_NE(row(11).find("Zweite Zahl"), std::string::npos) << row(11);
        EXPECT_EQ(app.tk.WindowTable[static_cast<std::size_t>(app.tk.ActiveWindow)].x, 49);
    });
    // The step after Enter runs when the result window first waits for input, and so sees the
    // finished list.
    p.type("3").tab().type("17").enter().then([&] {
        EXPECT_NE(row(6).find(" Zahl 3 + 17 + "), std::string::npos) << row(6);
        EXPECT_NE(row(8).find(" Dreierkombination"), std::string::npos) << row(8);
        EXPECT_EQ(listRow(0, 17), " 0 mal    3 17  1");
    });
    p.click(kGrafikColumn, kGrafikRow).then([&] {
        EXPECT_NE(row(6).find("Dreierkombination 3 + 17 mit"), std::string::npos) << row(6);
    });
    // Enter closes the chart and Esc the list beneath it; with one key fewer the command would
    // still be waiting.
    p.enter().esc();
    EXPECT_TRUE(runs([&] { showTripleCombinations(app); }));
    EXPECT_EQ(app.tk.ActiveWindow, 0);

    // Two equal numbers, values outside 1 to 49 on either side, and an empty field in either
    // place.
    const struct {
        const char* a;
        const char* b;
    } refused[] = {{"5", "5"}, {"0", "7"}, {"7", "50"}, {"", "3"}, {"3", ""}, {"-1", "4"}};
    for (const auto& c : refused) {
        bool shown = false;
        p.type(c.a).tab().type(c.b).enter().then([&] { shown = screenHas("Eingabe unzulässig"); }).enter();
        EXPECT_TRUE(runs([&] { showTripleCombinations(app); })) << c.a << " " << c.b;
        EXPECT_TRUE(shown) << c.a << " " << c.b;
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
    // Esc cancels without a message.
    p.type("3").esc();
    EXPECT_TRUE(runs([&] { showTripleCombinations(app); }));
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

// --- groups ---------------------------------------------------------------------

TEST_F(CombinationStats, GroupsOfFiveOfFortyFiveNumbersGiveFortyOneLines) {
    useImage(makeEmptyImage(LotteryKind::DrawHistory, 70, 45));
    // The group 1 to 5 is in the first and last draw, 2 to 6 in the third and last, and 41 to 45
    // in the second. A draw of six neighbouring numbers thus counts for two groups of five.
    putDraws({{1, 2, 3, 4, 5, 20}, {41, 42, 43, 44, 45, 1}, {2, 3, 4, 5, 6, 30}, {1, 2, 3, 4, 5, 6}});
    ResultLines r;
    r = computeGroupStatistic(app, 5, -1);
    // The last group of five starts at 41, because 45 - 5 + 1 = 41.
    EXPECT_EQ(r.count, 41);
    EXPECT_EQ(r.line[1], " 2 mal die   1  2  3  4  5");
    EXPECT_EQ(r.line[2], " 2 mal die   2  3  4  5  6");
    EXPECT_EQ(r.line[41], " 1 mal die  41 42 43 44 45");
    EXPECT_EQ(r.line[42], "");
    EXPECT_EQ(r.chartAt(1), 2);
    EXPECT_EQ(r.chartAt(3), 0);
    EXPECT_EQ(r.chartAt(41), 1);
    for (int n = 42; n <= 45; ++n) EXPECT_EQ(r.chartAt(n), 0) << n;  // no group starts there
    EXPECT_EQ(r.chartAt(46), 0);
}

TEST_F(CombinationStats, GroupCountsAgainstADirectCount) {
    randomDraws(500, 49, 5);
    for (int g = 2; g <= 5; ++g) {
        ResultLines r;
        r = computeGroupStatistic(app, g, -1);
        // A group of g numbers can start at 1 to 49 - g + 1, which gives 48 lines for pairs of
        // neighbours and 45 for groups of five.
        ASSERT_EQ(r.count, 50 - g);
        for (int s = 1; s <= 50 - g; ++s) {
            std::vector<int> group;
            for (int k = 0; k < g; ++k) group.push_back(s + k);
            EXPECT_EQ(r.chartAt(s), directCount(group)) << g << " " << s;
        }
    }
    ResultLines r;
    r = computeGroupStatistic(app, 3, -1);
    EXPECT_EQ(r.line[5], two(r.chartAt(5)) + " mal die   5  6  7");
}

TEST_F(CombinationStats, GroupCommandTitleAndSortedList) {
    putDraws({{7, 8, 9, 20, 30, 40}, {7, 8, 9, 21, 31, 41}, {1, 2, 3, 22, 32, 42}});
    p.then([&] { EXPECT_NE(row(10).find("Gruppe (2-5)"), std::string::npos) << row(10); });
    p.type("3").enter().then([&] {
        EXPECT_NE(row(6).find(" 3er Zahlengruppen"), std::string::npos) << row(6);
        EXPECT_NE(row(8).find(" Zahlengruppen"), std::string::npos) << row(8);
        // The group 1 2 3 was drawn once, so the first group with a count of 0 starts at 2. In
        // number order 1 2 3 would stand here, so the row shows that the list opens sorted.
        EXPECT_EQ(listRow(0, 20), " 0 mal die   2  3  4");
    });
    p.click(kGrafikColumn, kGrafikRow).then([&] {
        EXPECT_NE(row(6).find(" 3er Zahlengruppen"), std::string::npos) << row(6);
    });
    p.enter().esc();
    EXPECT_TRUE(runs([&] { showNumberGroups(app); }));
}

// Counts of 100 and more keep all their digits; all counts then take the
// width of the largest so that the sort still goes by count.
TEST_F(CombinationStats, CountsOfAHundredOrMoreKeepTheirDigits) {
    std::vector<Six> draws(120, Six{1, 2, 3, 4, 5, 6});
    draws.push_back({1, 7, 8, 9, 10, 11});
    putDraws(draws);
    ResultLines r;
    r = computePairStatistic(app, 1, -1);
    EXPECT_EQ(r.line[2], "120 mal die  1 +  2");
    EXPECT_EQ(r.line[7], "  1 mal die  1 +  7");
    EXPECT_EQ(r.line[12], "  0 mal die  1 + 12");
    r = computePairStatistic(app, 1, 1);
    EXPECT_EQ(r.line[1], "  0 mal die  1 + 12");
    EXPECT_EQ(r.line[48], "120 mal die  1 +  6");
}

// Every command gives back the tip it found, even when its compute step
// runs more than once (sort).
TEST_F(CombinationStats, TheTipIsUnchangedAfterEveryStatistic) {
    randomDraws(50, 49, 3);
    markTip({4, 8, 15, 16, 23, 42});
    const TipSet before = app.tip;
    ResultLines r;
    // 8 is in the tip as well as in the statistic, and so is 15 below. A command that merely
    // cleared its own numbers afterwards would lose these marks.
    r = computePairStatistic(app, 8, 1);
    expectTip(before);
    r = computeTripleStatistic(app, 8, 15, 1);
    expectTip(before);
    r = computeGroupStatistic(app, 4, 1);
    expectTip(before);
}

// --- the searches ----------------------------------------------------------------

TEST(CombinationSearchStart, YearsAreHeldToTheTable) {
    LoadedFileState from55;
    from55.firstYear = 55;
    LoadedFileState from90;
    from90.firstYear = 90;
    LoadedFileState damaged;
    damaged.firstYear = 200;
    // A start in 55 begins at week 41, the other years at week 1. Years before the first one of
    // the file are raised to it and those above 99 lowered to 99, as with 1990. A first year of
    // 200 is itself held to 99, so 60 ends up there too.
    const struct {
        const LoadedFileState* file;
        long year;
        int offset;
    } cases[] = {
        {&from55, 55, drawSlotOffset(55, 41)}, {&from55, 0, drawSlotOffset(55, 41)},
        {&from55, -5, drawSlotOffset(55, 41)}, {&from55, 56, drawSlotOffset(56, 1)},
        {&from55, 99, drawSlotOffset(99, 1)},  {&from55, 1990, drawSlotOffset(99, 1)},
        {&from90, 55, drawSlotOffset(90, 1)},  {&from90, 95, drawSlotOffset(95, 1)},
        {&damaged, 60, drawSlotOffset(99, 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(combinationSearchStart(*c.file, c.year), c.offset) << c.year;
    // The cases above take both sides from drawSlotOffset, so one fixed offset checks that
    // function as well.
    EXPECT_EQ(drawSlotOffset(55, 41), 1178);
}

TEST(PositionTables, AllSubsetsInLexicographicOrder) {
    // Strictly rising positions within an entry and strictly rising entries rule out duplicates.
    // Together with the number of possible subsets, such as 15 for two out of six, this proves
    // that a table is complete.
    auto check = [](const auto& table, int first, int last, std::size_t expected) {
        EXPECT_EQ(table.size(), expected);
        for (std::size_t i = 0; i < table.size(); ++i) {
            for (std::size_t k = 0; k < table[i].size(); ++k) {
                EXPECT_GE(table[i][k], first);
                EXPECT_LE(table[i][k], last);
                if (k > 0) { EXPECT_LT(table[i][k - 1], table[i][k]); }
            }
            if (i > 0) { EXPECT_TRUE(std::lexicographical_compare(table[i - 1].begin(), table[i - 1].end(),
                                                                table[i].begin(), table[i].end())); }
        }
    };
    // Pair and triple positions count from 0, those of four and five from 1. Code that indexes a
    // draw with the latter has to subtract 1.
    check(kPairPositions, 0, 5, 15);
    check(kTriplePositions, 0, 5, 20);
    check(kQuadruplePositions, 1, 6, 15);
    check(kQuintuplePositions, 1, 6, 6);
    EXPECT_EQ(kQuadruplePositions[3], (std::array<int, 4>{1, 2, 4, 5}));
    EXPECT_EQ(kQuintuplePositions[4], (std::array<int, 5>{1, 3, 4, 5, 6}));
}

class CombinationSearchRun : public CombinationStats {
protected:
    void SetUp() override { useImage(makeEmptyImage(LotteryKind::DrawHistory, 55, 49)); }

    // From week 41 of 1955: 1 2 3 4 in the draws of weeks 41, 43 and 45,
    // 5 6 7 8 in those of weeks 42, 46 and 47; week 44 without a draw.
    void smallHistory() {
        // The empty week 44 lies in the middle so that a scan which stops at the first gap would
        // miss the later finds. The draw of week 48 shares no number with the rest.
        putDraws({{1, 2, 3, 4, 10, 11}, {5, 6, 7, 8, 9, 12}, {1, 2, 3, 4, 20, 21}, kNone, {1, 2, 3, 4, 30, 31},
                  {5, 6, 7, 8, 40, 41}, {5, 6, 7, 8, 42, 43}, {13, 14, 15, 16, 17, 18}},
                 41);
    }
    std::vector<std::string> finds;   // the numbers each listing was opened for
    std::vector<std::string> captions;
    // Closes the listings with Enter, noting what each showed; the last one
    // wanted is closed with Esc when escAt is that listing's index.
    void answerListings(int escAt = -1) {
        watch("Trefferanzeige", [this, escAt](int k) {
            captions.push_back(row(8));
            std::string shown;
            // The first three rows are joined into one text, which lets a test compare a whole
            // listing at once.
            for (int i = 0; i < 3; ++i) shown += listRow(i, 34) + "|";
            finds.push_back(shown);
            if (k == escAt) {
                p.esc();
                return false;
            }
            p.enter();
            return true;
        });
    }
};

TEST_F(CombinationSearchRun, FromFiftyFiveEachDrawGivesItsFirstFind) {
    smallHistory();
    markTip({9, 10});
    // The tip 9 10 is none of the combinations found, so numbers left behind by the search would
    // show in the comparison at the end.
    const TipSet before = app.tip;
    p.then([&] {
        EXPECT_NE(row(6).find("Viererkombination"), std::string::npos) << row(6);
        EXPECT_NE(row(8).find("Ab welchem Jahr ?"), std::string::npos) << row(8);
        EXPECT_NE(row(10).find("   19.. "), std::string::npos) << row(10);
        EXPECT_EQ(app.tk.WindowTable[static_cast<std::size_t>(app.tk.ActiveWindow)].x, 8);
    });
    p.type("55").enter();
    answerListings();
    answerEndMessage();
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
    EXPECT_TRUE(endMessageShown);
    // Weeks 41, 42, 43, 45, 46 and 47 each have a combination held by three
    // draws; week 48 has none.
    ASSERT_EQ(finds.size(), 6u);
    EXPECT_NE(captions[0].find(" 3 mal 4 Treffer"), std::string::npos) << captions[0];
    EXPECT_EQ(finds[0],
              "41. Wo. 55   1  2  3  4 10 11 / --|43. Wo. 55   1  2  3  4 20 21 / --|45. Wo. 55   1  2  3  4 30 31 / --|");
    EXPECT_EQ(finds[1].substr(0, 35), "42. Wo. 55   5  6  7  8  9 12 / --|");
    // The listing goes through the whole history and not just the draws from the current one on,
    // so weeks 42 and 47 open the same list.
    EXPECT_EQ(finds[5], finds[1]);
    expectTip(before);
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

TEST_F(CombinationSearchRun, SearchWindowProgressAndFindText) {
    smallHistory();
    p.type("55").enter();
    watch("Trefferanzeige", [this](int) {
        // The search window beneath the listing: title and the find's numbers.
        EXPECT_NE(row(6).find("Suche Viererkombination"), std::string::npos) << row(6);
        EXPECT_EQ(toUtf8(p.rowText(10).substr(6, 26)), "        1  2  3  4        ");
        p.esc();
        return false;
    });
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));

    // Without a find: the progress text of the latest draw stays.
    useImage(makeEmptyImage(LotteryKind::DrawHistory, 55, 49));
    // The list of draws is emptied together with the image, or it would still hold the draws of
    // the old one.
    drawn.clear();
    // The two draws have no number in common, so no listing opens and the text of week 42, the
    // latest draw, is still there at the end message.
    putDraws({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, 41);
    p.type("55").enter();
    watch("Ende des Datensatzes", [this](int) {
        EXPECT_NE(p.screenUtf8().find(" Auswertung 42. W"), std::string::npos) << p.screenUtf8();
        p.enter();
        return false;
    });
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
}

TEST_F(CombinationSearchRun, EscAtAListingEndsTheSearchAtOnce) {
    smallHistory();
    markTip({1, 2, 3});
    const TipSet before = app.tip;
    p.type("55").enter();
    // Listings count from 0. The first is closed with Enter, so two are noted before the search
    // ends.
    answerListings(1);  // Esc at the second listing
    answerEndMessage();
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
    EXPECT_EQ(finds.size(), 2u);
    EXPECT_FALSE(endMessageShown);
    expectTip(before);
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

TEST_F(CombinationSearchRun, EscOrTheRightButtonBetweenDrawsEndTheSearch) {
    std::vector<Six> draws;
    // The first four numbers come from separate ranges of ten and differ from draw to draw, so two
    // draws share just 41 and 49. No listing can open, and the Esc or click is taken by the check
    // between draws.
    for (int i = 0; i < 10; ++i) draws.push_back({1 + i, 11 + i, 21 + i, 31 + i, 41, 49});
    putDraws(draws, 41);
    for (int button : {0, 2}) {
        p.type("55").enter();
        if (button == 0) p.esc();
        else p.click(70, 20, 2);
        answerEndMessage();
        EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); })) << button;
        EXPECT_FALSE(endMessageShown) << button;
        EXPECT_EQ(app.tk.ActiveWindow, 0);
        // The watch for the end message was not used up and would otherwise carry over into the
        // next run.
        p.clearScript();
    }
}

TEST_F(CombinationSearchRun, RowFilesAreNotSearched) {
    for (LotteryKind kind : {LotteryKind::PersonalRows, LotteryKind::ReadOnlyRows}) {
        useImage(makeEmptyImage(kind, 56, 49));
        // The search would wait for its start year; here it returns at once.
        EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
        EXPECT_TRUE(runs([&] { searchQuintuples(app, showHitListing); }));
    }
}

TEST_F(CombinationSearchRun, EscAtTheYearEndsWithoutSearching) {
    smallHistory();
    // The year is typed in full before Esc, so this shows that Esc discards a valid entry as well.
    p.type("55").esc();
    answerEndMessage();
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
    EXPECT_FALSE(endMessageShown);
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

TEST_F(CombinationSearchRun, AStartYearAfterTheLatestDrawGivesOnlyTheEndMessage) {
    smallHistory();
    // The latest draw is in week 48 of 1955. Both years lie in the table but after it, so the scan
    // meets slots without draws and goes straight to the message.
    for (const char* year : {"60", "99"}) {
        endMessageShown = false;
        finds.clear();
        p.type(year).enter();
        answerListings();
        answerEndMessage();
        EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); })) << year;
        EXPECT_TRUE(endMessageShown) << year;
        EXPECT_TRUE(finds.empty()) << year << " " << (finds.empty() ? "" : finds[0]);
        p.clearScript();
    }
}

TEST_F(CombinationSearchRun, FilesWithoutADrawEndWithTheEndMessage) {
    // An empty history, and one whose table ends at the start slot; the
    // message goes with any key, Esc or the right button.
    const std::function<void()> answers[] = {[this] { p.key('x'); }, [this] { p.esc(); },
                                             [this] { p.click(40, 12, 2); }};
    for (bool endsAtStart : {false, true}) {
        for (const auto& answer : answers) {
            useImage(makeEmptyImage(LotteryKind::DrawHistory, 55, 49));
            // A 0 in byte 2 of a slot ends the table there; the slots without a draw in a fresh
            // image do not have it and are passed over.
            if (endsAtStart) app.image[drawSlotOffset(55, 41) + 2] = 0;
            endMessageShown = false;
            // An empty year starts at the first year of the file, and so at week 41 of 55, the
            // slot that was just made the end of the table.
            p.type("").enter();
            answerEndMessage(answer);
            EXPECT_TRUE(runs([&] { searchQuintuples(app, showHitListing); })) << endsAtStart;
            EXPECT_TRUE(endMessageShown) << endsAtStart;
            EXPECT_EQ(app.tk.ActiveWindow, 0);
            p.clearScript();
        }
    }
}

TEST_F(CombinationSearchRun, FiveNumbersHeldByTwoDraws) {
    // 1 2 3 4 is in three draws but no fifth number joins it twice, while 2 3 4 5 6 is in weeks 41
    // and 44. The search for five needs two draws, the one for four needs three.
    putDraws({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 20, 21}, {1, 2, 3, 4, 30, 31}, {2, 3, 4, 5, 6, 40}}, 41);
    p.then([&] { EXPECT_NE(row(6).find("Fünferkombination"), std::string::npos) << row(6); });
    p.type("55").enter();
    watch("Trefferanzeige", [this](int k) {
        captions.push_back(row(8));
        finds.push_back(listRow(0, 34) + "|" + listRow(1, 34));
        EXPECT_NE(row(6).find("Suche Fünferkombination"), std::string::npos) << row(6);
        p.enter();
        // Stops after six listings, so a search that keeps opening them cannot keep the script
        // going.
        return k < 5;
    });
    answerEndMessage();
    EXPECT_TRUE(runs([&] { searchQuintuples(app, showHitListing); }));
    // 2 3 4 5 6 (the fifth quintuple of week 41) in weeks 41 and 44; four
    // numbers in three draws are no find here.
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_NE(captions[0].find(" 2 mal 5 Treffer"), std::string::npos) << captions[0];
    EXPECT_EQ(finds[0], "41. Wo. 55   1  2  3  4  5  6 / --|44. Wo. 55   2  3  4  5  6 40 / --");
    EXPECT_EQ(finds[1], finds[0]);
    EXPECT_TRUE(endMessageShown);
}

// Slot bytes can hold any value: the search and the statistics read them only
// as numbers to compare, so a damaged file gives odd counts and nothing else.
TEST_F(CombinationSearchRun, DamagedSlotBytesStayInsideTheTables) {
    std::mt19937 rng(99);
    // The bytes take values from 0 to 255, far beyond the numbers 1 to 49, and go over the start
    // of every slot from week 41 of 55 to the end.
    for (int off = drawSlotOffset(55, 41); off < kEndSlotOffset; off += kSlotSize)
        for (int b = 0; b < 10; ++b) app.image[static_cast<std::size_t>(off + b)] = static_cast<std::uint8_t>(rng() % 256);
    // No 0 in byte 2 before the end slot, so the whole table is scanned.
    for (int off = drawSlotOffset(55, 41); off < kEndSlotOffset; off += kSlotSize)
        if (app.image[static_cast<std::size_t>(off + 2)] == 0) app.image[static_cast<std::size_t>(off + 2)] = 1;
    int found = 0;
    // The scan writes its progress into a window the caller has opened; here the test takes the
    // place of the command.
    const int w = newWindowNumber(app.tk);
    openWindow(app.tk, w, "Suche", 6, 6, 30, 9, 0);
    showWindow(app.tk, w);
    // The scan looks for input between draws, so a key left in the script could end it before the
    // end of the table.
    p.clearScript();
    for (const CombinationSearch* s : {&kQuadrupleSearch, &kQuintupleSearch}) {
        const SearchEnd end = scanCombinations(app, w, *s, drawSlotOffset(55, 41), [&](int offset) {
            EXPECT_GE(offset, drawSlotOffset(55, 41));
            EXPECT_LT(offset, kEndSlotOffset);
            ++found;
            return FindAnswer::NextDraw;
        });
        EXPECT_EQ(end, SearchEnd::EndOfTable);
    }
    closeWindow(app.tk, w);
    ResultLines r;
    r = computePairStatistic(app, 7, 1);
    r = computeTripleStatistic(app, 7, 8, 1);
    r = computeGroupStatistic(app, 5, 1);
    // 49 - 5 + 1 = 45 groups: odd bytes in the slots do not change the number of lines.
    EXPECT_EQ(r.count, 45);
    // A damaged N is held to 1..49 for the tables.
    app.file.highestNumber = 200;
    r = computeGroupStatistic(app, 2, -1);
    // With 200 held to 49 there are 49 - 2 + 1 = 48 pairs of neighbours; unlimited it would be
    // 199.
    EXPECT_EQ(r.count, 48);
    (void)found;
}

// --- the commands from the menu ---------------------------------------------------

// --- a later window of years ---------------------------------------------------

TEST(CombinationSearchStart, ALaterWindowStartsAtTheWindowYearEndingInTheTypedDigits) {
    LoadedFileState file;
    file.windowStart = 1982;  // the year codes 55..99 are 1982..2026
    // The year code is 55 plus the distance from 1982, so 2003 gives 55 + 21 = 76. Digits that
    // match no year of the window go to its nearer end: 1960 is 22 years before it and 2060 is 34
    // after, so 60 gives the first year; 2050 is 24 after and 1950 is 32 before, so 50 gives the
    // last.
    struct Case { long typed; int year, week; } cases[] = {
        {3, 76, 1},    // 2003
        {99, 72, 1},   // 1999
        {26, 99, 1},   // 2026
        {82, 55, 41},  // the first draw of the table
        {81, 55, 41},  // 1981, before the window: its first year
        {60, 55, 41},  // 1960 lies nearer than 2060
        {27, 99, 1},   // 2027, after the window: its last year
        {50, 99, 1},   // 2050 lies nearer than 1950
        {-1, 55, 41},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combinationSearchStart(file, c.typed), drawSlotOffset(c.year, c.week)) << c.typed;
}

TEST_F(CombinationSearchRun, ALaterWindowSearchNamesTheCalendarYearOfEveryDraw) {
    // 1 2 3 4 three times from week 41 of 1982, the first year of the
    // window; 5 6 7 8 three times from week 2 of 2003, after a draw of week 1
    // that gives no find.
    DrawImage im = testdata::windowImage();
    for (int k = 0; k < 3; ++k) {
        // The last two numbers change with k, so these draws have just the first four in common
        // and each set yields a single quadruple.
        putDraw(im, testdata::windowSlot(1982, 41 + k), {1, 2, 3, 4, 10 + k, 20 + k});
        putDraw(im, testdata::windowSlot(2003, 2 + k), {5, 6, 7, 8, 10 + k, 20 + k});
    }
    putDraw(im, testdata::windowSlot(2003, 1), {40, 41, 42, 43, 44, 45});
    useImage(im);

    bool progress = false;
    p.then([&] { EXPECT_NE(row(10).find("   Jahr "), std::string::npos) << row(10); });
    // The step runs at the first read after the year is entered, while the progress text still
    // names the first draw, week 1 of 2003.
    p.type("03").enter().then([&] { progress = screenHas(" Auswertung  1. Woche 2003"); });
    answerListings(0);
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
    EXPECT_TRUE(progress);
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].substr(0, 10), " 2. Wo. 03");

    // An empty field starts at the first year of the window, not in 2000.
    finds.clear();
    p.enter();
    answerListings(0);
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].substr(0, 10), "41. Wo. 82");
}

TEST_F(CombinationStats, TheMenuTextsStartTheCommands) {
    putDraws({{1, 17, 20, 30, 40, 41}});
    const struct {
        const char* command;
        const char* firstTitle;
    } cases[] = {{"Zweierkombination ...", "Zweierkombination"}, {"Dreierkombination ...", "Dreierkombination"},
                 {"Viererkombination ...", "Viererkombination"}, {"Fünferkombination ...", "Fünferkombination"},
                 {"Zahlengruppen ...", "Zahlengruppen"}};
    for (const auto& c : cases) {
        bool shown = false;
        // Esc at the first input leaves the command again, so what is checked is that the menu
        // text leads to the right window and not what the command computes.
        p.then([&] { shown = row(6).find(c.firstTitle) != std::string::npos; }).esc();
        // The menu texts are compared in the code page, so the umlaut in "Fünferkombination" has
        // to be converted first.
        EXPECT_TRUE(runs([&] { dispatchCommand(app, cp(c.command)); })) << c.command;
        EXPECT_TRUE(shown) << c.command;
    }
}

// --- the real history -----------------------------------------------------------------

class CombinationHistory : public CombinationStats {
protected:
    std::vector<testdata::HistoryDraw> history = testdata::readHistory();
    void SetUp() override {
        // Skipping here also keeps the test body from running, so the tests below can rely on a
        // history that is not empty.
        if (history.empty()) GTEST_SKIP() << "no history at " << testdata::historyCsvPath();
        useImage(testdata::historyImage(history));
        // The slots come from the year and week of each record and not from consecutive weeks, so
        // the list is filled here without putDraws. Its order is that of the records.
        for (const auto& d : history) drawn.emplace_back(drawSlotOffset(d.year, d.week), d.numbers);
    }
};

TEST_F(CombinationHistory, PairsAndTriplesAgreeWithTheCsv) {
    ResultLines r;
    r = computePairStatistic(app, 17, -1);
    // The chart values are compared and not the line texts, whose width depends on the largest
    // count.
    for (int m = 1; m <= 49; ++m)
        if (m != 17) { EXPECT_EQ(r.chartAt(m), directCount({17, m})) << m; }
    r = computeTripleStatistic(app, 3, 17, -1);
    for (int m = 1; m <= 49; ++m)
        if (m != 3 && m != 17) { EXPECT_EQ(r.chartAt(m), directCount({3, 17, m})) << m; }
}

TEST_F(CombinationHistory, QuadrupleSearchFromFiftyFive) {
    // The first find, counted straight from the CSV: the first draw (in slot
    // order from week 41 of 1955) with a quadruple in at least three draws.
    std::vector<int> first;
    std::vector<std::string> expectedRows;
    // Goes through draws and positions in the order the search does and leaves both loops at the
    // first hit, so that the result is the search's first find and not just some quadruple.
    for (const auto& d : drawn) {
        for (const auto& q : kQuadruplePositions) {
            std::vector<int> numbers;
            for (int pos : q) numbers.push_back(d.second[static_cast<std::size_t>(pos - 1)]);
            // The draw itself is among those counted, so more than 2 means at least two others.
            if (directCount(numbers) > 2) {
                first = numbers;
                break;
            }
        }
        if (!first.empty()) break;
    }
    ASSERT_EQ(first.size(), 4u);
    // The rows come from the records because the list of draws holds offsets, while a row shows
    // week and year.
    for (const auto& h : history)
        if (holdsAll(h.numbers, first)) {
            std::string line = two(h.week) + ". Wo. " + two(h.year) + "  " + two(h.numbers[0]);
            for (std::size_t k = 1; k < 6; ++k) line += " " + two(h.numbers[k]);
            expectedRows.push_back(line);
        }
    ASSERT_GE(expectedRows.size(), 3u);
    // In the Saturday history: 3 12 30 32 of week 42 of 1955, drawn again in
    // 1958, 1963 and 1989.
    EXPECT_EQ(first, (std::vector<int>{3, 12, 30, 32}));
    EXPECT_EQ(expectedRows.size(), 4u);

    markTip({4, 8, 15, 16, 23, 42});
    const TipSet before = app.tip;
    bool startsAtWeek41 = false;
    p.type("55").enter().then([&] { startsAtWeek41 = screenHas(" Auswertung 41. Woche 1955"); });
    std::string findText;
    std::vector<std::string> rows;
    watch("Trefferanzeige", [&](int) {
        findText = toUtf8(p.rowText(10).substr(6, 26));
        // The 29 characters are the 10 of week and year, two blanks and 17 for the six numbers.
        // The bonus number after them is left out, as the expected rows do not have it.
        for (std::size_t i = 0; i < expectedRows.size(); ++i) rows.push_back(listRow(static_cast<int>(i), 29));
        p.esc();
        return false;
    });
    answerEndMessage();
    EXPECT_TRUE(runs([&] { searchQuadruples(app, showHitListing); }));
    EXPECT_TRUE(startsAtWeek41);
    std::string numbers;
    for (int n : first) numbers += two(n) + " ";
    // Four numbers of three characters between seven blanks on either side fill the 26 columns
    // read above.
    EXPECT_EQ(findText, "       " + numbers + "       ");
    EXPECT_EQ(rows, expectedRows);
    EXPECT_FALSE(endMessageShown);
    expectTip(before);
}

// Every find of the whole scan, in order, with NextCombination: exactly
// the combinations of each draw, in table order, that more draws than the
// search asks hold, counted here from the CSV.
TEST_F(CombinationHistory, EveryFindOfBothScansInOrder) {
    const int w = newWindowNumber(app.tk);
    openWindow(app.tk, w, "Suche", 6, 6, 30, 9, 0);
    showWindow(app.tk, w);
    p.clearScript();
    for (const CombinationSearch* s : {&kQuadrupleSearch, &kQuintupleSearch}) {
        // Lists the combinations of a draw in table order, with the numbers in the order of the
        // draw. That order is kept because the finds are compared with it; sorting happens on
        // copies.
        const auto subsets = [&](const std::array<int, 6>& numbers) {
            std::vector<std::vector<int>> all;
            const auto add = [&](const auto& table) {
                for (const auto& positions : table) {
                    std::vector<int> c;
                    for (int pos : positions) c.push_back(numbers[static_cast<std::size_t>(pos - 1)]);
                    all.push_back(c);
                }
            };
            if (s->size == 4) add(kQuadruplePositions);
            else add(kQuintuplePositions);
            return all;
        };
        // Counts in how many draws a combination occurs. The keys are sorted so that the same
        // numbers in another order count as one combination; a draw of six different numbers adds
        // to a key once at most.
        std::map<std::vector<int>, unsigned> held;
        for (const auto& d : drawn)
            for (auto c : subsets(d.second)) {
                std::sort(c.begin(), c.end());
                ++held[c];
            }
        std::vector<std::pair<int, std::vector<int>>> expected, found;
        for (const auto& d : drawn)
            for (const auto& c : subsets(d.second)) {
                auto key = c;
                std::sort(key.begin(), key.end());
                if (held[key] > s->moreThan) expected.emplace_back(d.first, c);
            }
        std::vector<unsigned> counts;
        // When the callback runs, the tip holds the combination found: its first four or five list
        // entries are the numbers, and the hit counter of that size says how many draws hold them.
        const SearchEnd end = scanCombinations(app, w, *s, drawSlotOffset(55, 41), [&](int offset) {
            std::vector<int> c(app.tip.tipList.begin(), app.tip.tipList.begin() + s->size);
            found.emplace_back(offset, c);
            counts.push_back(app.overview.hitCounters[static_cast<std::size_t>(s->size)]);
            // Sorted after it was stored, because found has to keep the scan's order while the
            // lookup in held needs the sorted key.
            std::sort(c.begin(), c.end());
            EXPECT_EQ(counts.back(), held[c]);
            // Asks for the next combination of the same draw. With NextDraw the scan would give
            // one find per draw and the lists could not agree where a draw has several.
            return FindAnswer::NextCombination;
        });
        EXPECT_EQ(end, SearchEnd::EndOfTable);
        EXPECT_EQ(found, expected) << s->size;
        // Two empty lists would be equal too, so the history has to contain finds for the
        // comparison to mean something.
        EXPECT_FALSE(expected.empty());
    }
    closeWindow(app.tk, w);
}

}  // namespace
