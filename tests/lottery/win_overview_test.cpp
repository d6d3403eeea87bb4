#include <gtest/gtest.h>

#include <random>

#include "base/text_rules.h"
#include "lottery/data_status.h"
#include "lottery/evaluation.h"
#include "lottery/lottery_title.h"
#include "lottery/new_image.h"
#include "lottery/win_overview.h"
#include "support/test_history.h"

using namespace tiplux;
using testdata::putDraw;

namespace {

TipSet tipOf(std::initializer_list<int> numbers) {
    TipSet t;
    for (int n : numbers) t.marked[n] = 1;
    return t;
}

}  // namespace

TEST(TipList, BuildTakesMarkedNumbersUpToN) {
    DrawImage im;
    TipSet tip = tipOf({3, 12, 46, 49});  // 46 and 49 are left over from a 49-number file
    buildTipList(tip, 45, im);
    EXPECT_EQ(tip.markedCount, 2);
    EXPECT_EQ(tip.tipList[0], 3);
    EXPECT_EQ(tip.tipList[1], 12);
    EXPECT_EQ(tip.tipList[2], 0);
    EXPECT_EQ(im[32], 3);
    EXPECT_EQ(im[33], 12);
    EXPECT_EQ(im[34], 0);

    buildTipList(tip, 49, im);
    EXPECT_EQ(tip.markedCount, 4);
    EXPECT_EQ(im[35], 49);
    EXPECT_EQ(im[36], 0);
}

TEST(TipList, WriteCopiesUpToTheZeroAndNeverBeyondTheListArea) {
    DrawImage im;
    im[35] = 0xEE;
    TipSet t;
    t.tipList[0] = 5;
    t.tipList[1] = 9;
    t.tipList[2] = 0;
    t.tipList[3] = 11;
    writeTipList(t, im);
    EXPECT_EQ(im[32], 5);
    EXPECT_EQ(im[33], 9);
    EXPECT_EQ(im[34], 0);
    EXPECT_EQ(im[35], 0xEE);

    for (int i = 0; i < 50; ++i) t.tipList[i] = i + 1;  // no terminator
    im[82] = 0xEE;
    writeTipList(t, im);
    EXPECT_EQ(im[32 + 48], 49);
    EXPECT_EQ(im[32 + 49], 0);
    EXPECT_EQ(im[82], 0xEE);
}

TEST(WinOverview, RowOrderLabelsAndValues) {
    std::string labels;
    for (int code : kOverviewOrder) labels += toUtf8(hitClassLabel(code)) + "|";
    EXPECT_EQ(labels,
              "Null   Treffer|Ein    Treffer|Zwei   Treffer|Drei   Treffer|3 + Zusatzzahl|Vier   Treffer|"
              "Fünf   Treffer|5 + Zusatzzahl|Sechs  Treffer|");
    WinOverview o;
    o.hitCounters = {100, 1, 2, 3, 4, 5, 6, 7};
    o.threePlusBonusCount = 8;
    EXPECT_EQ(overviewValue(o, 0, 30), 70);
    EXPECT_EQ(overviewValue(o, 8, 30), 8);
    EXPECT_EQ(overviewValue(o, 7, 30), 7);
}

