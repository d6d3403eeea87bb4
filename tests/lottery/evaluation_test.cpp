#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "lottery/data_status.h"
#include "lottery/draw_csv.h"
#include "lottery/evaluation.h"
#include "lottery/image_file.h"
#include "lottery/win_overview.h"
#include "lottery/year_window.h"
#include "lottery/new_image.h"
#include "support/test_history.h"

using namespace tiplux;
using testdata::putDraw;

namespace {

void setList(DrawImage& im, std::initializer_list<int> numbers) {
    int k = 0;
    for (int n : numbers) im[kTipListOffset + k++] = static_cast<std::uint8_t>(n);
    im[kTipListOffset + k] = 0;
}

std::array<unsigned, 8> counters(const DrawImage& im) {
    std::array<unsigned, 8> c{};
    for (int k = 0; k < 8; ++k) c[k] = im.counter(k);
    return c;
}

constexpr EvaluationPath kPaths[] = {EvaluationPath::Best, EvaluationPath::Avx512, EvaluationPath::Avx2,
                                      EvaluationPath::Plain64};

// Every way of counting must agree with the byte evaluation on everything
// it writes (a path the processor lacks runs the next narrower one).
void expectSameAsPlain(const DrawImage& start) {
    DrawImage b = start;
    detail::runEvaluationPlain(b);
    for (EvaluationPath path : kPaths) {
        DrawImage a = start;
        a.evaluationPath = path;
        runEvaluation(a);
        ASSERT_TRUE(a.bytes() == b.bytes()) << "path " << static_cast<int>(path);
    }
}

struct EvaluationFile : ::testing::Test {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int slots = (kEndSlotOffset - kSlotAreaOffset) / kSlotSize;  // 2430 scanned slots
};

}  // namespace

TEST_F(EvaluationFile, ClassesZeroToSevenAndTheirCounters) {
    setList(im, {3, 12, 17, 24, 38, 49});
    struct Case { int week; std::array<int, 6> numbers; int bonus; int cls; } cases[] = {
        {1, {1, 2, 4, 5, 6, 7}, 50, 0},
        {2, {1, 3, 4, 5, 6, 7}, 12, 1},  // bonus counts only with five hits
        {3, {3, 12, 20, 21, 22, 23}, 50, 2},
        {4, {3, 12, 17, 21, 22, 23}, 24, 3},
        {5, {3, 12, 17, 24, 40, 41}, 50, 4},
        {6, {3, 12, 17, 24, 38, 48}, 47, 5},
        {7, {3, 12, 17, 24, 38, 49}, 50, 6},
        {8, {3, 12, 17, 24, 38, 48}, 49, 7},  // five hits and the bonus number
        {9, {3, 12, 17, 24, 38, 49}, 1, 6},   // six hits stay six
    };
    for (const Case& c : cases) putDraw(im, drawSlotOffset(80, c.week), c.numbers, c.bonus);
    const DrawImage before = im;
    runEvaluation(im);
    std::array<unsigned, 8> expected{};
    for (const Case& c : cases) {
        EXPECT_EQ(im[drawSlotOffset(80, c.week) + 9], c.cls) << "week " << c.week;
        ++expected[c.cls];
    }
    expected[0] += slots - 9;  // every other slot: no hit
    EXPECT_EQ(counters(im), expected);
    // Nothing but the counters and the class bytes changed.
    for (int i = 0; i < kImageBufferSize; ++i) {
        const bool counterByte = (i < 8) || (i >= 16 && i < 24);
        const bool classByte = i >= kSlotAreaOffset && i < kEndSlotOffset && (i - kSlotAreaOffset) % 10 == 9;
        if (!counterByte && !classByte) {
            ASSERT_EQ(im[i], before[i]) << i;
        }
    }
    expectSameAsPlain(before);
}

TEST_F(EvaluationFile, RoutineRegionIsNeverTouched) {
    for (int i = kRoutineOffset; i < kRoutineEnd; ++i) im[i] = static_cast<std::uint8_t>(i * 7);
    setList(im, {1, 2, 3});
    runEvaluation(im);
    for (int i = kRoutineOffset; i < kRoutineEnd; ++i) ASSERT_EQ(im[i], static_cast<std::uint8_t>(i * 7));
}

