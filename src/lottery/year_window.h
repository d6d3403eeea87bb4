// Which calendar years the 45 year blocks of a data file mean.
//
// A block holds the two-digit year code 55..99 in byte 0 of its slots. A
// file carries a window start year S: code yy means the calendar year
// S + (yy - 55). Every file of the 5.01 program has S = 1955, so its codes
// are the years 1955..1999 themselves. S is kept in two bytes of the file
// parameter slot that the 5.01 program never read: byte 923 holds
// 50 + (S - 1955), byte 924 holds 255 minus that as a check. Both stay 50 or
// more, so the slot still reads as empty to every scan. Where the pair does
// not match, the file is a 5.01 file and S = 1955.
//
// Everything the program computes stays in codes; only what the user sees
// or types is translated with these functions.
#pragma once

#include <optional>
#include <string>

#include "lottery/draw_image.h"

namespace tiplux {

inline constexpr int kWindowStartOffset = 923;
inline constexpr int kWindowCheckOffset = 924;
inline constexpr int kClassicWindowStart = 1955;  // the 5.01 files
inline constexpr int kLatestWindowStart = 2110;   // window ends 2154
inline constexpr int kWindowYears = kLastFileYear - kFirstFileYear + 1;  // 45

constexpr bool validWindowStart(int start) { return start >= kClassicWindowStart && start <= kLatestWindowStart; }

// The start year bytes 923/924 name when they form a pair, whether or not
// it is a start a window may have; nothing when they form none.
inline std::optional<int> markedWindowStart(const DrawImage& image) {
    const int mark = image[kWindowStartOffset];
    if (mark < kPlusFifty || image[kWindowCheckOffset] != 255 - mark) return std::nullopt;
    return kClassicWindowStart + mark - kPlusFifty;
}

// A matching pair that names a start no window may have (after 2110, where
// byte 924 would fall below 50): the year it names, or nothing for a sound
// file. Such a file is refused, by the program's load and by the data tool
// alike; read as a 5.01 file it would show every draw in another year.
inline std::optional<int> refusedWindowStart(const DrawImage& image) {
    const std::optional<int> start = markedWindowStart(image);
    if (start && !validWindowStart(*start)) return start;
    return std::nullopt;
}

// S of an image: 1955 unless bytes 923/924 hold a matching pair.
inline int windowStartYear(const DrawImage& image) {
    const std::optional<int> start = markedWindowStart(image);
    return start && validWindowStart(*start) ? *start : kClassicWindowStart;
}

// Stores S (1955..2110) in bytes 923/924. Any other value leaves the image
// as it is: written as 1955 it would silently give every draw of a later
// window another year.
void setWindowStartYear(DrawImage& image, int start);

// The calendar year a year code 55..99 means in the window starting at S.
constexpr int calendarYear(int code, int windowStart) { return windowStart + code - kFirstFileYear; }

// A year as files, listings of the data tool and messages name it: the code
// itself in a 5.01 file (whatever a damaged byte holds), the calendar year
// in a later window.
constexpr int namedYear(int code, int windowStart) {
    return windowStart == kClassicWindowStart ? code : calendarYear(code, windowStart);
}

// The year code of a calendar year, or nothing when the year lies outside
// the window.
constexpr std::optional<int> codeForCalendarYear(int year, int windowStart) {
    const int code = year - windowStart + kFirstFileYear;
    if (code < kFirstFileYear || code > kLastFileYear) return std::nullopt;
    return code;
}

// A two-digit year as a user types it (0..99) means the one calendar year of
// the window that ends in those digits; the window spans 45 years, so there
// is at most one. Nothing when no year of the window ends in them.
constexpr std::optional<int> codeForTwoDigitYear(int twoDigits, int windowStart) {
    if (twoDigits < 0 || twoDigits > 99) return std::nullopt;
    for (int code = kFirstFileYear; code <= kLastFileYear; ++code)
        if (calendarYear(code, windowStart) % 100 == twoDigits) return code;
    return std::nullopt;
}

// The first week of a year block that can hold a draw: slots 1..40 of the
// first block are the head of the file (slot 15 holds the file parameters),
// so the first year of every window, like 1955 in the 5.01 files, takes
// draws from week 41 on.
inline constexpr int kFirstWeekOfFirstBlock = 41;
constexpr int firstDrawWeek(int code) { return code == kFirstFileYear ? kFirstWeekOfFirstBlock : 1; }
// True for the slots of year code 55..99 and week 1..53 that hold draws.
constexpr bool slotTakesDraws(int code, int week) {
    return code >= kFirstFileYear && code <= kLastFileYear && week >= firstDrawWeek(code) && week <= 53;
}

// The last two digits of the calendar year of a code, always two ("82",
// "07").
std::string twoDigitCalendarYear(int code, int windowStart);

// A year of a status or title line, with its leading blank: the code's
// number text in a 5.01 file, the two calendar digits in a later window
// (" 95", " 07").
std::string shortYearText(int code, int windowStart);

// The window as a message names it (UTF-8): "1982–2026".
std::string windowText(int windowStart);
// The window as the screen names it, in code page 437, which has no dash of
// its own: "1982-2026".
std::string windowScreenText(int windowStart);

// The last calendar year of the window starting at S.
constexpr int windowEndYear(int windowStart) { return windowStart + kWindowYears - 1; }

// What moving a window to a later start did or would do.
struct WindowShift {
    enum class Outcome {
        Shifted,        // the image holds the new window
        Unchanged,      // the window starts there already
        NotADrawFile,   // row files have no year window
        EarlierStart,   // before the present start: refused
        StartTooLate,   // after kLatestWindowStart: refused
        DrawsFallOut,   // draws would be lost and dropping was not allowed
    };
    Outcome outcome = Outcome::Unchanged;
    int oldStart = kClassicWindowStart;
    int newStart = kClassicWindowStart;
    int moved = 0;     // draws now at the code of their year in the new window
    int dropped = 0;   // draws that do not fit into the new window
};

// What shiftWindow(image, newStart, dropOlder) does, without doing it: the
// same outcome and the same counts, each draw counted where it stands.
WindowShift previewWindowShift(const DrawImage& image, int newStart, bool dropOlder);

// Moves the window of a draw history to start at newStart: every slot's
// numbers, bonus number, hit class and changed flag go to the slot of the
// same calendar year and week in the new window, firstYear moves with them
// (held at 55 when its year falls out), and bytes 923/924 name the new
// start. Draws of years before the new start, and of weeks 1..40 of its
// first year, do not fit: without dropOlder nothing is changed then
// (outcome DrawsFallOut, dropped = how many), with it they are dropped.
// The image is changed only for the outcome Shifted. The data tool's shift
// and the program's move to the year after the window both come here.
WindowShift shiftWindow(DrawImage& image, int newStart, bool dropOlder);

}  // namespace tiplux
