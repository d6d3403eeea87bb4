/*
 * Drives the main screen through a scripted platform and compares what it draws and stores with
 * fixed expectations. A test loads a sample data file into the program state, draws the screen,
 * queues keys and clicks on the platform, and then lets run() feed them to the same key and mouse
 * handlers the program uses. Characters, colour attributes, the marks and the cursor are read back
 * afterwards. Drawing has to follow loading, and state carries over between two runs of one test,
 * so a second batch of input starts where the first one stopped. Several checks use the cursor as
 * a probe: a full redraw puts it back on number 1, so a cursor still elsewhere shows that no
 * redraw took place.
 */
#include "app/main_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "base/text_rules.h"
#include "features/common/app_state.h"
#include "features/common/win_panel.h"
#include "lottery/data_status.h"
#include "lottery/new_image.h"
#include "support/sample_file.h"
#include "testing/scripted.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

using namespace tiplux;

namespace {

using Draw = tiplux::testing::SampleDraw;
using tiplux::testing::loadSampleFile;

// Screen position of the cell of number n.
int cellRow(int n) { return 2 * ((n - 1) / 7 + 1) + 7; }
// A cell is four characters wide: sign, two digits, sign. Number 10 lies in grid row 2 and grid
// column 3, so its cell starts at screen row 2 * 2 + 7 = 11 and column 5 * 3 - 1 = 14 and reaches
// to column 17.
int cellColumn(int n) { return 5 * ((n - 1) % 7 + 1) - 1; }

// Holds a fresh platform and program state for each test, and the helpers that translate between
// numbers of the grid and places on the screen. Screen columns and rows count from 1, while the
// strings that rowText returns count from 0, which explains the "- 1" in the helpers.
class MainScreenTest : public ::testing::Test {
protected:
    // Has to stay declared ahead of app: members are built in the order of their declaration, and
    // app is constructed from this object.
    ScriptedPlatform p;
    AppState app{p};

    // Runs before each test. The tests draw the screen themselves instead of going through the
    // program's start, so the menus have to be put into the toolkit here.
    void SetUp() override { loadProgramMenus(app.tk); }

    // The help file with the short help, and the topics seen shown: a check
    // for the script, put before the key that closes the help window.
    std::vector<std::string> topics;
    // The text line under the topic is what noteHelpShown() searches the screen for, so the two
    // strings have to be changed together.
    void writeShortHelp() { p.writeLines(kHelpFileName, {":Kurzhilfe", "Hinweise zur Bedienung"}); }
    // The returned check keeps a pointer to the fixture and runs when the script reaches it, not
    // when it is queued. Queued after the closing Esc it would find the window gone and note
    // nothing.
    std::function<void()> noteHelpShown() {
        return [this] {
            if (p.screenUtf8().find("Hinweise zur Bedienung") != std::string::npos) topics.push_back("Kurzhilfe");
        };
    }

    // A data file as a load leaves it: image, parameters, status and counts.
    void loadFile(const std::string& name, int highestNumber, const std::vector<Draw>& draws = {},
                  LotteryKind kind = LotteryKind::DrawHistory) {
        loadSampleFile(app, name, highestNumber, draws, kind);
    }

    // Sets flags only and adds them to those already set. Neither the cells nor markedCount follow
    // until the screen is drawn or the tip evaluated, so most tests call this before
    // drawMainScreen(), and loops over cases empty the marks first.
    void mark(std::initializer_list<int> numbers) {
        for (int n : numbers) app.tip.marked[n] = 1;
    }

    // The main loop over the queued script, until it is used up.
    void run() {
        // The loop has no exit of its own: ScriptEnded, thrown when the queue is used up, ends it,
        // even from inside a handler that waits for a further key. ProgramEnd is not caught here
        // and reaches the test. An event goes to the key handler first and, if it carries a mouse
        // button, to the click handler as well.
        try {
            for (;;) {
                const Event event = waitEvent(app.tk, 1);
                handleMainScreenKey(app, event);
                if (event.buttons != 0) handleMainScreenClick(app, event);
            }
        } catch (const ScriptEnded&) {
        }
    }

