// A toolkit on the scripted platform with the program's menu bar loaded,
// as every screen test starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/menu_table.h"
#include "testing/scripted.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace tiplux::testing {

// The code page 437 byte of one UTF-8 character.
inline std::uint8_t glyph(const char* utf8) { return static_cast<std::uint8_t>(cp(utf8)[0]); }


struct ToolkitFixture {
    ScriptedPlatform p;
    Toolkit tk{p};
    ToolkitFixture() { loadProgramMenus(tk); }
    // Screen cells of a row as UTF-8, from a 1-based column.
    std::string cells(int row, int from, int count) const {
        return toUtf8(p.rowText(row).substr(from - 1, count), true);
    }
    // Runs the operation until it returns or the script is used up.
    bool run(const std::function<void()>& f) { return runsToItsEnd(f); }
};

}  // namespace tiplux::testing
