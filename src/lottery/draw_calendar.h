// The days the lotteries draw on, for what the program proposes and presets
// in its entry dialogs: the week that follows a draw, and whether a draw
// falls on or after the day the Saturday lottery stopped drawing a bonus
// number. Weeks are those of the files: days 1..7 of a year are week 1,
// days 365 and 366 week 53.
#pragma once

#include <string_view>

namespace tiplux {

struct DrawWeek {
    int year = 0;  // calendar year
    int week = 0;  // 1..53
};

// The weekday a lottery draws on (0 = Sunday .. 6 = Saturday), by the first
// three letters of its file name as the report headers know it: the
// Wednesday lottery on Wednesdays, Lotto Österreich on Sundays, the others
// on Saturdays (the Saturday lottery drew on Sundays until 1965; of that year
// only its last week matters here, and that was a Saturday).
int drawWeekday(std::string_view fileName, int calendarYear);

// The week of the draw one week after the draw of week 1..53 of a calendar
// year: the next week, or week 1 of the next year after the last week of a
// year that holds the drawing day (week 52 when day 365 or 366 is another
// weekday).
DrawWeek nextDrawWeek(DrawWeek draw, int weekday);

// True when the draw of a week falls on or after 4 May 2013, from when on
// the lottery "6 aus 49" draws no bonus number.
bool drawnWithoutBonus(DrawWeek draw, int weekday);

}  // namespace tiplux