// The Samstaglotto rule: three hits and the marked bonus number, from week
// 49 of 1991 on, only for a draw history whose name begins with "SAM".
TEST(ThreePlusBonus, Boundaries) {
    DrawImage base = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int before = drawSlotOffset(91, 48), first = drawSlotOffset(91, 49), later = drawSlotOffset(99, 53);
    const int year90 = drawSlotOffset(90, 49);
    for (int off : {before, first, later, year90}) putDraw(base, off, {1, 2, 3, 40, 41, 42}, 7);
    putDraw(base, drawSlotOffset(95, 1), {1, 2, 3, 40, 41, 42}, 8);  // bonus not marked
    putDraw(base, drawSlotOffset(95, 2), {1, 2, 40, 41, 42, 43}, 7);  // two hits and the bonus
    const TipSet tip = tipOf({1, 2, 3, 7, 20, 30});

    struct Case { const char* name; LotteryKind kind; unsigned moved; } cases[] = {
        {"SAMSTAG.LOT", LotteryKind::DrawHistory, 2},
        {"SAMMEL.LOT", LotteryKind::DrawHistory, 2},
        {"samstag.lot", LotteryKind::DrawHistory, 0},  // the test is for capitals
        {"SAMSTAG.LOT", LotteryKind::ReadOnlyRows, 0},
        {"SAMSTAG.LOT", LotteryKind::PersonalRows, 0},
        {"MITTW_A.LOT", LotteryKind::DrawHistory, 0},
        {"SA", LotteryKind::DrawHistory, 0},
    };
    for (const Case& c : cases) {
        DrawImage im = base;
        LoadedFileState file;
        file.fileName = c.name;
        file.kind = c.kind;
        TipSet t = tip;
        WinOverview o;
        o.threePlusBonusCount = 99;
        evaluateTipCounts(t, file, im, o);
        EXPECT_EQ(o.threePlusBonusCount, c.moved) << c.name;
        EXPECT_EQ(o.hitCounters[3], 5 - c.moved) << c.name;
        EXPECT_EQ(im[before + 9], 3) << c.name;
        EXPECT_EQ(im[year90 + 9], 3) << c.name;
        EXPECT_EQ(im[first + 9], c.moved ? 8 : 3) << c.name;
        EXPECT_EQ(im[later + 9], c.moved ? 8 : 3) << c.name;
        EXPECT_EQ(im[drawSlotOffset(95, 1) + 9], 3) << c.name;
        EXPECT_EQ(im[drawSlotOffset(95, 2) + 9], 2) << c.name;
    }
}

TEST(EvaluateList, UsesTheGivenListWithoutTheSaturdayRule) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    putDraw(im, drawSlotOffset(95, 1), {1, 2, 3, 40, 41, 42}, 7);
    TipSet t;
    t.tipList[0] = 1;
    t.tipList[1] = 2;
    t.tipList[2] = 3;
    t.tipList[3] = 7;
    t.tipList[4] = 0;
    WinOverview o;
    evaluateList(t, im, o);
    EXPECT_EQ(o.hitCounters[3], 1u);
    EXPECT_EQ(im[drawSlotOffset(95, 1) + 9], 3);
}

TEST(Combination, Binomial) {
    EXPECT_EQ(binomial(49, 6), 13983816);
    EXPECT_EQ(binomial(45, 6), 8145060);
    EXPECT_EQ(binomial(6, 6), 1);
    EXPECT_EQ(binomial(5, 6), 0);
    EXPECT_EQ(binomial(10, 0), 1);
    EXPECT_EQ(binomial(49, 2), 1176);
}

TEST(Combination, RankAndFormat) {
    struct Case { int n; std::array<int, 6> z; const char* text; } cases[] = {
        {49, {1, 2, 3, 4, 5, 6}, "           1"},
        {49, {1, 2, 3, 4, 5, 7}, "           2"},
        {49, {1, 2, 3, 4, 6, 7}, "          45"},
        {49, {3, 12, 17, 24, 38, 49}, "   4.142.785"},
        {49, {44, 45, 46, 47, 48, 49}, "  13.983.816"},
        {45, {40, 41, 42, 43, 44, 45}, "   8.145.060"},
        {45, {1, 2, 3, 4, 5, 6}, "           1"},
        {49, {1, 2, 3, 4, 5, 50}, "           1"},        // five-number row
        {49, {45, 46, 47, 48, 49, 50}, "   1.906.884"},   // last five-number row = C(49, 5)
        {49, {1, 2, 3, 5, 49, 50}, "          89"},       // (C(46,2) - C(45,2)) + (49 - 5)
    };
    for (const Case& c : cases) EXPECT_EQ(combinationNumber(c.n, c.z), c.text) << c.z[0] << " " << c.z[5];
}

