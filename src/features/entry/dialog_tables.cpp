// The dialog tables of draw entry and draw display,
// one record per line:
//     "title", number of controls, window width, window height
//     "text", type, flag, x, y, width, height
// Types: 0 label, 1 button, 2 default button, 3 input field, 4 check box,
// 5 option button, 6 list box, 7 separator.
#include "features/entry/dialog_tables.h"

namespace tiplux {

const DialogTable kDrawEntryTable = R"(
"Ziehung eingeben", 18, 30, 15
"&1. Zahl", 0, 0, 2, 2, 0, 0
"", 3, 2, 15, 2, 4, 0
"&2. Zahl", 0, 0, 2, 3, 0, 0
"", 3, 2, 15, 3, 4, 0
"&3. Zahl", 0, 0, 2, 4, 0, 0
"", 3, 2, 15, 4, 4, 0
"&4. Zahl", 0, 0, 2, 5, 0, 0
"", 3, 2, 15, 5, 4, 0
"&5. Zahl", 0, 0, 2, 6, 0, 0
"", 3, 2, 15, 6, 4, 0
"&6. Zahl", 0, 0, 2, 7, 0, 0
"", 3, 2, 15, 7, 4, 0
"&Zusatzzahl", 0, 0, 2, 9, 0, 0
"", 3, 2, 15, 9, 4, 0
"─", 7, 0, 1, 11, 28, 0
"&OK", 2, 0, 4, 12, 6, 0
"&Abbruch", 1, 0, 14, 12, 11, 0
"&Löschen", 1, 0, 9, 13, 11, 0
)";

const DialogTable kRowEntryTable = R"(
"Ziehung eingeben", 16, 30, 14
"&1. Zahl", 0, 0, 2, 2, 0, 0
"", 3, 2, 15, 2, 4, 0
"&2. Zahl", 0, 0, 2, 3, 0, 0
"", 3, 2, 15, 3, 4, 0
"&3. Zahl", 0, 0, 2, 4, 0, 0
"", 3, 2, 15, 4, 4, 0
"&4. Zahl", 0, 0, 2, 5, 0, 0
"", 3, 2, 15, 5, 4, 0
"&5. Zahl", 0, 0, 2, 6, 0, 0
"", 3, 2, 15, 6, 4, 0
"&6. Zahl", 0, 0, 2, 7, 0, 0
"", 3, 2, 15, 7, 4, 0
"─", 7, 0, 1, 10, 28, 0
"&OK", 2, 0, 3, 11, 6, 0
"&Abbrechen", 1, 0, 14, 11, 13, 0
"&Löschen", 1, 0, 9, 12, 11, 0
)";

const DialogTable kRowNumberTable = R"(
"Eingabe", 5, 27, 9
"Welche Systemreihe", 0, 0, 2, 2, 0, 0
"Systemreihe", 0, 0, 2, 4, 0, 0
"", 3, 2, 20, 4, 6, 0
"─", 7, 0, 1, 6, 28, 0
"&OK", 2, 0, 12, 7, 6, 0
)";

const DialogTable kDrawDisplayTable = R"(
"Ziehungen anzeigen", 7, 74, 17
"", 6, -1, 2, 2, 70, 12
"─", 7, 0, 1, 14, 72, 0
"&OK", 2, 0, 3, 15, 6, 0
"&Drucken", 1, 0, 11, 15, 11, 0
"&zurück", 1, 0, 24, 15, 10, 0
"&vor", 1, 0, 36, 15, 7, 0
"&Grafik/Zahlen/Gruppen", 1, 0, 46, 15, 24, 0
)";

}  // namespace tiplux
