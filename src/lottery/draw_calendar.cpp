#include "lottery/draw_calendar.h"

#include <chrono>

#include "base/text_rules.h"

namespace tiplux {

namespace {

using namespace std::chrono;

constexpr int kSunday = 0, kWednesday = 3, kSaturday = 6;

bool leapYear(int year) { return std::chrono::year{year}.is_leap(); }

// Day of the year (1..366) of the day with the weekday in week 1..53; it
// may lie behind the end of the year for week 53.
int dayOfYearOf(DrawWeek draw, int weekday) {
    const sys_days first = sys_days{std::chrono::year{draw.year} / January / 1} + days{7 * (draw.week - 1)};
    const int from = static_cast<int>(std::chrono::weekday{first}.c_encoding());
    return 7 * (draw.week - 1) + 1 + (weekday - from + 7) % 7;
}

}  // namespace

int drawWeekday(std::string_view fileName, int calendarYear) {
    const std::string head = upperCase(std::string(fileName.substr(0, 3)));
    if (head == "MIT") return kWednesday;
    if (head == "OES") return kSunday;
    if (head == "SAM" && calendarYear < 1965) return kSunday;
    return kSaturday;
}

DrawWeek nextDrawWeek(DrawWeek draw, int weekday) {
    if (draw.week >= 53) return {draw.year + 1, 1};
    if (draw.week < 52) return {draw.year, draw.week + 1};
    const int yearLength = leapYear(draw.year) ? 366 : 365;
    if (dayOfYearOf(draw, weekday) + 7 <= yearLength) return {draw.year, 53};
    return {draw.year + 1, 1};
}

bool drawnWithoutBonus(DrawWeek draw, int weekday) {
    constexpr int kFromYear = 2013;
    // 4 May 2013 is day 124 of that year.
    constexpr int kFromDay = 124;
    if (draw.year != kFromYear) return draw.year > kFromYear;
    return dayOfYearOf(draw, weekday) >= kFromDay;
}

}  // namespace tiplux
