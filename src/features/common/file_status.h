// What follows from a load or a change of the draws: the status text of the
// loaded file and its counts of draws and empty slots.
#pragma once

#include "features/common/app_state.h"

namespace tiplux {

// Recomputes latestDraw, drawCount and emptySlotCount, and shows the new
// status in the header of the main screen.
void refreshDataStatus(AppState& app);

}  // namespace tiplux
