// The main screen's input: the keys and clicks of the main loop on the tip
// grid, the panel and the buttons (drawn by the main view of
// features/common), and the two-digit number typed on the grid.
#pragma once

#include <string>

#include "features/common/main_view.h"

namespace tiplux {

// A digit was typed: takes a second key, marks the number of the one or two
// digits when it lies in 1..highestNumber and evaluates. The second key is
// consumed whatever it is.
void enterNumber(AppState& app, const std::string& firstDigit);

// A mouse click on the main screen (positions in the toolkit's mouse
// fields): grid cells toggle, the panel rows list their hits, the buttons
// act.
void handleMainScreenClick(AppState& app);

// One key of the main loop (LastKey, or LastScanCode for an extended key):
// Enter, Backspace, Esc, digits, the six menu letters, the arrows, Insert,
// Delete, F1 and F2. Other keys are ignored.
void handleMainScreenKey(AppState& app);

}  // namespace tiplux
