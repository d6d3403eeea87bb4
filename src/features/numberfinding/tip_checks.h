// The three checks of a six-number tip against the draw history: its
// spacing pattern, its 15 pairs and its 20 triples. Each is one command of
// the "Ermittlungen" menu; with other than six marked numbers each only
// says so.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// "Ziehungsabstand": the five gaps of the tip against those of every draw,
// answered with the number of partial and full matches in a message box.
void checkDrawSpacing(AppState& app);
// "Zweierprüfung": the 15 pairs of the tip and how many draws hold each.
void checkTipPairs(AppState& app);
// "Dreierprüfung": the 20 triples of the tip and how many draws hold each.
void checkTipTriples(AppState& app);

// Counts of the spacing check: entry m is the number of slots from week 16
// of 1955 to the end of the table that share m of the five gaps (at the
// same place) with the tip gaps. The image is only read.
std::array<long, 6> spacingMatches(const DrawImage& image, const std::array<int, 5>& tipGaps);

// The lines of the pair (size 2) or triple (size 3) check for the six tip
// numbers, in table order or, sorted, by ascending count; lines[1..] hold
// the result, lines[0] stays empty. Counts go through the evaluation.
std::vector<std::string> combinationCheckLines(AppState& app, const std::array<int, 6>& tip, int size, bool sorted);

}  // namespace tiplux
