// Whether the draws of a history look like a fair drawing of six numbers
// from 1..N: goodness-of-fit tests of the number frequencies, the pairs,
// the positions in the sorted draw, odd/even, low/high, the sum, the gaps
// between appearances, a runs test over the draws in order, and the hot and
// cold numbers, with one verdict over all of them corrected for how many
// tests were made (Holm). The distribution functions are Boost.Math's; the
// exact distributions of a draw come from exact.h.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tiplux::analysis {

using Draw = std::array<int, 6>;  // ascending

// Adjacent values pooled until each group expects at least five draws.
struct Bin {
    int from = 0, to = 0;  // values from..to
    double observed = 0, expected = 0;
};

struct TestResult {
    std::string name;  // German, UTF-8
    std::string statisticName;  // "χ²" or "z"
    bool made = false;
    std::string note;  // why the test was not made
    double statistic = 0;
    double degrees = 0;  // degrees of freedom (0 for z and the extremes)
    double p = 1;
    double holm = 1;  // p after Holm's correction over every test made
    bool rejected = false;
};

struct Extreme {
    int number = 0;
    int count = 0;
    double single = 1;     // P(a fair drawing gives this number a count at least that far out)
    double corrected = 1;  // the same for at least one of the N numbers (Bonferroni)
};

struct Analysis {
    int highest = 0;
    int draws = 0;
    double level = 0.01;
    std::vector<int> counts;  // counts[n], n = 1..N
    double expected = 0;      // expected count of a number
    double deviation = 0;     // its standard deviation
    std::vector<int> pairs;   // pairs[i * (N + 1) + j], i < j
    double pairExpected = 0;
    std::vector<Bin> gaps;    // draws from one appearance of a number to its next
    std::vector<Bin> sums;
    std::vector<Extreme> hot, cold;  // five each, the most extreme first
    std::vector<TestResult> tests;
    int rejectedCount = 0;

    int pairCount(int i, int j) const { return i < j ? pairs[i * (highest + 1) + j] : pairs[j * (highest + 1) + i]; }
};

// Pools left to right until a group expects at least minimum; a rest that
// expects less joins the last group.
std::vector<Bin> poolBins(const std::vector<double>& observed, const std::vector<double>& expected, int firstValue,
                          double minimum = 5.0);
// Pearson's statistic over the bins.
double pearson(const std::vector<Bin>& bins);
// P(chi-square with df degrees > x).
double chiSquareTail(double x, double df);

// Needs N of 7..49 and at least one draw; tests that want more draws than
// there are say so in their note.
Analysis analyseDraws(const std::vector<Draw>& draws, int highest, double level = 0.01);

// Holm's step-down correction: the adjusted p-values, in the order given.
std::vector<double> holmAdjusted(const std::vector<double>& p);

}  // namespace tiplux::analysis
