// The dialog tables of entering, editing and showing draws and tip rows.
#pragma once

#include "ui/dialog.h"

namespace tiplux {

extern const DialogTable kDrawEntryTable;       // "Ziehung eingeben" with &Zusatzzahl, 18, 30 x 15
extern const DialogTable kRowEntryTable;        // "Ziehung eingeben" without bonus, 16, 30 x 14
extern const DialogTable kRowNumberTable;       // "Eingabe" Welche Systemreihe, 5, 27 x 9
extern const DialogTable kDrawDisplayTable;     // "Ziehungen anzeigen", 7, 74 x 17

}  // namespace tiplux
