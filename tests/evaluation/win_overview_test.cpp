/*
 * Checks the evaluation of a tip against the stored draws and the texts built from it. Marked
 * numbers become a zero-terminated list that is also copied into the image; the evaluation
 * compares it with the draws, writes a hit class into each slot and sums the classes in counters,
 * from which the overview takes its rows. The Saturday rule then moves some draws into a class of
 * their own. The remaining tests cover the combination number, the lottery titles, and the search
 * for the last draw and the count of draws.
 */
#include <gtest/gtest.h>

#include "core/text_rules.h"
#include "datafiles/data_status.h"
#include "datafiles/new_image.h"
#include "datafiles/test_history.h"
#include "evaluation/evaluation.h"
#include "evaluation/lottery_title.h"
#include "evaluation/win_overview.h"

using namespace tiplux;
using testdata::putDraw;

namespace {

// Sets the marks alone, indexed by the number itself. The list stays unbuilt until buildTipList or
// an evaluation makes it.
TipSet tipOf(std::initializer_list<int> numbers) {
    TipSet t;
    for (int n : numbers) t.marked[n] = 1;
    return t;
}

}  // namespace

TEST(TipList, BuildTakesMarkedNumbersUpToN) {
    DrawImage im;
    TipSet tip = tipOf({3, 12, 46, 49});  // 46 and 49 are left over from a 49-number file
    // Numbers above 45 are skipped but stay marked, which is why the second call with 49 finds
    // four numbers again.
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
    // The list begins at byte 32, so the fourth number stands at 35 and the closing zero at 36.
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
    // Stands behind the zero and must not be copied; the 0xEE at byte 35 would be overwritten if
    // it were.
    t.tipList[3] = 11;
    writeTipList(t, im);
    EXPECT_EQ(im[32], 5);
    EXPECT_EQ(im[33], 9);
    EXPECT_EQ(im[34], 0);
    EXPECT_EQ(im[35], 0xEE);

    // Without a zero the copy stops after 49 numbers, in bytes 32 to 80, and puts the terminator
    // at 81. Byte 82 is the first behind the area.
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
    // The counters after the first hold their own index, so a value taken from the wrong one shows
    // at once.
    o.hitCounters = {100, 1, 2, 3, 4, 5, 6, 7};
    o.threePlusBonusCount = 8;
    // Empty slots also count as zero hits, so they are subtracted here: 100 - 30 = 70. The other
    // classes are shown as counted.
    EXPECT_EQ(overviewValue(o, 0, 30), 70);
    // Code 8 has no place among the eight counters and is read from threePlusBonusCount.
    EXPECT_EQ(overviewValue(o, 8, 30), 8);
    EXPECT_EQ(overviewValue(o, 7, 30), 7);
}

// The Samstaglotto rule: three hits and the marked bonus number, from week
// 49 of 1991 on, only for a draw history whose name begins with "SAM".
TEST(ThreePlusBonus, Boundaries) {
    DrawImage base = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // The last week before the rule, its first week and the last slot of the history.
    const int before = drawSlotOffset(91, 48), first = drawSlotOffset(91, 49), later = drawSlotOffset(99, 53);
    // Week 49 in the year before: comparing weeks alone would wrongly include it.
    const int year90 = drawSlotOffset(90, 49);
    for (int off : {before, first, later, year90}) putDraw(base, off, {1, 2, 3, 40, 41, 42}, 7);
    putDraw(base, drawSlotOffset(95, 1), {1, 2, 3, 40, 41, 42}, 8);  // bonus not marked
    putDraw(base, drawSlotOffset(95, 2), {1, 2, 40, 41, 42, 43}, 7);  // two hits and the bonus
    const TipSet tip = tipOf({1, 2, 3, 7, 20, 30});

    // Five draws have three hits. Where the rule applies, those from 91/49 and 99/53 move and 3
    // remain; otherwise the count stays 5. "SA" checks a name too short for the comparison.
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
        // The evaluation writes into the slots, so each case needs its own copy.
        DrawImage im = base;
        LoadedFileState file;
        file.fileName = c.name;
        file.kind = c.kind;
        TipSet t = tip;
        WinOverview o;
        // A leftover value that has to be replaced even when no draw moves.
        o.threePlusBonusCount = 99;
        evaluateTipCounts(t, file, im, o);
        EXPECT_EQ(o.threePlusBonusCount, c.moved) << c.name;
        EXPECT_EQ(o.hitCounters[3], 5 - c.moved) << c.name;
        EXPECT_EQ(im[before + 9], 3) << c.name;
        EXPECT_EQ(im[year90 + 9], 3) << c.name;
        // Byte 9 of a slot holds its hit class, and 8 stands for three hits with the bonus number.
        EXPECT_EQ(im[first + 9], c.moved ? 8 : 3) << c.name;
        EXPECT_EQ(im[later + 9], c.moved ? 8 : 3) << c.name;
        EXPECT_EQ(im[drawSlotOffset(95, 1) + 9], 3) << c.name;
        EXPECT_EQ(im[drawSlotOffset(95, 2) + 9], 2) << c.name;
    }
}