TEST(SystemTitle, ByTheFirstThreeLetters) {
    struct Case { const char* name; const char* title; } cases[] = {
        {"SAMSTAG.LOT", " *** Samstag-Lotto 6 aus 49 ***"},
        {"sam", " *** Samstag-Lotto 6 aus 49 ***"},
        {"AUSWAHL.LOT", " *** Auswahlwette 6 aus 45 ***"},
        {"MITTW_A.LOT", " *** Mittwoch-Lotto Ziehung A ***"},
        {"MITTW_B.LOT", " *** Mittwoch-Lotto Ziehung B ***"},
        {"OESTERR.LOT", " *** Lotto Österreich 6 aus 45 ***"},
        {"SCHWEIZ.LOT", " *** Schweizer Lotto 6 aus 45 ***"},
        {"PERSON0.LOT", " *** Persönliches System ***"},
        {"Person1.lot", " *** Persönliches System ***"},
        {"MIT", " *** Mittwoch-Lotto Ziehung  ***"},
        {"LOTTO.LOT", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(systemTitle(c.name), cp(c.title)) << c.name;
}

TEST(SystemTitle, TheDrawingLetterIsTheNamesOwn) {
    // Whatever stands in the seventh place of the name is taken as it is:
    // a small letter, a code page 437 byte, or nothing in a short name.
    EXPECT_EQ(systemTitle("mittw_a.lot"), cp(" *** Mittwoch-Lotto Ziehung a ***"));
    EXPECT_EQ(systemTitle("MITTW_" + cp("ä") + ".LOT"), cp(" *** Mittwoch-Lotto Ziehung ä ***"));
    EXPECT_EQ(systemTitle("MITTW_"), cp(" *** Mittwoch-Lotto Ziehung  ***"));
    // Two letters are no prefix; the other titles take no letter.
    EXPECT_EQ(systemTitle("SA"), "");
    EXPECT_EQ(systemTitle("SAMSTAG_B.LOT"), cp(" *** Samstag-Lotto 6 aus 49 ***"));
}

TEST(DataStatus, DateOfTheLastDraw) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    EXPECT_EQ(dataStatusText(im, LotteryKind::PersonalRows), std::string(14, ' '));
    EXPECT_EQ(findLastDrawSlot(im), 768) << "without draws the search ends at the first slot";

    putDraw(im, drawSlotOffset(96, 5), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 5 / 96");
    putDraw(im, drawSlotOffset(98, 53), {1, 2, 3, 4, 5, 6});  // week 53 is found
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 53 / 98");
    putDraw(im, drawSlotOffset(99, 2), {1, 2, 3, 4, 5, 6});   // so are draws of 1999
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 2 / 99");
    putDraw(im, drawSlotOffset(99, 53), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 53 / 99");
    im[drawSlotOffset(99, 53)] |= kChangedFlag;  // the flag is not part of the year
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 53 / 99");

    // Slots behind an early end of the slot area count as empty.
    im[drawSlotOffset(97, 0) + 2] = 0;
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 5 / 96");
}

TEST(DataStatus, DrawAndEmptySlotCounts) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 56, 45);
    putDraw(im, drawSlotOffset(80, 1), {1, 2, 3, 4, 5, 6}, 7);
    putDraw(im, drawSlotOffset(80, 2), {1, 2, 3, 4, 5, 50});  // five numbers count as a draw
    putDraw(im, drawSlotOffset(80, 3), {1, 2, 3, 4, 46, 47});  // only four in 1..45: not a draw
    putDraw(im, drawSlotOffset(80, 4), {1, 2, 3, 4, 5, 46}, 45);
    const DrawCounts c = countDrawsAndEmptySlots(im, 45);
    EXPECT_EQ(c.drawCount, 3);
    EXPECT_EQ(c.emptySlotCount, 2430 - 3);
    // Afterwards the image holds the evaluation of the empty list.
    EXPECT_EQ(im.counter(0), 2430u);
}

// The rank of every combination of a small lottery, counted by walking all of
// them in ascending lexicographic order; for six and for five numbers.
TEST(Combination, RankOfEveryCombinationOfASmallLottery) {
    for (int n : {6, 7, 9, 12}) {
        long long rank = 0;
        std::array<int, 6> z{};
        for (z[0] = 1; z[0] <= n; ++z[0])
            for (z[1] = z[0] + 1; z[1] <= n; ++z[1])
                for (z[2] = z[1] + 1; z[2] <= n; ++z[2])
                    for (z[3] = z[2] + 1; z[3] <= n; ++z[3])
                        for (z[4] = z[3] + 1; z[4] <= n; ++z[4])
                            for (z[5] = z[4] + 1; z[5] <= n; ++z[5])
                                ASSERT_EQ(combinationNumber(n, z), padLeft(numText(++rank), 12)) << n;
        EXPECT_EQ(rank, binomial(n, 6));

        rank = 0;
        std::array<int, 6> f{0, 0, 0, 0, 0, kNoNumber};
        for (f[0] = 1; f[0] <= n; ++f[0])
            for (f[1] = f[0] + 1; f[1] <= n; ++f[1])
                for (f[2] = f[1] + 1; f[2] <= n; ++f[2])
                    for (f[3] = f[2] + 1; f[3] <= n; ++f[3])
                        for (f[4] = f[3] + 1; f[4] <= n; ++f[4])
                            ASSERT_EQ(combinationNumber(n, f), padLeft(numText(++rank), 12)) << n;
        EXPECT_EQ(rank, binomial(n, 5));
    }
}

// The dots: one before the last three digits from four digits on, a second
// one from seven digits on. The combinations are found by counting down from
// a rank with exact integer arithmetic.
TEST(Combination, DotsAtTheDigitCountBoundaries) {
    auto exact = [](long long a, int b) {
        if (b < 0 || a < b) return 0LL;
        long long v = 1;
        for (int i = 1; i <= b; ++i) v = v * (a - b + i) / i;
        return v;
    };
    auto unrank = [&](int n, long long rank) {  // rank counted from 1
        std::array<int, 6> z{};
        long long left = rank - 1;
        int next = 1;
        for (int i = 0; i < 6; ++i) {
            for (int v = next;; ++v) {
                const long long block = exact(n - v, 5 - i);  // combinations that start with v here
                if (left < block) {
                    z[i] = v;
                    next = v + 1;
                    break;
                }
                left -= block;
            }
        }
        return z;
    };
    struct Case { long long rank; const char* text; } cases[] = {
        {9, "           9"},          {99, "          99"},         {999, "         999"},
        {1000, "       1.000"},       {12345, "      12.345"},      {999999, "     999.999"},
        {1000000, "   1.000.000"},    {10000000, "  10.000.000"},   {13983815, "  13.983.815"},
    };
    for (const Case& c : cases) EXPECT_EQ(combinationNumber(49, unrank(49, c.rank)), c.text) << c.rank;
}

TEST(Combination, BinomialEdges) {
    struct Case { int n, k; std::int32_t value; } cases[] = {
        {0, 0, 1}, {1, 1, 1}, {2, 1, 2}, {3, 5, 0}, {0, 2, 0}, {44, 5, 1086008}, {49, 5, 1906884}, {45, 1, 45},
    };
    for (const Case& c : cases) EXPECT_EQ(binomial(c.n, c.k), c.value) << c.n << " " << c.k;
}

// What else decides whether a draw moves to "3 + Zusatzzahl": only class 3
// counts, the bonus must be a marked number no higher than N, and the walk
// ends where the slot area ends.
TEST(ThreePlusBonus, OnlyClassThreeWithAMarkedBonusUpToNInsideTheArea) {
    const TipSet tip = tipOf({1, 2, 3, 4, 7, 47});
    struct Case {
        const char* what;
        int highest;
        std::array<int, 6> numbers;
        int bonus;
        int classAfter;
    };
    const Case cases[] = {
        {"three and bonus", 49, {1, 2, 3, 40, 41, 42}, 7, 8},
        {"four and bonus", 49, {1, 2, 3, 4, 41, 42}, 7, 4},
        {"two and bonus", 49, {1, 2, 40, 41, 42, 43}, 7, 2},
        {"bonus not marked", 49, {1, 2, 3, 40, 41, 42}, 8, 3},
        {"no bonus", 49, {1, 2, 3, 40, 41, 42}, kNoNumber, 3},
        {"bonus above N, marked from before", 45, {1, 2, 3, 40, 41, 42}, 47, 3},
    };
    for (const Case& c : cases) {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, c.highest);
        const int off = drawSlotOffset(95, 10);
        putDraw(im, off, c.numbers, c.bonus);
        LoadedFileState file;
        file.fileName = "SAMSTAG.LOT";
        file.highestNumber = c.highest;
        TipSet t = tip;
        WinOverview o;
        evaluateTipCounts(t, file, im, o);
        EXPECT_EQ(im[off + 9], c.classAfter) << c.what;
        EXPECT_EQ(o.threePlusBonusCount, c.classAfter == 8 ? 1u : 0u) << c.what;
    }

    // The walk ends with the slot area: a class 3 behind its end stays.
    for (bool endsBefore : {false, true}) {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        const int off = drawSlotOffset(95, 10);
        putDraw(im, off, {1, 2, 3, 40, 41, 42}, 7);
        im[off + 9] = 3;
        if (endsBefore) im[drawSlotOffset(93, 0) + 2] = 0;
        LoadedFileState file;
        file.fileName = "SAMSTAG.LOT";
        WinOverview o;
        o.hitCounters[3] = 1;
        applyThreePlusBonus(im, tip, file, o);
        EXPECT_EQ(im[off + 9], endsBefore ? 3 : 8);
        EXPECT_EQ(o.hitCounters[3], endsBefore ? 1u : 0u);
    }
}