    // The four characters are cut out while the text still has one byte per screen cell, and
    // converted afterwards; in UTF-8 a frame character takes several bytes and the positions would
    // no longer fit.
    std::string cell(int n) const { return toUtf8(p.rowText(cellRow(n)).substr(cellColumn(n) - 1, 4)); }
    // Bit 0x80 of a text attribute is the blink bit. It is read at the tens digit, one column into
    // the cell, because the signs around the number keep the plain colour even under the cursor.
    bool blinking(int n) const { return (p.attrAt(cellColumn(n) + 1, cellRow(n)) & 0x80) != 0; }
    // Looks through all 49 flags whatever the file's highest number is, so a mark set by mistake
    // on 46 to 49 in a 45-number file shows up as well.
    std::vector<int> markedNumbers() const {
        std::vector<int> v;
        for (int i = 1; i <= 49; ++i)
            if (app.tip.marked[i] == 1) v.push_back(i);
        return v;
    }
    // The number whose cell blinks; 0 when none or more than one does.
    int cursorOnScreen() const {
        int found = 0;
        for (int n = 1; n <= app.file.highestNumber; ++n) {
            if (!blinking(n)) continue;
            // A second blinking cell means that a move drew the new cursor without restoring the
            // old cell. Returning 0, which is no number of the grid, makes the comparison in the
            // test fail.
            if (found != 0) return 0;
            found = n;
        }
        return found;
    }
    // The old cell is redrawn without the cursor before cursorRow and cursorColumn change, since
    // cellNumber() works out the old number from them; the other way round the old cell would go
    // on blinking. For 45 the new position is row 44 / 7 + 1 = 7 and column 44 % 7 + 1 = 3.
    void putCursorOn(int n) {
        drawCell(app, ownLook(app, cellNumber(app), false));
        app.cursorRow = (n - 1) / 7 + 1;
        app.cursorColumn = (n - 1) % 7 + 1;
        drawCell(app, ownLook(app, n, true));
    }
    // Screen text from a 1-based column, as UTF-8.
    std::string text(int row, int column, int length) const {
        // The length counts screen cells, not bytes of the UTF-8 result.
        return toUtf8(p.rowText(row).substr(column - 1, length));
    }
    // Rows 1..24: the status line also carries the clock.
    std::string screenAbove25() const {
        std::string s;
        for (int r = 1; r <= 24; ++r) s += p.rowText(r) + "\n";
        return s;
    }
    // The count field of a panel row: five characters, columns 68 to 72, with the number
    // right-aligned.
    std::string panelValue(int screenRow) const { return p.rowText(screenRow).substr(67, 5); }
    std::string row6(int column, int length) const { return toUtf8(p.rowText(6).substr(column - 1, length)); }
};

// --- layout -------------------------------------------------------------------

TEST_F(MainScreenTest, ScreenShowsFramePanelFileButtonsAndStatus) {
    // One draw and no marked number: the draw has zero hits, so the first class counts 1 and the
    // next one 0. Its year 95 and week 52 give the "52 / 95" in the panel's title.
    loadFile("SAMSTAG.LOT", 49, {{95, 52, {1, 2, 3, 4, 5, 6}, 7}});
    drawMainScreen(app);
    const int screen = attribute(7, 0), window = attribute(7, 1);

    EXPECT_EQ(p.rowUtf8(5), "  Version 5.01" + std::string(66, ' '));
    EXPECT_EQ(p.rowUtf8(7), " ▒┌─────── T i p p z a h l e n ──────┐       ┌─────── E r g e b n i s ───────┐▒ ");
    EXPECT_EQ(p.rowUtf8(8), " ▒╔══════════════════════════════════╗       ╔═══════ Stand: 52 / 95  ═══════╗▒ ");
    EXPECT_EQ(p.rowUtf8(9), " ▒║  1 │  2 │  3 │  4 │  5 │  6 │  7 ║       ║░░░░▒▒▓▓Gewinnübersicht▓▓▒▒░░░░║▒ ");
    EXPECT_EQ(p.rowUtf8(21), " ▒║ 43 │ 44 │ 45 │ 46 │ 47 │ 48 │ 49 ║                                        ▒ ");
    EXPECT_EQ(text(11, 1, 38), " ▒║  8 │  9 │ 10 │ 11 │ 12 │ 13 │ 14 ║");
    EXPECT_EQ(text(11, 46, 35), "║ Null   Treffer  :       1 mal ║▒ ");
    EXPECT_EQ(text(12, 46, 35), "║ Ein    Treffer  :       0 mal ║▒ ");
    std::string bar19;
    for (int i = 0; i < 19; ++i) bar19 += "▒";
    // The row adds up to the 80 columns of the screen: a blank, 3 bar characters, 56 characters of
    // text, 19 bar characters and a blank.
    EXPECT_EQ(p.rowUtf8(23), " ▒▒▒Aktive Datei: SAMSTAG.LOT *** Samstag-Lotto 6 aus 49 ***" + bar19 + " ");
    EXPECT_EQ(p.rowUtf8(24), "   <Setzen>  <Löschen>  <Neue Zahlen>              <Drucken>  <Ende>  <Hilfe>   ");
    EXPECT_EQ(p.attrAt(4, 24), attribute(1, 7));
    // The last columns are still blank because the clock belongs there and nothing has waited for
    // input yet.
    EXPECT_EQ(text(25, 1, 80), "F1=Hilfe │ F2=Druckt Ergebnis │ Taste D Z I S E H = Öffnet Menü" + std::string(17, ' '));
    EXPECT_EQ(p.rowUtf8(1).substr(0, 6), "Datei ");
    EXPECT_EQ(p.attrAt(10, 9), screen);

    // The banner: block letters only, in window colours, across the row.
    int blocks = 0;
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 80; ++c) {
            // charAt, attrAt and click take the column first and the row second, the reverse of
            // cellRow and text() with their row first; swapped arguments would compile without a
            // word.
            const std::string g = toUtf8(std::string(1, static_cast<char>(p.charAt(c, r))));
            EXPECT_TRUE(g == " " || g == "█" || g == "▀" || g == "▄" || g == "■") << r << "," << c << " " << g;
            EXPECT_EQ(p.attrAt(c, r), window);
            if (g != " ") ++blocks;
        }
    // Blanks pass the loop above too, so an empty banner would satisfy it; this count makes sure
    // that letters were drawn.
    EXPECT_GT(blocks, 40);
    // The clock comes back at the next wait.
    EXPECT_TRUE(app.tk.LastClock.empty());
}

TEST_F(MainScreenTest, CellLooksAndColours) {
    loadFile("SAMSTAG.LOT", 49);
    // The three colours differ from the defaults and from each other, so that a cell drawn with
    // the wrong one of them cannot match by chance. They have to be set before the screen is
    // drawn.
    app.tk.colors.textColor = 14;
    app.tk.colors.screenBack = 0;
    app.tk.colors.windowBack = 1;
    mark({3});
    drawMainScreen(app);
    const int sign = attribute(14, 0);
    struct Case {
        int number;
        const char* text;
        int numberAttr;
    };
    // Adding 16 to the text colour asks for blinking. A marked number has text and background
    // colour exchanged, here 1 on 14, because the window background 1 becomes its text colour.
    const Case cases[] = {
        {1, "  1 ", attribute(14 + 16, 0)},  // cursor, not marked
        {2, "  2 ", attribute(14, 0)},       // plain
        {3, "[ 3]", attribute(1, 14)},       // marked
    };
    // The first and the last character of a cell, brackets included, keep the plain colour; only
    // the two digits between them change.
    for (const Case& c : cases) {
        EXPECT_EQ(cell(c.number), c.text) << c.number;
        EXPECT_EQ(p.attrAt(cellColumn(c.number), cellRow(c.number)), sign) << c.number;
        EXPECT_EQ(p.attrAt(cellColumn(c.number) + 1, cellRow(c.number)), c.numberAttr) << c.number;
        EXPECT_EQ(p.attrAt(cellColumn(c.number) + 3, cellRow(c.number)), sign) << c.number;
    }
    putCursorOn(3);  // marked with the cursor: blinking on the text colour
    EXPECT_EQ(p.attrAt(cellColumn(3) + 2, cellRow(3)), attribute(1 + 16, 14));
    EXPECT_EQ(p.attrAt(cellColumn(1) + 1, cellRow(1)), attribute(14, 0));
}

