/*
 * Builds a tip from what followed each number in the draw history. runForecast drives it:
 * fillFollowerTable counts the followers over neighbouring slots and finds the latest draw,
 * forecastEntries picks four followers for each of that draw's numbers, and the picks become marks
 * on the grid. Picking overwrites cells of the table, so a filled table serves one forecast only.
 */
#include "features/numberfinding/forecasts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text_rules.h"
#include "features/common/year_text.h"
#include "lottery/draw_image.h"
#include "lottery/win_overview.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

constexpr int kSide = FollowerTable::kSide;
// Lies above the counts a file can reach and still fits std::int16_t, so a cell set to it loses
// against every real count.
constexpr std::int16_t kRareMark = 32000;


// Week 0 of the first year; the header slots of 1955 are passed over.
int scanStart(int firstYear) {
    // Holding the year to the file's range keeps the offset inside the year blocks.
    const int year = std::clamp(firstYear, kFirstFileYear, kLastFileYear);
    return year == kFirstFileYear ? drawSlotOffset(year, 40) : drawSlotOffset(year, 0);
}

// The progress mark of a year block: the year byte of its slot 0, in a
// later window as the calendar year's two digits behind a blank.
std::string progressMark(int yearByte, int windowStart) {
    if (yearByte > kLastFileYear) return numText(yearByte);
    return shortYearText(yearByte, windowStart);
}

}  // namespace

// Zeros in a slot are counted too, but land in row or column 0, where forecastEntries never looks
// for a pick.
FollowerScan fillFollowerTable(AppState& app) {
    FollowerScan scan;

    const DrawImage& im = app.image;
    const int start = scanStart(app.file.firstYear);
    const int end = slotAreaEnd(im);
    int a = start;
    // The last slot never serves as follower: with five slots, a stops at slot 3 and the last pair
    // counted is 2 to 3.
    while (a + 2 * kSlotSize < end) {
        for (int i = 1; i <= 6; ++i) {
            const int x = SlotView(im, a).number(i);
            // A damaged slot may hold any byte; only indices of the table count.
            if (x >= kSide) continue;
            for (int j = 1; j <= 6; ++j) {
                const int y = SlotView(im, a + kSlotSize).number(j);
                if (y >= kSide) continue;
                std::int16_t& c = scan.table.at(x, y);
                c = static_cast<std::int16_t>(c + 1);
            }
        }
        a += kSlotSize;
        // No drawn number exceeds 54, so a larger value is the year byte that opens a block.
        const int b2 = SlotView(im, a).number(1);
        if (b2 > 54) printInverseAt(app.tk, 6, 48, progressMark(b2, app.file.windowStart));
    }

    // The latest draw: back from the last slot of the table over the empty
    // slots, never before the first slot scanned.
    int latest = std::min(a + kSlotSize, end - kSlotSize);
    while (latest >= start && !slotHoldsDraw(im, latest)) latest -= kSlotSize;
    scan.latestOffset = latest >= start ? latest : -1;
    return scan;
}

// Needs a latestOffset of 0 or more. The second follower of the third number (i = 2, k = 1) goes
// to entry 8.
std::array<int, 24> forecastEntries(const AppState& app, FollowerTable& table, int latestOffset, int mode) {
    std::array<int, 24> entries{};
    const int h = usableHighestNumber(app.file);
    // On equal counts the higher number wins: counts 3, 5, 5 for 1 to 3 give 3, then 2, then 1. In
    // a row of zeros h is picked each time.
    auto frequentPick = [&](int x) {
        int pick = 0;
        int best = 0;
        for (int y = 1; y <= h; ++y)
            if (table.at(x, y) >= best) {
                best = table.at(x, y);
                pick = y;
            }
        table.at(x, pick) = 0;
        return pick;
    };
    // Ties again go to the higher number. In the balance forecast the two frequent picks are
    // already zero, so nonZeroOnly also keeps them from coming back as rare ones. If no cell
    // qualifies, pick stays 0, an empty entry.
    auto rarePick = [&](int x, bool nonZeroOnly) {
        int pick = 0;
        int best = kRareMark;
        for (int y = 1; y <= h; ++y) {
            const int c = table.at(x, y);
            if (nonZeroOnly && c == 0) continue;
            if (c <= best) {
                best = c;
                pick = y;
            }
        }
        table.at(x, pick) = kRareMark;
        return pick;
    };
    for (int i = 0; i < 6; ++i) {
        const int x = SlotView(app.image, latestOffset).number(i + 1);
        if (x < 1 || x >= kSide) continue;
        for (int k = 0; k < 4; ++k) {
            int pick = 0;
            if (mode == kFrequencyForecast || (mode == kBalanceForecast && k < 2))
                pick = frequentPick(x);
            else if (mode == kBalanceForecast)
                pick = rarePick(x, true);
            else if (mode == kAbsenceForecast)
                pick = rarePick(x, false);
            entries[static_cast<std::size_t>(i + 6 * k)] = pick;
        }
    }
    return entries;
}

void runForecast(AppState& app, int mode) {
    if (mode != kFrequencyForecast && mode != kBalanceForecast && mode != kAbsenceForecast) return;
    printInverseAt(app.tk, 6, 28, "    PROGNOSE LÄUFT      "_cp);
    FollowerScan scan = fillFollowerTable(app);
    // Leaving before clearMarks keeps the old tip when there is no draw.
    if (scan.latestOffset < 0) return;
    const std::array<int, 24> entries = forecastEntries(app, scan.table, scan.latestOffset, mode);
    clearMarks(app.tip);
    // Marks are flags, so a follower picked for two numbers counts once and the tip may hold fewer
    // than 24. The list is rebuilt afterwards to agree with the marks.
    for (int n : entries)
        if (n >= 1 && n <= 49) app.tip.marked[static_cast<std::size_t>(n)] = 1;
    buildTipList(app.tip, usableHighestNumber(app.file), app.image);
}

}  // namespace tiplux
