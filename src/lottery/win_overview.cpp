/*
 * Counts how the draws of an image fare against a list of numbers and puts results into words. A
 * tip's marks become a list in the image, the evaluation works from that list, and readHitCounters
 * copies its counters into the WinOverview. For draw histories whose name starts with SAM, threes
 * with a marked bonus number then move from counter 3 to a count of their own. evaluationCounter
 * finds a single counter without changing the image it is given.
 */
#include "lottery/win_overview.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "base/text_rules.h"
#include "lottery/evaluation.h"
#include "lottery/slot_bits.h"

namespace tiplux {

// The labels are all 14 characters wide, so they line up under each other; an unknown code gives
// empty text.
std::string hitClassLabel(int code) {
    switch (code) {
        case 0: return cp("Null   Treffer");
        case 1: return cp("Ein    Treffer");
        case 2: return cp("Zwei   Treffer");
        case 3: return cp("Drei   Treffer");
        case 4: return cp("Vier   Treffer");
        case 5: return cp("Fünf   Treffer");
        case 6: return cp("Sechs  Treffer");
        case 7: return cp("5 + Zusatzzahl");
        case 8: return cp("3 + Zusatzzahl");
        default: return {};
    }
}

long overviewValue(const WinOverview& overview, int code, int emptySlotCount) {
    if (code == 8) return overview.threePlusBonusCount;
    if (code < 0 || code > 7) return 0;
    long v = overview.hitCounters[code];
    // Empty slots match nothing and are counted in class 0: with 500 there and 120 slots empty,
    // 380 is the result.
    if (code == 0) v -= emptySlotCount;
    return v;
}

// Marks on 3 and 17 give the list 3, 17, 0 and markedCount 2. The closing 0 ends the list, so
// older entries behind it do not matter.
void buildTipList(TipSet& tip, int highestNumber, DrawImage& image) {
    const int top = std::min(highestNumber, 49);
    int k = 0;
    for (int i = 1; i <= top; ++i) {
        if (tip.marked[i] == 1) {
            image[kTipListOffset + k] = static_cast<std::uint8_t>(i);
            tip.tipList[k] = i;
            ++k;
        }
    }
    image[kTipListOffset + k] = 0;
    tip.tipList[k] = 0;
    tip.markedCount = k;
}

void writeTipList(const TipSet& tip, DrawImage& image) {
    // The bound keeps room for the closing 0 even when the list has none within its first 49
    // entries.
    int k = 0;
    for (; k < kTipListBytes - 1 && tip.tipList[k] != 0; ++k)
        image[kTipListOffset + k] = static_cast<std::uint8_t>(tip.tipList[k]);
    image[kTipListOffset + k] = 0;
}

void readHitCounters(const DrawImage& image, WinOverview& overview) {
    for (int k = 0; k < kCounterCount; ++k) overview.hitCounters[k] = image.counter(k);
}

bool threePlusBonusApplies(const LoadedFileState& file) {
    return file.kind == LotteryKind::DrawHistory && file.fileName.compare(0, 3, "SAM") == 0;
}

// Needs the class bytes and counters of a fresh evaluation and may run once on them: moved slots
// carry 8 instead of 3, so a second run would set the count back to 0. Of 12 threes, 2 with a
// marked bonus number, 10 stay in counter 3.
void applyThreePlusBonus(DrawImage& image, const TipSet& tip, const LoadedFileState& file, WinOverview& overview) {
    overview.threePlusBonusCount = 0;
    if (!threePlusBonusApplies(file)) return;
    const int top = std::min(file.highestNumber, 49);
    for (int off = threePlusBonusFrom(file.windowStart); slotInBuffer(off) && !slotEndsArea(image, off); off += kSlotSize) {
        if (image[off + 9] != 3) continue;
        const int bonus = image[off + 8];
        if (bonus >= 1 && bonus <= top && tip.marked[bonus] == 1) {
            image[off + 9] = 8;
            ++overview.threePlusBonusCount;
            --overview.hitCounters[3];
        }
    }
}

void evaluateList(const TipSet& tip, DrawImage& image, WinOverview& overview) {
    writeTipList(tip, image);
    runEvaluation(image);
    readHitCounters(image, overview);
}

void evaluateTipCounts(TipSet& tip, const LoadedFileState& file, DrawImage& image, WinOverview& overview) {
    buildTipList(tip, file.highestNumber, image);
    // The list holds exactly the marked numbers 1..N: the Saturday rule's
    // test of the bonus number is a test against the list.
    const int from = threePlusBonusApplies(file) ? threePlusBonusFrom(file.windowStart) : 0;
    const unsigned moved = runEvaluationWithBonusRule(image, from);
    readHitCounters(image, overview);
    overview.threePlusBonusCount = moved;
    overview.hitCounters[3] -= moved;
}

unsigned evaluationCounter(const DrawImage& image, const TipSet& list, int k) {
    if (k < 0 || k >= kCounterCount) return 0;
    // The list as evaluateList writes it: up to 49 entries, ended by 0. As
    // the evaluation reads it, the no-number value never matches and a
    // number listed twice counts once.
    std::uint64_t set = 0;
    for (int i = 0; i < kTipListBytes - 1 && list.tipList[i] != 0; ++i) {
        // 300 is read as 44, and 256 becomes 0 and ends the list, just as after writeTipList.
        const int v = list.tipList[i] & 0xFF;  // the byte the list holds
        if (v == 0) break;
        if (v == kNoNumber) continue;
        if (v > 49) {
            // Values a damaged draw may give, which the byte evaluation
            // alone compares: counted as it counts them, on a copy.
            DrawImage copy = image;
            WinOverview o;
            evaluateList(list, copy, o);
            return o.hitCounters[static_cast<std::size_t>(k)];
        }
        set |= std::uint64_t{1} << v;
    }
    const int distinct = std::popcount(set);
    // With k different numbers listed, k hits mean that the slot holds them all, so intersecting
    // the sets is enough.
    if (distinct == k && k >= 1 && k <= 6)
        return detail::countHoldingAll(image.slotBits(), image.rawBytes(), set, k, image.evaluationPath);
    return detail::countClasses(image.slotBits(), image.rawBytes(), set, -1, image.evaluationPath)
        .classes[static_cast<std::size_t>(k)];
}

// 49 over 6 is 10068347520 / 720 = 13983816. For 0 <= n < k the product runs through 0 and so does
// the result.
std::int32_t binomial(int n, int k) {
    double num = 1;
    for (int i = n - k + 1; i <= n; ++i) num *= i;
    double den = 1;
    for (int i = 1; i <= k; ++i) den *= i;
    const double v = std::nearbyint(num / den);
    // Both tests are negated so that a value that is not a number fails the first one and never
    // reaches the cast.
    if (!(v >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (!(v <= std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// The rank in lexicographic order, from 1, for numbers in ascending order. Each bracket counts the
// combinations with a smaller number at that place: with N = 49, 1 2 3 4 5 6 gives 1, 1 2 3 4 5 7
// gives 2 and 44 to 49 gives 13983816. Without a sixth number, fives are ranked instead.
std::string combinationNumber(int highestNumber, const std::array<int, 6>& z) {
    const int n = highestNumber;
    auto c = [](int a, int b) { return static_cast<long long>(binomial(a, b)); };
    long long value;
    if (z[5] == kNoNumber) {
        value = (c(n, 5) - c(n - z[0] + 1, 5)) + (c(n - z[0], 4) - c(n - z[1] + 1, 4)) +
                (c(n - z[1], 3) - c(n - z[2] + 1, 3)) + (c(n - z[2], 2) - c(n - z[3] + 1, 2)) + (z[4] - z[3]);
    } else {
        value = (c(n, 6) - c(n - z[0] + 1, 6)) + (c(n - z[0], 5) - c(n - z[1] + 1, 5)) +
                (c(n - z[1], 4) - c(n - z[2] + 1, 4)) + (c(n - z[2], 3) - c(n - z[3] + 1, 3)) +
                (c(n - z[3], 2) - c(n - z[4] + 1, 2)) + (z[5] - z[4]);
    }
    // The sizes include the sign place: 13983816 has size 9, becomes 13983.816 with size 10 and
    // then 13.983.816.
    std::string s = numText(value);
    if (s.size() > 4) s.insert(s.size() - 3, ".");   // more than three digits after the sign place
    if (s.size() > 8) s.insert(s.size() - 7, ".");   // more than six digits
    return padLeft(s, 12);
}

}  // namespace tiplux
