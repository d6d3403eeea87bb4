/*
 * Manages up to eight overlapping windows on the text screen. A window's record is filled first,
 * then showing it puts its number on the stack, which runs from the bottom window to the top one,
 * and draws it; hiding takes it off again. Since covered cells are not kept here, uncovering an
 * area means drawing the other windows afresh, and the state kWindowDrawn records that their
 * contents must follow. Printing into a window is cut at its frame and at windows higher on the
 * stack. Records hold 1-based positions, while drawBox and scrollRect take zero-based ones, hence
 * the many "- 1" offsets.
 */
#include "ui/windows.h"

#include <cmath>

#include "base/text_rules.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

bool validWindow(int w) { return w >= 1 && w <= 8; }

// Position in the stack, 0 being the bottom; -1 for a window that is not on it, such as a hidden
// one.
int stackIndex(const Toolkit& tk, int window) {
    for (int i = 0; i < tk.stackCount; ++i)
        if (tk.WindowStack[i] == window) return i;
    return -1;
}

}  // namespace

// The pattern runs row by row: top left, top, top right, left, interior, right, bottom left,
// bottom, bottom right. The zero byte holds the interior place at index 4, so the replacements
// below hit the right frame cells.
std::string frameChars(int flags) {
    std::string p = cp("┌─┐│");
    p += '\0';
    p += cp("│└─┘");
    if (flags & CloseBox) p[0] = 4;
    if (flags & Movable) p[1] = cp("═")[0];
    if (flags & Zoomable) p[2] = static_cast<char>(240);
    if (flags & HScrollBar) p[7] = cp("▓")[0];
    if (flags & Resizable) p[8] = '/';
    return p;
}

// Hidden windows keep their number and are passed over; 0 means all eight are taken. Nothing is
// reserved: a second call before openWindow returns the same number.
int newWindowNumber(Toolkit& tk) {
    for (int w = 1; w <= 8; ++w)
        if (tk.WindowTable[w].state == kWindowFree) return w;
    return 0;
}

// Fills the record without drawing. An empty title or a negative value keeps what the record held
// from an earlier use, and 0 for x or y centres the window. Returns the window number, or 0 when
// the number is out of range or still in use.
int openWindow(Toolkit& tk, int window, std::string_view title, int x, int y, int width, int height, int flags) {
    if (window > 8 || window < 1) {
        tk.platform.beep();
        return 0;
    }
    WindowRecord& w = tk.WindowTable[window];
    if (w.state != kWindowFree) {
        tk.platform.beep();
        showMessage(tk, "Fehler: Fenster" + numText(window) + " noch aktiv!", kMessageWaitsCleared);
        return 0;
    }
    // Centres between row 2 and the row above the status line: with 25 lines and height 10 this is
    // 17 / 2.0 = 8.5, rounded to the even 8, so rows 8 to 17. Width 40 gives x = 21, columns 21 to
    // 60.
    if (y == 0) y = static_cast<int>(roundHalfEven((tk.ScreenLines - height + 2) / 2.0));
    if (x == 0) x = static_cast<int>(roundHalfEven((82 - width) / 2.0));
    if (!title.empty()) w.title = fixedField(title);
    if (x >= 0) w.x = x;
    if (y >= 0) w.y = y;
    if (width >= 0) w.width = width;
    if (height >= 0) w.height = height;
    if (flags >= 0) w.flags = flags;
    w.state = kWindowHidden;
    w.textColumn = 1;
    w.textRow = 1;
    return window;
}

void showWindow(Toolkit& tk, int window) {
    // -1 takes the bottom window, so repeated calls bring each window on the stack to the top in
    // turn.
    if (window == -1) {
        if (tk.stackCount == 0) return;
        window = tk.WindowStack[0];
    }
    if (!validWindow(window)) return;
    WindowRecord& w = tk.WindowTable[window];
    if (w.state == kWindowFree || tk.ActiveWindow == window) return;
    bool fullDraw = false;
    if (windowHidden(w.state)) {
        if (tk.stackCount >= 8) return;
        w.state = kWindowShown;
        tk.WindowStack[tk.stackCount++] = window;
        fullDraw = true;
    } else {
        int old = stackIndex(tk, window);
        if (old < 0) return;
        // Windows above move down one place: showing 3 in the stack 3, 5, 2 gives 5, 2, 3. Only a
        // passed window that overlaps can have covered cells; without one, redrawing the title is
        // enough.
        for (int i = old; i < tk.stackCount - 1; ++i) {
            int passed = tk.WindowStack[i + 1];
            if (windowsOverlap(tk, window, passed)) fullDraw = true;
            tk.WindowStack[i] = passed;
        }
        tk.WindowStack[tk.stackCount - 1] = window;
    }
    int previous = tk.ActiveWindow;
    // Must be set before drawing, because drawWindow takes the title colour from it. The former
    // active window is drawn first so that the new one ends on top.
    tk.ActiveWindow = window;
    if (previous != 0 && previous != window) drawWindow(tk, previous, true);
    drawWindow(tk, window, !fullDraw);
}

