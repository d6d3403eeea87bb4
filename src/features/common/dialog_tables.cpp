// The dialog tables several features share, one record per line:
//     "title", number of controls, window width, window height
//     "text", type, flag, x, y, width, height
// Types: 0 label, 1 button, 2 default button, 3 input field, 4 check box,
// 5 option button, 6 list box, 7 separator.
#include "features/common/dialog_tables.h"

namespace tiplux {

const DialogTable kResultListTable = R"(
"Trefferanzeige", 6, 43, 18
"", 6, -1, 2, 2, 39, 12
"─", 7, 0, 1, 14, 41, 0
"&OK", 2, 0, 4, 15, 6, 0
"&Grafik", 1, 0, 25, 15, 10, 0
"&Drucken", 1, 0, 4, 16, 11, 0
"&Sortiere", 1, 0, 25, 16, 11, 0
)";

const DialogTable kBarChartTable = R"(
"Balkengrafig", 3, 67, 17
"─", 7, 0, 1, 14, 66, 0
"&OK", 2, 0, 10, 15, 6, 0
"&Drucken", 1, 0, 43, 15, 11, 0
)";

const DialogTable kNumberInputTable = R"(
"Eingabe", 5, 27, 9
"Bitte vorgeben", 0, 0, 2, 2, 0, 0
"Ihre Zahl", 0, 0, 2, 4, 0, 0
"", 3, 2, 20, 4, 4, 0
"─", 7, 0, 1, 6, 28, 0
"&OK", 2, 0, 12, 7, 6, 0
)";

const DialogTable kPairInputTable = R"(
"Eingabe", 7, 27, 10
"Bitte vorgeben", 0, 0, 2, 2, 0, 0
"&Erste Zahl", 0, 0, 2, 4, 0, 0
"", 3, 2, 15, 4, 4, 0
"&Zweite Zahl", 0, 0, 2, 5, 0, 0
"", 3, 2, 15, 5, 4, 0
"─", 7, 0, 1, 7, 28, 0
"&OK", 2, 0, 12, 8, 6, 0
)";

}  // namespace tiplux
