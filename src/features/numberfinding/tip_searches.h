// The three searches of the "Ermittlungen" menu that try tips on the live
// main screen: "Pechzahlen" grows a tip with which no draw reached a given
// number of hits, "Glückszahlen" grows a tip of a given size with as many
// high hits as possible, "Gewinnzahlen" draws random six-number tips until
// one reaches given counts per win class.
//
// Every candidate is marked on the tip grid and evaluated; the grid and the
// panel are drawn with the current candidate once a frame and at the end.
// After every candidate one non-waiting poll lets Esc or the right mouse
// button stop the search. The tip marked at the end is the result; the
// dispatcher's redraw evaluates it afterwards.
#pragma once

#include <array>
#include <cstdint>

#include "features/common/app_state.h"

namespace tiplux {

// "Pechzahlen ...": asks for the number of hits (3..6), then searches.
void findUnluckyNumbers(AppState& app);
// "Glückszahlen ...": asks for the size of the tip (4..48), then searches.
void findLuckyNumbers(AppState& app);
// "Gewinnzahlen ...": asks for the minimum count of every win class in the
// "Treffervorgabe eingeben" dialog, then searches.
void findWinningPattern(AppState& app);

// The minimum counts of "Gewinnzahlen" by class code: 0..6 hits, 7 five hits
// with the bonus number, 8 three hits with the bonus number.
using HitMinimums = std::array<long, 9>;

struct SearchOutcome {
    long candidates = 0;   // tips evaluated
    long frames = 0;       // times the grid and the panel were drawn
    bool stopped = false;  // ended by Esc or the right mouse button
};

// The search loops on the loaded file, the generator as it stands (the
// commands seed it from the clock first). The marks of the tip grid are
// the searches' own from the start.
SearchOutcome searchUnluckyNumbers(AppState& app, int hits);
SearchOutcome searchLuckyNumbers(AppState& app, int size);
SearchOutcome searchWinningPattern(AppState& app, const HitMinimums& minimums);

// How often a start triple of "Glückszahlen" must have been drawn more than:
// 3 from 1000 draws on, 2 from 500, 1 from 200, else 0.
int luckyStartThreshold(int drawCount);

// The scores of one candidate from the counters of its evaluation.
std::int32_t unluckyScore(const WinOverview& overview);
std::int32_t luckyScore(const WinOverview& overview);

// The number of draws with exactly the given hits (3..6), the draws that
// also hold the bonus number included (three and five hits).
long drawsWithHits(const WinOverview& overview, int hits);

// True when every win class reaches its minimum; the 0-hit count is taken
// without the empty slots, as the win overview shows it.
bool meetsMinimums(const WinOverview& overview, int emptySlotCount, const HitMinimums& minimums);

}  // namespace tiplux
