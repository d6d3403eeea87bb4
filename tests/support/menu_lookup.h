// Finds a menu entry by a piece of its text, for tests that check which
// entries the program enabled or where a command stands in the bar.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "base/text_rules.h"
#include "ui/menu.h"
#include "ui/toolkit.h"

namespace tiplux {

// The first entry, searching from the eighth menu down and each menu from
// its top, whose text holds text ignoring case; menu 0 when there is none.
inline MenuPosition findMenuItem(const Toolkit& tk, std::string_view text) {
    for (int m = std::min(8, kMaxMenus); m >= 1; --m)
        for (int e = 1; e <= kMaxMenuEntries; ++e) {
            const std::string& t = tk.MenuItems[m][e].text;
            if (t.empty()) break;
            if (findNoCase(t, text) != std::string::npos) return {m, e};
        }
    return {};
}

}  // namespace tiplux
