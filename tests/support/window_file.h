// Saturday histories of a later window of years for tests: the years
// 1982..2026 in the year codes 55..99 unless a test asks for another start,
// and the real draws 2000..2026 of the shared data folder.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lottery/new_image.h"
#include "lottery/year_window.h"
#include "support/test_history.h"

namespace tiplux::testdata {

inline constexpr int kWindowStart = 1982;

// An empty Saturday history of the window starting at start.
inline DrawImage windowImage(int start = kWindowStart) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, kFirstFileYear, 49);
    setWindowStartYear(im, start);
    return im;
}

// The slot of week w of a calendar year of the window.
inline int windowSlot(int year, int week, int start = kWindowStart) {
    return drawSlotOffset(year - start + kFirstFileYear, week);
}

// The draws 2000..2026 with four-digit years; empty when the file is not
// there.
inline std::vector<HistoryDraw> readLaterHistory() { return readHistory(laterHistoryCsvPath()); }

// The real draws 1982..2026 (both CSVs) as far as the window 1982..2026
// holds them: weeks 1..40 of its first year are the parameter slots of the
// file and hold no draws. Empty when either file is missing.
inline std::vector<HistoryDraw> readWindowHistory() {
    std::vector<HistoryDraw> draws;
    const std::vector<HistoryDraw> early = readHistory(), later = readLaterHistory();
    if (early.empty() || later.empty()) return draws;
    for (HistoryDraw d : early) {
        d.year += 1900;
        if (d.year > kWindowStart || (d.year == kWindowStart && d.week > 40)) draws.push_back(d);
    }
    draws.insert(draws.end(), later.begin(), later.end());
    return draws;
}

inline DrawImage windowHistoryImage(const std::vector<HistoryDraw>& draws) {
    DrawImage im = windowImage();
    for (const HistoryDraw& d : draws) {
        const int off = windowSlot(d.year, d.week);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(d.numbers[k]);
    }
    return im;
}

}  // namespace tiplux::testdata
