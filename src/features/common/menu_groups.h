// The groups of menu entries that the kind of the loaded file enables or
// disables together. The program's menu table gives each entry its group;
// the file choice switches the groups when a file of another kind is loaded.
#pragma once

namespace tiplux {

enum MenuGroup : int {
    kAlwaysEnabled = 0,
    kEditingEntries = 1,  // need a file whose rows may be changed
    kHistoryEntries = 2,  // need a draw history (week, year, bonus number)
};

}  // namespace tiplux
