// Years as the user sees and types them.
//
// Every feature computes with the year codes 55..99 of the data file; only
// the texts on screen and paper and the years typed into dialogs are
// translated into calendar years through the window start year S of the
// file. For S = 1955 (every 5.01 file) each text is the one the program has
// always written, whatever byte a damaged slot holds.
#pragma once

#include <string>

#include "features/common/app_state.h"

namespace tiplux {

// A two-digit year as the lines show it (two characters): the calendar
// year's last two digits ("82", "07"); for S = 1955 the last two characters
// of the code's number text.
std::string shownTwoDigitYear(int code, int windowStart);

// The year with its century ("1995", "2026"); for S = 1955 "19" and the last
// two characters of the code's number text.
std::string yearWithCentury(int code, int windowStart);

// The labels of the year fields, which take a year as its last two digits.
// They name a century ("Jahr 19..") only where every year of the window
// lies in it, so that the label never names a century the digits typed do
// not mean; a window spanning two centuries (1982..2026: "82" is 1982, "07"
// is 2007) gets labels without one. For S = 1955 the labels of old.
// The label of the draw entry's year field: "Jahr 19..", or "Jahr".
std::string entryYearLabel(int windowStart);
// The caption beside the start-year field of the draw display and the
// combination searches: "   19.. ", or "   Jahr ".
std::string startYearCaption(int windowStart);

// The year code of a year typed as two digits into a draw entry: the one
// year of the window ending in them, or -1 when none does. For S = 1955 the
// value itself, which the caller checks against the file's years as ever.
int enteredYearCode(long typed, int windowStart);

// True when a typed year field holds a digit at all; one without is no year
// (0 to the 5.01 program, below every year of its files).
bool holdsDigit(const std::string& text);

// The year code a start year typed into a paging or search dialog stands
// for; those dialogs clamp it to the years of the file. Two digits (0..99)
// mean the year of the window that ends in them; a four-digit year is taken
// as it stands. A year outside the window gives a code just before (54) or
// after (100) it, on the side the year lies nearer to. For S = 1955 the
// value itself.
long startYearCode(long typed, int windowStart);

}  // namespace tiplux
