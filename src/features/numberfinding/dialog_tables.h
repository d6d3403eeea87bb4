// The dialog tables of the number finding commands: the short result list
// of the tip checks, the horoscope and the win pattern of the search.
#pragma once

#include "ui/dialog.h"

namespace tiplux {

extern const DialogTable kShortResultListTable; // "Trefferanzeige", 5, 27 x 18 (tip checks)
extern const DialogTable kHoroscopeTable;       // "Horoskop", 17, 30 x 18
extern const DialogTable kWinPatternTable;      // "Treffervorgabe eingeben", 21, 30 x 15

}  // namespace tiplux