TEST_F(MainScreenTest, FortyFiveNumberGridEndsWithThreeCells) {
    loadFile("AUSWAHL.LOT", 45);
    drawMainScreen(app);
    EXPECT_EQ(text(21, 1, 38), " ▒║ 43 │ 44 │ 45 │    │    │    │    ║");
    const std::string active = "Aktive Datei: AUSWAHL.LOT *** Auswahlwette 6 aus 45 ***";
    // The length is taken from the code page form, where one byte is one screen cell. The extra
    // column has to be the first bar character, which proves that the title ends there.
    EXPECT_EQ(text(23, 5, static_cast<int>(cp(active).size()) + 1), active + "▒");
}

// --- cursor moves ---------------------------------------------------------------

TEST_F(MainScreenTest, CursorMovesAndWraps) {
    enum Move { R, L, D, U };
    struct Case {
        int highest, from;
        Move move;
        int to;
    };
    // Only the sideways moves wrap. Up in the first row and down in the last one stay put, and so
    // does down towards an empty cell: with 45 numbers, 38 goes to 45, but 39 would lead to 46 and
    // stays.
    const Case cases[] = {
        {45, 45, R, 1},  {45, 1, L, 45},  {45, 39, D, 39}, {45, 40, D, 40}, {45, 42, D, 42},
        {45, 36, D, 43}, {45, 37, D, 44}, {45, 38, D, 45}, {45, 44, U, 37}, {45, 3, U, 3},
        {45, 7, R, 8},   {45, 8, L, 7},   {45, 43, D, 43}, {49, 49, R, 1},  {49, 1, L, 49},
        {49, 43, D, 43}, {49, 42, D, 49}, {49, 14, R, 15}, {49, 22, L, 21},
    };
    for (const Case& c : cases) {
        loadFile(c.highest == 45 ? "AUSWAHL.LOT" : "SAMSTAG.LOT", c.highest);
        drawMainScreen(app);
        putCursorOn(c.from);
        switch (c.move) {
            case R: moveCursorRight(app); break;
            case L: moveCursorLeft(app); break;
            case D: moveCursorDown(app); break;
            case U: moveCursorUp(app); break;
        }
        // The position in the program state and the blinking cell are compared separately, because
        // a move has to change both.
        EXPECT_EQ(cellNumber(app), c.to) << c.highest << ": " << c.from << " move " << c.move;
        EXPECT_EQ(cursorOnScreen(), c.to) << c.highest << ": " << c.from << " move " << c.move;
    }
}

TEST_F(MainScreenTest, ArrowKeysMoveTheCursor) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    p.scan(kDown).scan(kDown).scan(kRight).scan(kUp).scan(kLeft).scan(kLeft);
    run();
    EXPECT_EQ(cellNumber(app), 7);  // 1 -> 8 -> 15 -> 16 -> 9 -> 8 -> 7
    EXPECT_EQ(cursorOnScreen(), 7);
}

// --- marking by keys -------------------------------------------------------------

TEST_F(MainScreenTest, EnterInsertAndDeleteMarkAndAdvance) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    // Enter marks 1 and goes to 2, Insert marks 2 and goes to 3, Enter marks 3 and goes to 4. Left
    // returns to 3, and Delete unmarks it and moves on to 4, so 1 and 2 remain marked.
    p.enter().scan(kInsert).enter().scan(kLeft).scan(kDelete);
    run();
    EXPECT_EQ(markedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(cellNumber(app), 4);
    EXPECT_EQ(cell(1), "[ 1]");
    EXPECT_EQ(cell(3), "  3 ");
    EXPECT_EQ(cursorOnScreen(), 4);
    EXPECT_EQ(app.tip.markedCount, 2);
}

TEST_F(MainScreenTest, EnterOnTheLastNumberWrapsToTheFirst) {
    loadFile("AUSWAHL.LOT", 45);
    drawMainScreen(app);
    // Number 45 is the last one of this file although its grid row has room for more, so the
    // advance has to go by the file's highest number and not by the end of the row.
    putCursorOn(45);
    p.enter();
    run();
    EXPECT_EQ(markedNumbers(), std::vector<int>{45});
    EXPECT_EQ(cursorOnScreen(), 1);
    EXPECT_EQ(cell(45), "[45]");

    // Delete wraps the same way.
    putCursorOn(45);
    p.scan(kDelete);
    run();
    EXPECT_TRUE(markedNumbers().empty());
    EXPECT_EQ(cursorOnScreen(), 1);
    EXPECT_EQ(cell(45), " 45 ");
}

TEST_F(MainScreenTest, BackspaceUnmarksTheNumberLeftOfTheCursor) {
    for (int highest : {49, 45}) {
        loadFile(highest == 49 ? "SAMSTAG.LOT" : "AUSWAHL.LOT", highest);
        app.tip.marked = {};
        // The highest number is for the first Backspace, which wraps backwards from cell 1; the 9
        // is for the second one, from cell 10.
        mark({9, highest});
        drawMainScreen(app);
        p.backspace();  // on the first cell: the last number
        run();
        EXPECT_EQ(markedNumbers(), std::vector<int>{9}) << highest;
        EXPECT_EQ(cellNumber(app), highest);
        EXPECT_EQ(cursorOnScreen(), highest);
        EXPECT_EQ(cell(highest), " " + std::to_string(highest) + " ");

        // Backspace steps back first and then unmarks, so the cursor rests on the number it
        // cleared, 9. Delete clears the number under the cursor and moves forward.
        putCursorOn(10);
        p.backspace();
        run();
        EXPECT_TRUE(markedNumbers().empty()) << highest;
        EXPECT_EQ(cursorOnScreen(), 9);
        EXPECT_EQ(app.tip.markedCount, 0);
    }
}