// A full draw also blanks the interior, so whoever owns the contents has to print them again. With
// titleOnly the interior and the state stay as they are.
void drawWindow(Toolkit& tk, int window, bool titleOnly) {
    if (!validWindow(window)) return;
    WindowRecord& w = tk.WindowTable[window];
    if (!titleOnly) {
        setColours(tk, tk.colors.windowBack, tk.colors.textColor);
        // Keeps the status line free and changes the record for good. With 25 lines, y 20 and
        // height 10 become y 15, rows 15 to 24; height 30 would give y -5, so the window gets y 2
        // and height 23.
        if (w.y + w.height > tk.ScreenLines) {
            w.y = tk.ScreenLines - w.height;
            if (w.y < 2) {
                w.y = 2;
                w.height = tk.ScreenLines - 2;
            }
        }
        drawBox(tk, w.x - 1, w.y - 1, w.width - 2, w.height - 2, frameColours(tk), frameChars(w.flags));
        if (w.flags & HScrollBar) {
            // Arrow, thumb, track and arrow fill the bottom line between the corners: width 20
            // gives 1 + 1 + 15 + 1 = 18 characters.
            std::string bar(1, 27);
            bar += cp("█") + std::string(static_cast<std::size_t>(std::max(0, w.width - 5)), cp("▓")[0]);
            bar += static_cast<char>(26);
            printTextAt(tk, w.y + w.height - 1, w.x + 1, bar);
        }
        if (w.flags & VScrollBar) drawVScrollBar(tk, window, w.width - 1, 1, w.height - 2, w.scrollPosition);
        if (w.width >= 4 && w.height >= 4) {
            drawBox(tk, w.x, w.y, w.width - 4, w.height - 4, windowColours(tk), std::string(9, ' '));
        } else {
            // A box needs two rows and two columns; an interior of one row
            // or one column is cleared cell by cell.
            for (int r = w.y + 1; r <= w.y + w.height - 2; ++r)
                for (int c = w.x + 1; c <= w.x + w.width - 2; ++c) putCell(tk, r, c, ' ', windowColours(tk));
        }
        w.state = kWindowDrawn;
    }
    std::string t = trimField(w.title);
    // The brackets add four characters. At width 20 a title of 15 is cut to 12 and a full stop, 17
    // in all with the brackets.
    if (static_cast<int>(t.size()) > w.width - 7) t = leftChars(t, w.width - 8) + ".";
    t = "< " + t + " >";
    int column = w.x + static_cast<int>(std::floor((w.width - static_cast<int>(t.size())) / 2.0));
    setColours(tk, tk.colors.screenBack, tk.ActiveWindow == window ? tk.colors.textColor : tk.colors.frameBack);
    printTextAt(tk, w.y, column, t);
    setScreenColours(tk);
}

void hideWindow(Toolkit& tk, int window) {
    if (!validWindow(window)) return;
    WindowRecord& w = tk.WindowTable[window];
    if (!windowOnScreen(w.state)) return;
    // Done while the window is still on the stack; eraseWindowArea leaves it out when it redraws
    // the others.
    eraseWindowArea(tk, window);
    w.state = w.state == kWindowDrawn ? kWindowHiddenDrawn : kWindowHidden;
    int idx = stackIndex(tk, window);
    if (idx >= 0) {
        for (int i = idx; i < tk.stackCount - 1; ++i) tk.WindowStack[i] = tk.WindowStack[i + 1];
        --tk.stackCount;
    }
    tk.ActiveWindow = tk.stackCount > 0 ? tk.WindowStack[tk.stackCount - 1] : 0;
    if (tk.ActiveWindow != 0) drawWindow(tk, tk.ActiveWindow, true);
}

// hideWindow does nothing for a window already hidden, so the slot is freed here in either case.
// Title and geometry stay in the record.
void closeWindow(Toolkit& tk, int window) {
    if (!validWindow(window)) return;
    hideWindow(tk, window);
    tk.WindowTable[window].state = kWindowFree;
}

WindowGeometry windowGeometry(const Toolkit& tk, int window) {
    if (window < 0 || window > 8) return {0, 0, 0, 0, 0};
    const WindowRecord& w = tk.WindowTable[window];
    return {w.x, w.y, w.width, w.height, w.flags};
}

