// The two print commands: the win overview of the current tip (F2 and
// "<Drucken>" on the main screen) and the help text as a manual ("Handbuch
// drucken"). Both print through the print service of the features
// (features/common/printing.h).
#pragma once

#include "features/common/app_state.h"

namespace tiplux {

// Prints the win overview of the current tip: asks "Ergebnis drucken?";
// only "Ja" prints, after the ready check, the header "Gewinnübersicht"
// with the tip and the nine counters of app.overview.
// The screen is not restored; the caller redraws it if it wants to.
void printResult(AppState& app);

// Prints the help file TIPLUX.HLP as a manual after "Soll das Handbuch
// wirklich|gedruckt werden ?" and the ready check: every line after a
// margin of 15 blanks, every topic title centred between two bars. A help
// file that cannot be read goes through the application's recovering
// handler. Ends with the main screen drawn again.
void printManual(AppState& app);

}  // namespace tiplux
