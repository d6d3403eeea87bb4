// Finds a menu entry by a piece of its text, for tests that check which
// entries the program enabled or where a command stands in the bar.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

// Menu rows from a table text, for tests that build menus of their own:
// one item a line (a title, its help text, its entries each followed by its
// help text, an empty line after each menu, an empty title after the last
// one); the entries name no command.
inline std::vector<MenuRow> menuRowsFromText(std::string_view table) {
    std::vector<std::string> items;
    for (std::size_t start = 0; start <= table.size();) {
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        std::string line(table.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        items.push_back(line);
        start = end + 1;
    }
    std::size_t next = 0;
    auto read = [&]() -> std::string { return next < items.size() ? trimBoth(items[next++]) : std::string(); };
    std::vector<MenuRow> rows;
    for (int m = 1; m <= kMaxMenus; ++m) {
        MenuRow title{true, read(), {}, 0, 0};
        if (title.text.empty()) break;
        title.help = read();
        rows.push_back(title);
        for (int e = 1; e <= kMaxMenuEntries; ++e) {
            MenuRow entry{false, read(), {}, 0, 0};
            if (entry.text.empty()) break;
            if (entry.text != "-") entry.help = read();
            rows.push_back(entry);
        }
    }
    return rows;
}

}  // namespace tiplux
