/*
 * Counts draws exactly and turns the counts into probabilities. Everything rests on choose, whose
 * 0 for impossible selections lets the loops run over their full range without special cases. The
 * distributions divide only at the end, and classProbabilities splits the hit distribution further
 * by the bonus number.
 */
#include "analysis/exact.h"

namespace tiplux::analysis {

std::uint64_t choose(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    // C(n, k) equals C(n, n - k), so C(49, 43) takes 6 steps instead of 43.
    if (k > n - k) k = n - k;
    std::uint64_t r = 1;
    // r * (n - k + i) / i stays a whole number at every step: it is C(n - k + i, i).
    for (int i = 1; i <= k; ++i) r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}

std::vector<long double> hypergeometric(int population, int marked, int drawn) {
    std::vector<long double> p(static_cast<std::size_t>(drawn) + 1, 0.0L);
    const long double all = static_cast<long double>(choose(population, drawn));
    // Drawing more numbers than there are leaves all entries 0 instead of dividing by zero.
    if (all == 0) return p;
    for (int h = 0; h <= drawn; ++h)
        p[h] = static_cast<long double>(choose(marked, h)) * static_cast<long double>(choose(population - marked, drawn - h)) /
               all;
    return p;
}

// Example: the smallest of 6 from 49 is 1 with probability C(0, 0) * C(48, 5) / C(49, 6) = 6/49.
std::vector<long double> orderStatistic(int highest, int drawn, int position) {
    std::vector<long double> p(static_cast<std::size_t>(highest) + 1, 0.0L);
    const long double all = static_cast<long double>(choose(highest, drawn));
    if (all == 0) return p;
    // position - 1 numbers below x, drawn - position above it.
    for (int x = 1; x <= highest; ++x)
        p[x] = static_cast<long double>(choose(x - 1, position - 1)) *
               static_cast<long double>(choose(highest - x, drawn - position)) / all;
    return p;
}

std::vector<std::uint64_t> sumCounts(int highest, int drawn) {
    const int top = drawn * highest;
    // ways[j][s]: subsets of the numbers seen so far with j numbers and sum s.
    std::vector<std::vector<std::uint64_t>> ways(static_cast<std::size_t>(drawn) + 1,
                                                 std::vector<std::uint64_t>(static_cast<std::size_t>(top) + 1, 0));
    ways[0][0] = 1;
    // j must run downward so that row j - 1 does not yet include n. Upward, n = 2 would first
    // enter ways[1][2] and then be added again into ways[2][4], as if drawn twice.
    for (int n = 1; n <= highest; ++n)
        for (int j = drawn; j >= 1; --j)
            for (int s = top; s >= n; --s) ways[j][s] += ways[j - 1][s - n];
    return ways[drawn];
}

std::vector<long double> sumDistribution(int highest, int drawn) {
    const std::vector<std::uint64_t> counts = sumCounts(highest, drawn);
    const long double all = static_cast<long double>(choose(highest, drawn));
    std::vector<long double> p(counts.size(), 0.0L);
    if (all == 0) return p;
    for (std::size_t s = 0; s < counts.size(); ++s) p[s] = static_cast<long double>(counts[s]) / all;
    return p;
}

std::array<long double, 9> classProbabilities(int highest, int tipSize, const DrawShape& draw) {
    std::array<long double, 9> p{};
    const int m = draw.numbers;
    const std::vector<long double> hits = hypergeometric(highest, tipSize, m);
    const int others = highest - m;
    for (int h = 0; h <= m; ++h) {
        long double inTip = 0.0L;
        // With h hits, tipSize - h tip numbers are left among the undrawn ones: a six-number tip
        // with five hits gives 1/43 for N = 49. Without a bonus number inTip stays 0, so nothing
        // reaches classes 7 and 8.
        if (draw.bonus && others > 0) inTip = static_cast<long double>(tipSize - h) / others;
        // Each split shares out the whole of hits[h], so the nine entries keep the same total as
        // hits.
        if (h == 5) {
            p[7] += hits[h] * inTip;
            p[5] += hits[h] * (1.0L - inTip);
        } else if (h == 3 && draw.threePlusBonus) {
            p[8] += hits[h] * inTip;
            p[3] += hits[h] * (1.0L - inTip);
        } else {
            p[h] += hits[h];
        }
    }
    return p;
}

}  // namespace tiplux::analysis