TEST_F(MainScreenTest, TypedNumbers) {
    struct Case {
        int highest;
        std::vector<int> before;
        const char* typed;
        int scanAfter;  // an extended key typed after the digits, 0 for none
        std::vector<int> after;
        int cursor;
    };
    // An accepted number n is marked and the cursor goes to n + 1, or to 1 behind the highest:
    // "07" leads to 8 and "49" to 1. One digit becomes a number only when another key follows, and
    // if that key is no digit it is used up by ending the entry.
    const Case cases[] = {
        {49, {}, "50", 0, {}, 1},         // out of range: nothing
        {49, {}, "07", 0, {7}, 8},        // leading zero
        {49, {}, "7\r", 0, {7}, 8},       // Enter is swallowed, not marking 8
        {49, {}, "5\x1b", 0, {5}, 6},     // Esc is swallowed too
        {49, {}, "9", kRight, {9}, 10},   // so is an arrow
        {49, {}, "49", 0, {49}, 1},       // behind the last number: number 1
        {49, {}, "00", 0, {}, 1},
        {49, {7}, "7", kDown, {7}, 8},    // already marked: stays, cursor behind it
        {49, {}, "12x", 0, {12}, 13},     // a letter after two digits is an ordinary key again
        {45, {}, "46", 0, {}, 1},
        {45, {}, "45", 0, {45}, 1},
        {49, {}, "2", 0, {}, 1},          // no second key yet: nothing happens
    };
    for (const Case& c : cases) {
        loadFile(c.highest == 45 ? "AUSWAHL.LOT" : "SAMSTAG.LOT", c.highest);
        app.tip.marked = {};
        for (int n : c.before) app.tip.marked[n] = 1;
        drawMainScreen(app);
        p.type(c.typed);
        if (c.scanAfter != 0) p.scan(c.scanAfter);
        run();
        EXPECT_EQ(markedNumbers(), c.after) << c.typed;
        EXPECT_EQ(p.beeps, 0) << c.typed;  // out of range is not answered at all
        EXPECT_EQ(cellNumber(app), c.cursor) << c.typed;
        EXPECT_EQ(cursorOnScreen(), c.cursor) << c.typed;
        // A lone digit may still stand in the entry field when the script ends, as after "2", so
        // the field, columns 40 to 42 of row 18, is only required to be blank after input of two
        // or more characters.
        if (std::string(c.typed).size() >= 2) {
            EXPECT_EQ(p.rowText(18).substr(39, 3), "   ") << c.typed;
        }
    }
}

TEST_F(MainScreenTest, TypedDigitBlinksWhileTheSecondKeyIsAwaited) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    bool seen = false;
    // This check sits between the two digits in the queue, so it runs while the program waits for
    // the second key. The flag proves that it ran at all; a callback that was skipped would
    // otherwise pass unnoticed.
    p.type("3").then([&] {
        seen = true;
        EXPECT_EQ(p.charAt(40, 18), '3');
        EXPECT_EQ(p.attrAt(40, 18), attribute(7 + 16, 0));
    });
    p.type("1");
    run();
    EXPECT_TRUE(seen);
    EXPECT_EQ(markedNumbers(), std::vector<int>{31});
    EXPECT_EQ(p.rowText(18).substr(39, 3), "   ");
    EXPECT_EQ(app.tip.markedCount, 1);  // evaluated at once
}

TEST_F(MainScreenTest, EscAsksOnlyWhenNumbersAreMarked) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    // The step to 2 makes a redraw visible: it would have put the cursor back on 1.
    p.scan(kRight).esc();  // nothing marked: no question, no redraw
    run();
    EXPECT_EQ(cursorOnScreen(), 2);

    // Marked numbers: the answer "Nein" keeps them, the screen is drawn anew.
    p.enter().enter().esc().type("n");
    run();
    EXPECT_EQ(markedNumbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(cursorOnScreen(), 1);
    EXPECT_EQ(cell(2), "[ 2]");
}

TEST_F(MainScreenTest, KeysOutsideTheTablesDoNothing) {
    loadFile("SAMSTAG.LOT", 49);
    mark({5});
    drawMainScreen(app);
    // Row 25 is left out because the clock in it may change while the script runs.
    const std::string before = screenAbove25();
    p.type("Axq#").scan(kF10 + 1).scan(kHome);
    run();
    EXPECT_EQ(screenAbove25(), before);
    EXPECT_EQ(markedNumbers(), std::vector<int>{5});
}

TEST_F(MainScreenTest, F1ShowsShortHelpAndRedraws) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    writeShortHelp();
    p.scan(kRight).scan(kF1).then(noteHelpShown()).esc();
    p.scan(kRight).scan(kF2).type("n");  // "Ergebnis drucken?" no
    run();
    EXPECT_EQ(topics, std::vector<std::string>{"Kurzhilfe"});
    EXPECT_EQ(cursorOnScreen(), 1);  // F2 redraws as well
}

// --- mouse ------------------------------------------------------------------------

TEST_F(MainScreenTest, ClickTogglesANumberAndLeavesTheCursorBehindIt) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    p.click(4, 11);  // 8, first column of its field
    run();
    EXPECT_EQ(markedNumbers(), std::vector<int>{8});
    EXPECT_EQ(cursorOnScreen(), 9);
    EXPECT_EQ(app.tip.markedCount, 1);

    // The first click falls on the marked 8 and takes the mark away; the second marks 49, the last
    // number, and sends the cursor round to 1. Columns 7 and 37 are the right edges of the two
    // cells.
    p.click(7, 11).click(37, 21);  // 8 again, last column of its field; 49
    run();
    EXPECT_EQ(markedNumbers(), std::vector<int>{49});
    EXPECT_EQ(cursorOnScreen(), 1);
    EXPECT_EQ(cell(8), "  8 ");
}

