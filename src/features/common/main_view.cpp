// The main view: what the main screen shows and every feature draws on.
#include "features/common/main_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/text_rules.h"
#include "features/common/win_panel.h"
#include "lottery/data_status.h"
#include "lottery/lottery_title.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

constexpr int kGridColumns = 7;

// --- the fixed texts of the screen ----------------------------------------

constexpr std::array<std::string_view, 16> kFrameLines{
    " ▒┌─────── T i p p z a h l e n ──────┐       ┌─────── E r g e b n i s ───────┐▒ ",
    " ▒╔══════════════════════════════════╗       ╔═══════                 ═══════╗▒ ",
    " ▒║    │    │    │    │    │    │    ║       ║░░░░▒▒▓▓Gewinnübersicht▓▓▒▒░░░░║▒ ",
    " ▒║────┼────┼────┼────┼────┼────┼────║       ║───────────────────────────────║▒ ",
    " ▒║    │    │    │    │    │    │    ║       ║ Null   Treffer  :   ..... mal ║▒ ",
    " ▒║────┼────┼────┼────┼────┼────┼────║       ║ Ein    Treffer  :   ..... mal ║▒ ",
    " ▒║    │    │    │    │    │    │    ║       ║ Zwei   Treffer  :   ..... mal ║▒ ",
    " ▒║────┼────┼────┼────┼────┼────┼────║       ║ Drei   Treffer  :   ..... mal ║▒ ",
    " ▒║    │    │    │    │    │    │    ║       ║ 3 + Zusatzzahl  :   ..... mal ║▒ ",
    " ▒║────┼────┼────┼────┼────┼────┼────║       ║ Vier   Treffer  :   ..... mal ║▒ ",
    " ▒║    │    │    │    │    │    │    ║       ║ Fünf   Treffer  :   ..... mal ║▒ ",
    " ▒║────┼────┼────┼────┼────┼────┼────║       ║ 5 + Zusatzzahl  :   ..... mal ║▒ ",
    " ▒║    │    │    │    │    │    │    ║       ║ Sechs  Treffer  :   ..... mal ║▒ ",
    " ▒║────┼────┼────┼────┼────┼────┼────║       ╚═══════════════════════════════╝▒ ",
    " ▒║    │    │    │    │    │    │    ║                                        ▒ ",
    " ▒╚══════════════════════════════════╝                                        ▒ ",
};

constexpr std::string_view kVersionLine = "  Version 5.01           ";
constexpr std::string_view kButtonLine =
    "   <Setzen>  <Löschen>  <Neue Zahlen>              <Drucken>  <Ende>  <Hilfe>   ";
constexpr std::string_view kStatusText = "F1=Hilfe │ F2=Druckt Ergebnis │ Taste D Z I S E H = Öffnet Menü";

// The banner: the product name in block letters, each letter three rows
// high, drawn with half and full blocks, the small squares framing it.
struct BannerLetter {
    std::array<std::string_view, 3> rows;
};
constexpr std::array<BannerLetter, 6> kBannerLetters{{
    {{"▀▀█▀▀", "  █  ", "  ▀  "}},  // T
    {{"▀█▀", " █ ", "▀▀▀"}},        // I
    {{"█▀▀▀▄", "█▄▄▄▀", "▀    "}},  // P
    {{"█    ", "█    ", "▀▀▀▀▀"}},  // L
    {{"█   █", "█   █", " ▀▀▀ "}},  // U
    {{"▀▄ ▄▀", " ▄▀▄ ", "▀   ▀"}},  // X
}};

// One banner row as 80 code page 437 characters: every glyph column drawn
// twice as wide, two blanks between the letters, centred, with squares at
// the ends of the middle row.
std::string bannerRow(int row) {
    std::string line;
    for (std::size_t i = 0; i < kBannerLetters.size(); ++i) {
        if (i > 0) line += "  ";
        for (char ch : cp(kBannerLetters[i].rows[row])) line += std::string(2, ch);
    }
    const int left = (kColumns - static_cast<int>(line.size())) / 2;
    line = std::string(left, ' ') + line;
    line = padRight(line, kColumns);
    if (row == 1) {
        const std::string square = cp("■");
        for (int c : {2, 4, kColumns - 5, kColumns - 3}) line[c] = square[0];
    }
    return line;
}

// --- grid geometry --------------------------------------------------------

int cellScreenRow(int row) { return 2 * row + 7; }
int cellScreenColumn(int column) { return 5 * column - 1; }

bool cellExists(const AppState& app, int row, int column) {
    if (row < 1 || row > app.file.gridRows || column < 1 || column > kGridColumns) return false;
    return row < app.file.gridRows || column <= app.file.lastRowCount;
}

