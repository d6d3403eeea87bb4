/*
 * Checks the window records, the stacking order and the drawn cells of the window functions,
 * without any dragging. A test opens windows through open(), prints into them or changes their
 * order, then compares tk.WindowTable, tk.WindowStack and tk.ActiveWindow with what cells() and
 * p.attrAt() find on the screen. Expected columns and rows are worked out from the frame corner:
 * interior cell 1, 1 of a window lies at x + 1, y + 1. The order of opening matters throughout,
 * since a newly shown window becomes the active one and may cover those opened before it.
 */
#include <gtest/gtest.h>

#include "ui/input.h"
#include "ui/test_support.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;
using tiplux::testing::glyph;

class WindowsTest : public ::testing::Test, protected ToolkitFixture {
protected:
    // The desktop pattern is drawn first so that cells outside the windows have a known content to
    // compare with.
    WindowsTest() { drawDesktop(tk); }
    // Takes a free number, opens and shows the window, and returns the number. A new fixture
    // starts with number 1, which some tests rely on. The EXPECT does not stop the test, so a
    // refused window shows up as a failure and the following checks still run.
    int open(std::string_view title, int x, int y, int w, int h, int flags = 0) {
        int n = newWindowNumber(tk);
        EXPECT_EQ(openWindow(tk, n, title, x, y, w, h, flags), n);
        showWindow(tk, n);
        return n;
    }
};

TEST_F(WindowsTest, OpenWindowCentresHalvesToEven) {
    int n = newWindowNumber(tk);
    // A position of 0 asks for centring, (80 - width) / 2 + 1 and (25 - height) / 2 + 1. Width 49
    // gives 16.5, rounded to the even 16; height 21 gives exactly 3. State -1 marks a window that
    // is open but has not been shown.
    openWindow(tk, n, "T", 0, 0, 49, 21, 0);
    EXPECT_EQ(tk.WindowTable[n].x, 16);
    EXPECT_EQ(tk.WindowTable[n].y, 3);
    EXPECT_EQ(tk.WindowTable[n].state, -1);
}

