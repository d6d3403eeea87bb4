// Keyboard, mouse and the central event wait. Keys come from the platform's
// key buffer as Key values. Every input loop of the program calls waitEvent,
// which returns the event it waited for as a value carrying that Key; the
// toolkit keeps the last event in its input fields as well (LastKey,
// LastScanCode, MouseButtons, ...), each poll replacing the previous ones,
// for the algorithms that read it afterwards.
#pragma once

#include <optional>
#include <string>

#include "platform/key.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace tiplux {

enum WaitMode : int { kPollOnce = -1, kMainLoop = 1, kInWindow = 2 };

// What one wait brought: a key as the platform handed it over (a character,
// or an extended key's scan code; none for a mouse event), the mouse buttons
// and cell, and a command chosen in the menu bar of the main loop's wait:
// the entry's text, or "?" and the letter of an Alt combination no menu
// took. The main loop dispatches it.
struct Event {
    std::optional<Key> key;
    int buttons = 0;
    int column = 1, row = 1;
    std::string command;

    // The key's character code, or -1 when the event has no character.
    int keyCode() const {
        if (!key || (key->extended() && key->character == '\0')) return -1;
        return static_cast<unsigned char>(key->character);
    }
    int scanCode() const { return key ? key->scanCode : 0; }
    bool isKey() const { return key.has_value(); }
};

// One poll: the results of the previous one cleared, one device event taken,
// the mouse read and one key taken from the key buffer.
void pollInput(Toolkit& tk);
// The first half of a poll: LastKey, LastScanCode, MouseButtons and
// MouseWheel cleared, the display brought up to date when a frame is due,
// one device event taken and the mouse read. No key is taken yet.
void beginPoll(Toolkit& tk);
// Takes one key from the platform's key buffer into LastKey and
// LastScanCode: an ordinary key into LastKey (LastScanCode 0), an extended
// key as its scan code (LastKey empty). Returns false and leaves both as
// they are when no key waits.
bool takeKey(Toolkit& tk);
// Blocks until a key comes from the keyboard and takes it as takeKey does.
// The mouse is not looked at: the mouse fields stay as they are.
void waitKey(Toolkit& tk);
Event waitEvent(Toolkit& tk, int mode);
// The toolkit's last event as a value.
Event lastEvent(const Toolkit& tk);
int shiftState(Toolkit& tk, int mask);
void altKeyChar(Toolkit& tk);
void clearHitState(Toolkit& tk);

void mouseInit(Toolkit& tk);
void mousePoll(Toolkit& tk);
// Both block in the platform's wait. A key typed meanwhile ends them: the
// buttons count as released, and the key is left for the next read.
void waitMouseRelease(Toolkit& tk);
void waitMouseChange(Toolkit& tk);
void mouseMoveTo(Toolkit& tk, int column, int row);

bool fileExists(Toolkit& tk, const std::string& name);

// The key as a single character code, or -1 when LastKey is not one key.
int lastKeyCode(const Toolkit& tk);
// True when the last poll brought only a turn of the mouse wheel: no key,
// no button. A box waiting for an answer takes it for none.
inline bool onlyWheelNotch(const Toolkit& tk) {
    return tk.MouseWheel != 0 && tk.LastKey.empty() && tk.LastScanCode == 0 && tk.MouseButtons == 0;
}

}  // namespace tiplux
