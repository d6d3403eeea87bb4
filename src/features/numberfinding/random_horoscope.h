// Two commands of the "Ermittlungen" menu that put a tip on the grid without
// weighing candidates: changing random tips until a key picks one, and the
// horoscope, which maps the latest draw through the birth hour and the star
// sign. Both leave the evaluation to the main screen redraw that follows.
#pragma once

#include <string>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// "Zufallszahlen": asks how many numbers (1..highestNumber, preset 6), then
// shows changing random tips on the grid until a character key or a mouse
// button; the tip of that moment stays marked.
void showRandomNumbers(AppState& app);

// "Horoskop": asks for the birth hour (1..24) and the star sign and marks
// the numbers derived from the six numbers of the latest draw.
void showHoroscope(AppState& app);

// Starts the platform's generator from the time of day; every search and
// every run of changing random tips starts so.
void seedFromClock(AppState& app);
// The main screen around a search or the random tips: its title lines, the
// file line and the menu bar drawn again, the note on the status line, the
// generator started from the clock.
void beginSearch(AppState& app, const std::string& statusText);

// A random number 1..highest from one value of the platform's generator.
int randomNumber(AppState& app, int highest);

// Clears the marks 1..highest and marks count distinct random numbers
// (count is held to 0..highest).
void markRandomTip(AppState& app, int count);

// The sum of the character codes of the first ten characters of the hour
// field, the field filled with blanks to its 32 characters.
int hourFieldSum(const std::string& fieldText);

// The factor of the star sign option (0 Widder .. 11 Fische).
int starSignFactor(int sign);

// The numbers the horoscope marks for the six drawn numbers: each drawn n
// gives (n * M) mod highest + 1 with M = (S * F) mod highest + 1; numbers
// that coincide are given once, in ascending order.
std::vector<int> horoscopeNumbers(int fieldSum, int factor, const std::vector<int>& drawn, int highest);

}  // namespace tiplux
