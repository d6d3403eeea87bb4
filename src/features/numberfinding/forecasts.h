// The three forecasts of the "Ermittlungen" menu: from a follower table
// (how often y was drawn in the draw after a draw holding x) each of the six
// numbers of the latest draw contributes four followers, and the numbers so
// chosen (at most 24) are marked on the tip grid. No dialog; the caller
// redraws the main screen and evaluates the new tip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// Modes of runForecast.
inline constexpr int kFrequencyForecast = 1;  // "Häufigkeitsprognose": 4 most frequent
inline constexpr int kBalanceForecast = 3;    // "Ausgleichsprognose": 2 most, 2 least frequent (non-zero)
inline constexpr int kAbsenceForecast = 5;    // "Ausbleiberprognose": 4 least frequent, zero included

// How often y was drawn in the draw after a draw holding x, for x and y in
// 0..100 (every byte a damaged slot may give that still names a cell).
class FollowerTable {
public:
    static constexpr int kSide = 101;
    std::int16_t& at(int x, int y) { return cells_[static_cast<std::size_t>(x * kSide + y)]; }
    int at(int x, int y) const { return cells_[static_cast<std::size_t>(x * kSide + y)]; }

private:
    std::vector<std::int16_t> cells_ = std::vector<std::int16_t>(kSide * kSide, 0);
};

struct FollowerScan {
    FollowerTable table;
    int latestOffset = -1;  // the latest draw, -1 when the table holds none
};

// Counts every number of a slot against every number of the next slot, up
// to the transition into the second-to-last slot, and finds the latest
// draw.
FollowerScan fillFollowerTable(AppState& app);

// The 24 forecast entries for the latest draw at latestOffset: entry
// (i - 1) + 6 * (k - 1) is the k-th follower (k = 1..4) of the i-th drawn
// number (i = 1..6); 0 is an empty entry. The picks change the table.
std::array<int, 24> forecastEntries(const AppState& app, FollowerTable& table, int latestOffset, int mode);

// The command: shows the progress note, computes the forecast of mode 1, 3
// or 5 and marks its numbers (all other marks cleared). Any other mode, or a
// table without a draw, leaves the tip as it was.
void runForecast(AppState& app, int mode);

}  // namespace tiplux
