// How often and when the numbers were drawn: "Wie oft gezogen", "Wann
// zuletzt gezogen", "Wie oft an Position ..." and "Wie oft als Zusatzzahl",
// each a list of one line per number in the shared result window with the
// number chart.
#pragma once

#include <string>

#include "features/common/app_state.h"
#include "features/common/result_window.h"

namespace tiplux {

// --- the commands ---------------------------------------------------------

// "Wie oft gezogen": every number 1..H evaluated on its own; the tip list is
// given back as it was.
void howOftenDrawn(AppState& app);
// "Wann zuletzt gezogen": how many draws before the latest one (the one the
// status text names) each number was drawn last, looking back 100 slots.
void whenLastDrawn(AppState& app);
// "Wie oft an Position ...": asks for a position 1..6, then counts how often
// each number stood there in the ascending numbers of the draws.
void howOftenAtPosition(AppState& app);
// "Wie oft als Zusatzzahl": how often each number was the bonus number.
void howOftenAsBonus(AppState& app);

// --- the compute steps (also used by the tests) ---------------------------
// Each fills the chart entries 1..H and the lines, sets count and sorts the lines
// when sortState is +1.

ResultLines computeHowOftenDrawn(AppState& app, int sortState);
ResultLines computeWhenLastDrawn(AppState& app, int sortState);
// The number at position 1..6 (or the bonus number, kBonusPosition) of every
// slot from the scan start to the end of the table counted per number.
ResultLines computeSlotByteCounts(AppState& app, int sortState, int position);

// The first slot the position and bonus counts look at: week 0 of the first
// year, week 40 of 1955 for files that begin in 1955.
int frequencyScanStart(const LoadedFileState& file);

// The line of a count: the count right-aligned in 4, " mal die  ", the last
// two characters of the number ("  37 mal die  5").
std::string countLine(int count, int number);

}  // namespace tiplux
