#include "analysis/fairness.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include "analysis/exact.h"

namespace tiplux::analysis {

namespace {

constexpr int kDrawn = 6;
// A chi-square test is made only where every group expects this many draws.
constexpr double kLeastExpected = 5.0;
// The runs test uses the normal approximation from this many draws on.
constexpr int kLeastRunsDraws = 20;

TestResult notMade(std::string name, std::string statisticName, std::string note) {
    TestResult t;
    t.name = std::move(name);
    t.statisticName = std::move(statisticName);
    t.note = std::move(note);
    return t;
}

TestResult chiSquare(std::string name, double statistic, double degrees) {
    TestResult t;
    t.name = std::move(name);
    t.statisticName = "χ²";
    t.made = true;
    t.statistic = statistic;
    t.degrees = degrees;
    t.p = chiSquareTail(statistic, degrees);
    return t;
}

// A goodness-of-fit test of observed value counts against D times exact
// probabilities, over pooled groups.
TestResult binnedTest(std::string name, const std::vector<double>& observed, const std::vector<long double>& p,
                      int draws, int firstValue, std::vector<Bin>* keep = nullptr) {
    std::vector<double> expected(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) expected[i] = static_cast<double>(draws * p[i]);
    std::vector<Bin> bins = poolBins(observed, expected, firstValue);
    if (keep) *keep = bins;
    if (bins.size() < 2) return notMade(std::move(name), "χ²", "zu wenige Ziehungen");
    return chiSquare(std::move(name), pearson(bins), static_cast<double>(bins.size() - 1));
}

}  // namespace

std::vector<Bin> poolBins(const std::vector<double>& observed, const std::vector<double>& expected, int firstValue,
                          double minimum) {
    std::vector<Bin> bins;
    Bin open;
    bool started = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int value = firstValue + static_cast<int>(i);
        if (!started) {
            open = Bin{value, value, 0, 0};
            started = true;
        }
        open.to = value;
        open.observed += observed[i];
        open.expected += expected[i];
        if (open.expected >= minimum) {
            bins.push_back(open);
            started = false;
        }
    }
    if (started) {
        if (bins.empty()) {
            bins.push_back(open);
        } else {
            bins.back().to = open.to;
            bins.back().observed += open.observed;
            bins.back().expected += open.expected;
        }
    }
    if (bins.size() == 1 && bins[0].expected < minimum) bins.clear();
    return bins;
}

double pearson(const std::vector<Bin>& bins) {
    long double sum = 0;
    for (const Bin& b : bins) {
        const long double d = b.observed - b.expected;
        sum += d * d / b.expected;
    }
    return static_cast<double>(sum);
}

double chiSquareTail(double x, double df) {
    if (x <= 0) return 1.0;
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<double>(df), x));
}

std::vector<double> holmAdjusted(const std::vector<double>& p) {
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m);
    double running = 0;
    for (std::size_t rank = 0; rank < m; ++rank) {
        running = std::max(running, std::min(1.0, static_cast<double>(m - rank) * p[order[rank]]));
        adjusted[order[rank]] = running;
    }
    return adjusted;
}