// The four screen cells of a grid cell: character and attribute of each,
// left to right.
using CellBytes = std::array<std::uint8_t, 8>;
static_assert(sizeof(CellBytes) == sizeof(std::uint64_t));

// The attributes of a look: of the signs and of the number.
struct CellAttributes {
    std::uint8_t sign = 0, number = 0;
};

CellAttributes cellAttributes(const Toolkit& tk, CellLook look) {
    const ColorScheme& c = tk.colors;
    const bool marked = look == CellLook::Marked || look == CellLook::MarkedCursor;
    const bool cursor = look == CellLook::PlainCursor || look == CellLook::MarkedCursor;
    const int blink = cursor ? 16 : 0;
    CellAttributes a;
    a.sign = static_cast<std::uint8_t>(attribute(c.textColor, c.screenBack));
    a.number = static_cast<std::uint8_t>(marked ? attribute(c.windowBack + blink, c.textColor)
                                                : attribute(c.textColor + blink, c.screenBack));
    return a;
}

CellBytes cellBytes(int number, bool marked, CellAttributes a) {
    // The number right-aligned in two places (1..49), without building a
    // text: the searches redraw the grid for every tip they try.
    const auto tens = static_cast<std::uint8_t>(number >= 10 ? '0' + number / 10 % 10 : ' ');
    const auto ones = static_cast<std::uint8_t>('0' + number % 10);
    return {static_cast<std::uint8_t>(marked ? '[' : ' '), a.sign, tens, a.number, ones, a.number,
            static_cast<std::uint8_t>(marked ? ']' : ' '), a.sign};
}

void putCellBytes(Toolkit& tk, int row, int column, const CellBytes& b) {
    const int r = cellScreenRow(row), x = cellScreenColumn(column);
    for (int i = 0; i < 4; ++i) putCell(tk, r, x + i, b[2 * i], b[2 * i + 1]);
}

void paintCell(AppState& app, int row, int column, CellLook look) {
    const bool marked = look == CellLook::Marked || look == CellLook::MarkedCursor;
    putCellBytes(app.tk, row, column, cellBytes(gridNumberAt(row, column), marked, cellAttributes(app.tk, look)));
}

}  // namespace

// --- the grid, as the main screen's input handling uses it too ---------

int gridNumberAt(int row, int column) { return kGridColumns * row + column - kGridColumns; }

bool numberMarked(const AppState& app, int number) {
    return number >= 1 && number < static_cast<int>(app.tip.marked.size()) && app.tip.marked[number] == 1;
}

void setNumberMarked(AppState& app, int number, int flag) {
    if (number >= 1 && number < static_cast<int>(app.tip.marked.size())) app.tip.marked[number] = flag;
}

void drawCursorCell(AppState& app, bool cursor) { drawCell(app, ownLook(app, cellNumber(app), cursor)); }

// Puts the cursor on number v without drawing.
void placeGridCursorOn(AppState& app, int v) {
    app.cursorRow = (v - 1) / kGridColumns + 1;
    app.cursorColumn = v - kGridColumns * app.cursorRow + kGridColumns;
}

// Grid cell (row, column) under a screen position, or {0, 0}.
std::pair<int, int> gridCellAtScreen(const AppState& app, int screenColumn, int screenRow) {
    if (screenRow < 9 || screenRow > 21 || (screenRow - 9) % 2 != 0) return {0, 0};
    const int row = (screenRow - 7) / 2;
    const int k = screenColumn + 1;  // 5 * column .. 5 * column + 3
    if (k < 5 || k % 5 > 3) return {0, 0};
    const int column = k / 5;
    if (!cellExists(app, row, column)) return {0, 0};
    return {row, column};
}

// --- cells ------------------------------------------------------------------

CellLook ownLook(const AppState& app, int number, bool cursor) {
    if (numberMarked(app, number)) return cursor ? CellLook::MarkedCursor : CellLook::Marked;
    return cursor ? CellLook::PlainCursor : CellLook::Plain;
}

int cellNumber(const AppState& app) { return gridNumberAt(app.cursorRow, app.cursorColumn); }

void drawCell(AppState& app, CellLook look) { paintCell(app, app.cursorRow, app.cursorColumn, look); }

void drawAllCells(AppState& app) {
    // A cell that the screen shows already as it should is not written
    // again: the searches redraw the grid for every tip they try, and
    // between two tips only a few cells change.
    const std::uint8_t* screen = app.platform.page(0);
    const CellAttributes plain = cellAttributes(app.tk, CellLook::Plain);
    const CellAttributes marked = cellAttributes(app.tk, CellLook::Marked);
    for (int row = 1; row <= app.file.gridRows; ++row)
        for (int column = 1; column <= kGridColumns; ++column) {
            if (!cellExists(app, row, column)) continue;
            const int number = gridNumberAt(row, column);
            const bool m = numberMarked(app, number);
            const CellBytes b = cellBytes(number, m, m ? marked : plain);
            const std::uint8_t* shown =
                screen + ((cellScreenRow(row) - 1) * kColumns + cellScreenColumn(column) - 1) * 2;
            std::uint64_t want = 0, have = 0;
            std::memcpy(&want, b.data(), sizeof want);
            std::memcpy(&have, shown, sizeof have);
            if (want != have) putCellBytes(app.tk, row, column, b);
        }
}

