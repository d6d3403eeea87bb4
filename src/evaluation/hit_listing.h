// The list of the draws that gave one win class.
#pragma once

#include "core/app_state.h"

namespace tiplux {

// Shows the draws of the win class (0..8) for the current tip.
void showHitListing(AppState& app, int hitClass);

}  // namespace tiplux
