// How often the analysis cries wolf: it runs over many fair simulated
// histories (six of N drawn without replacement, one fixed seed per
// history) and counts how often the closing line rejects a fair drawing at
// the 1 % level, and how often each test alone falls below 1 %.
//
//   tiplux-false-alarms [--histories H] [--draws D] [--highest N] [--block B]
//
// A correction that works keeps the closing line's rate at or a little
// below 1 %; each test alone should reject close to 1 % of the histories.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/fairness.h"
#include "base/text_rules.h"

using namespace tiplux::analysis;

namespace {

std::vector<Draw> fairHistory(std::uint64_t seed, int draws, int highest) {
    std::mt19937_64 rng(seed);
    std::vector<int> pool(highest);
    std::vector<Draw> history(draws);
    for (Draw& d : history) {
        std::iota(pool.begin(), pool.end(), 1);
        for (int k = 0; k < 6; ++k) {
            std::uniform_int_distribution<int> pick(k, highest - 1);
            std::swap(pool[k], pool[pick(rng)]);
            d[k] = pool[k];
        }
        std::sort(d.begin(), d.end());
    }
    return history;
}


}  // namespace

int main(int argc, char** argv) {
    int histories = 2000, draws = 2307, highest = 49, block = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const int v = std::atoi(argv[i + 1]);
        if (a == "--histories") histories = v;
        else if (a == "--draws") draws = v;
        else if (a == "--highest") highest = v;
        else if (a == "--block") block = v;
        else {
            std::fprintf(stderr, "unbekannte Angabe %s\n", a.c_str());
            return 2;
        }
    }
    if (histories < 1 || draws < 2 || highest < 7 || highest > 49 || block < 1) {
        std::fprintf(stderr, "Angaben außerhalb der Grenzen\n");
        return 2;
    }
    std::printf("Fehlalarme bei fairen Ziehungen: %d Verläufe zu je %d Ziehungen, 6 aus %d, Niveau 1 %%\n\n", histories,
                draws, highest);
    std::printf("%-18s %10s %12s\n", "Startwerte", "Alarme", "Anteil");
    std::map<std::string, int> single;
    std::vector<std::string> names;
    int alarms = 0, inBlock = 0, blockAlarms = 0, blockStart = 1;
    for (int seed = 1; seed <= histories; ++seed) {
        const Analysis a = analyseDraws(fairHistory(static_cast<std::uint64_t>(seed), draws, highest), highest);
        if (names.empty())
            for (const TestResult& t : a.tests) names.push_back(t.name);
        const bool alarm = a.rejectedCount > 0;
        alarms += alarm;
        blockAlarms += alarm;
        for (std::size_t k = 0; k < a.tests.size(); ++k) {
            if (a.tests[k].made && a.tests[k].p <= 0.01) ++single[std::to_string(100 + k)];
            if (a.tests[k].rejected) ++single[std::to_string(200 + k)];
        }
        if (++inBlock == block || seed == histories) {
            char range[32];
            std::snprintf(range, sizeof range, "%d-%d", blockStart, seed);
            std::printf("%-18s %10d %11.2f %%\n", range, blockAlarms, 100.0 * blockAlarms / inBlock);
            blockStart = seed + 1;
            inBlock = blockAlarms = 0;
        }
    }
    std::printf("%-18s %10d %11.2f %%\n\n", "alle", alarms, 100.0 * alarms / histories);
    std::printf("Jeder Test für sich: p <= 1 %%, und wie oft er nach der Korrektur verwirft:\n");
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string name = names[k];
        if (name.rfind("Heißeste", 0) == 0) name = "Heißeste Zahl";
        if (name.rfind("Kälteste", 0) == 0) name = "Kälteste Zahl";
        const int n = single[std::to_string(100 + k)];
        const int r = single[std::to_string(200 + k)];
        // printf pads bytes; the names hold umlauts.
        std::printf("  %s %6d %8.2f %%   %6d\n", tiplux::padUtf8Right(name, 48).c_str(), n, 100.0 * n / histories, r);
    }
    return 0;
}
