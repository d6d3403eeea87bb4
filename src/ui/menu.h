// The menu bar on row 1 and its pull-down menus. The menus come from the
// menu table, a text of items read in order; entries are addressed by their
// text, and a disabled entry is enclosed in "<" and ">".
#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace tiplux {

// Fills MenuItems and MenuCount from the given table text (code page 437,
// one item a line); the program hands its own table in.
void loadMenus(Toolkit& tk, std::string_view table);
// Row 1; highlight > 0 shows the hot letters.
void drawMenuBar(Toolkit& tk, int highlight);
// The screen column of a menu title (1-based), 0 when there is none.
int menuTitleColumn(const Toolkit& tk, int menu);
// Runs the bar: menu (in/out), open (in/out: 0 bar only, 1 pulled down).
// A chosen entry leaves its text (cut to 20 characters) in MenuChoice and
// sets WindowClicked to kMenuChosen; Esc leaves MenuChoice empty.
void runMenu(Toolkit& tk, int& menu, int& open);
// The Alt key on its own or with another key.
void menuByAlt(Toolkit& tk);

struct MenuPosition {
    int menu = 0;   // 0 = not found
    int entry = 0;
};
MenuPosition findMenuItem(const Toolkit& tk, std::string_view text);
void disableMenuItem(Toolkit& tk, std::string_view text);
void enableMenuItem(Toolkit& tk, std::string_view text);
// The text of the entry whose hot letter is c, searching from the last menu;
// c itself when there is none.
std::string menuItemByHotKey(const Toolkit& tk, char c);
// Hands MenuChoice, or "?" + AltChar, to the command dispatcher.
void dispatchMenuChoice(Toolkit& tk);

}  // namespace tiplux
