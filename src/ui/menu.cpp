/*
 * Builds the toolkit's menu table from rows, draws the bar on row 1 from it, and looks up or
 * switches entries in it. loadMenus fills MenuItems and MenuCount, which the drawing, lookup and
 * group functions then read. Menus count from 1, and slot 0 of a menu holds its title. Lookups
 * stop at the first empty text. Whether an entry is enabled is kept in its text alone, so a lookup
 * by hot letter returns a disabled entry with its brackets.
 */
#include "ui/menu.h"

#include <vector>

#include "base/text_rules.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// One item of the table: text without "&" and its hot letter.
MenuItem parseItem(std::string_view raw) {
    MenuItem item;
    std::string t = trimBoth(raw);
    auto amp = t.find('&');
    // "&OK" gives hot "O" and text "OK"; an "&" at the very end marks nothing and stays in the
    // text.
    if (amp != std::string::npos && amp + 1 < t.size()) {
        item.hot = t.substr(amp + 1, 1);
        t.erase(amp, 1);
    }
    item.text = t;
    return item;
}

}  // namespace

void loadMenus(Toolkit& tk, const std::vector<MenuRow>& rows) {
    for (auto& menu : tk.MenuItems)
        for (auto& e : menu) e = MenuItem{};
    tk.MenuCount = 0;
    int entry = 0;
    for (const MenuRow& row : rows) {
        if (row.title) {
            // Stopping here, not skipping the row, keeps the entries of a surplus menu from
            // landing in the last one.
            if (tk.MenuCount == kMaxMenus) break;
            ++tk.MenuCount;
            // Entries before the first title are dropped, and surplus entries are skipped until
            // the next title resets the count.
            entry = 0;
        } else if (tk.MenuCount == 0 || ++entry > kMaxMenuEntries) {
            continue;
        }
        MenuItem& item = tk.MenuItems[tk.MenuCount][entry];
        item = parseItem(row.text);
        if (row.text != "-") item.help = trimBoth(row.help);
        item.command = row.command;
        item.group = row.group;
    }
}

int menuTitleColumn(const Toolkit& tk, int menu) {
    int column = 1;
    for (int m = 1; m <= 8 && m <= tk.MenuCount; ++m) {
        const std::string& t = tk.MenuItems[m][0].text;
        if (t.empty()) return 0;
        if (m == menu) return column;
        // Two blanks separate titles: after a five-letter first title the second starts at column
        // 1 + 5 + 2 = 8.
        column += static_cast<int>(t.size()) + 2;
    }
    return 0;
}

void drawMenuBar(Toolkit& tk, int highlight) {
    setScreenColours(tk);
    printTextAt(tk, 1, 1, std::string(kColumns, ' '));
    for (int m = 1; m <= 8 && m <= tk.MenuCount; ++m) {
        const MenuItem& title = tk.MenuItems[m][0];
        if (title.text.empty()) break;
        int column = menuTitleColumn(tk, m);
        setScreenColours(tk);
        printTextAt(tk, 1, column, title.text);
        if (highlight > 0 && !title.hot.empty()) {
            auto at = title.text.find(title.hot[0]);
            if (at != std::string::npos) {
                setColours(tk, tk.colors.textColor + 8, tk.colors.screenBack);
                printTextAt(tk, 1, column + static_cast<int>(at), title.hot);
            }
        }
    }
    setScreenColours(tk);
}

namespace {

MenuPosition menuPositionByHotKey(const Toolkit& tk, char c) {
    const std::string want = upperCase(std::string(1, c));
    // Entries start at 1, so a title's hot letter never matches here.
    for (int m = tk.MenuCount; m >= 1; --m)
        for (int e = 1; e <= 12 && e <= kMaxMenuEntries; ++e) {
            const MenuItem& item = tk.MenuItems[m][e];
            if (item.text.empty()) break;
            if (!item.hot.empty() && upperCase(item.hot) == want) return {m, e};
        }
    return {};
}

}  // namespace

std::string menuItemByHotKey(const Toolkit& tk, char c) {
    const MenuPosition at = menuPositionByHotKey(tk, c);
    return at.menu == 0 ? std::string(1, c) : tk.MenuItems[at.menu][at.entry].text;
}

bool menuItemEnabled(const MenuItem& item) { return item.text.empty() || item.text[0] != '<'; }

void setMenuGroupEnabled(Toolkit& tk, int group, bool enable) {
    for (int m = 1; m <= tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e) {
            MenuItem& item = tk.MenuItems[m][e];
            if (item.text.empty()) break;
            // Skipping entries already in the wanted state keeps brackets from being doubled, or
            // letters from being cut off.
            if (item.group != group || menuItemEnabled(item) == enable) continue;
            // "<Ende>" has 6 characters; the 4 from index 1 give "Ende".
            if (enable) item.text = item.text.substr(1, item.text.size() - 2);
            else item.text = "<" + item.text + ">";
        }
}

std::string chosenCommand(const Toolkit& tk) {
    // MenuChoice is a 20-character field, read through trimField as
    // waitEvent reads it.
    const std::string choice = trimField(tk.MenuChoice);
    if (!choice.empty()) return choice;
    // A single blank in AltChar means no Alt combination, the value waitEvent sets before it
    // polls.
    if (tk.AltChar != " ") return "?" + tk.AltChar;
    return {};
}

}  // namespace tiplux
