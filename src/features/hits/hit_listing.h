// The list of the draws (or tip rows) that gave one win class at the last
// evaluation, with its sort, chart and printout.
#pragma once

#include <string>
#include <vector>

#include "features/common/app_state.h"
#include "features/common/result_window.h"

namespace tiplux {

inline constexpr int kHitListSize = 501;     // lines 0..500
inline constexpr int kHitListShown = 299;    // lines 1..299 are listed

// The list caption of a class 0..8 from the counters of the last evaluation,
// e.g. " 12 mal 3 Treffer" or " 4 mal 3+Zusatzzahl".
std::string hitListCaption(const AppState& app, int hitClass);

// One line of the listing for the slot at offset. sortState +1 puts the
// numbers of a row file first.
std::string hitListLine(const AppState& app, int offset, int sortState);

// Builds the listing of a class as the slots' byte 9 tell it, in lines
// 0..500: line 1 "Keine Treffer" when nothing matches, the first 299
// matches in lines 1..299, the last match in line 300 when there are more;
// count is 1..299. With sortState +1 the lines are sorted, draws by week and
// then by calendar year. For draw files the chart's entries 1..53 count
// every match per year code - 54 (sortState -1) or per week (+1); row files
// are not charted.
ResultLines buildHitList(const AppState& app, int hitClass, int sortState);

// Shows the listing of the class (0..8) and returns when it is closed. Esc,
// the right button and "&Abbruch" (row files) set hitClass to 0, which the
// combination searches take as "stop".
void showHitListing(AppState& app, int& hitClass);

}  // namespace tiplux
