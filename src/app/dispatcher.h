// The one way from a menu command to its feature: the chosen entry's text
// (or hot letter) names an entry of the menu table, the entry names its
// command, and the command's feature runs to its end.
#pragma once

#include <string>

#include "app/menu_table.h"
#include "features/common/app_state.h"

namespace tiplux {

// The dispatch key of a menu text: cut to 20 characters, trailing blanks
// removed, lower case.
std::string commandKey(const std::string& text);

// The command of the enabled menu entry whose key the text has;
// Command::None when no enabled entry has it.
Command commandOfText(const Toolkit& tk, const std::string& text);

// Runs one command: a menu entry's text, or "?" + a hot letter.
void dispatchCommand(AppState& app, const std::string& text);

void quitProgram(AppState& app);
void startSibling(AppState& app);
void showAboutBox(AppState& app);

}  // namespace tiplux