TEST(TipList, EvaluationOfTheMarkedTipCountsEveryClass) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    putDraw(im, drawSlotOffset(80, 1), {1, 2, 3, 4, 5, 6}, 7);     // six
    putDraw(im, drawSlotOffset(80, 2), {1, 2, 3, 4, 5, 9}, 6);     // five and the bonus
    putDraw(im, drawSlotOffset(80, 3), {1, 2, 3, 4, 5, 9}, 10);    // five
    putDraw(im, drawSlotOffset(80, 4), {1, 2, 3, 4, 9, 10}, 5);    // four; the bonus does not matter
    putDraw(im, drawSlotOffset(80, 5), {1, 20, 21, 22, 23, 24});   // one
    LoadedFileState file;
    file.fileName = "AUSWAHL.LOT";
    TipSet t = tipOf({1, 2, 3, 4, 5, 6});
    WinOverview o;
    const DrawCounts counts = countDrawsAndEmptySlots(im, 49);
    evaluateTipCounts(t, file, im, o);
    EXPECT_EQ(counts.drawCount, 5);
    const std::array<long, 9> shown{0, 1, 0, 0, 0, 1, 1, 1, 1};  // in the order of the rows
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(overviewValue(o, kOverviewOrder[i], counts.emptySlotCount), shown[i]) << toUtf8(hitClassLabel(kOverviewOrder[i]));
}

