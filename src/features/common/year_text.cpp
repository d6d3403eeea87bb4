/*
 * Translates between the year codes of a data file and the years a user reads or types. The
 * conversions first separate the classic window, where the code's number text is used as it stands
 * with no range check, from later windows, which go through the calendar functions of the lottery
 * code. Nothing is stored between calls, so a code must be passed with the window start of its own
 * file.
 */
#include "features/common/year_text.h"

#include <algorithm>

#include "base/text_rules.h"
#include "lottery/year_window.h"

namespace tiplux {

namespace {

bool classic(int windowStart) { return windowStart == kClassicWindowStart; }

}  // namespace

std::string shownTwoDigitYear(int code, int windowStart) {
    if (classic(windowStart)) return lastTwo(numText(code));
    return twoDigitCalendarYear(code, windowStart);
}

std::string yearWithCentury(int code, int windowStart) {
    // Code 155 gives "1955", and code 7 gives "19 7", since the number text has a leading blank.
    if (classic(windowStart)) return "19" + lastTwo(numText(code));
    return trimLeft(numText(calendarYear(code, windowStart)));
}

namespace {

// The century digits every year of the window shares ("19", "20"); empty
// when it spans two.
std::string windowCentury(int windowStart) {
    if (classic(windowStart)) return "19";
    const int first = calendarYear(kFirstFileYear, windowStart), last = calendarYear(kLastFileYear, windowStart);
    // The window 1982..2026 gives 19 and 20, so no century is named.
    if (first / 100 != last / 100) return {};
    return trimLeft(numText(first / 100));
}

}  // namespace

std::string entryYearLabel(int windowStart) {
    const std::string century = windowCentury(windowStart);
    return century.empty() ? "Jahr" : "Jahr " + century + "..";
}

std::string startYearCaption(int windowStart) {
    const std::string century = windowCentury(windowStart);
    // Both forms are eight characters long and fill the same field.
    return "   " + (century.empty() ? std::string("Jahr") : century + "..") + " ";
}

bool holdsDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int enteredYearCode(long typed, int windowStart) {
    if (classic(windowStart)) return static_cast<int>(typed);
    if (typed < 0 || typed > 99) return -1;
    const std::optional<int> code = codeForTwoDigitYear(static_cast<int>(typed), windowStart);
    return code ? *code : -1;
}

long startYearCode(long typed, int windowStart) {
    if (classic(windowStart)) return typed;
    const int windowEnd = calendarYear(kLastFileYear, windowStart);
    long year = typed;
    if (typed >= 0 && typed <= 99) {
        if (const std::optional<int> code = codeForTwoDigitYear(static_cast<int>(typed), windowStart)) return *code;
        // The nearest years before and after the window that end in the
        // typed digits.
        long before = windowStart - 100 + typed - windowStart % 100;
        while (before >= windowStart) before -= 100;
        while (before + 100 < windowStart) before += 100;
        // In the window 1982..2026, typed 40 leaves 1940 and 2040: 14 years after is nearer than
        // 42 before, so the result is 100. Typed 70 picks 1970 and gives 54; a tie goes to the
        // earlier year.
        const long after = before + 100;
        year = after - windowEnd < windowStart - before ? after : before;
    }
    if (year < windowStart) return kFirstFileYear - 1;
    if (year > windowEnd) return kLastFileYear + 1;
    return *codeForCalendarYear(static_cast<int>(year), windowStart);
}

}  // namespace tiplux
