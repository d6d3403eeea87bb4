// The draws of a loaded data file as the analysis and the expected win
// counts see them: every slot the evaluation scans that holds a draw (at
// least five numbers of 1..N), in the order of the slots, which for a draw
// history is the order of the calendar.
#pragma once

#include <array>
#include <vector>

#include "analysis/exact.h"
#include "lottery/draw_image.h"
#include "lottery/loaded_file.h"

namespace tiplux::analysis {

struct FileDraw {
    int year = 0;  // calendar year (draw histories)
    int week = 0;
    std::array<int, 6> numbers{};  // ascending; a five-number draw has 0 last
    DrawShape shape;               // shape.numbers: 5 or 6
};

std::vector<FileDraw> fileDraws(const DrawImage& image, const LoadedFileState& state);

// The number of draws a fair drawing leads to expect in each win class
// code 0..8 for a tip of tipSize numbers over the draws of the file.
std::array<long double, 9> expectedClassCounts(const std::vector<FileDraw>& draws, int highest, int tipSize);

}  // namespace tiplux::analysis
