// The state of the text user interface: colours, the text cursor of the
// ordinary text output, the last event (kept for the algorithms that read
// it after a wait; waitEvent returns it as a value), the windows, the menu
// bar and the help topic. One Toolkit object belongs to one run of the
// program and is passed by reference; nothing here is global.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tiplux {

struct ColorScheme {
    int textColor = 7;
    int screenBack = 0;
    int frameBack = 3;
    int windowBack = 1;
    int shadowFore = 8;
    int shadowBack = 0;
};

// Saved screen cells: width x height cells, row by row, two bytes each
// (character, attribute), as in video memory.
using ScreenRect = std::vector<std::uint8_t>;

enum WindowFlags : int {
    PlainWindow = 0,  // no frame parts, not modal
    CloseBox = 1,
    Resizable = 2,
    Movable = 4,
    Zoomable = 8,
    HScrollBar = 16 | 32,
    VScrollBar = 64 | 128,
    Modal = 512,
    NoMenu = 1024,
};

// Where a window of the window table stands. A hidden window keeps its
// number; it is hidden either before it was ever shown or after it was on
// screen (then the negated state it had there).
enum WindowState : int {
    kWindowHiddenDrawn = -2,  // hidden after it was drawn in full
    kWindowHidden = -1,       // opened, or hidden after it was on screen
    kWindowFree = 0,
    kWindowShown = 1,         // on screen, its contents drawn
    kWindowDrawn = 2,         // frame and interior just drawn afresh: a dialog draws its controls
};

inline bool windowHidden(WindowState state) { return state < kWindowFree; }
inline bool windowOnScreen(WindowState state) { return state > kWindowFree; }

struct WindowRecord {
    std::string title = std::string(32, ' ');  // fixed 32-character field
    int x = 0, y = 0, width = 0, height = 0;
    int savedX = 0, savedY = 0, savedWidth = 0, savedHeight = 0;
    int textColumn = 1, textRow = 1;
    int scrollCount = 0;
    float scrollPosition = 0.0f;
    int flags = 0;
    WindowState state = kWindowFree;
};

struct MenuItem {
    std::string text;  // without "&"
    std::string hot;   // the hot letter, empty when none
    std::string help;
    int command = 0;   // what the program runs for the entry (0: none)
    int group = 0;     // the group it is enabled and disabled with (0: always on)
};

// What WindowClicked tells about the last event.
enum WindowClick : int {
    kNoWindowClick = 0,
    kWindowClick = 1,  // a left click on a window (HitWindow, HitPart)
    kAltKeyUsed = 2,   // an Alt combination that opened no menu
    kMenuChosen = 3,   // an entry chosen in the menu bar
};

inline constexpr int kMaxMenus = 10;
inline constexpr int kMaxMenuEntries = 15;

// The status line: the last row of the screen.
inline constexpr int kStatusRow = kRows;

// The mouse buttons as MouseButtons holds them, a bit each.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

struct Toolkit {
    explicit Toolkit(Platform& p) : platform(p) {}

    Platform& platform;

    // --- screen --------------------------------------------------------
    int ScreenLines = 25;
    ColorScheme colors;
    // Ordinary text output: cursor (1-based) and current colours.
    int cursorRow = 1, cursorColumn = 1;
    int foreground = 7, background = 0;
    // The one copy of saveScreen on a monochrome adapter.
    ScreenRect monoScreenCopy;
    // The text on the bottom row of the empty desktop.
    std::string aboutText;

    // --- input state of the last poll ------------------------------------
    std::string LastKey;
    int LastScanCode = 0;
    int MouseButtons = 0;  // kLeftButton | kRightButton, 0 for none
    int MouseColumn = 1, MouseRow = 1;
    // The wheel notch of the last poll: -1 one notch up, +1 one notch down,
    // 0 none. The next poll clears it.
    int MouseWheel = 0;
    bool NoMouse = false;
    int WindowClicked = kNoWindowClick;
    int HitWindow = 0, HitPart = 0;
    std::string AltChar = " ";
    std::string MenuChoice;
    bool MenuBusy = false;
    std::string LastClock;

    // --- windows --------------------------------------------------------
    std::array<WindowRecord, 9> WindowTable{};
    std::array<int, 8> WindowStack{};
    int stackCount = 0;
    int ActiveWindow = 0;

    // --- menu bar --------------------------------------------------------
    // MenuItems[m][e]: menu m = 1..10, entry e = 0..15 (0 is the title).
    std::array<std::array<MenuItem, kMaxMenuEntries + 1>, kMaxMenus + 1> MenuItems{};
    int MenuCount = 0;
    // The entry text highlighted last in a menu or dialog: the help topic F1
    // shows.
    std::string HelpTopic;
};

}  // namespace tiplux
