// tiplux-lot analyse: whether the draws of a file look like a fair drawing,
// as a text report and, with --html, as one page to look at; and the
// expected win counts beside eval's counts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lottery/draw_image.h"
#include "lottery/loaded_file.h"

namespace tiplux {

// The analyse command, given the arguments after its name; returns the exit
// status.
int cmdAnalyse(const std::vector<std::string>& args);

// What a fair drawing leads to expect for each win class code 0..8, for a
// tip of tipSize numbers over the draws of the loaded file, as eval shows it
// ("erwartet 12,3456").
std::array<std::string, 9> expectedClassTexts(const DrawImage& image, const LoadedFileState& state, int tipSize);

}  // namespace tiplux