TEST_F(MainScreenTest, ClicksBesideTheCellsDoNothing) {
    loadFile("AUSWAHL.LOT", 45);
    drawMainScreen(app);
    const std::string before = screenAbove25();
    // In a 45-number file the last grid row has four empty cells. Column 19 belongs to the place
    // of 46 and column 34 to that of 49, and neither may be marked.
    const std::array<std::pair<int, int>, 9> places{{
        {8, 9}, {13, 11}, {3, 9}, {38, 9},  // grid lines and frame
        {5, 10}, {5, 22}, {5, 8},           // rows between and beyond
        {19, 21}, {34, 21},                 // empty cells of the last row
    }};
    for (auto [column, row] : places) p.click(column, row);
    run();
    EXPECT_EQ(screenAbove25(), before);
    EXPECT_TRUE(markedNumbers().empty());
    EXPECT_EQ(cellNumber(app), 1);
}

TEST_F(MainScreenTest, ButtonRow) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    writeShortHelp();

    // The buttons act on the cell under the cursor and move on like the keys: 1 and 2 are marked,
    // 3 is unmarked, and the cursor ends on 4. Columns 4 and 11 are the two ends of the first
    // button.
    p.click(4, 24).click(11, 24).click(14, 24);  // Setzen, Setzen, Löschen
    run();
    EXPECT_EQ(markedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(cursorOnScreen(), 4);

    p.click(55, 24);  // Drucken: no redraw
    run();
    EXPECT_EQ(cursorOnScreen(), 4);

    p.click(25, 24);  // Neue Zahlen: cleared without a question
    run();
    EXPECT_TRUE(markedNumbers().empty());
    EXPECT_EQ(cursorOnScreen(), 1);
    EXPECT_EQ(cell(1), "  1 ");

    p.scan(kRight).click(77, 24).then(noteHelpShown()).esc();  // Hilfe
    run();
    EXPECT_EQ(topics, std::vector<std::string>{"Kurzhilfe"});
    EXPECT_EQ(cursorOnScreen(), 1);

    p.scan(kRight).click(63, 24).type("n");  // Ende, answered "Nein"
    run();
    EXPECT_EQ(cursorOnScreen(), 1);

    // Had one of these clicks hit a button, the marks or the cursor, which the first key moved to
    // 2, would have changed.
    p.scan(kRight).click(12, 24).click(23, 24).click(50, 24);  // between the buttons
    run();
    EXPECT_EQ(cursorOnScreen(), 2);
    EXPECT_TRUE(markedNumbers().empty());
}

TEST_F(MainScreenTest, ClickOnAWinClassRowRedrawsTheScreen) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    // Column 46 is the panel's frame and does not react; column 47, the first one inside it, opens
    // the listing.
    p.scan(kRight).click(46, 14);  // left of the panel rows
    run();
    EXPECT_EQ(cursorOnScreen(), 2);
    p.click(47, 14).esc();  // the listing of that class, closed again
    run();
    EXPECT_EQ(cursorOnScreen(), 1);
}

// --- win overview panel ----------------------------------------------------------

// A small Saturday history: a draw before and one after week 49 of 1991 with
// three hits and the bonus number, a four, a six-number draw and a blank.
const std::vector<Draw> kHistory{
    {90, 10, {1, 2, 3, 10, 11, 12}, 4},
    {91, 49, {1, 2, 3, 20, 21, 22}, 4},
    {95, 1, {1, 2, 3, 4, 30, 31}, 40},
    {95, 2, {7, 8, 9, 10, 11, 12}, 13},
    {95, 3, {1, 2, 3, 4, 5, 9}, 6},
};

TEST_F(MainScreenTest, PanelCountsFollowTheSaturdayRule) {
    struct Case {
        const char* fileName;
        std::vector<int> tip;
        // rows 11..19: 0, 1, 2, 3, 3+Z, 4, 5, 5+Z, 6
        std::array<int, 9> counts;
    };
    std::vector<int> all;
    for (int n = 1; n <= 49; ++n) all.push_back(n);
    // With the tip 1 2 3 4 the draws of 90/10 and 91/49 both have three hits and the bonus number
    // 4. In the Saturday file the earlier one counts as a plain three and the later one as 3+Z;
    // under another file name both are plain threes. The draws 95/1 and 95/3 are fours and 95/2
    // has no hit. A draw falls into exactly one class, so the nine counts of a case add up to the
    // five draws.
    const Case cases[] = {
        {"SAMSTAG.LOT", {1, 2, 3, 4}, {1, 0, 0, 1, 1, 2, 0, 0, 0}},
        {"MEINLOTTO.LOT", {1, 2, 3, 4}, {1, 0, 0, 2, 0, 2, 0, 0, 0}},
        {"SAMSTAG.LOT", {1, 2, 3, 4, 5, 6}, {1, 0, 0, 1, 1, 1, 0, 1, 0}},
        {"SAMSTAG.LOT", {1, 2, 3, 4, 5, 9}, {0, 1, 0, 1, 1, 1, 0, 0, 1}},
        {"SAMSTAG.LOT", {}, {5, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"SAMSTAG.LOT", {10}, {3, 2, 0, 0, 0, 0, 0, 0, 0}},
        {"SAMSTAG.LOT", all, {0, 0, 0, 0, 0, 0, 0, 0, 5}},  // every draw is a six
    };
    for (const Case& c : cases) {
        // Reloaded for each case because the file name decides whether the 3+Z rule applies.
        loadFile(c.fileName, 49, kHistory);
        app.tip.marked = {};
        for (int n : c.tip) app.tip.marked[n] = 1;
        drawMainScreen(app);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(panelValue(11 + i), padLeft(numText(c.counts[i]), 5)) << c.fileName << " row " << 11 + i;
        EXPECT_EQ(toUtf8(p.rowText(11 + 4).substr(45, 33)), "║ 3 + Zusatzzahl  :   " +
                                                                padLeft(numText(c.counts[4]), 5) + " mal ║");
        EXPECT_EQ(p.attrAt(68, 11), attribute(0, 7));
    }
}

TEST_F(MainScreenTest, RowSixTexts) {
    struct Case {
        std::vector<int> tip;
        const char* count;        // from column 2
        std::string middle;       // columns 28..52, empty for the bar
    };
    const std::string bar = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
    // The combination number appears only with exactly six marks. It is the place of the six in
    // ascending order of all combinations: 1 to 6 is the first, and 44 to 49 the last of the
    // 13.983.816 ways to choose 6 from 49. For 3 12 17 24 38 49, the combinations that start with
    // 1 or 2 alone already account for 3.246.243 places before it.
    const Case cases[] = {
        {{}, " 0  Tippzahlen ausgewählt", ""},
        {{17}, " 1  Tippzahl   ausgewählt", ""},
        {{1, 2, 3, 4, 5}, " 5  Tippzahlen ausgewählt", ""},
        {{1, 2, 3, 4, 5, 6}, " 6  Tippzahlen ausgewählt", "Kombination " + std::string(11, ' ') + "1▒"},
        {{3, 12, 17, 24, 38, 49}, " 6  Tippzahlen ausgewählt", "Kombination    4.142.785▒"},
        {{44, 45, 46, 47, 48, 49}, " 6  Tippzahlen ausgewählt", "Kombination   13.983.816▒"},
        {{1, 2, 3, 4, 5, 6, 7}, " 7  Tippzahlen ausgewählt", ""},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "13  Tippzahlen ausgewählt", ""},
    };
    for (const Case& c : cases) {
        loadFile("SAMSTAG.LOT", 49, kHistory);
        app.tip.marked = {};
        for (int n : c.tip) app.tip.marked[n] = 1;
        drawMainScreen(app);
        EXPECT_EQ(p.charAt(1, 6), ' ');
        EXPECT_EQ(row6(2, 25), c.count) << c.tip.size();
        EXPECT_EQ(row6(27, 1), "▒");
        EXPECT_EQ(row6(28, 25), c.middle.empty() ? bar : c.middle) << c.tip.size();
        EXPECT_EQ(row6(53, 27), "   5 Tippreihen im Speicher");
        EXPECT_EQ(p.charAt(80, 6), ' ');
        for (int column : {2, 28, 52, 53, 79}) EXPECT_EQ(p.attrAt(column, 6), attribute(0, 7)) << column;
        // Column 27 separates the first two fields and keeps the screen colours, while the fields
        // around it are inverse.
        EXPECT_EQ(p.attrAt(27, 6), attribute(7, 0));
    }
}