// The list is filled directly and no number is marked. This draw from 1995 would move under the
// Saturday rule, so its staying in class 3 shows that the rule was not applied.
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
    // Choosing more than there are gives 0, not an error.
    EXPECT_EQ(binomial(5, 6), 0);
    EXPECT_EQ(binomial(10, 0), 1);
    EXPECT_EQ(binomial(49, 2), 1176);
}

TEST(Combination, RankAndFormat) {
    // The number is the place in ascending order, counted from 1, in 12 columns with dots. For 1 2
    // 3 4 6 7, the 44 rows that begin with 1 2 3 4 5 come first, so it is 45. A 50 at the end
    // marks a row of five numbers, which is ranked among the C(49, 5) such rows.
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
    // Three letters decide, in either case. For the Wednesday lottery the letter after the
    // underscore goes into the title; the bare "MIT" has none, so two blanks remain before the
    // stars.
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
    // The titles are in the program's own character set, so the UTF-8 text is converted before
    // comparing.
    for (const Case& c : cases) EXPECT_EQ(systemTitle(c.name), cp(c.title)) << c.name;
}

TEST(DataStatus, DateOfTheLastDraw) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    EXPECT_EQ(dataStatusText(im, LotteryKind::PersonalRows), std::string(14, ' '));
    EXPECT_EQ(findLastDrawSlot(im), 768) << "without draws the search ends at the first slot";

    // From here each added draw is later than the one before, and so becomes the new last draw.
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
    // The three later draws are still in the image, but they lie behind the zero set in the slot
    // of 97/0, so 96/5 is the last one found.
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 5 / 96");
}

TEST(DataStatus, DrawAndEmptySlotCounts) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 56, 45);
    putDraw(im, drawSlotOffset(80, 1), {1, 2, 3, 4, 5, 6}, 7);
    putDraw(im, drawSlotOffset(80, 2), {1, 2, 3, 4, 5, 50});  // five numbers count as a draw
    putDraw(im, drawSlotOffset(80, 3), {1, 2, 3, 4, 46, 47});  // only four in 1..45: not a draw
    // Two numbers above 45 leave four valid ones. Five are needed, so the slot is counted as
    // empty.
    putDraw(im, drawSlotOffset(80, 4), {1, 2, 3, 4, 5, 46}, 45);
    const DrawCounts c = countDrawsAndEmptySlots(im, 45);
    EXPECT_EQ(c.drawCount, 3);
    // 2430 = 45 x 54, which fits the years 55 to 99 with weeks 0 to 53; a first year of 56 does
    // not make it smaller.
    EXPECT_EQ(c.emptySlotCount, 2430 - 3);
    // Afterwards the image holds the evaluation of the empty list.
    EXPECT_EQ(im.counter(0), 2430u);
}