TEST_F(EvaluationFile, EmptyListFullListAndSingleNumbers) {
    putDraw(im, drawSlotOffset(90, 10), {1, 2, 3, 4, 5, 6}, 7);
    putDraw(im, drawSlotOffset(90, 11), {7, 8, 9, 10, 11, 50});  // a five-number row
    putDraw(im, drawSlotOffset(90, 12), {1, 10, 20, 30, 40, 49}, 50);

    setList(im, {});
    runEvaluation(im);
    EXPECT_EQ(im.counter(0), static_cast<unsigned>(slots));
    for (int k = 1; k < 8; ++k) EXPECT_EQ(im.counter(k), 0u);

    // All of 1..49: six-number draws get class 6, the five-number row 5 (its
    // bonus 50 never matches); the parameter slot and slot 0 stay at 0.
    im[kTipListOffset + 49] = 0;
    for (int i = 1; i <= 49; ++i) im[kTipListOffset + i - 1] = static_cast<std::uint8_t>(i);
    runEvaluation(im);
    EXPECT_EQ(im.counter(6), 2u);
    EXPECT_EQ(im.counter(5), 1u);
    EXPECT_EQ(im.counter(7), 0u);
    EXPECT_EQ(im.counter(0), static_cast<unsigned>(slots - 3));
    EXPECT_EQ(im[kParameterSlotOffset + 9], 0);

    // One number: counter 1 = draws holding it, class 1 exactly there.
    setList(im, {1});
    runEvaluation(im);
    EXPECT_EQ(im.counter(1), 2u);
    EXPECT_EQ(im[drawSlotOffset(90, 10) + 9], 1);
    EXPECT_EQ(im[drawSlotOffset(90, 11) + 9], 0);

    // A pair: counter 2 = draws holding both.
    setList(im, {1, 49});
    runEvaluation(im);
    EXPECT_EQ(im.counter(2), 1u);
    EXPECT_EQ(im[drawSlotOffset(90, 12) + 9], 2);
}

TEST_F(EvaluationFile, NoNumberFiftyNeverMatches) {
    putDraw(im, drawSlotOffset(90, 11), {7, 8, 9, 10, 11, 50}, 50);
    setList(im, {7, 8, 9, 10, 11, 50});  // 50 in a list is no number either
    runEvaluation(im);
    EXPECT_EQ(im[drawSlotOffset(90, 11) + 9], 5);
    EXPECT_EQ(im.counter(5), 1u);
    EXPECT_EQ(im.counter(0), static_cast<unsigned>(slots - 1));
}

TEST_F(EvaluationFile, ScanEndsAtTheFirstSlotWithZeroInByteTwo) {
    const int cut = drawSlotOffset(60, 20);
    im[cut + 2] = 0;
    putDraw(im, drawSlotOffset(70, 1), {1, 2, 3, 4, 5, 6});
    im[drawSlotOffset(70, 1) + 9] = 99;  // behind the end: not written
    setList(im, {1, 2, 3, 4, 5, 6});
    const DrawImage before = im;
    runEvaluation(im);
    EXPECT_EQ(im.counter(0), static_cast<unsigned>((cut - kSlotAreaOffset) / kSlotSize));
    EXPECT_EQ(im.counter(6), 0u);
    EXPECT_EQ(im[drawSlotOffset(70, 1) + 9], 99);
    expectSameAsPlain(before);
}

TEST(Evaluation, BufferWithoutAnyEndSlotStaysInsideTheBuffer) {
    DrawImage im;
    im.fill(7);  // an oversized file filled the whole buffer
    im[kTipListOffset] = 7;
    im[kTipListOffset + 1] = 0;
    const DrawImage before = im;
    runEvaluation(im);
    const unsigned slots = (kImageBufferSize - kSlotAreaOffset) / kSlotSize;
    EXPECT_EQ(im.counter(6), slots);  // six sevens: six hits
    expectSameAsPlain(before);
}

TEST(Evaluation, VectorAndPlainAgreeOnRandomImages) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        DrawImage im;
        std::uniform_int_distribution<int> byte(0, 255), small(1, 52), len(0, 49);
        // Random slot area with realistic and odd values, random end.
        for (int i = kSlotAreaOffset; i < kImageBufferSize; ++i)
            im[i] = static_cast<std::uint8_t>(round % 3 == 0 ? byte(rng) : small(rng));
        if (round % 2) im[kSlotAreaOffset + 10 * std::uniform_int_distribution<int>(0, 2900)(rng) + 2] = 0;
        const int n = len(rng);
        for (int k = 0; k < n; ++k) im[kTipListOffset + k] = static_cast<std::uint8_t>(round % 5 == 0 ? byte(rng) : small(rng));
        im[kTipListOffset + n] = 0;
        expectSameAsPlain(im);
    }
}

