// Keyboard, mouse and the central event wait. Every input loop of the
// program calls waitEvent; the results of a poll are left in the input
// fields of the Toolkit (LastKey, LastScanCode, MouseButtons, ...), each poll
// replacing the previous ones.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace tiplux {

// Extended-key scan codes the program acts on.
enum ScanCode : int {
    kShiftTab = 15,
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
};

// Codes of the ordinary keys the program acts on (LastKey as a number).
enum KeyCode : int { kBackspaceKey = 8, kTabKey = 9, kEnterKey = 13, kEscKey = 27 };

enum WaitMode : int { kPollOnce = -1, kMainLoop = 1, kInWindow = 2 };

void pollInput(Toolkit& tk);
void waitEvent(Toolkit& tk, int mode);
int shiftState(Toolkit& tk, int mask);
void altKeyChar(Toolkit& tk);
void clearHitState(Toolkit& tk);

void mouseInit(Toolkit& tk);
void mouseShow(Toolkit& tk, bool show);
void mousePoll(Toolkit& tk);
// Both block in the platform's wait. A key typed meanwhile ends them: the
// buttons count as released, and the key is left for the next read.
void waitMouseRelease(Toolkit& tk);
void waitMouseChange(Toolkit& tk);
void mouseMoveTo(Toolkit& tk, int column, int row);
// Blocks until Alt is no longer held (returns at once on a terminal).
void waitAltRelease(Toolkit& tk);

bool fileExists(Toolkit& tk, const std::string& name);

// The key as a single character code, or -1 when LastKey is not one key.
int lastKeyCode(const Toolkit& tk);

}  // namespace tiplux
