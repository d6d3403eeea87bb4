/*
 * Draws text, frames, shadows and scrolled areas by writing character and attribute byte pairs
 * into the platform's video memory. Box, rectangle and scroll routines count columns and rows from
 * 0, while the cursor and print routines count from 1 and subtract 1 on the way to a cell.
 * Printing depends on state kept in the Toolkit: locate sets the cursor, setColours the colours,
 * and printText uses both and moves the cursor on. Boxes that must vanish again need their
 * background saved before they are drawn, either with saveRect into a caller's buffer or with
 * saveScreen into its single slot.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cstring>

#include "ui/input.h"
#include "ui/menu.h"

namespace tiplux {

namespace {

bool onScreen(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }

// Does no range check, so the caller must test onScreen or clamp first. With 80 columns, column 2
// of row 1 lies at byte (80 + 2) * 2 = 164.
std::uint8_t* cell(Toolkit& tk, int column, int row) {
    return tk.platform.video() + (row * kColumns + column) * 2;
}

void put(Toolkit& tk, int column, int row, std::uint8_t ch, std::uint8_t attr) {
    // Clipping here lets boxes, shadows and restored rectangles hang over the screen edge without
    // writing outside video memory.
    if (!onScreen(column, row)) return;
    std::uint8_t* p = cell(tk, column, row);
    p[0] = ch;
    p[1] = attr;
}

// The boxes' one row: first, inner-width fills (or none for NUL), last.
void boxRow(Toolkit& tk, int column, int row, int innerWidth, std::uint8_t a, char first, char fill,
            char last) {
    put(tk, column, row, static_cast<std::uint8_t>(first), a);
    // A NUL fill skips the cell, so what is already on the screen shows through between the two
    // sides.
    for (int i = 1; i <= innerWidth; ++i)
        if (fill != '\0') put(tk, column + i, row, static_cast<std::uint8_t>(fill), a);
    put(tk, column + innerWidth + 1, row, static_cast<std::uint8_t>(last), a);
}

}  // namespace

int videoBase(const Toolkit& tk) { return tk.platform.monochrome() ? 0xB000 : 0xB800; }
bool colourAdapter(const Toolkit& tk) { return videoBase(tk) == 0xB800; }

// Packs the colours into one attribute byte: background in bits 4 to 6, foreground in bits 0 to 3,
// and bit 7 set when the foreground has 16 added. Foreground 14 on background 1 gives 0x1E;
// foreground 30 gives 0x9E.
int attribute(int fg, int bg) { return ((bg & 7) << 4) | (fg & 15) | ((fg & 16) ? 0x80 : 0); }
int screenColours(const Toolkit& tk) { return attribute(tk.colors.textColor, tk.colors.screenBack); }
int windowColours(const Toolkit& tk) { return attribute(tk.colors.textColor, tk.colors.windowBack); }
int inverseColours(const Toolkit& tk) { return attribute(tk.colors.screenBack, tk.colors.textColor); }
int frameColours(const Toolkit& tk) { return attribute(tk.colors.screenBack, tk.colors.frameBack); }

// Nine characters in reading order: three for the top row, three for a middle row, three for the
// bottom row. An unknown style gives nine blanks, so callers can index the result without a check.
std::string framePattern(int style) {
    switch (style) {
        case 0: return cp("┌─┐│ │└─┘");
        case 1: return cp("╔═╗║ ║╚═╝");
        case 2: return cp("▒▒▒▒ ▒▒▒▒");
        case 3: return "**** ****";
        case 4: return ":::: ::::";
        case 5: return "!!!! !!!!";
        case 6: return "???? ????";
        default: return std::string(9, ' ');
    }
}

// The corner is 0-based and the sizes count only the inside: the box takes innerWidth + 2 columns
// and, with middle rows, height + 2 rows. A short pattern is padded with blanks so that its nine
// positions exist.
void drawBox(Toolkit& tk, int column, int row, int innerWidth, int innerHeight, int attr,
             std::string_view pattern) {
    std::string pat(pattern.substr(0, 9));
    pat.resize(9, ' ');
    auto a = static_cast<std::uint8_t>(attr & 0xFF);
    if (innerWidth < 0) innerWidth = 0;
    boxRow(tk, column, row, innerWidth, a, pat[0], pat[1], pat[2]);
    // Wraps the height into 0 to 63, negative values included: 70 becomes 6 and -1 becomes 63.
    int height = ((innerHeight % 64) + 64) % 64;
    int r = row;
    for (int i = 0; i < height; ++i) boxRow(tk, column, ++r, innerWidth, a, pat[3], pat[4], pat[5]);
    if (height == 0) {
        // A box without middle rows keeps one row of the side characters
        // and no bottom row.
        boxRow(tk, column, row + 1, innerWidth, a, pat[3], pat[4], pat[5]);
        return;
    }
    boxRow(tk, column, r + 1, innerWidth, a, pat[6], pat[7], pat[8]);
}

void saveRect(Toolkit& tk, int column, int row, int width, int height, ScreenRect& buffer) {
    if (width <= 0 || height <= 0) return;
    std::size_t need = static_cast<std::size_t>(width) * height * 2;
    // The buffer only grows. Cells off the screen are skipped and keep what the buffer held, which
    // does no harm because put drops them again on restoring.
    if (buffer.size() < need) buffer.resize(need, 0);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            std::uint8_t* dst = buffer.data() + (static_cast<std::size_t>(r) * width + c) * 2;
            if (onScreen(column + c, row + r)) {
                const std::uint8_t* src = cell(tk, column + c, row + r);
                dst[0] = src[0];
                dst[1] = src[1];
            }
        }
}

// Needs the same width as the matching saveRect, since rows are packed without a gap. A buffer too
// small for the rectangle, such as one never filled, leaves the screen as it is.
void restoreRect(Toolkit& tk, int column, int row, int width, int height, const ScreenRect& buffer) {
    if (width <= 0 || height <= 0) return;
    std::size_t need = static_cast<std::size_t>(width) * height * 2;
    if (buffer.size() < need) return;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const std::uint8_t* src = buffer.data() + (static_cast<std::size_t>(r) * width + c) * 2;
            put(tk, column + c, row + r, src[0], src[1]);
        }
}

void saveWholeScreen(Toolkit& tk, ScreenRect& buffer) { saveRect(tk, 0, 0, kColumns, kRows, buffer); }
void restoreWholeScreen(Toolkit& tk, const ScreenRect& buffer) { restoreRect(tk, 0, 0, kColumns, kRows, buffer); }

void drawFrame(Toolkit& tk, int column, int row, int innerWidth, int innerHeight, int attr, int style,
               std::string_view fill) {
    std::string pat = framePattern(style);
    // Only the first byte of fill counts. An empty fill becomes NUL, which keeps the old contents
    // inside the frame.
    pat[4] = fill.empty() ? '\0' : fill[0];
    drawBox(tk, column, row, innerWidth, innerHeight, attr, pat);
}

// Takes the same 0-based corner and inner sizes as drawFrame and changes attributes only, so the
// text under the shadow stays readable. For c0 = 9, r0 = 1, iw = 10, ih = 4 it recolours, counted
// from 1, column 22 in rows 3 to 8 and row 8 in columns 11 to 21.
void drawShadow(Toolkit& tk, int c0, int r0, int iw, int ih) {
    auto a = static_cast<std::uint8_t>(attribute(tk.colors.shadowFore, tk.colors.shadowBack));
    auto recolour = [&](int column1, int row1) {
        int c = column1 - 1, r = row1 - 1;
        if (onScreen(c, r)) cell(tk, c, r)[1] = a;
    };
    if (c0 + iw + 2 < kColumns)
        for (int r = r0 + 2; r <= r0 + ih + 3; ++r) recolour(c0 + iw + 3, r);
    // The strict comparison keeps the bottom shadow off the last screen line.
    if (r0 + ih + 3 < tk.ScreenLines)
        for (int c = c0 + 2; c <= c0 + iw + 2; ++c) recolour(c, r0 + ih + 3);
}

// There is one slot, so a second save replaces the first; nested users need their own ScreenRect.
// Colour adapters use video page 1 as the slot, others monoScreenCopy.
void saveScreen(Toolkit& tk, bool save) {
    if (colourAdapter(tk)) {
        if (save) tk.platform.copyPage(0, 1);
        else tk.platform.copyPage(1, 0);
        return;
    }
    if (save) saveRect(tk, 0, 0, kColumns, tk.ScreenLines, tk.monoScreenCopy);
    else if (!tk.monoScreenCopy.empty()) restoreRect(tk, 0, 0, kColumns, tk.ScreenLines, tk.monoScreenCopy);
}

void printHot(Toolkit& tk, int column, int row, int fg, int bg, std::string_view text) {
    // Column 0 with row 0 means printing on at the current cursor.
    if (column + row != 0) locate(tk, row, column);
    setColours(tk, fg, bg);
    for (;;) {
        auto amp = text.find('&');
        if (amp == std::string_view::npos) {
            printText(tk, text);
            return;
        }
        printText(tk, text.substr(0, amp));
        // The character after "&" is printed bright and the "&" itself is dropped. "&&" therefore
        // prints one bright "&", and an "&" at the very end prints nothing.
        if (amp + 1 < text.size()) {
            // Black text takes its highlight from the background, so 0 on 7 gives 15 on 7; other
            // colours are raised by 8.
            setColours(tk, fg == 0 ? bg + 8 : fg + 8, bg);
            printText(tk, text.substr(amp + 1, 1));
            setColours(tk, fg, bg);
            text = text.substr(amp + 2);
        } else {
            return;
        }
    }
}

void drawMouseBar(Toolkit& tk) {
    setColours(tk, tk.colors.windowBack, tk.colors.textColor);
    printTextAt(tk, 24, 1, std::string(31, '-') + " Mausklickleiste " + std::string(32, '-'));
}

void drawDesktop(Toolkit& tk) {
    mouseMoveTo(tk, 1, tk.ScreenLines);
    setScreenColours(tk);
    drawMenuBar(tk, 0);
    // With 25 lines the frame covers rows 2 to 24 counted from 1, leaving row 1 to the menu bar
    // and row 25 to the text printed below.
    drawFrame(tk, 0, 1, 78, tk.ScreenLines - 4, screenColours(tk), 2, cp("▒"));
    locate(tk, tk.ScreenLines, 1);
    printText(tk, padRight(tk.aboutText, kColumns));
}

void locate(Toolkit& tk, int row, int column) {
    tk.cursorRow = row;
    tk.cursorColumn = column;
    tk.platform.setCursorPosition(row - 1, column - 1);
}

void setColours(Toolkit& tk, int fg, int bg) {
    tk.foreground = fg;
    tk.background = bg;
}

void printText(Toolkit& tk, std::string_view text) {
    auto a = static_cast<std::uint8_t>(attribute(tk.foreground, tk.background));
    for (char ch : text) {
        // Wrapping waits for the next character, so a text that ends in the last column leaves the
        // cursor just past it and does not start a new row. Text below the last row is dropped;
        // nothing scrolls.
        if (tk.cursorColumn > kColumns) {
            tk.cursorColumn = 1;
            ++tk.cursorRow;
        }
        if (tk.cursorRow >= 1 && tk.cursorRow <= kRows && tk.cursorColumn >= 1)
            put(tk, tk.cursorColumn - 1, tk.cursorRow - 1, static_cast<std::uint8_t>(ch), a);
        ++tk.cursorColumn;
    }
    // The stored column may be one past the edge, so the visible cursor is held in the last
    // column.
    tk.platform.setCursorPosition(tk.cursorRow - 1, std::min(tk.cursorColumn, kColumns) - 1);
}

void newLine(Toolkit& tk) {
    // On the last row the cursor only returns to column 1, without scrolling.
    if (tk.cursorRow < kRows) ++tk.cursorRow;
    tk.cursorColumn = 1;
    tk.platform.setCursorPosition(tk.cursorRow - 1, 0);
}

void printTextAt(Toolkit& tk, int row, int column, std::string_view text) {
    locate(tk, row, column);
    printText(tk, text);
}

void printInverse(Toolkit& tk, std::string_view text) {
    setInverseColours(tk);
    printText(tk, text);
    // Leaves the normal screen colours set, not the ones the caller had before.
    setScreenColours(tk);
}

void printInverseAt(Toolkit& tk, int row, int column, std::string_view text) {
    locate(tk, row, column);
    printInverse(tk, text);
}

void clearScreen(Toolkit& tk) {
    auto a = static_cast<std::uint8_t>(attribute(tk.foreground, tk.background));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) put(tk, c, r, ' ', a);
    locate(tk, 1, 1);
}

int screenChar(const Toolkit& tk, int row, int column) {
    // Positions count from 1; 0 stands for a place off the screen.
    if (!onScreen(column - 1, row - 1)) return 0;
    return tk.platform.video()[((row - 1) * kColumns + column - 1) * 2];
}

// Unlike printText, this leaves the cursor and the current colours alone.
void putCell(Toolkit& tk, int row, int column, int ch, int attr) {
    put(tk, column - 1, row - 1, static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr));
}

void showTextCursor(Toolkit& tk, bool on) { tk.platform.setCursorVisible(on); }

void setCursorInsertShape(Toolkit& tk, bool insert) {
    tk.platform.setCursorShape(insert ? CursorShape::Underline : CursorShape::Block);
}

// Bounds are 0-based and inclusive; negative lines move the contents up, positive ones down, and
// attr colours the rows that become free. The clamping must come first because copyRow uses cell,
// which has no range check.
void scrollRect(Toolkit& tk, int top, int left, int bottom, int right, int lines, int attr) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, kRows - 1);
    right = std::min(right, kColumns - 1);
    if (top > bottom || left > right || lines == 0) return;
    int height = bottom - top + 1;
    auto a = static_cast<std::uint8_t>(attr);
    int n = std::abs(lines);
    auto copyRow = [&](int from, int to) {
        for (int c = left; c <= right; ++c) {
            std::uint8_t* d = cell(tk, c, to);
            const std::uint8_t* s = cell(tk, c, from);
            d[0] = s[0];
            d[1] = s[1];
        }
    };
    auto blankRow = [&](int r) {
        for (int c = left; c <= right; ++c) put(tk, c, r, ' ', a);
    };
    if (n >= height) {
        for (int r = top; r <= bottom; ++r) blankRow(r);
        return;
    }
    if (lines < 0) {  // up
        // Goes from the top down so that each row is read before it is overwritten; scrolling down
        // runs the other way for the same reason. With rows 2 to 5 and lines = -1, rows 3, 4 and 5
        // move to 2, 3 and 4, and row 5 is blanked.
        for (int r = top; r + n <= bottom; ++r) copyRow(r + n, r);
        for (int r = bottom - n + 1; r <= bottom; ++r) blankRow(r);
    } else {
        for (int r = bottom; r - n >= top; --r) copyRow(r - n, r);
        for (int r = top; r < top + n; ++r) blankRow(r);
    }
}

}  // namespace tiplux