TEST_F(MainScreenTest, CombinationNumberOfA45NumberFile) {
    loadFile("AUSWAHL.LOT", 45);
    // The last combination of this file, so its place equals the number of ways to choose 6 from
    // 45. Counting with 49 numbers would give another result.
    mark({40, 41, 42, 43, 44, 45});
    drawMainScreen(app);
    EXPECT_EQ(row6(28, 24), "Kombination    8.145.060");
}

TEST_F(MainScreenTest, MarksAboveTheHighestNumberDoNotCount) {
    loadFile("AUSWAHL.LOT", 45, {{95, 1, {1, 2, 3, 4, 5, 6}, 7}});
    // In a 45-number file 46 and 49 have no cell, so only the 1 counts: one marked number, and one
    // hit in the single draw.
    mark({1, 46, 49});
    drawMainScreen(app);
    EXPECT_EQ(app.tip.markedCount, 1);
    EXPECT_EQ(row6(2, 25), " 1  Tippzahl   ausgewählt");
    EXPECT_EQ(panelValue(12), "    1");
    EXPECT_EQ(app.tip.marked[49], 1);  // the flag itself is kept
}

TEST_F(MainScreenTest, SearchPanelKeepsTheRunningNote) {
    loadFile("SAMSTAG.LOT", 49, kHistory);
    drawMainScreen(app);
    mark({1, 2, 3, 4, 5, 6});
    // Marking after drawing leaves the screen on the empty tip, so the new counts can only come
    // from the search calls. With 1 to 6 the draw 95/3 has five hits and the bonus number 6, which
    // is the 1 in row 18; row 19, the sixes, stays 0.
    evaluateSearchCandidate(app);
    showSearchPanel(app);
    EXPECT_EQ(row6(28, 25), "    Auswertung läuft    ▒");
    EXPECT_EQ(row6(2, 25), " 6  Tippzahlen ausgewählt");
    EXPECT_EQ(panelValue(19), "    0");
    EXPECT_EQ(panelValue(18), "    1");
    // The ordinary evaluation writes the combination number over the running note.
    evaluateTip(app);
    EXPECT_EQ(row6(28, 25), "Kombination " + std::string(11, ' ') + "1▒");
}


// --- the whole screen, cell by cell ------------------------------------------------

