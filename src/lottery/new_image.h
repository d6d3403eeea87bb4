// An empty data file of the usual layout, for the shipped files and for
// users who start a history of their own.
#pragma once

#include "lottery/draw_image.h"

namespace tiplux {

// Slot offset of the end slot of an empty file: 25068 for a draw history,
// the slot after row 2024 for row files.
int emptyFileEndSlot(LotteryKind kind);

// Every slot of 1955..1999 with its year and week (row files: the row
// number, rows 1..2024 from offset 1318 on), 50 in bytes 2..8, the year in
// byte 2 of slot 0 of each year block (dated files), the file parameters in
// slot 15 of 1955 and the end slot. Counters, list and routine region are 0.
// Expects firstYear 55..99 and highestNumber 1..49.
DrawImage makeEmptyImage(LotteryKind kind, int firstYear, int highestNumber);

// An empty draw history whose 45 year blocks mean the calendar years
// windowStart .. windowStart + 44 (1955..2110; bytes 923/924 name the start):
// the layout of makeEmptyImage with firstYear code 55, the window's first
// year. For 1955 it is makeEmptyImage(DrawHistory, 55, N) byte for byte.
DrawImage makeWindowImage(int windowStart, int highestNumber);

}  // namespace tiplux
