// Screen primitives and colours: the screen model (80 x 25 cells of code
// page 437 characters with attribute bytes), frames, shadows, saving and
// restoring screen rectangles, hot-key texts, the empty desktop, and the
// ordinary text output at the text cursor that everything else prints with.
#pragma once

#include <string>
#include <string_view>

#include "base/text_rules.h"
#include "ui/toolkit.h"

namespace tiplux {

// 0xB000 on a monochrome adapter, 0xB800 on a colour adapter.
int videoBase(const Toolkit& tk);
bool colourAdapter(const Toolkit& tk);

// Attribute byte of a colour pair; a foreground of 16 or more blinks.
int attribute(int foreground, int background);
int screenColours(const Toolkit& tk);   // textColor on screenBack
int windowColours(const Toolkit& tk);   // textColor on windowBack
int inverseColours(const Toolkit& tk);  // screenBack on textColor
int frameColours(const Toolkit& tk);    // screenBack on frameBack

// The nine-character frame pattern of a frame style (0..6, others blank).
std::string framePattern(int style);

// --- low-level primitives (zero-based column and row) ---------------------
void drawBox(Toolkit& tk, int column, int row, int innerWidth, int innerHeight, int attr,
             std::string_view pattern);
void saveRect(Toolkit& tk, int column, int row, int width, int height, ScreenRect& buffer);
void restoreRect(Toolkit& tk, int column, int row, int width, int height, const ScreenRect& buffer);

// --- screen helpers -------------------------------------------------------
void drawFrame(Toolkit& tk, int column, int row, int innerWidth, int innerHeight, int attr, int style,
               std::string_view fill);
void drawShadow(Toolkit& tk, int column, int row, int innerWidth, int innerHeight);
// One-level copy of the whole screen: true saves, false restores.
void saveScreen(Toolkit& tk, bool save);
inline void restoreScreen(Toolkit& tk) { saveScreen(tk, false); }
// Prints text at column/row (both 0: at the cursor); "&" marks the next
// character as hot (shown bright).
void printHot(Toolkit& tk, int column, int row, int foreground, int background, std::string_view text);
void drawDesktop(Toolkit& tk);
// The mouse bar of dialogs, list boxes and button boxes on row 24, in the
// window background on the text colour; the colours stay set.
void drawMouseBar(Toolkit& tk);
// The whole screen as saved by saveRect (80 x 25 cells).
void saveWholeScreen(Toolkit& tk, ScreenRect& buffer);
void restoreWholeScreen(Toolkit& tk, const ScreenRect& buffer);

// --- ordinary text output at the text cursor (1-based) --------------------
void locate(Toolkit& tk, int row, int column);
void setColours(Toolkit& tk, int foreground, int background);
inline void setScreenColours(Toolkit& tk) { setColours(tk, tk.colors.textColor, tk.colors.screenBack); }
inline void setWindowColours(Toolkit& tk) { setColours(tk, tk.colors.textColor, tk.colors.windowBack); }
inline void setInverseColours(Toolkit& tk) { setColours(tk, tk.colors.screenBack, tk.colors.textColor); }
inline void setFrameColours(Toolkit& tk) { setColours(tk, tk.colors.screenBack, tk.colors.frameBack); }
// Writes the text at the cursor in the current colours and moves the cursor
// behind it; text past column 80 goes on in the next row, text below the
// last row is dropped.
void printText(Toolkit& tk, std::string_view text);
// The cursor to column 1 of the next row.
void newLine(Toolkit& tk);
// Text at a 1-based position in the current colours.
void printTextAt(Toolkit& tk, int row, int column, std::string_view text);
// Text at the cursor, or at a 1-based position, in inverse colours; the
// screen colours are set again afterwards.
void printInverse(Toolkit& tk, std::string_view text);
void printInverseAt(Toolkit& tk, int row, int column, std::string_view text);
// Whole screen in the current colours, cursor home.
void clearScreen(Toolkit& tk);
// Character of a 1-based cell (0 outside the screen).
int screenChar(const Toolkit& tk, int row, int column);
void putCell(Toolkit& tk, int row, int column, int ch, int attr);
// Text cursor of the display on or off; its shape for insert or overwrite.
void showTextCursor(Toolkit& tk, bool on);
void setCursorInsertShape(Toolkit& tk, bool insert);
// Scrolls the zero-based rectangle by lines (negative up, positive down);
// new lines are blanks in attr.
void scrollRect(Toolkit& tk, int top, int left, int bottom, int right, int lines, int attr);

}  // namespace tiplux
