// The dialog tables of entering, editing and showing draws and tip rows.
#pragma once

#include "ui/dialog.h"

namespace tiplux {

// Each table with the names of its controls, by their index in the table.

extern const DialogTable kDrawEntryTable;       // "Ziehung eingeben" with &Zusatzzahl, 18, 30 x 15
// The six number fields are 2, 4, ..., 12.
enum DrawEntryControl : int {
    kFirstNumberField = 2,
    kBonusField = 14,
    kDrawOk = 16,
    kDrawCancel = 17,
    kDrawDelete = 18,
};
extern const DialogTable kRowEntryTable;        // "Ziehung eingeben" without bonus, 16, 30 x 14
enum RowEntryControl : int {
    kRowTableOk = 14,
    kRowTableCancel = 15,
    kRowTableDelete = 16,
};
extern const DialogTable kRowNumberTable;       // "Eingabe" Welche Systemreihe, 5, 27 x 9
enum RowNumberControl : int {
    kRowField = 3,
    kRowOk = 5,
};
extern const DialogTable kDrawDisplayTable;     // "Ziehungen anzeigen", 7, 74 x 17
enum DrawDisplayControl : int {
    kDisplayList = 1,
    kDisplayOk = 3,
    kDisplayPrint = 4,
    kDisplayBack = 5,
    kDisplayForward = 6,
    kDisplayView = 7,
};

}  // namespace tiplux
