// The main view: banner, tip grid, win overview panel, the name of the
// active file, the button row and the status line, and the operations on
// the tip grid that the main screen and the features draw with (cursor
// moves, marking). The main screen's input handling (app/main_screen) and
// every feature that shows a tip or returns to the main screen draw
// through it.
//
// None of the grid operations evaluates the tip by itself; the caller
// follows markAndAdvance and unmarkAndAdvance with evaluateTip.
#pragma once

#include <utility>

#include "features/common/app_state.h"

namespace tiplux {

// The screen row of the main screen's buttons.
inline constexpr int kMainButtonRow = 24;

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

// The number of a grid cell, and the grid cell (row, column) under a screen
// position ({0, 0} for none).
int gridNumberAt(int row, int column);
std::pair<int, int> gridCellAtScreen(const AppState& app, int screenColumn, int screenRow);
// Puts the grid cursor on a number without drawing.
void placeGridCursorOn(AppState& app, int number);
// The cell under the grid cursor in its own look, with or without the cursor.
void drawCursorCell(AppState& app, bool cursor);
bool numberMarked(const AppState& app, int number);
void setNumberMarked(AppState& app, int number, int flag);

}  // namespace tiplux