// Every combination of hit count and bonus hit, each at every position of a
// run of eight consecutive slots (the vector path works in groups of four
// slots, two groups at a time, one slot per 64-bit lane).
TEST_F(EvaluationFile, EveryHitCountWithAndWithoutBonusAtEveryLane) {
    setList(im, {2, 4, 6, 8, 10, 12, 14});
    // Numbers 2, 4, ... hit; 31, 33, ... miss.
    const auto row = [](int hits) {
        std::array<int, 6> z{};
        for (int k = 0; k < 6; ++k) z[k] = k < hits ? 2 + 2 * k : 31 + 2 * k;
        return z;
    };
    struct Case { int hits; bool bonusHit; int cls; } cases[] = {
        {0, false, 0}, {0, true, 0}, {1, false, 1}, {1, true, 1}, {2, false, 2}, {2, true, 2}, {3, false, 3},
        {3, true, 3},  {4, false, 4}, {4, true, 4}, {5, false, 5}, {5, true, 7}, {6, false, 6}, {6, true, 6},
    };
    const int first = drawSlotOffset(70, 1);
    for (int shift = 0; shift < 8; ++shift) {
        DrawImage work = im;
        std::array<unsigned, 8> expected{};
        int slot = 0;
        for (const Case& c : cases) {
            const int off = first + (shift + slot++) * kSlotSize;
            putDraw(work, off, row(c.hits), c.bonusHit ? 14 : 47);
            work[off + 9] = 0xEE;  // an old class byte, whatever it was
            ++expected[c.cls];
        }
        const DrawImage before = work;
        runEvaluation(work);
        slot = 0;
        for (const Case& c : cases) {
            const int off = first + (shift + slot++) * kSlotSize;
            EXPECT_EQ(work[off + 9], c.cls) << "hits " << c.hits << " bonus " << c.bonusHit << " shift " << shift;
        }
        expected[0] += slots - static_cast<int>(std::size(cases));
        EXPECT_EQ(counters(work), expected) << "shift " << shift;
        expectSameAsPlain(before);
    }
}

// The area end at every position of a round of eight slots, of the single
// group after the rounds and of the plain rest, at the start of the area, near
// the usual end slot and near the end of the buffer: nothing at or behind the
// end slot is written, and the counters add up to the slots before it.
TEST(Evaluation, AreaEndAtEveryPositionOfARound) {
    const int bufferSlots = (kImageBufferSize - kSlotAreaOffset) / kSlotSize;  // 2923
    std::vector<int> ends;
    for (int e = 0; e < 20; ++e) ends.push_back(e);
    for (int e = 2410; e <= 2430; ++e) ends.push_back(e);
    for (int e = bufferSlots - 20; e < bufferSlots; ++e) ends.push_back(e);
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> number(1, 49);
    for (int end : ends) {
        DrawImage im;
        for (int i = kSlotAreaOffset; i < kImageBufferSize; ++i) im[i] = static_cast<std::uint8_t>(number(rng));
        for (int i = kTipListOffset; i < kTipListOffset + 12; ++i) im[i] = static_cast<std::uint8_t>(number(rng));
        im[kTipListOffset + 12] = 0;
        const int endOffset = kSlotAreaOffset + end * kSlotSize;
        im[endOffset + 2] = 0;
        const DrawImage before = im;
        runEvaluation(im);
        unsigned sum = 0;
        for (int k = 0; k < 8; ++k) sum += im.counter(k);
        EXPECT_EQ(sum, static_cast<unsigned>(end)) << "end slot " << end;
        for (int i = endOffset; i < kImageBufferSize; ++i) ASSERT_EQ(im[i], before[i]) << "end slot " << end << " byte " << i;
        expectSameAsPlain(before);
    }
}

