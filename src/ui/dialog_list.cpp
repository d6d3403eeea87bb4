// The list box: a window area showing lines of text with a highlighted
// line, a scroll bar and keyboard and mouse selection.
#include <algorithm>

#include "base/text_rules.h"
#include "platform/platform.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// A held scroll-bar arrow: the first step comes with the press, the next
// after a pause that a plain click never reaches, then ten steps a second.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
// Lines moved by one notch of the mouse wheel.
constexpr int kWheelLines = 3;

// Milliseconds on the clock of the day, for measuring how long a button is
// held (a hold across midnight still counts forward).
double clockMs(Toolkit& tk) { return tk.platform.now().secondsSinceMidnight * 1000.0; }
long long msSince(Toolkit& tk, double startMs) {
    double d = clockMs(tk) - startMs;
    if (d < 0) d += 86400000.0;
    return static_cast<long long>(d + 0.5);
}

struct ListView {
    Toolkit& tk;
    int mode, window, column, row, width, height;
    const std::vector<std::string>& lines;
    int count;
    int& selected;
    int& top;
    float barPosition = 0.0f;

    bool viewer() const { return mode == kListViewer; }
    bool barShown() const {
        return mode == kListSelectWithBar || mode == kListDrawWithBar || (viewer() && count > height);
    }
    int windowX() const { return window >= 1 && window <= 8 ? tk.WindowTable[window].x : 0; }
    int windowY() const { return window >= 1 && window <= 8 ? tk.WindowTable[window].y : 0; }

    std::string line(int index) const {
        if (index < 1 || index > count || index >= static_cast<int>(lines.size())) return {};
        return lines[static_cast<std::size_t>(index)];
    }

    void draw() {
        showTextCursor(tk, false);
        setInverseColours(tk);
        if (barShown()) drawVScrollBar(tk, window, column + width - 1, row, height, barPosition);
        const auto textWidth = static_cast<std::size_t>(std::max(0, width - 4));
        for (int i = 1; i <= height; ++i) {
            const int index = top + i;
            if (viewer() || index == selected) setInverseColours(tk);
            else setWindowColours(tk);
            printTextAt(tk, windowY() + row + i - 1, windowX() + column, " " + padRight(line(index), textWidth) + " ");
        }
        setScreenColours(tk);
    }

    // Keeps selected and top in range and the selected line visible.
    void clampAndScroll() {
        if (selected > count) selected = count;
        if (selected < 1) selected = 1;
        if (selected - top > height) top = selected - height;
        if (top > 0 && top >= selected) top = selected - 1;
        if (viewer()) {
            top = selected - 1;
            if (top > count - height) top = count - height;
            if (top < 0) top = 0;
            selected = top + 1;
        }
        barPosition = count > 0 ? static_cast<float>(selected) / static_cast<float>(count) : 0.0f;
        if (viewer() && top + height >= count) barPosition = 1.0f;
    }

    void keys() {
        const int key = lastKeyCode(tk);
        if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) {
            const char letter = upperCase(tk.LastKey)[0];
            for (int i = 1; i <= count; ++i) {
                const int index = (selected + i - 1) % count + 1;
                const std::string text = line(index);
                if (!text.empty() && upperCase(text.substr(0, 1))[0] == letter) {
                    selected = index;
                    break;
                }
            }
            return;
        }
        switch (tk.LastScanCode) {
            case kDown: ++selected; break;
            case kUp: if (selected > 1) --selected; break;
            case kPageUp: selected = selected - height + 1; break;
            case kPageDown: selected = selected + height - 1; break;
            case kHome: selected = 1; break;
            case kEnd: selected = count; break;
            default: break;
        }
    }

    // A wheel notch moves the view by three lines; the selection is kept
    // on the screen (in the viewer it is the top line anyway).
    void wheel(int notches) {
        const int lowest = std::max(0, count - height);
        top = std::clamp(top + notches * kWheelLines, 0, lowest);
        if (viewer()) selected = top + 1;
        else selected = std::clamp(selected, top + 1, top + height);
    }

    // A press on a scroll-bar arrow: one line at once, and while the button
    // stays down on the arrow, more lines at the repeat rate. Returns when
    // the button is released.
    void holdArrow(int direction, int arrowColumn, int arrowRow) {
        auto step = [&] {
            selected += direction;
            clampAndScroll();
            draw();
        };
        step();
        const double start = clockMs(tk);
        long long repeats = 0;
        mousePoll(tk);
        while (tk.MouseButtons == kLeftButton) {
            const long long held = msSince(tk, start);
            const long long due = held < kRepeatDelayMs ? 0 : 1 + (held - kRepeatDelayMs) / kRepeatIntervalMs;
            const bool onArrow = tk.MouseColumn == arrowColumn && tk.MouseRow == arrowRow;
            if (!onArrow) {
                repeats = due;  // no catching up when the pointer comes back
            } else {
                for (; repeats < due; ++repeats) step();
            }
            const long long next = kRepeatDelayMs + repeats * kRepeatIntervalMs;
            tk.platform.waitForInput(static_cast<int>(std::max<long long>(1, next - held)));
            tk.platform.pump();
            mousePoll(tk);
        }
    }
};

}  // namespace

