// The dialog tables of the number finding commands,
// one record per line:
//     "title", number of controls, window width, window height
//     "text", type, flag, x, y, width, height
// Types: 0 label, 1 button, 2 default button, 3 input field, 4 check box,
// 5 option button, 6 list box, 7 separator.
#include "features/numberfinding/dialog_tables.h"

namespace tiplux {

const DialogTable kShortResultListTable = R"(
"Trefferanzeige", 5, 27, 18
"", 6, -1, 2, 2, 23, 12
"─", 7, 0, 1, 14, 25, 0
"&OK", 2, 0, 10, 15, 6, 0
"&Drucken", 1, 0, 2, 16, 11, 0
"&Sortiere", 1, 0, 13, 16, 11, 0
)";

const DialogTable kHoroscopeTable = R"(
"Horoskop", 17, 30, 18
"&Geburtsstunde", 0, 0, 2, 1, 0, 0
"", 3, 0, 24, 1, 4, 0
"─", 7, 0, 1, 2, 28, 0
"&Widder    ", 5, -1, 2, 3, 0, 0
"&Stier     ", 5, 0, 2, 4, 0, 0
"&Zwillinge ", 5, 0, 2, 5, 0, 0
"&Krebs     ", 5, 0, 2, 6, 0, 0
"&Löwe      ", 5, 0, 2, 7, 0, 0
"&Jungfrau  ", 5, 0, 2, 8, 0, 0
"W&aage     ", 5, 0, 2, 9, 0, 0
"Sko&rpion  ", 5, 0, 2, 10, 0, 0
"Sc&hütze   ", 5, 0, 2, 11, 0, 0
"S&teinbock ", 5, 0, 2, 12, 0, 0
"Wasser&mann", 5, 0, 2, 13, 0, 0
"&Fische    ", 5, 0, 2, 14, 0, 0
"─", 7, 0, 1, 15, 28, 0
"&OK", 2, 0, 12, 16, 6, 0
)";

const DialogTable kWinPatternTable = R"(
"Treffervorgabe eingeben", 21, 30, 15
"&0 Treffer", 0, 0, 2, 2, 0, 0
"0", 3, 2, 18, 2, 6, 0
"&1 Treffer", 0, 0, 2, 3, 0, 0
"0", 3, 2, 18, 3, 6, 0
"&2 Treffer", 0, 0, 2, 4, 0, 0
"0", 3, 2, 18, 4, 6, 0
"&3 Treffer", 0, 0, 2, 5, 0, 0
"0", 3, 2, 18, 5, 6, 0
"3+&Zusatzzahl", 0, 0, 2, 6, 0, 0
"0", 3, 2, 18, 6, 6, 0
"&4 Treffer", 0, 0, 2, 7, 0, 0
"0", 3, 2, 18, 7, 6, 0
"&5 Treffer", 0, 0, 2, 8, 0, 0
"0", 3, 2, 18, 8, 6, 0
"5+Z&usatzzahl", 0, 0, 2, 9, 0, 0
"0", 3, 2, 18, 9, 6, 0
"&6 Treffer", 0, 0, 2, 10, 0, 0
"0", 3, 2, 18, 10, 6, 0
"─", 7, 0, 1, 12, 28, 0
"&OK", 2, 0, 3, 13, 6, 0
"&Abbrechen", 1, 0, 14, 13, 13, 0
)";

}  // namespace tiplux
