/*
 * Collects the draws from the slots of a loaded image and works out from them how many wins of
 * each class a fair drawing would bring. The two functions meet in the shape kept with each draw,
 * since the win probabilities depend on it and not on the numbers drawn.
 */
#include "analysis/file_draws.h"

#include <algorithm>

#include "lottery/win_overview.h"
#include "lottery/year_window.h"

namespace tiplux::analysis {

std::vector<FileDraw> fileDraws(const DrawImage& image, const LoadedFileState& state) {
    std::vector<FileDraw> draws;
    const int highest = usableHighestNumber(state);
    const bool saturday = threePlusBonusApplies(state);
    const int ruleFrom = threePlusBonusFrom(state.windowStart);
    const int end = slotAreaEnd(image);
    for (int off = kSlotAreaOffset; off < end; off += kSlotSize) {
        FileDraw d;
        int count = 0;
        for (int k = 0; k < 6; ++k) {
            const int n = image[off + 2 + k];
            if (n >= 1 && n <= highest) d.numbers[count++] = n;
        }
        // Values outside 1..highest were dropped above, so fewer than five left means no draw.
        // With exactly five, the sixth entry keeps its 0, because the sort covers the first count
        // entries alone.
        if (count < 5) continue;
        std::sort(d.numbers.begin(), d.numbers.begin() + count);
        const int bonus = image[off + 8];
        d.shape.numbers = count;
        d.shape.bonus = bonus >= 1 && bonus <= highest;
        d.shape.threePlusBonus = saturday && off >= ruleFrom;
        d.year = calendarYear(slotYear(image, off), state.windowStart);
        d.week = slotWeek(image, off);
        draws.push_back(d);
    }
    return draws;
}

std::array<long double, 9> expectedClassCounts(const std::vector<FileDraw>& draws, int highest, int tipSize) {
    std::array<long double, 9> sum{};
    // Draws of the same shape share their probabilities: at most eight shapes.
    std::array<long double, 8> shapes{};
    for (const FileDraw& d : draws)
        shapes[(d.shape.numbers == 6 ? 4 : 0) + (d.shape.bonus ? 2 : 0) + (d.shape.threePlusBonus ? 1 : 0)] += 1;
    // The index unpacks as it was packed: s = 6 is 4 + 2, six numbers with a bonus but without the
    // three-plus-bonus rule.
    for (int s = 0; s < 8; ++s) {
        if (shapes[s] == 0) continue;
        const DrawShape shape{(s & 4) ? 6 : 5, (s & 2) != 0, (s & 1) != 0};
        const std::array<long double, 9> p = classProbabilities(highest, tipSize, shape);
        for (int c = 0; c < 9; ++c) sum[c] += shapes[s] * p[c];
    }
    return sum;
}

}  // namespace tiplux::analysis
