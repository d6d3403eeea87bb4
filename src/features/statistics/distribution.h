// In which calendar weeks and in which years one number was drawn. Both let
// the evaluation mark the draws holding the number and show the counts in
// the shared result window.
#pragma once

#include "features/common/app_state.h"
#include "features/common/result_window.h"

namespace tiplux {

// The evaluation of the one-number tip n: afterwards byte 9 of every draw
// holding n is 1. The first two entries of tipList are kept.
void markDrawsWith(AppState& app, int n);

// chart entry w = draws of week w holding n (entries 1..55 cleared);
// lines 1..53 " cc mal in der ww. Woche".
ResultLines computeWeekDistribution(AppState& app, int n, int sortState);
// chart entry y - 54 = draws of the two-digit year y holding n
// (entries 1..53 cleared); one line " cc mal in 19yy" per year from the
// first year of the file to the year of the latest draw.
ResultLines computeYearDistribution(AppState& app, int n, int sortState);

// "Wochenverteilung ...": asks for the number, then the week list.
void showWeekDistribution(AppState& app);
// "Jahresverteilung ...": asks for the number, then the year list.
void showYearDistribution(AppState& app);

}  // namespace tiplux
