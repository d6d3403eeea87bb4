#include "ui/window_move.h"

#include <algorithm>

#include "base/text_rules.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// The point that a move or resize follows: the mouse cell, or a corner of
// the window that the cursor keys shift.
struct MovingPoint {
    int column, row;
};

// The hint on the status line of a keyboard move or resize.
void keyboardHint(Toolkit& tk, const std::string& text) {
    setWindowColours(tk);
    printTextAt(tk, tk.ScreenLines, 1, padRight(text, kColumns));
}

// One input step. Returns false when the action ends: the left button let
// go, or Enter or Esc; cancelled is set for Esc.
bool inputStep(Toolkit& tk, bool byMouse, MovingPoint& point, bool& cancelled) {
    if (byMouse) {
        waitMouseChange(tk);
        point = {tk.MouseColumn, tk.MouseRow};
        if (tk.MouseButtons == kLeftButton) return true;
        // A key ended the drag: Esc and Enter act as in the keyboard mode
        // (Esc puts everything back) and are used up here.
        const std::optional<Key> key = tk.platform.waitingKey();
        if (key == Key::of(static_cast<char>(kEscKey)) || key == Key::of(static_cast<char>(kEnterKey))) {
            tk.platform.readKey();
            cancelled = key == Key::of(static_cast<char>(kEscKey));
        }
        return false;
    }
    setColours(tk, tk.colors.textColor + 16, tk.colors.windowBack);
    printTextAt(tk, point.row, point.column, "*");
    waitKey(tk);
    switch (tk.LastScanCode) {
        case kRight: point.column = std::min(point.column + 1, kColumns); break;
        case kLeft: point.column = std::max(point.column - 1, 1); break;
        case kDown: ++point.row; break;
        case kUp: --point.row; break;
        default: break;
    }
    const int key = lastKeyCode(tk);
    if (key == kEscKey) cancelled = true;
    return key != kEnterKey && key != kEscKey;
}

void zoom(Toolkit& tk, WindowRecord& w) {
    if (w.savedWidth != 0) {
        w.x = w.savedX;
        w.y = w.savedY;
        w.width = w.savedWidth;
        w.height = w.savedHeight;
        w.savedWidth = 0;
    } else {
        w.savedX = w.x;
        w.savedY = w.y;
        w.savedWidth = w.width;
        w.savedHeight = w.height;
        w.x = 1;
        w.y = 2;
        w.width = kColumns;
        w.height = tk.ScreenLines - 2;
    }
    redrawDesktop(tk);
    waitMouseRelease(tk);
}

void resize(Toolkit& tk, int window, bool byMouse) {
    WindowRecord& w = tk.WindowTable[window];
    saveScreen(tk, true);
    MovingPoint point{w.x + w.width - 1, w.y + w.height - 1};
    if (!byMouse) keyboardHint(tk, cp("Fenstergröße verändern mit den Cursortasten, Ende mit <Return>"));
    bool cancelled = false;
    bool going = true;
    while (going) {
        going = inputStep(tk, byMouse, point, cancelled);
        point.column = std::max(point.column, w.x + 10);
        point.row = std::max(point.row, w.y + 3);
        point.row = std::min(point.row, tk.ScreenLines - 1);
        restoreScreen(tk);
        setWindowColours(tk);
        drawBox(tk, w.x - 1, w.y - 1, point.column - w.x - 1, point.row - w.y - 1, windowColours(tk),
                frameChars(w.flags));
        // The title centred over the outline as it stands.
        const int width = w.width, height = w.height;
        w.width = point.column - w.x + 1;
        w.height = point.row - w.y + 1;
        drawWindow(tk, window, true);
        w.width = width;
        w.height = height;
    }
    restoreScreen(tk);
    if (cancelled) return;
    eraseWindowArea(tk, window);
    w.width = point.column - w.x + 1;
    w.height = point.row - w.y + 1;
    w.state = kWindowDrawn;
    drawWindow(tk, window, false);
}

