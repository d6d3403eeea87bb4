// The menu bar on row 1 and its pull-down menus. The menus come from the
// menu table, a text of items read in order; entries are addressed by their
// text or hot letter, and a disabled entry is enclosed in "<" and ">".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace tiplux {

// One row of a menu table: a title opens the next menu, the entries after
// it fill that menu. The text is code page 437 with "&" before the hot
// letter; "-" alone is a separator line. An entry names the command the
// program runs for it and the group it is enabled with.
struct MenuRow {
    bool title = false;
    std::string text;
    std::string help;
    int command = 0;
    int group = 0;
};
// Fills MenuItems and MenuCount from the rows: at most ten menus of fifteen
// entries each; what does not fit is left out.
void loadMenus(Toolkit& tk, const std::vector<MenuRow>& rows);
// Row 1; highlight > 0 shows the hot letters.
void drawMenuBar(Toolkit& tk, int highlight);
// The screen column of a menu title (1-based), 0 when there is none.
int menuTitleColumn(const Toolkit& tk, int menu);
// Runs the bar with menu (in/out) pulled down. A chosen entry leaves its
// text (cut to 20 characters) in MenuChoice and sets WindowClicked to
// kMenuChosen; Esc leaves MenuChoice empty.
void runMenu(Toolkit& tk, int& menu);
// An Alt combination the platform announced: a title letter pulls its menu
// down, Alt+F4/F7/F8/F10 act on the active window, any other letter goes to
// the dispatcher. A terminal never reports Alt on its own.
void menuByAlt(Toolkit& tk);

struct MenuPosition {
    int menu = 0;   // 0 = not found
    int entry = 0;
};
// The text of the entry whose hot letter is c, searching from the last menu;
// c itself when there is none.
std::string menuItemByHotKey(const Toolkit& tk, char c);
// A disabled entry's text is enclosed in "<" and ">".
bool menuItemEnabled(const MenuItem& item);
// Enables or disables every entry of a group that is not so already.
void setMenuGroupEnabled(Toolkit& tk, int group, bool enable);
// The command a run of the menu left: MenuChoice, or "?" + AltChar; empty
// for none.
std::string chosenCommand(const Toolkit& tk);

}  // namespace tiplux
