// The real Saturday history 1955-1999 for tests, read straight from the CSV
// of the shared data folder (independently of the importer).
//
// Where the folder is absent, the tests that need the history skip. Where
// TIPLUX_REQUIRE_HISTORY=1 is set (.ci/run sets it when the folder is
// there), a history that cannot be read fails the test instead: readHistory
// decides it for every such test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lottery/draw_image.h"
#include "lottery/new_image.h"

namespace tiplux::testdata {

inline const char* historyCsvPath() { return TIPLUX_SOURCE_DIR "/../shared/data/samstag-1955-1999.csv"; }
// The Saturday draws 2000..2026, four-digit years.
inline const char* laterHistoryCsvPath() { return TIPLUX_SOURCE_DIR "/../shared/data/samstag-2000-2026.csv"; }
// The history the build ships in SAMSTAG.LOT (part of the project).
inline const char* shippedHistoryCsvPath() { return TIPLUX_SOURCE_DIR "/data/samstag-1982-2026.csv"; }

struct HistoryDraw {
    std::string date;
    int year = 0, week = 0;
    std::array<int, 6> numbers{};
};

// True when the history must be there: TIPLUX_REQUIRE_HISTORY=1.
inline bool historyRequired() {
    const char* v = std::getenv("TIPLUX_REQUIRE_HISTORY");
    return v && std::strcmp(v, "1") == 0;
}

// Empty when the file is not there (or holds no draw); then the caller
// skips, and where the history is required the test has failed already.
inline std::vector<HistoryDraw> readHistory(const std::string& path = historyCsvPath()) {
    std::vector<HistoryDraw> draws;
    std::ifstream in(path);
    std::string line;
    const auto missing = [&] {
        if (historyRequired())
            ADD_FAILURE() << "no draw history in " << path
                          << ", and TIPLUX_REQUIRE_HISTORY=1 requires it: the tests of the real history do not skip";
        return std::vector<HistoryDraw>{};
    };
    if (!std::getline(in, line)) return missing();  // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream ss(line);
        std::string f;
        HistoryDraw d;
        std::getline(ss, d.date, ',');
        std::getline(ss, f, ',');
        d.year = std::stoi(f);
        std::getline(ss, f, ',');
        d.week = std::stoi(f);
        for (int& n : d.numbers) {
            std::getline(ss, f, ',');
            n = std::stoi(f);
        }
        draws.push_back(d);
    }
    if (draws.empty()) return missing();
    return draws;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A Saturday file holding the given draws (without bonus numbers).
inline DrawImage historyImage(const std::vector<HistoryDraw>& draws) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    for (const HistoryDraw& d : draws) {
        const int off = drawSlotOffset(d.year, d.week);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(d.numbers[k]);
    }
    return im;
}

// Puts one draw into a slot of an image.
inline void putDraw(DrawImage& im, int offset, std::array<int, 6> numbers, int bonus = kNoNumber) {
    for (int k = 0; k < 6; ++k) im[offset + 2 + k] = static_cast<std::uint8_t>(numbers[k]);
    im[offset + 8] = static_cast<std::uint8_t>(bonus);
}

// The statistics tests' small history: 7 in weeks 1 and 12 of 1990, week 12
// of 1991 (a record changed since the last save) and week 31 of 1992; the
// draw of week 30 of 1992 has no 7.
inline void putSmallSevenHistory(DrawImage& im) {
    putDraw(im, drawSlotOffset(90, 1), {1, 7, 10, 20, 30, 40});
    putDraw(im, drawSlotOffset(90, 12), {7, 8, 9, 10, 11, 12});
    putDraw(im, drawSlotOffset(91, 12), {2, 3, 4, 5, 6, 7});
    im[drawSlotOffset(91, 12)] |= kChangedFlag;
    putDraw(im, drawSlotOffset(92, 30), {1, 2, 3, 4, 5, 6});
    putDraw(im, drawSlotOffset(92, 31), {7, 44, 45, 46, 47, 48});
}

}  // namespace tiplux::testdata
