// Placeholder until the pull-down menus are built: the bar does nothing.
#include "ui/menu.h"

namespace tiplux {

void runMenu(Toolkit& tk, int& menu, int& open) { tk.MenuChoice.clear(); }
void menuByAlt(Toolkit& tk) {}

}  // namespace tiplux
