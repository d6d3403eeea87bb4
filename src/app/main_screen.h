// The main screen's input: the keys and clicks of the main loop on the tip
// grid, the panel and the buttons (drawn by the main view of
// features/common), and the two-digit number typed on the grid.
#pragma once

#include <string>

#include "features/common/main_view.h"
#include "ui/input.h"

namespace tiplux {

// A digit was typed: takes a second key, marks the number of the one or two
// digits when it lies in 1..highestNumber and evaluates. The second key is
// consumed whatever it is.
void enterNumber(AppState& app, const std::string& firstDigit);

// A mouse click of the main loop on the main screen: grid cells toggle, the
// panel rows list their hits, the buttons act.
void handleMainScreenClick(AppState& app, const Event& event);

// One key of the main loop (a character, or an extended key's scan code):
// Enter, Backspace, Esc, digits, the six menu letters, the arrows, Insert,
// Delete, F1 and F2. Other keys are ignored.
void handleMainScreenKey(AppState& app, const Event& event);

}  // namespace tiplux