TEST_F(MainScreenTest, FrameRowsAndTheirColoursCellByCell) {
    loadFile("PERSON0.LOT", 49, {}, LotteryKind::PersonalRows);  // blank status, no draws
    app.tk.colors.textColor = 14;
    app.tk.colors.screenBack = 1;
    app.tk.colors.windowBack = 4;
    drawMainScreen(app);
    const std::array<const char*, 16> rows{
        " ▒┌─────── T i p p z a h l e n ──────┐       ┌─────── E r g e b n i s ───────┐▒ ",
        " ▒╔══════════════════════════════════╗       ╔═══════                 ═══════╗▒ ",
        " ▒║  1 │  2 │  3 │  4 │  5 │  6 │  7 ║       ║░░░░▒▒▓▓Gewinnübersicht▓▓▒▒░░░░║▒ ",
        " ▒║────┼────┼────┼────┼────┼────┼────║       ║───────────────────────────────║▒ ",
        " ▒║  8 │  9 │ 10 │ 11 │ 12 │ 13 │ 14 ║       ║ Null   Treffer  :       0 mal ║▒ ",
        " ▒║────┼────┼────┼────┼────┼────┼────║       ║ Ein    Treffer  :       0 mal ║▒ ",
        " ▒║ 15 │ 16 │ 17 │ 18 │ 19 │ 20 │ 21 ║       ║ Zwei   Treffer  :       0 mal ║▒ ",
        " ▒║────┼────┼────┼────┼────┼────┼────║       ║ Drei   Treffer  :       0 mal ║▒ ",
        " ▒║ 22 │ 23 │ 24 │ 25 │ 26 │ 27 │ 28 ║       ║ 3 + Zusatzzahl  :       0 mal ║▒ ",
        " ▒║────┼────┼────┼────┼────┼────┼────║       ║ Vier   Treffer  :       0 mal ║▒ ",
        " ▒║ 29 │ 30 │ 31 │ 32 │ 33 │ 34 │ 35 ║       ║ Fünf   Treffer  :       0 mal ║▒ ",
        " ▒║────┼────┼────┼────┼────┼────┼────║       ║ 5 + Zusatzzahl  :       0 mal ║▒ ",
        " ▒║ 36 │ 37 │ 38 │ 39 │ 40 │ 41 │ 42 ║       ║ Sechs  Treffer  :       0 mal ║▒ ",
        " ▒║────┼────┼────┼────┼────┼────┼────║       ╚═══════════════════════════════╝▒ ",
        " ▒║ 43 │ 44 │ 45 │ 46 │ 47 │ 48 │ 49 ║                                        ▒ ",
        " ▒╚══════════════════════════════════╝                                        ▒ ",
    };
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.rowUtf8(7 + i), rows[i]) << "row " << 7 + i;
    std::string bar78;
    for (int i = 0; i < 78; ++i) bar78 += "▒";
    EXPECT_EQ(row6(1, 27), "  0  Tippzahlen ausgewählt▒");
    EXPECT_EQ(row6(53, 28), "   0 Tippreihen im Speicher ");

    const int screen = attribute(14, 1), inverse = attribute(1, 14), button = attribute(4, 14);
    for (int r = 5; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            // The rules below go from general to special, and a later match replaces an earlier
            // one. A cell that none of them names has to be in plain screen colours, so a stray
            // colour anywhere in rows 5 to 25 is found, apart from the clock.
            int want = screen;
            if (r == 6 && c >= 2 && c <= 79 && c != 27) want = inverse;  // the summary fields
            if (r >= 11 && r <= 19 && c >= 68 && c <= 72) want = inverse;  // the panel counts
            if (r == 9 && (c == 5 || c == 6)) want = attribute(14 + 16, 1);  // the cursor on 1
            if (r == 24) want = button;
            if (r == 25 && c >= 69) continue;  // the clock
            EXPECT_EQ(p.attrAt(c, r), want) << c << "," << r;
        }
    // Each bar character takes three bytes in UTF-8, so 22 of them are 66 bytes.
    EXPECT_EQ(p.rowUtf8(23), " ▒▒▒Aktive Datei: PERSON0.LOT *** Persönliches System ***" + bar78.substr(0, 3 * 22) + " ");
}

TEST_F(MainScreenTest, FileNameInCapitalsAndNoTitleForAnUnknownName) {
    loadFile("meinlotto.lot", 49);
    drawMainScreen(app);
    std::string bar;
    // The 78 columns between the two blank edges, less the 3 leading bar characters, the 14 of the
    // label and the 13 of the file name, leave 48 for the bar.
    for (int i = 0; i < 78 - 3 - 14 - 13; ++i) bar += "▒";
    EXPECT_EQ(p.rowUtf8(23), " ▒▒▒Aktive Datei: MEINLOTTO.LOT" + bar + " ");
}

// --- mouse areas, position by position ---------------------------------------------

TEST_F(MainScreenTest, EveryScreenPositionOfTheGridArea) {
    loadFile("AUSWAHL.LOT", 45);
    drawMainScreen(app);
    for (int row = 7; row <= 23; ++row)
        for (int column = 1; column <= 46; ++column) {
            // The cell fields: rows 9, 11, .., 21 and columns 4-7, 9-12, .., 34-37.
            int expected = 0;
            // The expected number is worked out from the position alone, without cellRow and
            // cellColumn. Row 11 with columns 14 to 17 gives c = 3 and 7 * ((11 - 7) / 2) + 3 - 7
            // = 10.
            if (row >= 9 && row <= 21 && row % 2 == 1)
                for (int c = 1; c <= 7; ++c)
                    if (column >= 5 * c - 1 && column <= 5 * c + 2) expected = 7 * ((row - 7) / 2) + c - 7;
            if (expected > 45) expected = 0;
            // A click toggles, so the mark of the position before has to go; four columns in a row
            // hit the same number, and every second click would unmark it.
            app.tip.marked = {};
            p.click(column, row);
            run();
            EXPECT_EQ(markedNumbers(), expected ? std::vector<int>{expected} : std::vector<int>{})
                << column << "," << row;
            if (expected != 0) {
                EXPECT_EQ(cursorOnScreen(), expected == 45 ? 1 : expected + 1) << column << "," << row;
                EXPECT_EQ(app.tip.markedCount, 1);
            }
        }
}

TEST_F(MainScreenTest, WinClassRowsAndTheColumnsRightOfThePanelEdge) {
    loadFile("SAMSTAG.LOT", 49);
    // Rows 10 and 20 lie just outside the nine class rows, and columns 46 and 47 on the two sides
    // of the left edge. Columns 60 and 80 show that the area reaches to the right end of the
    // screen.
    for (int row = 10; row <= 20; ++row)
        for (int column : {40, 46, 47, 60, 80}) {
            drawMainScreen(app);
            // Placed away from 1, so that the redraw after a listing can be told from a click that
            // did nothing.
            putCursorOn(2);
            const bool listed = row >= 11 && row <= 19 && column >= 47;
            p.click(column, row);
            if (listed) p.esc();  // closes the listing of that class
            run();
            EXPECT_EQ(cursorOnScreen(), listed ? 1 : 2) << column << "," << row;  // the listing ends in a redraw
        }
}

