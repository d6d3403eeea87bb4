// What follows a draw of one number: the gaps between its successive draws
// ("Wann wieder gezogen") and the numbers of the draws that follow it
// ("Wie oft danach gezogen"). Both ask for the number first and show the
// result in the shared result window.
#pragma once

#include "features/common/app_state.h"
#include "features/common/result_window.h"

namespace tiplux {

// Gap counts of number n: chart entry g = occurrences g draws after
// the previous one (entry 50: 50 draws or more, entry 0: the first draw
// scanned, entries 51..53 cleared); lines 1..50 "cc mal nach gg Wo.".
ResultLines computeGapStatistic(AppState& app, int n, int sortState);
// Follower counts of number n: chart entry m = how often m was in the
// draw after a draw of n; lines 1..H "cc mal die mm".
ResultLines computeFollowerStatistic(AppState& app, int n, int sortState);

// "Wann wieder gezogen ...": asks for the number, then the gap list.
void showWhenDrawnAgain(AppState& app);
// "Wie oft danach gezogen ...": asks for the number, then the follower list.
void showDrawnAfterwards(AppState& app);

}  // namespace tiplux
