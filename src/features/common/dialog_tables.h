// The dialog tables that several features share: the result list (the
// statistics and the hit listing), the bar chart, the one-number input
// (the statistics, the searches and the draw display) and the two-number
// input (the combinations, and week and year of the draw entry).
#pragma once

#include "ui/dialog.h"

namespace tiplux {

// Each table with the names of its controls, by their index in the table.

extern const DialogTable kResultListTable;      // "Trefferanzeige", 6, 43 x 18 (also hit listing)
enum ResultListControl : int {
    kResultListControl = 1,
    kResultOkControl = 3,
    kResultChartControl = 4,
    kResultPrintControl = 5,
    kResultSortControl = 6,
};
// The controls of the table that take the focus: list, OK, chart, print, sort.
inline constexpr int kResultFocusCount = 5;

extern const DialogTable kBarChartTable;        // "Balkengrafig", 3, 67 x 17
enum BarChartControl : int {
    kChartOk = 2,
    kChartPrint = 3,
};

extern const DialogTable kNumberInputTable;     // "Eingabe" Bitte vorgeben / Ihre Zahl, 5, 27 x 9
enum NumberInputControl : int {
    kNumberFirstText = 1,   // "Bitte vorgeben"
    kNumberSecondText = 2,  // "Ihre Zahl"
    kNumberField = 3,
    kNumberOk = 5,
};

extern const DialogTable kPairInputTable;       // "Eingabe" &Erste/&Zweite Zahl, 7, 27 x 10 (also week and year)
enum PairInputControl : int {
    kPairFirstField = 3,   // the first number, or the week
    kPairSecondField = 5,  // the second number, or the year
    kPairOk = 7,
};

}  // namespace tiplux
