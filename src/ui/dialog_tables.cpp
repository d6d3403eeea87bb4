// The dialog table of the window the toolkit shows itself, the help viewer:
// each its title and window size, then its controls in table order:
// text, type, flag, x, y, width, height. The features keep their tables
// beside them.
#include <iterator>

#include "ui/dialog.h"

namespace tiplux {

namespace {

constexpr DialogRow kHelpRows[] = {
    {"", ListBox, -1, 2, 2, 45, 16},
    {"─", Separator, 0, 1, 18, 47, 0},
    {"&OK", DefaultButton, 0, 21, 19, 10, 3},
};

// The names of the controls stand for these rows: a row put in or taken out
// without moving the names does not compile.
static_assert(kHelpRows[kHelpText - 1].type == ListBox);
static_assert(kHelpRows[kHelpOk - 1].text == "&OK");
static_assert(std::size(kHelpRows) == kHelpOk);

}  // namespace

const DialogTable kHelpTable{"Tiplux Hilfe", 49, 21, kHelpRows};

}  // namespace tiplux
