// The win overview on the main screen: the tip evaluated against every
// draw, the nine counts of the "Gewinnübersicht" panel and the summary
// texts of row 6.
#pragma once

#include "features/common/app_state.h"

namespace tiplux {

// Evaluates the marked numbers (Saturday bonus rule included) and writes the
// panel counts, the count of marked numbers, the number of draws and, for a
// six-number tip, its combination number.
void evaluateTip(AppState& app);

// The tip searches take its two halves apart: the marked numbers evaluated
// (the counts in app.overview and app.tip.markedCount), and the panel
// written from them with the running note on row 6 and no combination
// number. A search evaluates every candidate and shows only some.
void evaluateSearchCandidate(AppState& app);
void showSearchPanel(AppState& app);

// The panel as the last evaluation left it, without evaluating.
void showWinPanel(AppState& app);

}  // namespace tiplux