// The count of draws holding a list, as the combination statistics and
// searches take it, is the evaluation's counter on any list and any image:
// the real history and damaged slots, lists with repeats, 0, 50 and more.
TEST(EvaluateList, CounterWithoutWritingTheImageIsTheEvaluationsCounter) {
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> small(1, 10), number(1, 49), odd(0, 255), coin(0, 9);
    const auto draws = testdata::readHistory();
    for (int round = 0; round < 40; ++round) {
        DrawImage im = draws.empty() ? makeEmptyImage(LotteryKind::DrawHistory, 55, 49) : testdata::historyImage(draws);
        if (round % 2)
            for (int i = 0; i < 300; ++i)
                im[drawSlotOffset(60, 1) + 10 * i + 2 + i % 7] = static_cast<std::uint8_t>(small(rng));
        TipSet list;
        const int n = 1 + round % 6;
        for (int k = 0; k < n; ++k) {
            const int c = coin(rng);
            list.tipList[k] = c == 0 ? odd(rng) : c == 1 ? 50 : round % 2 ? small(rng) : number(rng);
        }
        list.tipList[n] = 0;
        const DrawImage before = im;
        for (int k = 0; k < 8; ++k) {
            DrawImage copy = im;
            WinOverview o;
            evaluateList(list, copy, o);
            EXPECT_EQ(evaluationCounter(im, list, k), o.hitCounters[k]) << "round " << round << " k " << k;
        }
        EXPECT_TRUE(im.bytes() == before.bytes());
    }
}
