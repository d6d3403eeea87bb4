// The working values of the loaded data file, replaced by every load.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "lottery/draw_image.h"
#include "lottery/year_window.h"

namespace tiplux {

// The newest draw of a draw history as week and year code; for a history
// without draws the week before the first one the file can hold (week 40 of
// 1955 or week 0 of the first year), so that draw entry proposes that one.
struct LatestDraw {
    int week = 0;   // 0..53
    int year = 0;   // year code 55..99
};

struct LoadedFileState {
    std::string fileName;          // e.g. "SAMSTAG.LOT": upper case, no folder
    LotteryKind kind = LotteryKind::DrawHistory;
    int firstYear = 55;
    int lastYear = 99;
    int highestNumber = 49;        // N
    int gridRows = 7;              // rows of the 7-column tip grid
    int lastRowCount = 7;          // numbers in its last row
    int dataChanged = 0;           // 1 after an entry, edit or deletion
    bool windowMoved = false;      // the window moved on in memory since the last load or save
    std::optional<LatestDraw> latestDraw;  // draw histories only; shown as "Stand: 52 / 95"
    int windowStart = kClassicWindowStart;  // calendar year of year code 55
    int drawCount = 0;
    int emptySlotCount = 0;
};

// N held to 1..49, whatever a damaged parameter byte says: the bound of
// every loop over the numbers and of every table indexed by them.
inline int usableHighestNumber(const LoadedFileState& state) { return std::clamp(state.highestNumber, 1, 49); }

// Rows of the tip grid for N numbers: floor((N - 0.5) / 7) + 1.
constexpr int gridRowsFor(int highestNumber) {
    // floor((N - 0.5) / 7) == floor((2N - 1) / 14), done in integers.
    const int a = 2 * highestNumber - 1;
    return (a >= 0 ? a / 14 : -((-a + 13) / 14)) + 1;
}
// Numbers in the last grid row: N - 7 * rows + 7, and 7 where that gives 0.
constexpr int lastRowCountFor(int highestNumber) {
    const int n = highestNumber - 7 * gridRowsFor(highestNumber) + 7;
    return n == 0 ? 7 : n;
}

inline void setGridShape(LoadedFileState& state) {
    state.gridRows = gridRowsFor(state.highestNumber);
    state.lastRowCount = lastRowCountFor(state.highestNumber);
}

// Kind, first year and N from the file parameters of a loaded image, and the
// grid shape that follows from N.
inline void readFileParameters(const DrawImage& image, LoadedFileState& state) {
    state.kind = image.kind();
    state.firstYear = image.firstYear();
    state.highestNumber = image.highestNumber();
    state.windowStart = windowStartYear(image);
    setGridShape(state);
}

}  // namespace tiplux
