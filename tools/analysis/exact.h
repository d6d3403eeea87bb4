// Exact distributions of a fair drawing of k different numbers from 1..N,
// counted rather than simulated: every probability is a count of equally
// likely draws divided by C(N, k), the counts held in 64-bit integers (the
// largest, C(49, 6) = 13 983 816 and C(49, 24), fit easily) and only the
// quotient taken in long double.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tiplux::analysis {

// n over k exactly; 0 when k < 0 or k > n. n up to 62 fits 64 bits.
std::uint64_t choose(int n, int k);

// Hypergeometric: of `population` numbers `marked` are marked; `drawn` are
// drawn without replacement. Entry h is P(h marked numbers drawn), h = 0..drawn.
std::vector<long double> hypergeometric(int population, int marked, int drawn);

// The position-th smallest (1..k) of k numbers drawn from 1..N: entry x is
// P(it is x), x = 0..N (entry 0 is 0).
std::vector<long double> orderStatistic(int highest, int drawn, int position);

// Number of k-subsets of 1..N with each sum: entry s counts the subsets
// whose numbers add up to s (dynamic programming over how many numbers are
// taken and their sum). The entries add up to C(N, k).
std::vector<std::uint64_t> sumCounts(int highest, int drawn);
// The same as probabilities.
std::vector<long double> sumDistribution(int highest, int drawn);

// One draw as the evaluation scores it: how many numbers it holds (5 or 6),
// whether it has a bonus number, and whether the Saturday rule "3 +
// Zusatzzahl" applies to it.
struct DrawShape {
    int numbers = 6;
    bool bonus = false;
    bool threePlusBonus = false;
};

// The probability of each win class code 0..8 for a fair draw of that shape
// against a tip of `tipSize` numbers of 1..N: h hits with probability
// C(t, h) C(N - t, m - h) / C(N, m); the bonus number is one of the N - m
// numbers not drawn, so it lies in the tip with probability (t - h) / (N - m).
// With five hits that makes class 7, with three hits class 8 where the
// Saturday rule applies.
std::array<long double, 9> classProbabilities(int highest, int tipSize, const DrawShape& draw);

}  // namespace tiplux::analysis
