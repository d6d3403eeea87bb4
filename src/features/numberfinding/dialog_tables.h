// The dialog tables of the number finding commands: the short result list
// of the tip checks, the horoscope and the win pattern of the search.
#pragma once

#include "ui/dialog.h"

namespace tiplux {

// Each table with the names of its controls, by their index in the table.

extern const DialogTable kShortResultListTable; // "Trefferanzeige", 5, 27 x 18 (tip checks)
enum ShortResultListControl : int {
    kCheckList = 1,
    kCheckOk = 3,
    kCheckPrint = 4,
    kCheckSort = 5,
};
// The controls that take the focus: list, OK, print, sort.
inline constexpr int kCheckFocusCount = 4;
extern const DialogTable kHoroscopeTable;       // "Horoskop", 17, 30 x 18
enum HoroscopeControl : int {
    kHourControl = 2,
    kFirstSignControl = 4,  // Widder
    kLastSignControl = 15,  // Fische
    kHoroscopeOkControl = 17,
};
extern const DialogTable kWinPatternTable;      // "Treffervorgabe eingeben", 21, 30 x 15
// The field of win class row i of the overview (0..8) is 2 + 2 i.
enum WinPatternControl : int {
    kFirstMinimumField = 2,
    kPatternOk = 20,
    kPatternCancel = 21,
};

}  // namespace tiplux
