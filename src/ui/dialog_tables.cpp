// The dialog tables of the program, one record per line:
//     "title", number of controls, window width, window height
//     "text", type, flag, x, y, width, height
// Types: 0 label, 1 button, 2 default button, 3 input field, 4 check box,
// 5 option button, 6 list box, 7 separator.
#include "ui/dialog.h"

namespace tiplux {

const DialogTable kHelpTable = R"(
"Tiplux Hilfe", 3, 49, 21
"", 6, -1, 2, 2, 45, 16
"─", 7, 0, 1, 18, 47, 0
"&OK", 2, 0, 21, 19, 10, 3
)";

const DialogTable kResultListTable = R"(
"Trefferanzeige", 6, 43, 18
"", 6, -1, 2, 2, 39, 12
"─", 7, 0, 1, 14, 41, 0
"&OK", 2, 0, 4, 15, 6, 0
"&Grafik", 1, 0, 25, 15, 10, 0
"&Drucken", 1, 0, 4, 16, 11, 0
"&Sortiere", 1, 0, 25, 16, 11, 0
)";

const DialogTable kShortResultListTable = R"(
"Trefferanzeige", 5, 27, 18
"", 6, -1, 2, 2, 23, 12
"─", 7, 0, 1, 14, 25, 0
"&OK", 2, 0, 10, 15, 6, 0
"&Drucken", 1, 0, 2, 16, 11, 0
"&Sortiere", 1, 0, 13, 16, 11, 0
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

const DialogTable kRowNumberTable = R"(
"Eingabe", 5, 27, 9
"Welche Systemreihe", 0, 0, 2, 2, 0, 0
"Systemreihe", 0, 0, 2, 4, 0, 0
"", 3, 2, 20, 4, 6, 0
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
