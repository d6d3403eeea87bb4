// The one way from a menu command to its feature: the chosen entry's text
// is looked up in the dispatch table and the feature runs to its end.
#pragma once

#include <string>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// The dispatch key of a menu text: cut to 20 characters, trailing blanks
// removed, lower case.
std::string commandKey(const std::string& text);

// The keys of the dispatch table (code page 437), in sorted order.
std::vector<std::string> commandKeys();

// Runs one command: a menu entry's text, or "?" + a hot letter.
void dispatchCommand(AppState& app, const std::string& text);

void quitProgram(AppState& app);
void startSibling(AppState& app);
void showAboutBox(AppState& app);

}  // namespace tiplux
