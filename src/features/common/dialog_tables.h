// The dialog tables that several features share: the result list (the
// statistics and the hit listing), the bar chart, the one-number input
// (the statistics, the searches and the draw display) and the two-number
// input (the combinations, and week and year of the draw entry).
#pragma once

#include "ui/dialog.h"

namespace tiplux {

extern const DialogTable kResultListTable;      // "Trefferanzeige", 6, 43 x 18 (also hit listing)
extern const DialogTable kBarChartTable;        // "Balkengrafig", 3, 67 x 17
extern const DialogTable kNumberInputTable;     // "Eingabe" Bitte vorgeben / Ihre Zahl, 5, 27 x 9
extern const DialogTable kPairInputTable;       // "Eingabe" &Erste/&Zweite Zahl, 7, 27 x 10 (also week and year)

}  // namespace tiplux
