// "Ziehung anzeigen ...": the stored draws of the loaded file, or the rows of
// a system file, one page of up to 54 lines at a time in a scrolling list,
// in the groups, graphic or numbers view.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// The three views of the display, in the order the view button steps
// through them.
enum DrawView : int {
    GroupsView = 0,   // numbers, bonus, grid rows of the numbers, even/odd
    GraphicView = 1,  // a strip over the numbers 1..49
    NumbersView = 2,  // numbers, bonus and combination number
};

inline constexpr int kPageDataLines = 54;

// One page as the list shows it: lines[1..count] (lines[0] unused and
// empty); the last line is the empty line or the end mark.
struct DrawPage {
    std::vector<std::string> lines;
    int count = 0;
    bool reachedEnd = false;  // the walk ended at the end slot (end mark shown)
};

// Six integers ascending, in place, by passes over neighbouring pairs.
void sortSix(std::array<int, 6>& numbers);

// The display line of the slot at the image offset (code page 437).
std::string drawDisplayLine(const DrawImage& image, int offset, LotteryKind kind, int highestNumber, int view);

// The page that starts at slot 1 of the year block of pageYear (which the
// caller has clamped).
DrawPage buildDrawPage(const DrawImage& image, int pageYear, LotteryKind kind, int highestNumber, int view);

// The menu command.
void showDraws(AppState& app);

}  // namespace tiplux
