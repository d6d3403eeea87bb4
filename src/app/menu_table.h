// The menu bar of TIPLUX: its table, and loading it into the toolkit.
#pragma once

#include <string_view>

#include "ui/toolkit.h"

namespace tiplux {

// The program's menu table, one item a line (UTF-8 source text).
std::string_view programMenuTable();

// Fills the toolkit's menus from the program's menu table.
void loadProgramMenus(Toolkit& tk);

}  // namespace tiplux