// Column 1, row 1 is the first cell inside the frame. Window 0 is accepted too: openWindow never
// fills its record, so with the default origin 0 the position counts from the screen corner.
void gotoWindowXY(Toolkit& tk, int window, int column, int row) {
    if (window < 0 || window > 8) return;
    WindowRecord& w = tk.WindowTable[window];
    w.textColumn = column;
    w.textRow = row;
    locate(tk, w.y + row, w.x + column);
}

// Window 0 prints straight to the screen. For a hidden window nothing happens, and its text
// position does not move either.
void windowPrint(Toolkit& tk, int window, std::string_view text, bool lineEnd) {
    if (window == 0) {
        printText(tk, text);
        if (lineEnd) newLine(tk);
        return;
    }
    if (!validWindow(window)) return;
    WindowRecord& w = tk.WindowTable[window];
    if (!windowOnScreen(w.state)) return;
    // A leading backslash and "c" sends the text position home; the interior is not blanked.
    if (text.size() >= 2 && text[0] == '\\' && text[1] == 'c') {
        text.remove_prefix(2);
        w.textColumn = 1;
        w.textRow = 1;
        w.scrollCount = 0;
    }
    // The line break is the two characters backslash and "n", or a single carriage return, hence
    // the skip of 2 or 1. The earlier one splits the text, and the rest goes through the same
    // steps again.
    auto nl = text.find("\\n");
    auto cr = text.find('\r');
    if (nl != std::string_view::npos || cr != std::string_view::npos) {
        bool atNl = cr == std::string_view::npos || (nl != std::string_view::npos && nl < cr);
        std::size_t cut = atNl ? nl : cr;
        windowPrint(tk, window, std::string(text.substr(0, cut)) + " ", true);
        windowPrint(tk, window, text.substr(cut + (atNl ? 2 : 1)), lineEnd);
        return;
    }
    const int length = static_cast<int>(text.size());
    // The visible run is s up to but not including e, and s0 remembers where the text began. With
    // x 10, width 20 and text column 15, ten characters start at 25 and e is cut from 35 to 29,
    // the frame column, so four are printed.
    int s = w.x + w.textColumn;
    const int s0 = s;
    int e = s + length;
    if (e > w.x + w.width - 1) e = w.x + w.width - 1;
    const int r = w.y + w.textRow;
    if (r >= tk.ScreenLines) return;
    if (tk.ActiveWindow != window) {
        int idx = stackIndex(tk, window);
        // Each window higher on the stack that crosses this row trims the run. For s 10 and e 30,
        // one at columns 25 to 34 sets e to 25, one at 5 to 14 sets s to 15, and one covering it
        // all sets e to 0, so nothing is printed.
        for (int i = idx + 1; idx >= 0 && i < tk.stackCount; ++i) {
            const WindowRecord& b = tk.WindowTable[tk.WindowStack[i]];
            if (r < b.y || r > b.y + b.height - 1) continue;
            const int bx = b.x, bw = b.width;
            if (s >= bx && bx + bw >= e) {
                e = 0;
            } else if ((s < bx + bw && bx + bw < e) || (bx >= s && bx < e)) {
                if (s < bx + bw && s >= bx) s = bx + bw;
                if (bx < e && s < bx) e = bx;
            }
        }
    }
    if (s < e) {
        setWindowColours(tk);
        printTextAt(tk, r, s, midChars(text, s - s0 + 1, e - s));
    }
    // Advances by the full length even when part was cut off, so the next text lands where it
    // belongs.
    w.textColumn += length;
    if (lineEnd) {
        w.textColumn = 1;
        if (w.textRow < w.height - 2) ++w.textRow;
        else scrollWindow(tk, window, -1);
    }
}

void printAt(Toolkit& tk, int window, int column, int row, std::string_view text) {
    gotoWindowXY(tk, window, column, row);
    windowPrint(tk, window, text, false);
}

// Scrolls for the active window only: scrollRect moves screen cells, which elsewhere could belong
// to a window on top. Negative lines move the text up and raise scrollCount.
void scrollWindow(Toolkit& tk, int window, int lines) {
    if (!validWindow(window) || tk.ActiveWindow != window || lines == 0) return;
    WindowRecord& w = tk.WindowTable[window];
    scrollRect(tk, w.y, w.x, w.y + w.height - 3, w.x + w.width - 3, lines, windowColours(tk));
    w.scrollCount -= lines;
}

bool pointInRect(int column, int row, int x, int y, int width, int height) {
    return x <= column && column < x + width && y <= row && row < y + height;
}