// --- drawing ----------------------------------------------------------------

void drawHeader(AppState& app) {
    Toolkit& tk = app.tk;
    setScreenColours(tk);
    clearScreen(tk);
    printTextAt(tk, 1, 1, std::string(kColumns, ' '));
    setWindowColours(tk);
    for (int row = 0; row < 3; ++row) printTextAt(tk, 2 + row, 1, bannerRow(row));
    setScreenColours(tk);
    printTextAt(tk, 5, 1, padRight(cp(kVersionLine), kColumns));
    printTextAt(tk, 6, 1, " " + std::string(78, '\xB1') + " ");  // 0xB1: the shaded bar
}

void drawStatusLine(Toolkit& tk) {
    static const std::string line = padRight(cp(kStatusText), kColumns);
    printTextAt(tk, kStatusRow, 1, line);
    // The line covers the clock; the next wait shows it again at once
    // instead of at the next change of the second.
    tk.LastClock.clear();
}

void drawScreenBody(AppState& app) {
    Toolkit& tk = app.tk;
    setScreenColours(tk);
    for (int i = 0; i < static_cast<int>(kFrameLines.size()); ++i) printTextAt(tk, 7 + i, 1, cp(kFrameLines[i]));
    printTextAt(tk, 23, 1, " " + std::string(78, '\xB1') + " ");
    printTextAt(tk, 23, 5, "Aktive Datei: " + upperCase(app.file.fileName) + systemTitle(app.file.fileName));
    setColours(tk, tk.colors.windowBack, tk.colors.textColor);
    printTextAt(tk, kMainButtonRow, 1, cp(kButtonLine));
    setScreenColours(tk);
    printTextAt(tk, 8, 55, dataStatusText(app.file) + " ");
    drawStatusLine(tk);
}

void drawMainScreen(AppState& app) {
    Toolkit& tk = app.tk;
    waitMouseRelease(tk);
    tk.LastKey.clear();
    setScreenColours(tk);
    drawHeader(app);
    drawScreenBody(app);
    drawAllCells(app);
    app.cursorRow = 1;
    app.cursorColumn = 1;
    drawCursorCell(app, true);
    evaluateTip(app);
    drawMenuBar(tk, 0);
}

// --- cursor moves -------------------------------------------------------------

void moveCursorRight(AppState& app) {
    drawCursorCell(app, false);
    const int oldColumn = app.cursorColumn;
    ++app.cursorColumn;
    if (app.cursorRow >= app.file.gridRows && app.cursorColumn > app.file.lastRowCount) {
        app.cursorRow = 1;
        app.cursorColumn = 1;
    } else if (oldColumn >= kGridColumns) {
        app.cursorColumn = 1;
        ++app.cursorRow;
    }
    drawCursorCell(app, true);
}

void moveCursorLeft(AppState& app) {
    drawCursorCell(app, false);
    const int oldColumn = app.cursorColumn;
    --app.cursorColumn;
    if (oldColumn <= 1) {
        app.cursorColumn = kGridColumns;
        --app.cursorRow;
        if (app.cursorRow <= 0) {
            app.cursorRow = app.file.gridRows;
            app.cursorColumn = app.file.lastRowCount;
        }
    }
    drawCursorCell(app, true);
}

void moveCursorDown(AppState& app) {
    drawCursorCell(app, false);
    const int newRow = app.cursorRow + 1;
    const bool noCellBelow =
        newRow > app.file.gridRows || (newRow == app.file.gridRows && app.cursorColumn > app.file.lastRowCount);
    if (!noCellBelow) app.cursorRow = newRow;
    drawCursorCell(app, true);
}

void moveCursorUp(AppState& app) {
    drawCursorCell(app, false);
    if (app.cursorRow > 1) --app.cursorRow;
    drawCursorCell(app, true);
}

// --- marking ------------------------------------------------------------------

void markAndAdvance(AppState& app) {
    setNumberMarked(app, cellNumber(app), 1);
    drawCell(app, CellLook::Marked);
    moveCursorRight(app);
}

void unmarkAndAdvance(AppState& app) {
    setNumberMarked(app, cellNumber(app), 0);
    drawCell(app, CellLook::Plain);
    moveCursorRight(app);
}

}  // namespace tiplux
