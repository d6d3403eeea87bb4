// tiplux-lot analyse: whether the draws of a file look like a fair drawing,
// as a text report and, with --html, as one page to look at; and the
// expected win counts beside eval's counts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lottery/draw_image.h"
#include "lottery/loaded_file.h"

namespace tiplux {

// Reads a sound data file into image; prints what is wrong and sets status
// otherwise (the tool's own loader).
using SoundFileLoader = std::function<bool(const std::string& file, DrawImage& image, int& status)>;

inline constexpr const char* kAnalyseUsage = "  tiplux-lot analyse DATEI [--last N] [--html SEITE]\n";

int cmdAnalyse(const std::vector<std::string>& args, const SoundFileLoader& load);

// What a fair drawing leads to expect for each win class code 0..8, for a
// tip of tipSize numbers over the draws of the loaded file, as eval shows it
// ("erwartet 12,3456").
std::array<std::string, 9> expectedClassTexts(const DrawImage& image, const LoadedFileState& state, int tipSize);

}  // namespace tiplux
