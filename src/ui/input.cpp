#include "ui/input.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/text_rules.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

constexpr int kIdleWaitMs = 1000;
constexpr int kMouseWaitMs = 50;
// A button held down is reported again after this long when nothing else
// happens, as often as a held key repeats.
constexpr int kHeldRepeatMs = 60;

}  // namespace

void beginPoll(Toolkit& tk) {
    tk.LastKey.clear();
    tk.MouseButtons = 0;
    tk.MouseWheel = 0;
    tk.LastScanCode = 0;
    tk.platform.flushSoon();
    tk.platform.pump();
    mousePoll(tk);
}

bool takeKey(Toolkit& tk) {
    const std::optional<Key> key = tk.platform.readKey();
    if (!key) return false;
    tk.LastScanCode = key->scanCode;
    if (key->extended()) tk.LastKey.clear();
    else tk.LastKey = std::string(1, key->character);
    return true;
}

void waitKey(Toolkit& tk) {
    for (;;) {
        tk.platform.pump();
        if (takeKey(tk)) return;
        tk.platform.waitForInput(kIdleWaitMs);
    }
}

void pollInput(Toolkit& tk) {
    beginPoll(tk);
    takeKey(tk);
}

int shiftState(Toolkit& tk, int mask) { return tk.platform.shiftFlags() & mask; }

void altKeyChar(Toolkit& tk) {
    static const std::string row1 = cp("QWERTYUIOPÜ");
    static const std::string row2 = cp("ASDFGHJKLÖÄ");
    static const std::string row3 = "#ZXCVBNM";
    static const std::string row4 = "1234567890-";
    int code = tk.LastScanCode;
    char ch = '\0';
    if (code == kAltBackspace) ch = kBackspaceKey;
    else if (code >= kAltFirstTopRow && code <= kAltLastTopRow) ch = row1[code - kAltFirstTopRow];
    else if (code >= kAltFirstMiddleRow && code <= kAltLastMiddleRow) ch = row2[code - kAltFirstMiddleRow];
    else if (code >= kAltFirstBottomRow && code <= kAltLastBottomRow) ch = row3[code - kAltFirstBottomRow];
    // Alt+F1..F10 give the characters 1..10, the window keys of menuByAlt.
    else if (code >= kAltF1 && code <= kAltF10) ch = static_cast<char>(code - kAltF1 + 1);
    else if (code >= kAltFirstDigit && code <= kAltLastDigit) ch = row4[code - kAltFirstDigit];
    tk.AltChar = std::string(1, ch);
    tk.LastKey = tk.AltChar;
}

void clearHitState(Toolkit& tk) {
    tk.WindowClicked = kNoWindowClick;
    tk.HitWindow = 0;
    tk.HitPart = 0;
    tk.MenuChoice.clear();
    tk.AltChar = " ";
}

void mouseInit(Toolkit& tk) { tk.NoMouse = !tk.platform.mousePresent(); }

void mousePoll(Toolkit& tk) {
    if (tk.NoMouse) return;
    MouseState m = tk.platform.mouse();
    tk.MouseButtons = m.buttons;
    tk.MouseColumn = m.column;
    tk.MouseRow = m.row;
    tk.MouseWheel = m.wheel;
}

namespace {

// A key typed while the mouse waits ends the wait: the buttons count as
// released (their release may never come, and the key must not wait behind
// them), and the key stays in the buffer for the caller. The waits block in
// the platform, which returns at once while a key waits, so without this
// they would spin.
bool keyEndsMouseWait(Toolkit& tk) {
    if (!tk.platform.keyWaiting()) return false;
    tk.platform.releaseMouseButtons();
    mousePoll(tk);
    return true;
}

// The next event of the device, the mouse read afterwards; false when a key
// typed meanwhile ended the wait.
bool nextMouseEvent(Toolkit& tk) {
    if (keyEndsMouseWait(tk)) return false;
    tk.platform.waitForInput(kMouseWaitMs);
    tk.platform.pump();
    mousePoll(tk);
    return true;
}

}  // namespace

void waitMouseRelease(Toolkit& tk) {
    if (tk.NoMouse) return;
    // The state as it is now: a button already up needs no further input,
    // and a click waiting behind it is left for the caller.
    mousePoll(tk);
    while (tk.MouseButtons != 0)
        if (!nextMouseEvent(tk)) return;
}

void waitMouseChange(Toolkit& tk) {
    if (tk.NoMouse) return;
    mousePoll(tk);
    const int c = tk.MouseColumn, r = tk.MouseRow, b = tk.MouseButtons;
    for (;;) {
        if (!nextMouseEvent(tk)) return;
        if (tk.MouseColumn != c || tk.MouseRow != r || tk.MouseButtons != b) return;
    }
}