TEST_F(MainScreenTest, ButtonColumnsFromFirstToLastCharacter) {
    loadFile("SAMSTAG.LOT", 49);
    enum Effect { None, Set, Unset, Clear, Print, Quit, Help };
    struct Case {
        int column;
        Effect effect;
    };
    // For each button the first and last column and the neighbours on both sides; the second
    // button, for example, covers 14 to 22, while 13 and 23 do nothing.
    const Case cases[] = {
        {3, None},   {4, Set},    {11, Set},   {12, None},  {13, None}, {14, Unset}, {22, Unset},
        {23, None},  {24, None},  {25, Clear}, {37, Clear}, {38, None}, {51, None},  {52, Print},
        {60, Print}, {61, None},  {62, None},  {63, Quit},  {68, Quit}, {69, None},  {70, None},
        {71, Help},  {77, Help},  {78, None},
    };
    for (const Case& c : cases) {
        app.tip.marked = {};
        // This start tells the effects apart: setting moves the cursor to 3 and keeps both marks,
        // unsetting also moves to 3 but drops the 2, clearing empties the marks, and a redraw
        // alone only sends the cursor to 1.
        mark({1, 2});
        drawMainScreen(app);
        putCursorOn(2);
        topics.clear();
        writeShortHelp();
        bool asked = false;
        // The check runs straight after the click, while the quit question would still be
        // unanswered on the screen.
        p.click(c.column, 24).then([&] { asked = p.screenUtf8().find("wirklich beenden ?") != std::string::npos; });
        if (c.effect == Help) p.then(noteHelpShown()).esc();  // the help window closes
        else p.type("n");  // answers the quit question; an ignored key otherwise
        run();
        std::vector<int> marks{1, 2};
        int cursor = 2;
        switch (c.effect) {
            case None: break;
            case Set: cursor = 3; break;
            case Unset: marks = {1}; cursor = 3; break;
            case Clear: marks = {}; cursor = 1; break;
            case Print: break;  // no redraw afterwards
            case Quit: cursor = 1; break;
            case Help: cursor = 1; break;
        }
        EXPECT_EQ(markedNumbers(), marks) << c.column;
        EXPECT_EQ(cursorOnScreen(), cursor) << c.column;
        EXPECT_EQ(asked, c.effect == Quit) << c.column;
        EXPECT_EQ(topics.size(), c.effect == Help ? 1u : 0u) << c.column;
    }
}

TEST_F(MainScreenTest, EndButtonOffersToSaveChangedDataFirst) {
    loadFile("SAMSTAG.LOT", 49, {{95, 5, {1, 2, 3, 4, 5, 6}, 7}});
    const int off = drawSlotOffset(95, 5);
    // The flag in the slot says which week was changed and appears in the list as " 5. Woche
    // 1995"; dataChanged says that something is unsaved. The test sets both, as an entered draw
    // would.
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    drawMainScreen(app);

    // "Nein" to saving: the quit question still follows; "Nein" again stays.
    bool listed = false, quitAsked = false;
    p.click(65, 24)
        .then([&] {
            const std::string s = p.screenUtf8();
            listed = s.find("Geänderte Daten") != std::string::npos && s.find(" 5. Woche 1995") != std::string::npos &&
                     s.find("speichern ?") != std::string::npos;
        })
        .type("n")
        .then([&] { quitAsked = p.screenUtf8().find("wirklich beenden ?") != std::string::npos; })
        .type("n");
    run();
    EXPECT_TRUE(listed);
    EXPECT_TRUE(quitAsked);
    EXPECT_EQ(app.file.dataChanged, 1);
    // loadFile() fills the memory only, so a file of this name could only come from a save.
    EXPECT_FALSE(std::filesystem::exists(p.folder() / "SAMSTAG.LOT"));

    // A save that fails explains the error and comes back to the main screen
    // with everything kept; no quit question follows.
    std::filesystem::create_directory(p.folder() / "SAMSTAG.LOT");  // no file can take its place
    quitAsked = false;
    // "j" agrees to saving, and the blank closes the explanation of the error. The check after it
    // would see the quit question if the program went on to ask it.
    p.click(65, 24).type("j").key(' ').then([&] {
        quitAsked = p.screenUtf8().find("wirklich beenden ?") != std::string::npos;
    });
    run();
    EXPECT_FALSE(quitAsked);
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_TRUE(slotChanged(app.image, off));
    EXPECT_NE(p.rowUtf8(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
    // The folder has to make room for the file, or the next save would fail in the same way.
    std::filesystem::remove(p.folder() / "SAMSTAG.LOT");

    // "Ja" to saving writes the file, and "Ja" to the question ends the program.
    p.click(65, 24).type("j").type("j");
    bool ended = false;
    // run() catches only the end of the script, so the exception that ends the program arrives
    // here.
    try {
        run();
    } catch (const ProgramEnd&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(app.file.dataChanged, 0);
    EXPECT_TRUE(std::filesystem::exists(p.folder() / "SAMSTAG.LOT"));
}

// --- menu letters -------------------------------------------------------------------

TEST_F(MainScreenTest, MenuLettersInBothCasesPullDownTheirMenu) {
    loadFile("SAMSTAG.LOT", 49);
    drawMainScreen(app);
    const std::pair<char, const char*> cases[] = {
        {'D', "Datei laden ..."}, {'Z', "Ziehung anzeigen ..."}, {'I', "Null   Treffer"},
        {'S', "Wie oft gezogen"}, {'E', "Pechzahlen ..."},      {'H', "Kurzhilfe"},
    };
    for (const auto& [letter, entry] : cases)
        for (char typed : {letter, static_cast<char>(letter + 32)}) {
            bool open = false;
            // The entry is copied under its own name because C++17 does not let a lambda capture a
            // structured binding by reference.
            p.key(typed).then([&, entry = entry] {
                // The panel has a "Null   Treffer" of its own, at column 48.
                for (int r = 2; r <= 24 && !open; ++r) {
                    // The search uses the code page text, in which an index is the screen column
                    // less one; in UTF-8 the frame characters would shift it and the comparison
                    // with 47 would not hold.
                    const auto at = p.rowText(r).find(cp(entry));
                    open = at != std::string::npos && at != 47;
                }
            });
            // Closes the menu, so that the next letter is typed on the main screen again and not
            // into an open menu.
            p.esc();
            run();
            EXPECT_TRUE(open) << typed;
        }
}

}  // namespace