// Both directions are tested, since a small window inside a large one has its corners in the large
// one but not the reverse.
bool windowsOverlap(const Toolkit& tk, int a, int b) {
    const WindowRecord& p = tk.WindowTable[a];
    const WindowRecord& q = tk.WindowTable[b];
    auto cornerIn = [](const WindowRecord& u, const WindowRecord& v) {
        const int right = u.x + u.width - 1, bottom = u.y + u.height - 1;
        return pointInRect(u.x, u.y, v.x, v.y, v.width, v.height) ||
               pointInRect(right, u.y, v.x, v.y, v.width, v.height) ||
               pointInRect(u.x, bottom, v.x, v.y, v.width, v.height) ||
               pointInRect(right, bottom, v.x, v.y, v.width, v.height);
    };
    return cornerIn(p, q) || cornerIn(q, p);
}

// When another window overlaps, all others are redrawn in full from bottom to top, as redrawing
// one may paint over those above it.
void eraseWindowArea(Toolkit& tk, int window) {
    const WindowRecord& w = tk.WindowTable[window];
    drawBox(tk, w.x - 1, w.y - 1, w.width - 2, w.height - 2, screenColours(tk), std::string(9, cp("▒")[0]));
    bool overlapped = false;
    for (int i = 0; i < tk.stackCount; ++i)
        if (tk.WindowStack[i] != window && windowsOverlap(tk, window, tk.WindowStack[i])) overlapped = true;
    if (!overlapped) return;
    for (int i = 0; i < tk.stackCount; ++i)
        if (tk.WindowStack[i] != window) drawWindow(tk, tk.WindowStack[i], false);
}

void hitTestWindows(Toolkit& tk) {
    const int column = tk.MouseColumn, row = tk.MouseRow;
    int found = 0;
    for (int i = tk.stackCount - 1; i >= 0; --i) {
        const WindowRecord& w = tk.WindowTable[tk.WindowStack[i]];
        if (pointInRect(column, row, w.x, w.y, w.width, w.height)) {
            found = tk.WindowStack[i];
            break;
        }
    }
    clearHitState(tk);
    if (found == 0) return;
    // While a modal window is active, a click on another window counts as no hit.
    if (tk.ActiveWindow != 0 && isModal(tk.WindowTable[tk.ActiveWindow]) && found != tk.ActiveWindow) return;
    tk.HitWindow = found;
    tk.WindowClicked = kWindowClick;
    const WindowRecord& w = tk.WindowTable[found];
    if (pointInRect(column, row, w.x + 1, w.y + 1, w.width - 2, w.height - 2)) {
        tk.HitPart = kHitInterior;
        return;
    }
    const int right = w.x + w.width - 1, bottom = w.y + w.height - 1;
    // Each test may replace the result of an earlier one; in narrow or low
    // windows the later part wins.
    int part = 0;
    if (row == w.y) {
        if (column < right) part = kHitTopLine;
        if (column == w.x) part = kHitTopLeft;
    }
    if (row == bottom) {
        if (column == right) part = kHitBottomRight;
        if (column == right - 1) part = kHitScrollRight;
        if (column == w.x + 1) part = kHitScrollLeft;
        if (column > w.x + 1 && column < right - 1) part = kHitHBar;
    }
    if (column == right) {
        if (row == w.y) part = kHitTopRight;
        if (row == w.y + 1) part = kHitScrollUp;
        if (row == bottom - 1) part = kHitScrollDown;
        if (row > w.y + 1 && row < bottom - 1) part = kHitVBar;
    }
    // Part values share their bits with the window flags, so a part the window lacks becomes 0
    // while HitWindow stays set.
    tk.HitPart = part & w.flags;
}

// Prints in the current colours, which the caller sets. Column and row are offsets from the
// window's origin, or screen positions when the number is not 1 to 8; length includes both arrows.
void drawVScrollBar(Toolkit& tk, int window, int column, int row, int length, float position) {
    if (length < 2) return;
    position = std::clamp(position, 0.0f, 1.0f);
    // The thumb stays between the arrows: for length 10, position 0 gives 1, position 1 gives 8,
    // and 0.5 gives 4.5, rounded to the even 4.
    const int k = static_cast<int>(roundHalfEven((length - 3) * static_cast<double>(position) + 1));
    int absColumn = column, absRow = row;
    if (window >= 1 && window <= 8) {
        absColumn += tk.WindowTable[window].x;
        absRow += tk.WindowTable[window].y;
    }
    printTextAt(tk, absRow, absColumn, std::string(1, 24));
    const char bar = cp("▓")[0];
    for (int i = 1; i <= length - 2; ++i)
        printTextAt(tk, absRow + i, absColumn, std::string(1, i == k ? static_cast<char>(18) : bar));
    printTextAt(tk, absRow + length - 1, absColumn, std::string(1, 25));
}

// Drawing from the bottom of the stack upwards lets higher windows cover lower ones; each ends as
// kWindowDrawn.
void redrawDesktop(Toolkit& tk) {
    drawDesktop(tk);
    for (int i = 0; i < tk.stackCount; ++i) drawWindow(tk, tk.WindowStack[i], false);
}

}  // namespace tiplux