Analysis analyseDraws(const std::vector<Draw>& draws, int highest, double level) {
    Analysis a;
    const int N = highest;
    const int D = static_cast<int>(draws.size());
    a.highest = N;
    a.draws = D;
    a.level = level;
    const double p = static_cast<double>(kDrawn) / N;

    // --- frequencies --------------------------------------------------------
    a.counts.assign(N + 1, 0);
    for (const Draw& d : draws)
        for (int n : d) ++a.counts[n];
    a.expected = D * p;
    a.deviation = std::sqrt(D * p * (1 - p));
    {
        // The six numbers of a draw are drawn without replacement, so the
        // counts vary less than multinomial counts would: each has variance
        // E (N - 6) / N, and the counts always add up to 6 D. Pearson's sum
        // is therefore scaled by (N - 1) / (N - 6) to follow chi-square with
        // N - 1 degrees of freedom.
        const std::string name = "Häufigkeit der Zahlen";
        if (a.expected < kLeastExpected) {
            a.tests.push_back(notMade(name, "χ²", "zu wenige Ziehungen"));
        } else {
            long double sum = 0;
            for (int n = 1; n <= N; ++n) sum += (a.counts[n] - a.expected) * (a.counts[n] - a.expected) / a.expected;
            a.tests.push_back(chiSquare(name, static_cast<double>(sum * (N - 1) / (N - kDrawn)), N - 1));
        }
    }

    // --- pairs --------------------------------------------------------------
    a.pairs.assign((N + 1) * (N + 1), 0);
    for (const Draw& d : draws)
        for (int i = 0; i < kDrawn; ++i)
            for (int j = i + 1; j < kDrawn; ++j) ++a.pairs[d[i] * (N + 1) + d[j]];
    const double pairCells = N * (N - 1) / 2.0;
    const double q = 15.0 / pairCells;
    a.pairExpected = D * q;
    {
        // The pair counts follow from the number counts in part: a frequent
        // number makes all its pairs frequent. The test takes that part
        // away (the projection onto the pair patterns a + b of two number
        // effects) and measures what is left, which under a fair drawing is
        // chi-square with N (N - 3) / 2 degrees of freedom once divided by
        // its variance D (q - 2 P3 + P4), with q, P3 and P4 the chances
        // that a draw holds two, three or four given numbers.
        const std::string name = "Paare (über die Häufigkeiten hinaus)";
        if (a.pairExpected < kLeastExpected) {
            a.tests.push_back(notMade(name, "χ²", "zu wenige Ziehungen"));
        } else {
            const double p3 = 120.0 / (static_cast<double>(N) * (N - 1) * (N - 2));
            const double p4 = 360.0 / (static_cast<double>(N) * (N - 1) * (N - 2) * (N - 3));
            const double variance = D * (q - 2 * p3 + p4);
            std::vector<double> rowSums(N + 1, 0);
            for (int i = 1; i <= N; ++i)
                for (int j = 1; j <= N; ++j)
                    if (i != j) rowSums[i] += a.pairCount(i, j);
            const double total = 15.0 * D;
            long double sum = 0;
            for (int i = 1; i <= N; ++i)
                for (int j = i + 1; j <= N; ++j) {
                    const double fitted = (rowSums[i] + rowSums[j]) / (N - 2) - 2 * total / ((N - 1.0) * (N - 2));
                    const long double r = a.pairCount(i, j) - fitted;
                    sum += r * r;
                }
            a.tests.push_back(chiSquare(name, static_cast<double>(sum / variance), N * (N - 3) / 2.0));
        }
    }

    // --- positions in the sorted draw -----------------------------------------
    for (int pos = 1; pos <= kDrawn; ++pos) {
        std::vector<double> observed(N + 1, 0);
        for (const Draw& d : draws) ++observed[d[pos - 1]];
        const std::string name = pos == 1   ? std::string("Position 1 (kleinste Zahl)")
                                 : pos == 6 ? std::string("Position 6 (größte Zahl)")
                                            : "Position " + std::to_string(pos);
        a.tests.push_back(binnedTest(name, observed, orderStatistic(N, kDrawn, pos), D, 0));
    }

    // --- odd/even, low/high ---------------------------------------------------
    {
        std::vector<double> odd(kDrawn + 1, 0), low(kDrawn + 1, 0);
        for (const Draw& d : draws) {
            int o = 0, l = 0;
            for (int n : d) {
                o += n % 2;
                l += n <= N / 2;
            }
            ++odd[o];
            ++low[l];
        }
        a.tests.push_back(binnedTest("Ungerade Zahlen je Ziehung", odd, hypergeometric(N, (N + 1) / 2, kDrawn), D, 0));
        a.tests.push_back(binnedTest("Niedrige Zahlen (1 bis " + std::to_string(N / 2) + ") je Ziehung", low,
                                     hypergeometric(N, N / 2, kDrawn), D, 0));
    }

    // --- sum --------------------------------------------------------------
    {
        std::vector<double> observed(kDrawn * N + 1, 0);
        for (const Draw& d : draws) ++observed[std::accumulate(d.begin(), d.end(), 0)];
        a.tests.push_back(binnedTest("Summe der sechs Zahlen", observed, sumDistribution(N, kDrawn), D, 0, &a.sums));
    }

    // --- gaps -------------------------------------------------------------
    {
        // A number appears in each draw with chance p, independently from
        // draw to draw, so in D draws the expected number of gaps of m draws
        // (appearances in draw t and t + m, none between) is
        // (D - m) p^2 (1 - p)^(m - 1) for each number: geometric, weighted by
        // how many places such a gap has in the history.
        std::vector<double> observed(std::max(D, 1), 0), expected(std::max(D, 1), 0);
        std::vector<int> last(N + 1, -1);
        double total = 0;
        for (int t = 0; t < D; ++t)
            for (int n : draws[t]) {
                if (last[n] >= 0) {
                    ++observed[t - last[n] - 1];
                    ++total;
                }
                last[n] = t;
            }
        double weights = 0;
        for (int m = 1; m < D; ++m) {
            expected[m - 1] = (D - m) * std::pow(1 - p, m - 1);
            weights += expected[m - 1];
        }
        const std::string name = "Abstände zwischen zwei Ziehungen einer Zahl";
        if (total == 0 || weights == 0) {
            a.tests.push_back(notMade(name, "χ²", "zu wenige Ziehungen"));
        } else {
            for (double& e : expected) e *= total / weights;
            a.gaps = poolBins(observed, expected, 1);
            if (a.gaps.size() < 2)
                a.tests.push_back(notMade(name, "χ²", "zu wenige Ziehungen"));
            else
                a.tests.push_back(chiSquare(name, pearson(a.gaps), static_cast<double>(a.gaps.size() - 1)));
        }
    }

    // --- runs -------------------------------------------------------------
    {
        // Runs: for every number the stretches of draws with and without it.
        // Their total is N + 2 * sum over t of (6 - overlap of draws t and
        // t + 1), and in a fair drawing the overlaps are independent and
        // hypergeometric, which gives the exact mean and variance.
        const std::string name = "Läufe (Folgen mit und ohne jede Zahl)";
        if (D < kLeastRunsDraws) {
            a.tests.push_back(notMade(name, "z", "zu wenige Ziehungen"));
        } else {
            const std::vector<long double> o = hypergeometric(N, kDrawn, kDrawn);
            long double mean = 0, square = 0;
            for (int h = 0; h <= kDrawn; ++h) {
                mean += h * o[h];
                square += h * h * o[h];
            }
            const long double variance = square - mean * mean;
            long double runs = N;
            for (int t = 0; t + 1 < D; ++t) {
                int overlap = 0;
                for (int n : draws[t])
                    overlap += std::count(draws[t + 1].begin(), draws[t + 1].end(), n) > 0;
                runs += 2 * (kDrawn - overlap);
            }
            const long double expectedRuns = N + 2.0L * (D - 1) * (kDrawn - mean);
            const long double sd = std::sqrt(4.0L * (D - 1) * variance);
            TestResult t;
            t.name = name;
            t.statisticName = "z";
            t.made = true;
            t.statistic = static_cast<double>((runs - expectedRuns) / sd);
            t.p = 2 * boost::math::cdf(boost::math::complement(boost::math::normal_distribution<double>(),
                                                              std::fabs(t.statistic)));
            a.tests.push_back(t);
        }
    }

    // --- hot and cold -------------------------------------------------------
    {
        // Each count alone is binomial (D, 6/N). The chance that at least one
        // of the N numbers lies that far out is at most N times the chance
        // for one number (Bonferroni), which is what is shown.
        const boost::math::binomial_distribution<double> count(D, p);
        std::vector<Extreme> all;
        for (int n = 1; n <= N; ++n) all.push_back({n, a.counts[n], 1, 1});
        std::vector<Extreme> hot = all, cold = all;
        for (Extreme& e : hot) {
            e.single = e.count == 0 ? 1.0 : boost::math::cdf(boost::math::complement(count, e.count - 1));
            e.corrected = std::min(1.0, N * e.single);
        }
        for (Extreme& e : cold) {
            e.single = boost::math::cdf(count, e.count);
            e.corrected = std::min(1.0, N * e.single);
        }
        std::stable_sort(hot.begin(), hot.end(), [](const Extreme& x, const Extreme& y) { return x.count > y.count; });
        std::stable_sort(cold.begin(), cold.end(), [](const Extreme& x, const Extreme& y) { return x.count < y.count; });
        const std::size_t shown = std::min<std::size_t>(5, N);
        a.hot.assign(hot.begin(), hot.begin() + shown);
        a.cold.assign(cold.begin(), cold.begin() + shown);
        for (const auto& [name, e] : {std::pair<std::string, Extreme>{"Heißeste Zahl", a.hot[0]},
                                      std::pair<std::string, Extreme>{"Kälteste Zahl", a.cold[0]}}) {
            TestResult t;
            t.name = name + " (" + std::to_string(e.number) + ")";
            t.statisticName = "Anzahl";
            t.made = true;
            t.statistic = e.count;
            t.p = e.corrected;
            a.tests.push_back(t);
        }
    }

    // --- Holm over every test made ---------------------------------------------
    std::vector<double> ps;
    for (const TestResult& t : a.tests)
        if (t.made) ps.push_back(t.p);
    const std::vector<double> adjusted = holmAdjusted(ps);
    std::size_t k = 0;
    for (TestResult& t : a.tests) {
        if (!t.made) continue;
        t.holm = adjusted[k++];
        t.rejected = t.holm <= level;
        a.rejectedCount += t.rejected;
    }
    return a;
}

}  // namespace tiplux::analysis
