// The keys the program acts on, as the toolkit reports them after a poll:
// an ordinary key as its character code (lastKeyCode), an extended key as
// its scan code (LastScanCode, LastKey empty).
#pragma once

#include <string>

#include "platform/platform.h"

namespace tiplux {

// Extended-key scan codes.
enum ScanCode : int {
    kAltBackspace = 14,
    kShiftTab = 15,
    // Alt with the letter keys, row by row of the German keyboard: Q to Ü,
    // A to Ä, # to M.
    kAltFirstTopRow = 16,
    kAltLastTopRow = 26,
    kAltFirstMiddleRow = 30,
    kAltLastMiddleRow = 40,
    kAltFirstBottomRow = 43,
    kAltLastBottomRow = 50,
    kF1 = 59,
    kF2 = 60,
    kF10 = 68,
    kHome = 71,
    kUp = 72,
    kPageUp = 73,
    kLeft = 75,
    kRight = 77,
    kEnd = 79,
    kDown = 80,
    kPageDown = 81,
    kInsert = 82,
    kDelete = 83,
    kAltF1 = 104,
    kAltF10 = 113,
    kCtrlLeft = 115,
    kCtrlRight = 116,
    // Alt with the digit row, 1 to 0 and the key after it.
    kAltFirstDigit = 120,
    kAltLastDigit = 130,
};

// Character codes of the ordinary keys that are not text.
enum KeyCode : int {
    kNulKey = 0,
    kCtrlC = 3,
    kBackspaceKey = 8,
    kTabKey = 9,
    kCtrlJ = 10,
    kCtrlK = 11,
    kCtrlL = 12,
    kEnterKey = 13,
    kCtrlP = 16,
    kCtrlU = 21,
    kCtrlY = 25,
    kEscKey = 27,
};

// Every shift key the keyboard reports (shift, Ctrl, Alt).
inline constexpr int kAnyShiftKey = kRightShift | kLeftShift | kCtrl | kAlt;

// The key as LastKey holds it.
inline std::string keyText(KeyCode key) { return std::string(1, static_cast<char>(key)); }

}  // namespace tiplux
