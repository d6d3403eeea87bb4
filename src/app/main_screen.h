// The main screen: banner, tip grid, win overview panel, the name of the
// active file, the button row and the status line, and every operation on
// the tip grid (cursor moves, marking, typed numbers, mouse clicks).
//
// None of the grid operations evaluates the tip by itself except
// enterNumber and handleMainScreenClick; the caller follows markAndAdvance
// and unmarkAndAdvance with evaluateTip.
#pragma once

#include <string>

#include "features/common/app_state.h"

namespace tiplux {

// The four looks of a grid cell.
enum class CellLook : int {
    Plain = 1,         // not marked, no cursor
    Marked = 2,        // "[nn]", no cursor
    PlainCursor = 3,   // not marked, number blinking
    MarkedCursor = 4,  // "[nn]", number blinking
};

// The look a cell has by its mark, with or without the cursor on it.
CellLook ownLook(const AppState& app, int number, bool cursor);

// Complete redraw: header, body, all cells, cursor on number 1, evaluation
// of the tip and the menu bar without hot letters.
void drawMainScreen(AppState& app);
// Clears the screen; banner of rows 2-4, version line, row 6 bar.
void drawHeader(AppState& app);
// Frame lines 7-22, active file line, button row, status text, status line.
void drawScreenBody(AppState& app);
// The status line of the main screen on the last row.
void drawStatusLine(Toolkit& tk);
// Every cell in its own look without cursor.
void drawAllCells(AppState& app);
// The cell under the grid cursor in the given look.
void drawCell(AppState& app, CellLook look);
// The number of the cell under the grid cursor.
int cellNumber(const AppState& app);

void moveCursorRight(AppState& app);
void moveCursorLeft(AppState& app);
void moveCursorDown(AppState& app);
void moveCursorUp(AppState& app);

// Marks (unmarks) the number under the cursor and moves on as Right does.
void markAndAdvance(AppState& app);
void unmarkAndAdvance(AppState& app);

// A digit was typed: takes a second key, marks the number of the one or two
// digits when it lies in 1..highestNumber and evaluates. The second key is
// consumed whatever it is.
void enterNumber(AppState& app, const std::string& firstDigit);

// A mouse click on the main screen (positions in the toolkit's mouse
// fields): grid cells toggle, the panel rows list their hits, the buttons
// act.
void handleMainScreenClick(AppState& app);

// One key of the main loop (LastKey, or LastScanCode for an extended key):
// Enter, Backspace, Esc, digits, the six menu letters, the arrows, Insert,
// Delete, F1 and F2. Other keys are ignored.
void handleMainScreenKey(AppState& app);

}  // namespace tiplux