TEST_F(WindowsTest, NinthWindowAndNumbersInUseAreRefused) {
    // Eight windows use up all the numbers, after which newWindowNumber() answers 0.
    for (int i = 1; i <= 8; ++i) open("W", 2 + i, 2 + i, 10, 5);
    EXPECT_EQ(newWindowNumber(tk), 0);
    EXPECT_EQ(openWindow(tk, 9, "X", 1, 1, 5, 5, 0), 0);
    EXPECT_GE(p.beeps, 1);
    int beeps = p.beeps;
    bool shown = false;
    // The message is gone once openWindow() returns, so the script looks at the screen before it
    // delivers the key that ends the wait.
    p.then([&] { shown = p.screenUtf8().find("Fehler: Fenster 3 noch aktiv!") != std::string::npos; }).key('x');
    EXPECT_EQ(openWindow(tk, 3, "X", 1, 1, 5, 5, 0), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(p.scriptDone());  // the message waited for the key
    EXPECT_EQ(p.beeps, beeps + 1);
    EXPECT_EQ(p.screenUtf8().find("Fehler: Fenster"), std::string::npos);
    // The refused call must leave the record of the window in use alone. The title is compared in
    // the padded form that the record holds.
    EXPECT_EQ(tk.WindowTable[3].title, fixedField("W"));
}

TEST_F(WindowsTest, FrameTitleAndInteriorAreDrawn) {
    // The title with its brackets takes 16 of the 32 cells, so it starts (32 - 16) / 2 = 8 cells
    // from the left, in column 33. Column 36 is therefore inside it.
    int w = open("Dateiauswahl", 25, 8, 32, 11, Modal);
    EXPECT_EQ(cells(8, 25, 32), "┌───────< Dateiauswahl >───────┐");
    EXPECT_EQ(cells(9, 25, 32), "│                              │");
    EXPECT_EQ(cells(18, 25, 32), "└──────────────────────────────┘");
    EXPECT_EQ(p.attrAt(26, 9), windowColours(tk));
    EXPECT_EQ(p.attrAt(25, 8), frameColours(tk));
    EXPECT_EQ(p.attrAt(36, 8), attribute(0, 7));  // active title
    (void)w;
}

TEST_F(WindowsTest, LongTitlesAreCutWithADot) {
    // Width 16 leaves room for 16 - 7 = 9 characters. A longer title is cut to 8, and the dot
    // takes the ninth place.
    open("ABCDEFGHIJKLMNOP", 10, 5, 16, 5);
    EXPECT_EQ(cells(5, 10, 16), "┌< ABCDEFGH. >─┐");
}

TEST_F(WindowsTest, FlagsChangeTheFrame) {
    open("", 10, 5, 12, 6, CloseBox | Movable | Zoomable | Resizable | HScrollBar | VScrollBar);
    std::string top = cells(5, 10, 12);
    // cells() returns UTF-8, in which this symbol takes three bytes; substr(0, 3) is therefore one
    // screen cell.
    EXPECT_EQ(top.substr(0, 3), "♦");
    EXPECT_NE(top.find("═"), std::string::npos);
    EXPECT_EQ(cells(5, 21, 1), "≡");
    EXPECT_EQ(cells(10, 21, 1), "/");
    // The horizontal bar fills the bottom line between the corners, columns 11..20, and leaves the
    // resize corner in column 21 free.
    EXPECT_EQ(cells(10, 11, 10), "←█▓▓▓▓▓▓▓→");
    EXPECT_EQ(cells(6, 21, 1), "↑");
    EXPECT_EQ(cells(7, 21, 1), "↕");
    EXPECT_EQ(cells(9, 21, 1), "↓");
}

TEST_F(WindowsTest, TextIsClippedAtTheFrameAndBehindCoveringWindows) {
    int a = open("A", 5, 5, 30, 8);
    windowPrint(tk, a, "0123456789012345678901234567890123456789", false);
    // The interior spans columns 6..33, so 28 of the 40 digits fit and the 29th cell must still be
    // the frame.
    EXPECT_EQ(cells(6, 6, 29), "0123456789012345678901234567" "│");
    int b = open("B", 15, 3, 10, 6);
    gotoWindowXY(tk, a, 1, 2);
    windowPrint(tk, a, "abcdefghijklmnopqrstuvwxyz", false);
    // Columns 15..24 belong to window B; only the part left of it shows.
    EXPECT_EQ(cells(7, 6, 9), "abcdefghi");
    EXPECT_EQ(cells(7, 15, 1), "│");
    EXPECT_EQ(cells(7, 25, 5), "     ");
    // The cursor advances by the full length of the text, 1 + 26 = 27, no matter how many
    // characters were covered.
    EXPECT_EQ(tk.WindowTable[a].textColumn, 27);
    // Fully covered: nothing printed, the cursor still moves.
    int c = open("C", 4, 9, 32, 4);
    gotoWindowXY(tk, a, 2, 4);
    windowPrint(tk, a, "hidden", false);
    EXPECT_EQ(p.rowUtf8(9).find("hidden"), std::string::npos);
    EXPECT_EQ(tk.WindowTable[a].textColumn, 8);
    (void)b;
    (void)c;
}

TEST_F(WindowsTest, HomeAndLineBreakCodes) {
    int a = open("A", 5, 5, 30, 8);
    // The doubled backslash puts a backslash and a letter into the text; these two characters are
    // the toolkit's own line break and home codes, not C++ escapes. The last argument adds a line
    // break after the text.
    windowPrint(tk, a, "first\\nsecond", true);
    EXPECT_EQ(cells(6, 6, 6), "first ");
    EXPECT_EQ(cells(7, 6, 6), "second");
    windowPrint(tk, a, "\\cXY", false);
    // Home moves the cursor without clearing, so the two new letters replace "fi" and the rest of
    // the old word stays.
    EXPECT_EQ(cells(6, 6, 6), "XYrst ");
    EXPECT_EQ(tk.WindowTable[a].textRow, 1);
}

TEST_F(WindowsTest, OnlyTheActiveWindowScrolls) {
    int a = open("A", 5, 5, 20, 5);  // three interior rows
    int b = open("B", 40, 5, 20, 5);
    for (int i = 1; i <= 3; ++i) {
        gotoWindowXY(tk, a, 1, i);
        windowPrint(tk, a, "a" + std::to_string(i), false);
        gotoWindowXY(tk, b, 1, i);
        windowPrint(tk, b, "b" + std::to_string(i), false);
    }
    gotoWindowXY(tk, b, 1, 3);
    // An empty text with a line break on the last interior row is enough to scroll. The cursor
    // stays on row 3, now an empty line.
    windowPrint(tk, b, "", true);  // active: scrolls up one line
    EXPECT_EQ(cells(6, 41, 2), "b2");
    EXPECT_EQ(cells(8, 41, 2), "  ");
    EXPECT_EQ(tk.WindowTable[b].textRow, 3);
    gotoWindowXY(tk, a, 1, 3);
    // The same call on the window that is not active must neither move its lines nor push the
    // cursor below row 3.
    windowPrint(tk, a, "", true);  // inactive: nothing scrolls
    EXPECT_EQ(cells(6, 6, 2), "a1");
    EXPECT_EQ(tk.WindowTable[a].textRow, 3);
}

TEST_F(WindowsTest, ClosingTheTopWindowActivatesTheOneBelow) {
    int a = open("A", 5, 5, 20, 6);
    int b = open("B", 10, 7, 20, 6);
    // The title "< A >" starts (20 - 5) / 2 = 7 cells from the left, rounded down, in columns
    // 12..16. Row 5 is above window B, so the change of colours can be seen there.
    EXPECT_EQ(p.attrAt(13, 5), attribute(0, 3));  // inactive title of A
    closeWindow(tk, b);
    EXPECT_EQ(tk.ActiveWindow, a);
    EXPECT_EQ(tk.stackCount, 1);
    EXPECT_EQ(p.attrAt(13, 5), attribute(0, 7));
    EXPECT_EQ(tk.WindowTable[b].state, 0);
    // (28, 12) belonged to B alone, as A ends at column 24 and row 10.
    EXPECT_EQ(p.charAt(28, 12), glyph("▒"));  // B's area is desktop again
}

TEST_F(WindowsTest, HitTestReportsPartsMaskedByFlags) {
    int w = open("W", 10, 5, 20, 10, CloseBox | Zoomable | VScrollBar);
    // The window covers columns 10..29 and rows 5..14. A frame part whose flag is missing gives
    // part 0, yet the window itself still counts as hit and clicked.
    struct Case { int column, row, part; } cases[] = {
        {15, 8, kHitInterior}, {10, 5, kHitTopLeft}, {15, 5, 0 /* not movable */},
        {29, 5, kHitTopRight}, {29, 6, kHitScrollUp}, {29, 13, kHitScrollDown},
        {29, 9, kHitVBar}, {29, 14, 0 /* not resizable */}, {20, 14, 0 /* no bar */},
    };
    for (const auto& c : cases) {
        tk.MouseColumn = c.column;
        tk.MouseRow = c.row;
        hitTestWindows(tk);
        EXPECT_EQ(tk.HitWindow, w) << c.column << "," << c.row;
        EXPECT_EQ(tk.HitPart, c.part) << c.column << "," << c.row;
        EXPECT_EQ(tk.WindowClicked, 1);
    }
    tk.MouseColumn = 60;
    hitTestWindows(tk);
    EXPECT_EQ(tk.HitWindow, 0);
}

TEST_F(WindowsTest, ModalWindowIgnoresClicksOnOthers) {
    int a = open("A", 5, 5, 20, 6);
    open("M", 40, 5, 20, 6, Modal);
    tk.MouseColumn = 8;
    tk.MouseRow = 7;
    // The point lies inside A, but with a modal window active the test reports no window at all
    // instead of A.
    hitTestWindows(tk);
    EXPECT_EQ(tk.HitWindow, 0);
    EXPECT_EQ(tk.WindowClicked, 0);
    (void)a;
}

TEST_F(WindowsTest, BringingACoveredWindowToTheTopRedrawsIt) {
    int a = open("A", 5, 5, 20, 6);
    open("B", 10, 7, 20, 6);
    showWindow(tk, a);
    EXPECT_EQ(tk.ActiveWindow, a);
    EXPECT_EQ(cells(10, 24, 1), "┘");  // A's corner is back on top
    // WindowStack runs from the bottom window at index 0 to the active one at stackCount - 1.
    EXPECT_EQ(tk.WindowStack[1], a);
}

TEST_F(WindowsTest, TooTallWindowsMoveUpOrShrink) {
    int w = newWindowNumber(tk);
    openWindow(tk, w, "T", 5, 20, 10, 10, 0);
    showWindow(tk, w);
    // Ten rows from row 20 would end on row 29; moved up to row 15 the window ends on row 24, just
    // above the status line.
    EXPECT_EQ(tk.WindowTable[w].y, 15);
    int v = newWindowNumber(tk);
    openWindow(tk, v, "T", 40, 2, 10, 30, 0);
    showWindow(tk, v);
    // Thirty rows do not fit anywhere, so the window stays at row 2 and is cut to the 23 rows from
    // 2 to 24.
    EXPECT_EQ(tk.WindowTable[v].y, 2);
    EXPECT_EQ(tk.WindowTable[v].height, 23);
}

TEST(WindowGeometry, CrossingWindowsDoNotCountAsOverlapping) {
    ScriptedPlatform p;
    Toolkit tk(p);
    // The windows are opened but not shown, because the overlap test needs nothing but their
    // records.
    openWindow(tk, 1, "A", 10, 5, 30, 4, 0);
    openWindow(tk, 2, "B", 20, 2, 5, 12, 0);
    openWindow(tk, 3, "C", 35, 7, 10, 5, 0);
    // Windows 1 and 2 cross like a plus sign: they share cells, but neither has a corner inside
    // the other, and the expected answer is no. Window 3 has its top-left corner (35, 7) inside
    // window 1, which covers columns 10..39 and rows 5..8.
    EXPECT_FALSE(windowsOverlap(tk, 1, 2));
    EXPECT_TRUE(windowsOverlap(tk, 1, 3));
    EXPECT_TRUE(pointInRect(10, 5, 10, 5, 1, 1));
    // A rectangle of 1 x 1 contains its own cell and not the next one; the far edge is x + width -
    // 1.
    EXPECT_FALSE(pointInRect(11, 5, 10, 5, 1, 1));
}

TEST_F(WindowsTest, OpenWindowCentringAndKeptFields) {
    struct Case { int width, height, x, y; } cases[] = {
        {49, 21, 16, 3}, {20, 10, 31, 8 /* 8.5 */}, {21, 11, 30 /* 30.5 */, 8}, {80, 23, 1, 2}, {30, 7, 26, 10},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(openWindow(tk, 1, "T", 0, 0, c.width, c.height, 0), 1);
        EXPECT_EQ(tk.WindowTable[1].x, c.x) << c.width;
        EXPECT_EQ(tk.WindowTable[1].y, c.y) << c.height;
        // The number must be freed, otherwise the next openWindow() with number 1 would be
        // refused.
        closeWindow(tk, 1);
    }
    // A reopened window keeps what the call leaves out: an empty title and
    // negative numbers.
    openWindow(tk, 2, "Alt", 7, 6, 30, 9, Modal);
    gotoWindowXY(tk, 2, 5, 4);
    closeWindow(tk, 2);
    // Closing frees the number but leaves the old values in the record, and this call takes them
    // over. Only -1 keeps a position, since 0 would centre the window.
    EXPECT_EQ(openWindow(tk, 2, "", -1, -1, -1, -1, -1), 2);
    const WindowRecord& w = tk.WindowTable[2];
    EXPECT_EQ(trimField(w.title), "Alt");
    EXPECT_EQ(w.x, 7);
    EXPECT_EQ(w.y, 6);
    EXPECT_EQ(w.width, 30);
    EXPECT_EQ(w.height, 9);
    EXPECT_EQ(w.flags, Modal);
    EXPECT_EQ(w.state, -1);
    // The text cursor is not among the kept fields: it stood at 5, 4 and starts again at 1, 1.
    EXPECT_EQ(w.textColumn, 1);
    EXPECT_EQ(w.textRow, 1);
    EXPECT_EQ(openWindow(tk, 0, "X", 1, 2, 5, 5, 0), 0);
    EXPECT_EQ(openWindow(tk, -3, "X", 1, 2, 5, 5, 0), 0);
}

TEST_F(WindowsTest, TitlesAreCentredAndCut) {
    // The offset is half the free width, rounded down: width 21 with six characters gives 7.5, so
    // 7. The blank title has to come first, because the cases share one record and an empty title
    // would later keep the name used before it.
    struct Case { int width; const char* title; int offset; const char* shown; } cases[] = {
        {20, "", 8, "<  >"},  // the first use of the record: a blank title
        {20, "AB", 7, "< AB >"},
        {21, "AB", 7, "< AB >"},
        {15, "ABCDEFGH", 1, "< ABCDEFGH >"},   // width - 7 characters still fit
        {15, "ABCDEFGHI", 1, "< ABCDEFG. >"},  // one more: cut to width - 8 and "."
    };
    for (const auto& c : cases) {
        int w = open(c.title, 10, 5, c.width, 5);
        const std::string shown = c.shown;
        // The shown titles are plain ASCII, so the length in bytes is also the number of cells.
        EXPECT_EQ(cells(5, 10 + c.offset, static_cast<int>(shown.size())), shown) << c.title << " " << c.width;
        EXPECT_EQ(p.attrAt(10 + c.offset, 5), attribute(tk.colors.screenBack, tk.colors.textColor));
        closeWindow(tk, w);
    }
}

TEST_F(WindowsTest, ScrollBarsUseTheInverseTextColours) {
    open("", 10, 5, 12, 6, HScrollBar | VScrollBar);
    const int bars = attribute(tk.colors.windowBack, tk.colors.textColor);
    EXPECT_EQ(p.attrAt(11, 10), bars);
    EXPECT_EQ(p.attrAt(20, 10), bars);
    EXPECT_EQ(p.attrAt(21, 6), bars);
    EXPECT_EQ(p.attrAt(21, 9), bars);
    // The corners are not part of the bars and keep the colours of the frame.
    EXPECT_EQ(p.attrAt(10, 10), frameColours(tk));
    EXPECT_EQ(p.attrAt(21, 5), frameColours(tk));
    // Only one horizontal bit is enough for the bar.
    closeWindow(tk, 1);
    open("", 10, 5, 12, 6, 16);
    EXPECT_EQ(cells(10, 10, 12), "└←█▓▓▓▓▓▓▓→┘");
}

TEST_F(WindowsTest, VerticalBarThumbRoundsHalvesToEven) {
    // The expected thumb is 1 + position * (length - 3), counted in rows below the upper arrow,
    // with the position held within 0..1. Length 6 at 0.5 gives 2.5, rounded to the even 2; length
    // 8 gives 3.5, rounded to 4.
    struct Case { int length; float position; int thumb; } cases[] = {
        {7, 0.0f, 1}, {7, 1.0f, 5}, {7, 0.5f, 3}, {7, -1.0f, 1}, {7, 2.0f, 5},
        {6, 0.5f, 2 /* 2.5 */}, {8, 0.5f, 4 /* 3.5 */}, {4, 0.5f, 2 /* 1.5 */}, {7, 0.125f, 2 /* 1.5 */},
    };
    for (const auto& c : cases) {
        // Wipes the bar of the previous case, which may have been longer and would otherwise fill
        // the cell tested below the new one.
        drawDesktop(tk);
        drawVScrollBar(tk, 0, 50, 3, c.length, c.position);  // window 0: absolute
        EXPECT_EQ(cells(3, 50, 1), "↑");
        for (int i = 1; i <= c.length - 2; ++i)
            EXPECT_EQ(cells(3 + i, 50, 1), i == c.thumb ? "↕" : "▓") << c.length << " " << c.position << " " << i;
        EXPECT_EQ(cells(3 + c.length - 1, 50, 1), "↓");
        EXPECT_EQ(cells(3 + c.length, 50, 1), "▒");
    }
    // In a window the position is relative to its frame corner.
    int w = open("W", 10, 5, 20, 10);
    setColours(tk, 14, 2);
    // Column 3, row 2 in a window at (10, 5) is column 13, row 7 on the screen; five rows then
    // reach row 11.
    drawVScrollBar(tk, w, 3, 2, 5, 0.0f);
    EXPECT_EQ(cells(7, 13, 1), "↑");
    EXPECT_EQ(cells(8, 13, 1), "↕");
    EXPECT_EQ(cells(11, 13, 1), "↓");
    EXPECT_EQ(p.attrAt(13, 7), attribute(14, 2));  // the current colours
}

TEST_F(WindowsTest, ShowingAnUncoveredWindowRedrawsOnlyTheTitles) {
    int a = open("A", 5, 5, 20, 6);
    printAt(tk, a, 1, 1, "keep me");
    int b = open("B", 40, 5, 20, 6);
    EXPECT_EQ(p.attrAt(14, 5), attribute(0, 3));  // A inactive
    // A is not covered by B, so bringing it up changes the order and the title colours but must
    // keep the printed text.
    showWindow(tk, a);
    EXPECT_EQ(tk.ActiveWindow, a);
    EXPECT_EQ(tk.WindowStack[0], b);
    EXPECT_EQ(tk.WindowStack[1], a);
    EXPECT_EQ(cells(6, 6, 7), "keep me");           // no full redraw
    EXPECT_EQ(p.attrAt(14, 5), attribute(0, 7));    // A active
    EXPECT_EQ(p.attrAt(49, 5), attribute(0, 3));    // B inactive
    showWindow(tk, a);  // already active: nothing happens
    EXPECT_EQ(tk.WindowStack[1], a);
    // A covered window comes back in full, its interior cleared.
    int c = open("C", 10, 7, 20, 6);
    showWindow(tk, a);
    EXPECT_EQ(cells(6, 6, 7), "       ");
    EXPECT_EQ(cells(10, 24, 1), "┘");
    EXPECT_EQ(tk.WindowStack[0], b);
    EXPECT_EQ(tk.WindowStack[1], c);
    EXPECT_EQ(tk.WindowStack[2], a);
    // -1 brings the bottom window up.
    showWindow(tk, -1);
    EXPECT_EQ(tk.ActiveWindow, b);
    EXPECT_EQ(tk.WindowStack[2], b);
}

TEST_F(WindowsTest, HiddenWindowsComeBackInFullAndSwallowText) {
    int a = open("A", 5, 5, 20, 6);
    int b = open("B", 15, 8, 20, 6);  // overlaps A
    int c = open("C", 50, 5, 20, 6);  // overlaps nothing
    printAt(tk, a, 1, 1, "aaa");
    printAt(tk, c, 1, 1, "ccc");
    hideWindow(tk, b);
    EXPECT_EQ(tk.WindowTable[b].state, -2);
    EXPECT_EQ(tk.stackCount, 2);
    EXPECT_EQ(tk.ActiveWindow, c);
    // The overlapped windows were redrawn empty; the others as well, since
    // every window is redrawn once one overlaps.
    EXPECT_EQ(cells(6, 6, 3), "   ");
    // Row 11 is below A, which ends on row 10, so nothing but desktop may be left here.
    EXPECT_EQ(cells(11, 30, 5), "▒▒▒▒▒");  // B's area right of A
    EXPECT_EQ(cells(10, 24, 1), "┘");
    const int column = tk.WindowTable[b].textColumn;
    // Text for a hidden window is dropped and its cursor stays put, unlike a covered window, whose
    // cursor moves on.
    windowPrint(tk, b, "gone", false);
    EXPECT_EQ(tk.WindowTable[b].textColumn, column);
    EXPECT_EQ(p.rowUtf8(9).find("gone"), std::string::npos);
    showWindow(tk, b);
    EXPECT_EQ(tk.WindowTable[b].state, 2);
    EXPECT_EQ(tk.ActiveWindow, b);
    EXPECT_EQ(cells(8, 15, 1), "┌");
    // C is closed while B is the active window, so closing must also work for one that is not on
    // top of the stack.
    closeWindow(tk, c);
    closeWindow(tk, b);
    closeWindow(tk, a);
    EXPECT_EQ(tk.ActiveWindow, 0);
    EXPECT_EQ(tk.stackCount, 0);
    // After the last window is closed all rows between the menu bar and the status line must be
    // desktop over the full 80 columns.
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(p.rowText(r), std::string(80, cp("▒")[0])) << r;
}

TEST_F(WindowsTest, HidingAWindowThatOverlapsNothingLeavesTheOthers) {
    int a = open("A", 5, 5, 20, 6);
    int c = open("C", 50, 5, 20, 6);
    printAt(tk, a, 1, 1, "aaa");
    hideWindow(tk, c);
    EXPECT_EQ(cells(6, 6, 3), "aaa");
    // With C gone A is the top window again; its title changes colour although its interior is not
    // redrawn.
    EXPECT_EQ(p.attrAt(14, 5), attribute(0, 7));  // A's title active again
}

TEST_F(WindowsTest, ClippingKeepsOneVisiblePiece) {
    int a = open("A", 5, 5, 60, 8);   // interior columns 6..63
    int b = open("B", 20, 3, 10, 6);  // columns 20..29, rows 3..8
    (void)b;
    // Text is printed as a single piece. In the first case it starts in column 6 and B begins in
    // column 20, so 14 characters show and those right of B are dropped. In the second it starts
    // in column 5 + 18 = 23, loses the seven characters up to column 29 and goes on with "7" in
    // column 30.
    struct Case { int column, row; const char* text; int from; const char* visible; } cases[] = {
        // Starts left of B and runs past it: only the part left of B.
        {1, 2, "0123456789abcdefghijklmnopqrstuvwxyz", 6, "0123456789abcd"},
        // Starts under B: the part right of B.
        {18, 3, "0123456789abcdefghij", 30, "789abcdefghij"},
        // Below B's rows nothing is covered.
        {10, 4, "0123456789abcdefghij", 15, "0123456789abcdefghij"},
    };
    for (const auto& c : cases) {
        gotoWindowXY(tk, a, c.column, c.row);
        windowPrint(tk, a, c.text, false);
        const std::string visible = c.visible;
        EXPECT_EQ(cells(5 + c.row, c.from, static_cast<int>(visible.size())), visible) << c.text;
        EXPECT_EQ(tk.WindowTable[a].textColumn, c.column + static_cast<int>(std::string(c.text).size()));
    }
    // B's own cells on rows 7 and 8 must have stayed as they were while text went past them.
    EXPECT_EQ(cells(7, 20, 10), "│        │");
    EXPECT_EQ(cells(8, 20, 10), "└────────┘");
    EXPECT_EQ(cells(7, 40, 3), "   ");  // right of B on row 7: not printed
    EXPECT_EQ(cells(8, 30, 5), "789ab");
}

TEST_F(WindowsTest, TextOnTheStatusLineIsNotWritten) {
    int w = open("W", 5, 20, 20, 5);  // interior rows 21..23
    // The cursor can be set below the interior. Row 5 of this window is 20 + 5 = 25, the status
    // line, where both the text and its line break are ignored.
    gotoWindowXY(tk, w, 3, 5);       // row 25
    windowPrint(tk, w, "status", true);
    EXPECT_EQ(p.rowUtf8(25).find("status"), std::string::npos);
    EXPECT_EQ(tk.WindowTable[w].textColumn, 3);
    EXPECT_EQ(tk.WindowTable[w].textRow, 5);
}

TEST_F(WindowsTest, WindowZeroWritesAtTheScreenCursor) {
    gotoWindowXY(tk, 0, 10, 3);
    windowPrint(tk, 0, "abc", true);
    windowPrint(tk, 0, "de", false);
    // Window 0 is the whole screen: its line break goes to column 1 of the next row, not back to
    // the column where the text began.
    EXPECT_EQ(cells(3, 10, 3), "abc");
    EXPECT_EQ(cells(4, 1, 2), "de");
    printAt(tk, 0, 70, 12, "xy");
    EXPECT_EQ(cells(12, 70, 2), "xy");
}

TEST_F(WindowsTest, CarriageReturnsAndLineBreaksSplitTheText) {
    int a = open("A", 5, 5, 30, 8);
    // A carriage return acts as a line break too, so the cursor ends on row 2 behind "cd".
    windowPrint(tk, a, "ab\rcd", false);
    EXPECT_EQ(cells(6, 6, 3), "ab ");
    EXPECT_EQ(cells(7, 6, 2), "cd");
    EXPECT_EQ(tk.WindowTable[a].textRow, 2);
    EXPECT_EQ(tk.WindowTable[a].textColumn, 3);
    // Whichever comes first splits; the rest is split again.
    windowPrint(tk, a, "\\cx\ry\\nz", false);
    // The "b" of the earlier "ab" is gone: a line break clears the rest of the line it leaves.
    // Text without a break leaves what follows it.
    EXPECT_EQ(cells(6, 6, 3), "x  ");
    EXPECT_EQ(cells(7, 6, 3), "y  ");
    EXPECT_EQ(cells(8, 6, 1), "z");
    windowPrint(tk, a, "\\cp\\nq\rr", true);
    EXPECT_EQ(cells(6, 6, 2), "p ");
    EXPECT_EQ(cells(7, 6, 2), "q ");
    EXPECT_EQ(cells(8, 6, 1), "r");
    EXPECT_EQ(tk.WindowTable[a].textRow, 4);
    EXPECT_EQ(tk.WindowTable[a].textColumn, 1);
    // A break at the end leaves the cursor at the start of the next line.
    windowPrint(tk, a, "end\\n", false);
    EXPECT_EQ(tk.WindowTable[a].textRow, 5);
    EXPECT_EQ(tk.WindowTable[a].textColumn, 1);
    // "\c" homes and resets the scroll count, but only at the start.
    tk.WindowTable[a].scrollCount = 3;
    windowPrint(tk, a, "a\\cb", false);
    EXPECT_EQ(cells(10, 6, 4), "a\\cb");
    EXPECT_EQ(tk.WindowTable[a].scrollCount, 3);
    windowPrint(tk, a, "\\c", false);
    EXPECT_EQ(tk.WindowTable[a].scrollCount, 0);
    EXPECT_EQ(tk.WindowTable[a].textRow, 1);
}

TEST_F(WindowsTest, ScrollingMovesOnlyTheInterior) {
    int w = open("W", 5, 5, 20, 6);  // interior rows 6..9, columns 6..23
    // Row i is filled with the digit i, which makes it visible where each line went after
    // scrolling.
    for (int i = 1; i <= 4; ++i) printAt(tk, w, 1, i, std::string(18, static_cast<char>('0' + i)));
    // A positive count moves the lines down and is subtracted from scrollCount, giving -1. The
    // digits 1 to 3 move to rows 7..9, the line of fours falls out and row 6 becomes blank.
    scrollWindow(tk, w, 1);  // down
    EXPECT_EQ(cells(6, 5, 20), "│                  │");
    EXPECT_EQ(cells(7, 6, 18), std::string(18, '1'));
    EXPECT_EQ(cells(9, 6, 18), std::string(18, '3'));
    EXPECT_EQ(cells(10, 5, 20), "└──────────────────┘");
    EXPECT_EQ(cells(5, 5, 1), "┌");
    EXPECT_EQ(cells(7, 25, 1), "▒");
    EXPECT_EQ(p.attrAt(10, 6), windowColours(tk));
    EXPECT_EQ(tk.WindowTable[w].scrollCount, -1);
    // Two lines up from blank, 1, 2, 3 leaves 2, 3 and two blank rows; the count becomes -1 + 2 =
    // 1.
    scrollWindow(tk, w, -2);  // up
    EXPECT_EQ(cells(6, 6, 18), std::string(18, '2'));
    EXPECT_EQ(cells(7, 6, 18), std::string(18, '3'));
    EXPECT_EQ(cells(8, 6, 18), std::string(18, ' '));
    EXPECT_EQ(tk.WindowTable[w].scrollCount, 1);
    // More lines than the interior has: all blank.
    scrollWindow(tk, w, -9);
    EXPECT_EQ(cells(6, 6, 18), std::string(18, ' '));
    EXPECT_EQ(cells(10, 5, 20), "└──────────────────┘");
    // Not the active window: nothing moves.
    printAt(tk, w, 1, 1, "x");
    open("V", 40, 5, 20, 6);
    scrollWindow(tk, w, 1);
    EXPECT_EQ(cells(6, 6, 1), "x");
    // The call with -9 counted all nine lines although the interior has four, 1 + 9 = 10, and the
    // call on the inactive window added nothing.
    EXPECT_EQ(tk.WindowTable[w].scrollCount, 10);
}

TEST_F(WindowsTest, HitPartsFollowTheFrameOrder) {
    const int all = CloseBox | Resizable | Movable | Zoomable | HScrollBar | VScrollBar;
    // The arrows lie next to the corners: column 11 and column 28 on the bottom line, row 6 and
    // row 13 in the right column. In a window of 3 x 3 both arrows of a bar fall on the same cell;
    // there the left arrow and the down arrow are expected.
    struct Case { int x, y, width, height, column, row, part; } cases[] = {
        // An ordinary window 10..29 x 5..14.
        {10, 5, 20, 10, 15, 5, kHitTopLine},
        {10, 5, 20, 10, 28, 5, kHitTopLine},
        {10, 5, 20, 10, 10, 5, kHitTopLeft},
        {10, 5, 20, 10, 29, 5, kHitTopRight},
        {10, 5, 20, 10, 29, 14, kHitBottomRight},
        {10, 5, 20, 10, 28, 14, kHitScrollRight},
        {10, 5, 20, 10, 11, 14, kHitScrollLeft},
        {10, 5, 20, 10, 20, 14, kHitHBar},
        {10, 5, 20, 10, 10, 14, 0},  // bottom-left corner
        {10, 5, 20, 10, 10, 9, 0},   // left column
        {10, 5, 20, 10, 29, 6, kHitScrollUp},
        {10, 5, 20, 10, 29, 13, kHitScrollDown},
        {10, 5, 20, 10, 29, 7, kHitVBar},
        {10, 5, 20, 10, 20, 9, kHitInterior},
        // Three cells wide and high: the later tests win where they meet.
        {10, 5, 3, 3, 11, 7, kHitScrollLeft},   // also one left of the corner
        {10, 5, 3, 3, 12, 6, kHitScrollDown},   // also one below the top
        {10, 5, 3, 3, 11, 6, kHitInterior},
        {10, 5, 3, 3, 12, 7, kHitBottomRight},
    };
    for (const auto& c : cases) {
        int w = open("", c.x, c.y, c.width, c.height, all);
        tk.MouseColumn = c.column;
        tk.MouseRow = c.row;
        hitTestWindows(tk);
        EXPECT_EQ(tk.HitWindow, w);
        EXPECT_EQ(tk.HitPart, c.part) << c.width << "x" << c.height << " at " << c.column << "," << c.row;
        // Closing the window gives the next case an empty screen, so no earlier window can take
        // the hit.
        closeWindow(tk, w);
    }
    // The topmost window under the mouse wins; a click on an inactive
    // window is reported when the active one is not modal.
    int a = open("A", 5, 5, 20, 8);
    int b = open("B", 15, 8, 20, 8);
    // (16, 10) lies in both windows, and B was opened last.
    tk.MouseColumn = 16;
    tk.MouseRow = 10;
    hitTestWindows(tk);
    EXPECT_EQ(tk.HitWindow, b);
    tk.MouseColumn = 6;
    tk.MouseRow = 6;
    hitTestWindows(tk);
    EXPECT_EQ(tk.HitWindow, a);
    EXPECT_EQ(tk.HitPart, kHitInterior);
    // A click outside every window clears an earlier hit.
    tk.MouseColumn = 70;
    hitTestWindows(tk);
    // The sum is a short way to check that all three fields are back to 0.
    EXPECT_EQ(tk.HitWindow + tk.HitPart + tk.WindowClicked, 0);
}

TEST_F(WindowsTest, NarrowOrLowWindowsGetTheirInteriorCleared) {
    int h = open("", 10, 5, 10, 3);  // one interior row
    EXPECT_EQ(cells(6, 10, 10), "│        │");
    EXPECT_EQ(p.attrAt(11, 6), windowColours(tk));
    EXPECT_EQ(cells(7, 10, 10), "└────────┘");
    EXPECT_EQ(cells(8, 10, 10), "▒▒▒▒▒▒▒▒▒▒");
    int v = open("", 40, 5, 3, 6);  // one interior column
    // The fourth cell is desktop just right of the window; it shows that clearing a single column
    // does not spill over the frame.
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(cells(r, 40, 4), "│ │▒") << r;
    EXPECT_EQ(cells(10, 40, 4), "└─┘▒");
    (void)h;
    (void)v;
}

TEST_F(WindowsTest, TooTallWindowsAreDrawnWhereTheyFit) {
    int w = open("T", 5, 20, 10, 10);
    EXPECT_EQ(cells(15, 5, 1), "┌");
    EXPECT_EQ(cells(24, 5, 10), "└────────┘");
    // Row 20 was the row asked for; it now holds the side of the frame, since the window starts on
    // row 15.
    EXPECT_EQ(cells(20, 5, 1), "│");
    // Ending on row 24 would need a start on row 1, so the window starts on row 2 and loses one
    // row of height.
    int v = open("T", 40, 3, 10, 24);  // moved up it would cover the menu bar
    EXPECT_EQ(tk.WindowTable[v].y, 2);
    EXPECT_EQ(tk.WindowTable[v].height, 23);
    EXPECT_EQ(cells(2, 40, 1), "┌");
    EXPECT_EQ(cells(24, 40, 10), "└────────┘");
    (void)w;
}

TEST_F(WindowsTest, RedrawDesktopDrawsEveryWindowBottomToTop) {
    int a = open("A", 5, 5, 20, 8);
    int b = open("B", 15, 8, 20, 8);
    printAt(tk, b, 1, 1, "text");
    // Everything is wiped first, so whatever is found afterwards was drawn by redrawDesktop() from
    // the records and the stack.
    clearScreen(tk);
    redrawDesktop(tk);
    EXPECT_EQ(p.charAt(1, 2), glyph("▒"));
    EXPECT_EQ(cells(5, 5, 1), "┌");
    EXPECT_EQ(cells(8, 15, 1), "┌");   // B lies over A
    EXPECT_EQ(cells(9, 16, 4), "    ");  // interiors are cleared
    // A's title is in the inactive colours and B's in the active ones: redrawing must not change
    // which window is active.
    EXPECT_EQ(p.attrAt(14, 5), attribute(0, 3));
    EXPECT_EQ(p.attrAt(22, 8), attribute(0, 7));
    (void)a;
}

TEST_F(WindowsTest, AHiddenWindowKeepsItsNumberShowsNothingAndComesBackWhole) {
    const int n = open("A", 10, 5, 20, 6);
    EXPECT_EQ(tk.WindowTable[n].state, kWindowDrawn);
    hideWindow(tk, n);
    EXPECT_EQ(tk.WindowTable[n].state, kWindowHiddenDrawn);
    EXPECT_EQ(tk.ActiveWindow, 0);
    // Another number is offered while the window is hidden; after closeWindow() below the same
    // number is free again.
    EXPECT_NE(newWindowNumber(tk), n);  // the number stays taken
    printAt(tk, n, 2, 2, "xyz");
    EXPECT_EQ(p.screenUtf8().find("xyz"), std::string::npos);
    showWindow(tk, n);
    EXPECT_EQ(tk.WindowTable[n].state, kWindowDrawn);
    EXPECT_EQ(tk.ActiveWindow, n);
    // A title of five cells in a width of 20 starts at offset 7, so in column 17.
    EXPECT_EQ(cells(5, 17, 5), "< A >");
    printAt(tk, n, 2, 2, "xyz");
    EXPECT_EQ(cells(7, 12, 3), "xyz");
    closeWindow(tk, n);
    EXPECT_EQ(tk.WindowTable[n].state, kWindowFree);
    EXPECT_EQ(newWindowNumber(tk), n);
}