void dragScrollBar(Toolkit& tk, int window) {
    WindowRecord& w = tk.WindowTable[window];
    setColours(tk, tk.colors.windowBack, tk.colors.textColor);
    while (tk.MouseButtons == kLeftButton) {
        waitMouseChange(tk);
        // The thumb runs over the bar between the two arrows; a position
        // outside it is the nearest end.
        const int track = w.height - 4;
        const float position = track > 0 ? static_cast<float>(tk.MouseRow - w.y - 2) / static_cast<float>(track) : 0.0f;
        w.scrollPosition = std::clamp(position, 0.0f, 1.0f);
        drawVScrollBar(tk, window, w.width - 1, 1, w.height - 2, w.scrollPosition);
    }
}

void move(Toolkit& tk, int window, bool byMouse) {
    WindowRecord& w = tk.WindowTable[window];
    setWindowColours(tk);
    int grab = 0;
    MovingPoint point{w.x, w.y};
    if (byMouse) {
        grab = tk.MouseColumn - w.x;
        point = {tk.MouseColumn, tk.MouseRow};
    }
    ScreenRect image, under;
    saveRect(tk, w.x - 1, w.y - 1, w.width, w.height, image);
    pageSnapshot(tk, true);
    eraseWindowArea(tk, window);
    saveScreen(tk, true);
    if (!byMouse) keyboardHint(tk, cp("Fenster verschieben mit den Cursortasten, Ende mit <Return>"));
    int x = w.x, y = w.y;
    bool cancelled = false;
    bool going = true;
    while (going) {
        saveRect(tk, x - 1, y - 1, w.width, w.height, under);
        restoreRect(tk, x - 1, y - 1, w.width, w.height, image);
        pageSnapshot(tk, false);
        going = inputStep(tk, byMouse, point, cancelled);
        pageSnapshot(tk, true);
        if (point.column - grab < 1) grab = point.column - 1;
        if (point.column - grab + w.width - 1 > kColumns) grab = point.column + w.width - 1 - kColumns;
        point.row = std::min(std::max(point.row, 2), tk.ScreenLines - w.height);
        restoreRect(tk, x - 1, y - 1, w.width, w.height, under);
        x = point.column - grab;
        y = point.row;
    }
    if (!cancelled) {
        w.x = x;
        w.y = y;
        w.state = kWindowDrawn;
    }
    restoreScreen(tk);
    restoreRect(tk, w.x - 1, w.y - 1, w.width, w.height, image);
    pageSnapshot(tk, false);
    tk.HitWindow = 0;
}

}  // namespace

void pageSnapshot(Toolkit& tk, bool freeze) {
    // The terminal shows page 0 and brings it onto the display only when the
    // program waits for input, so the steps of a move, drawn without a wait
    // in between, never show half done. The copy in page 2 is the frozen
    // picture the steps are drawn against.
    if (!colourAdapter(tk)) return;
    if (freeze) tk.platform.copyPage(0, 2);
}

void runWindowAction(Toolkit& tk) {
    const int window = tk.HitWindow;
    const int part = tk.HitPart;
    if (window < 1 || window > 8 || !windowOnScreen(tk.WindowTable[window].state)) {
        tk.HitWindow = 0;
        return;
    }
    const bool byMouse = tk.MouseButtons == kLeftButton;
    showWindow(tk, window);
    tk.HitPart = 0;
    switch (part) {
        case kHitTopRight: zoom(tk, tk.WindowTable[window]); break;
        case kHitTopLeft: hideWindow(tk, window); break;
        case kHitBottomRight: resize(tk, window, byMouse); break;
        case kHitVBar: dragScrollBar(tk, window); break;
        case kHitTopLine: move(tk, window, byMouse); break;
        default: tk.HitPart = part; break;
    }
    tk.HitWindow = 0;
}

}  // namespace tiplux