void mouseMoveTo(Toolkit& tk, int column, int row) {
    if (tk.NoMouse) return;
    tk.platform.mouseMoveTo(column, row);
}

bool fileExists(Toolkit& tk, const std::string& name) { return tk.platform.fileExists(name); }

int lastKeyCode(const Toolkit& tk) {
    return tk.LastKey.size() == 1 ? static_cast<unsigned char>(tk.LastKey[0]) : -1;
}

static std::string clockText(Platform& p) {
    ClockTime t = p.now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

static void showClock(Toolkit& tk) {
    std::string now = clockText(tk.platform);
    if (now == tk.LastClock) return;
    const int row = tk.cursorRow, column = tk.cursorColumn, fg = tk.foreground, bg = tk.background;
    const bool cursorOn = tk.platform.cursorVisible();
    showTextCursor(tk, false);
    setScreenColours(tk);
    printTextAt(tk, tk.ScreenLines, 69, now + " Uhr");
    setColours(tk, fg, bg);
    locate(tk, row, column);
    showTextCursor(tk, cursorOn);
    tk.LastClock = now;
}

// Runs the menu bar on F10, a click on row 1 or Alt; returns the command
// chosen (the entry's text, or "?" and the letter of an Alt combination no
// menu took), empty for none. The caller dispatches it and draws the bar
// with its hot letters again afterwards; without a choice that is done
// here.
static std::string handleMenuBar(Toolkit& tk) {
    tk.MenuBusy = true;
    int menu = 1;
    if (tk.LastScanCode == kF10) {
        runMenu(tk, menu);
    } else if (tk.MouseButtons == kLeftButton && tk.MouseRow == 1) {
        runMenu(tk, menu);
    } else {
        menuByAlt(tk);
    }
    const std::string command = chosenCommand(tk);
    if (command.empty()) drawMenuBar(tk, 1);
    tk.MenuBusy = false;
    return command;
}

Event lastEvent(const Toolkit& tk) {
    Event e;
    // The toolkit's record of the key: a character (an Alt combination's
    // after altKeyChar) and the scan code of an extended key.
    if (tk.LastKey.size() == 1 || tk.LastScanCode != 0)
        e.key = Key{tk.LastKey.size() == 1 ? tk.LastKey[0] : '\0', tk.LastScanCode};
    e.buttons = tk.MouseButtons;
    e.column = tk.MouseColumn;
    e.row = tk.MouseRow;
    return e;
}

Event waitEvent(Toolkit& tk, int mode) {
    if (tk.ActiveWindow > 0 && (tk.WindowTable[tk.ActiveWindow].flags & NoMenu)) mode = mode == 0 ? 2 : mode * 2;
    tk.AltChar = " ";
    tk.MenuChoice.clear();
    const int absMode = std::abs(mode);
    bool repeatWaited = false;
    std::string command;
    for (;;) {
        if (absMode == 1) showClock(tk);
        const unsigned long eventsBefore = tk.platform.inputEventCount();
        pollInput(tk);
        // A button that is only still held, with nothing new from the
        // device, is reported again after a short wait: the callers that
        // repeat an action while it is held (scroll arrows, a click in an
        // input field) block here instead of spinning, and a button whose
        // release got lost does not keep the processor busy.
        if (tk.MouseButtons != 0 && tk.LastKey.empty() && tk.LastScanCode == 0 && mode >= 0 && !repeatWaited &&
            tk.platform.inputEventCount() == eventsBefore && !tk.platform.keyWaiting()) {
            repeatWaited = true;
            tk.platform.waitForInput(kHeldRepeatMs);
            continue;
        }
        if (!tk.MenuBusy && absMode < 2) {
            bool rowClick = tk.MouseButtons == kLeftButton && tk.MouseRow == 1;
            bool altAnnounced = shiftState(tk, kAnyShiftKey) == kAlt;
            if (rowClick || altAnnounced || tk.LastScanCode == kF10) command = handleMenuBar(tk);
            if (!command.empty()) break;
        }
        if (tk.MouseButtons == kLeftButton) hitTestWindows(tk);
        if (!tk.MenuChoice.empty() || tk.AltChar == "?" || !tk.LastKey.empty() || tk.MouseButtons != 0 ||
            tk.MouseWheel != 0 || tk.LastScanCode != 0 || mode < 0)
            break;
        tk.platform.waitForInput(absMode == 1 ? tk.platform.msToNextSecond() : kIdleWaitMs);
    }
    Event event = lastEvent(tk);
    event.command = command;
    return event;
}

}  // namespace tiplux