Ending runListBox(Toolkit& tk, int mode, int window, int column, int row, int width, int height,
                  const std::vector<std::string>& lines, int count, int& selected, int& top) {
    ListView v{tk, mode, window, column, row, width, height, lines, count, selected, top};
    drawMouseBar(tk);
    if (count > 0) v.barPosition = static_cast<float>(selected) / static_cast<float>(count);
    if (v.viewer() && top + height >= count) v.barPosition = 1.0f;
    if (v.viewer()) selected = top + 1;
    // A wheel notch that gave the list the focus (runDialog) scrolls it at
    // once; it is used up here.
    if (mode >= kListViewer && tk.MouseWheel != 0 && tk.MouseButtons == 0) {
        if (count >= 1) {
            v.wheel(tk.MouseWheel);
            v.clampAndScroll();
        }
        tk.MouseWheel = 0;
    }

    Ending ending = Ending::Control;
    for (;;) {
        v.draw();
        if (mode < kListViewer) return Ending::Control;  // drawn only
        // Wait for the next event, the text cursor on the selected line.
        const int wx = v.windowX(), wy = v.windowY();
        if (!v.viewer()) {
            locate(tk, wy + row + selected - top - 1, wx + column);
            showTextCursor(tk, true);
        }
        waitEvent(tk, kInWindow);
        showTextCursor(tk, false);

        // The mouse: the right button leaves, a press on the scroll bar scrolls, a
        // click on a line selects it, a click elsewhere leaves.
        bool leave = false;
        bool chosen = false;  // a click on the selected line: as Enter
        if (tk.MouseButtons >= kRightButton) {
            ending = Ending::RightButton;
            leave = true;
        } else if (tk.MouseButtons == kLeftButton) {
            const int mc = tk.MouseColumn, mr = tk.MouseRow;
            const int barColumn = wx + column + width - 1;
            const bool inRows = mr >= wy + row && mr <= wy + row + height - 1;
            if (count >= 1 && inRows && v.barShown() && mc == barColumn) {
                if (mr == wy + row) {
                    v.holdArrow(-1, mc, mr);
                } else if (mr == wy + row + height - 1) {
                    v.holdArrow(+1, mc, mr);
                } else if (height > 3) {
                    // Drag the thumb while the button stays down.
                    while (tk.MouseButtons == kLeftButton) {
                        waitMouseChange(tk);
                        if (tk.MouseButtons != kLeftButton) break;
                        const float p = static_cast<float>(tk.MouseRow - row - wy - 1) / static_cast<float>(height - 3);
                        selected = std::max(1, static_cast<int>(roundHalfEven(count * static_cast<double>(p))));
                        v.keys();
                        v.clampAndScroll();
                        v.draw();
                    }
                }
                clearHitState(tk);
                if (selected == 0) selected = 1;
            } else if (count >= 1 && inRows && mc >= wx + column && mc <= wx + column + width - 3) {
                const int before = selected;
                selected = top + (mr - wy - row) + 1;
                waitMouseRelease(tk);
                chosen = !v.viewer() && selected == before;
                clearHitState(tk);
                if (selected == 0) selected = 1;
            } else {
                ending = Ending::ClickOutside;
                leave = true;
            }
        } else if (tk.MouseWheel != 0 && count >= 1) {
            v.wheel(tk.MouseWheel);
        }
        if (!leave) {
            // Keys move the selection; keep it in the list and in view.
            v.keys();
            v.clampAndScroll();
            // The keys that leave the list.
            const int key = lastKeyCode(tk);
            leave = true;
            if (chosen || key == kEnterKey) ending = Ending::Enter;
            else if (key == kTabKey) ending = Ending::Tab;
            else if (tk.LastScanCode == kRight) ending = Ending::Next;
            else if (key == kEscKey) ending = Ending::Esc;
            else if (tk.LastScanCode == kShiftTab || tk.LastScanCode == kLeft) ending = Ending::Previous;
            else if (shiftState(tk, kAlt) != 0 || Platform::isAltScanCode(tk.LastScanCode)) ending = Ending::Alt;
            else if (tk.HitPart == kHitTopLeft) ending = Ending::Frame;
            else leave = false;
        }
        if (leave) break;
    }
    const int kept = selected;
    selected = 0;
    v.draw();
    selected = kept;
    return ending;
}

}  // namespace tiplux