// Every slot of a buffer without an end slot in one class: each counter has
// to get past the byte-sized partial counts without losing any.
TEST(Evaluation, LongRunsOfOneClassCountInFull) {
    const unsigned bufferSlots = (kImageBufferSize - kSlotAreaOffset) / kSlotSize;
    struct Case { std::array<int, 7> slot; int cls; } cases[] = {
        {{40, 41, 42, 43, 44, 45, 46}, 0}, {{1, 41, 42, 43, 44, 45, 46}, 1}, {{1, 2, 42, 43, 44, 45, 46}, 2},
        {{1, 2, 3, 43, 44, 45, 46}, 3},    {{1, 2, 3, 4, 44, 45, 46}, 4},    {{1, 2, 3, 4, 5, 45, 46}, 5},
        {{1, 2, 3, 4, 5, 45, 6}, 7},       {{1, 2, 3, 4, 5, 6, 46}, 6},
    };
    for (const Case& c : cases) {
        DrawImage im;
        for (int off = kSlotAreaOffset; slotInBuffer(off); off += kSlotSize)
            for (int k = 0; k < 7; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(c.slot[k]);
        setList(im, {1, 2, 3, 4, 5, 6});
        const DrawImage before = im;
        runEvaluation(im);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(im.counter(k), k == c.cls ? bufferSlots : 0u) << "class " << c.cls;
        expectSameAsPlain(before);
    }
}

namespace {

// The main screen's evaluation done byte by byte: the plain evaluation and
// the Saturday rule's walk over the class bytes.
WinOverview byteTipCounts(DrawImage& im, TipSet tip, const LoadedFileState& file) {
    WinOverview o;
    buildTipList(tip, file.highestNumber, im);
    detail::runEvaluationPlain(im);
    readHitCounters(im, o);
    applyThreePlusBonus(im, tip, file, o);
    return o;
}

void expectSameOverview(const WinOverview& a, const WinOverview& b, const std::string& what) {
    EXPECT_EQ(a.hitCounters, b.hitCounters) << what;
    EXPECT_EQ(a.threePlusBonusCount, b.threePlusBonusCount) << what;
}

}  // namespace

// The real Saturday history, every draw given a bonus number so that the
// bonus classes occur: 10 000 random tips of every size, evaluated on every
// path as the main screen does it (Saturday rule included) and byte by
// byte; the counts agree, and so does every byte of the image.
TEST(Evaluation, EveryPathAgreesWithTheByteEvaluationOnTheRealHistory) {
    const auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no history";
    DrawImage base = testdata::historyImage(draws);
    std::mt19937 rng(1955);
    std::uniform_int_distribution<int> number(1, 49);
    for (const auto& d : draws) {
        int bonus;
        do bonus = number(rng);
        while (std::find(d.numbers.begin(), d.numbers.end(), bonus) != d.numbers.end());
        base[drawSlotOffset(d.year, d.week) + 8] = static_cast<std::uint8_t>(bonus);
    }
    LoadedFileState file;
    file.fileName = "SAMSTAG.LOT";
    readLoadedFileState(base, file);
    std::vector<DrawImage> fast;
    for (EvaluationPath path : kPaths) {
        fast.push_back(base);
        fast.back().evaluationPath = path;
    }
    DrawImage plain = base;
    std::uniform_int_distribution<int> size(0, 12), anySize(0, 49);
    unsigned seenBonusClasses = 0;
    for (int round = 0; round < 10000; ++round) {
        TipSet tip;
        const int n = round % 10 == 0 ? anySize(rng) : size(rng);
        for (int k = 0; k < n;) {
            const int v = number(rng);
            if (!tip.marked[v]) tip.marked[v] = 1, ++k;
        }
        const WinOverview expected = byteTipCounts(plain, tip, file);
        seenBonusClasses += expected.threePlusBonusCount + expected.hitCounters[7];
        for (DrawImage& im : fast) {
            TipSet t = tip;
            WinOverview o;
            evaluateTipCounts(t, file, im, o);
            expectSameOverview(o, expected, "round " + std::to_string(round) + " path " +
                                                std::to_string(static_cast<int>(im.evaluationPath)));
            if (round % 100 == 0) {
                ASSERT_TRUE(im.bytes() == plain.bytes()) << "round " << round;
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(seenBonusClasses, 0u) << "the bonus classes were tested";
}

// Slots that hold a number twice, draws whose bonus is one of their numbers,
// lists with the same number twice: the irregular slots are counted one by
// one, and the Saturday rule gives what its walk over the bytes gives, also
// where the area ends before the rule's first slot.
TEST(Evaluation, DamagedDrawsAndTheSaturdayRuleAgreeWithTheBytes) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> small(1, 12), number(1, 49), coin(0, 3);
    for (int round = 0; round < 60; ++round) {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        for (int year = 55; year <= 99; ++year)
            for (int week = 1; week <= 52; ++week) {
                const int off = drawSlotOffset(year, week);
                // Small numbers make repeats, hits and bonus hits common.
                for (int k = 2; k <= 8; ++k) im[off + k] = static_cast<std::uint8_t>(coin(rng) ? small(rng) : number(rng));
            }
        if (round % 3 == 1) im[drawSlotOffset(85 + round % 10, 7) + 2] = 0;  // the area ends before 1991
        if (round % 3 == 2) im[drawSlotOffset(93, 20) + 2] = 0;              // or after
        for (int i = 0; i < 40; ++i) im[drawSlotOffset(91, 40) + 10 * i + 9] = 3;  // old classes, behind an early end
        LoadedFileState file;
        file.fileName = "SAMSTAG.LOT";
        readLoadedFileState(im, file);
        TipSet tip;
        const int n = small(rng) / 2;
        for (int k = 0; k < n; ++k) tip.marked[small(rng)] = 1;
        DrawImage plain = im;
        const WinOverview expected = byteTipCounts(plain, tip, file);
        for (EvaluationPath path : kPaths) {
            DrawImage fast = im;
            fast.evaluationPath = path;
            TipSet t = tip;
            WinOverview o;
            evaluateTipCounts(t, file, fast, o);
            expectSameOverview(o, expected, "round " + std::to_string(round));
            ASSERT_TRUE(fast.bytes() == plain.bytes()) << "round " << round;
        }
        expectSameAsPlain(plain);
    }
}

// However a slot changes after an evaluation, the next evaluation counts
// the bytes as they are, and the class bytes the first one wrote are there
// before the change, as the byte evaluation leaves them.
TEST(Evaluation, EveryWayOfChangingSlotsIsSeenByTheNextEvaluation) {
    const auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no history";
    const DrawImage history = testdata::historyImage(draws);
    const int off = drawSlotOffset(80, 10);
    DrawRecord six;
    six.yearOrRowHigh = 80;
    six.weekOrRowLow = 10;
    six.numbers = {3, 12, 17, 24, 38, 49};
    six.bonus = 5;
    struct Case {
        const char* what;
        std::function<void(DrawImage&)> change;
    } cases[] = {
        {"a byte", [&](DrawImage& im) { im[off + 4] = 17; }},
        {"a record", [&](DrawImage& im) { im.setRecord(off, six); }},
        {"through data()", [&](DrawImage& im) { std::fill(im.data() + off + 2, im.data() + off + 8, 3); }},
        {"the end slot moved", [&](DrawImage& im) { im[drawSlotOffset(70, 1) + 2] = 0; }},
        {"filled", [&](DrawImage& im) { im.fill(12); }},
        {"another image assigned", [&](DrawImage& im) { im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49); }},
        {"a file loaded", [&](DrawImage& im) {
             std::vector<std::uint8_t> file = imageFileBytes(history);
             file[kFileHeaderSize + off + 3] = 38;
             loadImageBytes(file.data(), file.size(), im);
         }},
        {"a CSV imported", [&](DrawImage& im) { importCsv(im, "1980-03-08,80,10,3,12,17,24,38,49,5\n", true); }},
        {"the window shifted", [&](DrawImage& im) { shiftWindow(im, 1960, true); }},
    };
    for (const Case& c : cases) {
        for (EvaluationPath path : kPaths) {
            DrawImage fast = history, plain = history;
            fast.evaluationPath = path;
            setList(fast, {3, 12, 17, 24, 38, 49});
            setList(plain, {3, 12, 17, 24, 38, 49});
            runEvaluation(fast);
            detail::runEvaluationPlain(plain);
            c.change(fast);
            c.change(plain);
            EXPECT_TRUE(fast.bytes() == plain.bytes()) << c.what << ": the classes before the change";
            setList(fast, {12, 17, 38});
            setList(plain, {12, 17, 38});
            runEvaluation(fast);
            detail::runEvaluationPlain(plain);
            EXPECT_EQ(counters(fast), counters(plain)) << c.what;
            EXPECT_TRUE(fast.bytes() == plain.bytes()) << c.what;
        }
    }
}
