// What the status line and the win overview need to know about the loaded
// file: the date of its last draw and how many slots hold draws.
#pragma once

#include <optional>
#include <string>

#include "lottery/draw_image.h"
#include "lottery/loaded_file.h"
#include "lottery/win_overview.h"

namespace tiplux {

// Offset of the last slot holding a draw (byte 2 in 1..49), searched from
// the last slot of 1999 (week 53 of year 99) downwards. Slots at or behind
// the end of the slot area count as empty. Without any draw the search ends
// at the first slot (offset 768), which is returned.
int findLastDrawSlot(const DrawImage& image);

// The status text: "Stand:" + week + " /" + year of the last draw (numbers
// with their leading blank, e.g. "Stand: 52 / 95") for a draw history, 14
// blanks for the other kinds.
std::string dataStatusText(const DrawImage& image, LotteryKind kind);

// The latest draw of a loaded file of the given kind and first year (see
// LatestDraw); nothing for the row files.
std::optional<LatestDraw> latestDrawOf(const DrawImage& image, LotteryKind kind, int firstYear);
// The status text of the loaded file: "Stand:" + week + " /" + the last two
// digits of the calendar year (numbers with their leading blank, e.g.
// "Stand: 52 / 95"), 14 blanks for the row files.
std::string dataStatusText(const LoadedFileState& file);
// The slot of the latest draw, or -1 when there is none or it names no slot
// of the draw table.
int latestDrawSlot(const LoadedFileState& file);

struct DrawCounts {
    int drawCount = 0;       // slots with at least five numbers in 1..N
    int emptySlotCount = 0;  // the other scanned slots
    WinOverview emptyList;   // the counters the image holds afterwards
};

// Counts draws and empty slots by two evaluations: all numbers 1..N, then
// none. The tip list, classes and counters in the image are those of the
// empty list afterwards; the caller evaluates its tip again.
DrawCounts countDrawsAndEmptySlots(DrawImage& image, int highestNumber);

// Everything the loaded-file state takes from an image: kind, first year,
// N and grid shape, the latest draw and the counts of draws and empty
// slots (the image's counters are then those of the empty list).
void readLoadedFileState(DrawImage& image, LoadedFileState& state);

}  // namespace tiplux
