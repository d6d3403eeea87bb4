/*
 * Plays scripted mouse and key events against a framed window and checks where it ends up and what
 * is drawn. Events are queued on p first; act() or altKey() then lets the toolkit consume them.
 * act() waits until a press has set HitWindow and HitPart and hands over to runWindowAction(),
 * while altKey() sends a function key through menuByAlt(). Both routes change the records in
 * tk.WindowTable, which geometry() reads back, whereas textAt() and p.charAt() look at the screen
 * cells, so record and picture are checked separately.
 */
#include <gtest/gtest.h>

#include "ui/input.h"
#include "ui/test_support.h"
#include "ui/window_move.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;
using tiplux::testing::glyph;

namespace {

// HScrollBar is left out, so the bottom line carries no bar and the resize corner is its one
// active part.
constexpr int kAllParts = CloseBox | Resizable | Movable | Zoomable | VScrollBar;
constexpr int kAltF4 = 107, kAltF7 = 110, kAltF8 = 111;  // Alt+F10 is kAltF10

// Screen cells count from 1 and the size includes the frame, so the last column is x + width - 1:
// the fixture's window covers columns 10..39 and rows 5..14.
struct Geometry {
    int x, y, width, height;
    bool operator==(const Geometry&) const = default;
};

// gtest finds this operator through the namespace of Geometry, so the two must stay together. A
// failed comparison then prints a text such as (20,8 30x10) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Geometry& g) {
    return os << "(" << g.x << "," << g.y << " " << g.width << "x" << g.height << ")";
}

}  // namespace

// Window 1 at (10, 5), 30 x 10, with every frame part and a line of text.
class WindowMoveTest : public ::testing::Test, protected ToolkitFixture {
protected:
    // The order matters: openWindow() merely fills the record, showWindow() draws the frame and
    // clears the interior, and text printed before that would not be seen.
    WindowMoveTest() {
        drawDesktop(tk);
        openWindow(tk, 1, "Test", 10, 5, 30, 10, kAllParts);
        showWindow(tk, 1);
        printAt(tk, 1, 2, 2, "Inhalt");
    }
    Geometry geometry() const {
        const WindowRecord& w = tk.WindowTable[1];
        return {w.x, w.y, w.width, w.height};
    }
    // cells() takes the row first, while p.charAt() and p.attrAt() take the column first. The text
    // printed at 2, 2 in the window lies at x + 2, y + 2 on the screen, here column 12, row 7.
    bool textAt(int column, int row) const { return cells(row, column, 6) == "Inhalt"; }
    // A press on a frame cell (scripted before) and whatever follows in the
    // script, passed on as the dialog engine does.
    bool act() {
        return run([&] {
            waitEvent(tk, kInWindow);
            // A failed ASSERT leaves just the lambda, which keeps runWindowAction() from working
            // on a wrong window; the test itself goes on after run().
            ASSERT_EQ(tk.HitWindow, 1);
            runWindowAction(tk);
        });
    }
    // An Alt function key (scripted before) through the menu bar's Alt
    // handling, and whatever follows in the script.
    bool altKey() {
        return run([&] {
            pollInput(tk);
            menuByAlt(tk);
        });
    }
    // Queues press, moves and release without running anything; act() plays them. The moves are
    // absolute screen cells, not distances.
    void drag(int column, int row, std::initializer_list<std::pair<int, int>> cellsTo) {
        p.mouseDown(column, row);
        for (auto [c, r] : cellsTo) p.wait(0).mouseMove(c, r);
        p.mouseUp();
    }
};

TEST_F(WindowMoveTest, DraggingTheTopLineMovesTheWindowWithItsContents) {
    // The window keeps its distance to the mouse: the press is 10 columns right of the left frame,
    // so a release at column 30 gives x = 20, and three rows down give y = 8.
    drag(20, 5, {{25, 7}, {30, 8}});
    EXPECT_TRUE(act());
    EXPECT_TRUE(p.scriptDone());
    EXPECT_EQ(geometry(), (Geometry{20, 8, 30, 10}));
    EXPECT_TRUE(textAt(22, 10));
    EXPECT_EQ(p.charAt(20, 8), 4);             // the close box moved along
    EXPECT_EQ(p.charAt(10, 5), glyph("▒"));  // desktop at the old place
    EXPECT_EQ(p.charAt(12, 7), glyph("▒"));
    // A finished action uses up the hit, so the caller finds nothing left to handle.
    EXPECT_EQ(tk.HitWindow, 0);
    EXPECT_EQ(tk.HitPart, 0);
    EXPECT_EQ(tk.WindowTable[1].state, 2);
}

TEST_F(WindowMoveTest, MouseMovesStopAtTheScreenEdgesMenuBarAndStatusLine) {
    struct Case { int column, row; Geometry expected; };
    // The mouse may go further than the window can. Column 80 asks for x = 10 + 60 = 70, but 51 is
    // the limit because 51 + 30 - 1 = 80; row 25 asks for y = 25 and gets 15, as 15 + 10 - 1 = 24.
    const Case cases[] = {
        {1, 5, {1, 5, 30, 10}},     // left frame in column 1
        {80, 5, {51, 5, 30, 10}},   // right frame in column 80
        {20, 1, {10, 2, 30, 10}},   // never over the menu bar
        {20, 25, {10, 15, 30, 10}}, // bottom frame on row 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        // Resetting the record does not touch the screen; redrawDesktop() draws the window at its
        // starting place. That also clears the interior, hence the text is printed again.
        tk.WindowTable[1].x = 10;
        tk.WindowTable[1].y = 5;
        redrawDesktop(tk);
        printAt(tk, 1, 2, 2, "Inhalt");
        drag(20, 5, {{c.column, c.row}});
        EXPECT_TRUE(act());
        EXPECT_EQ(geometry(), c.expected);
        EXPECT_TRUE(textAt(c.expected.x + 2, c.expected.y + 2));
        EXPECT_NE(p.rowUtf8(1).find("Datei"), std::string::npos);  // the menu bar stays
    }
}

// A drag whose release does not come ends with a key: Esc puts the window
// back, Enter leaves it where the mouse took it; the key is used up.
TEST_F(WindowMoveTest, EscOrEnterEndsAMouseDragAsInTheKeyboardMode) {
    struct Case { char key; Geometry expected; };
    // Esc runs first and restores (10, 5), so the Enter case starts from the same place: five
    // columns right and down to row 7 gives (15, 7).
    for (const Case& c : {Case{27, {10, 5, 30, 10}}, Case{13, {15, 7, 30, 10}}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        const Geometry before = geometry();
        p.mouseDown(before.x + 10, before.y).wait(0).mouseMove(before.x + 15, 7).key(c.key);
        EXPECT_TRUE(act());
        EXPECT_TRUE(p.scriptDone());
        EXPECT_EQ(geometry(), c.expected);
        EXPECT_FALSE(p.waitingKey()) << "the key was the drag's";
        // No release was scripted, so the ending key has to clear the button state as well.
        EXPECT_EQ(tk.MouseButtons, 0);
    }
}

TEST_F(WindowMoveTest, KeyboardMoveFollowsTheCursorKeysUntilEnterOrEsc) {
    bool hinted = false;
    // The hint exists only during the move, so it is sampled from inside the script. rfind() with
    // position 0 tests whether the row begins with the text.
    p.scan(kAltF7).then([&] {
        hinted = p.rowUtf8(25).rfind("Fenster verschieben mit den Cursortasten, Ende mit <Return>", 0) == 0;
    });
    // Three steps right and two down lead from (10, 5) to (13, 7). The 'x' in between is neither a
    // cursor key nor an end key and must change nothing.
    p.scan(kRight).scan(kRight).scan(kRight).scan(kDown).scan(kDown).key('x').enter();
    EXPECT_TRUE(altKey());
    EXPECT_TRUE(hinted);
    EXPECT_EQ(geometry(), (Geometry{13, 7, 30, 10}));
    EXPECT_TRUE(textAt(15, 9));
    EXPECT_EQ(p.charAt(10, 5), glyph("▒"));
    EXPECT_EQ(p.rowUtf8(25).find("Fenster verschieben"), std::string::npos);

    // Esc: back at the place it had, contents intact.
    p.scan(kAltF7).scan(kLeft).scan(kLeft).scan(kUp).esc();
    EXPECT_TRUE(altKey());
    EXPECT_EQ(geometry(), (Geometry{13, 7, 30, 10}));
    EXPECT_TRUE(textAt(15, 9));
    // (11, 6) is where the corner stood just before Esc, so desktop here proves that the moved
    // picture was removed.
    EXPECT_EQ(p.charAt(11, 6), glyph("▒"));

    // Up past the menu bar stops on row 2.
    p.scan(kAltF7);
    // Five steps lead from row 7 to row 2; the three left over are swallowed at the limit.
    for (int i = 0; i < 8; ++i) p.scan(kUp);
    p.enter();
    EXPECT_TRUE(altKey());
    EXPECT_EQ(geometry(), (Geometry{13, 2, 30, 10}));
    EXPECT_TRUE(textAt(15, 4));
}

TEST_F(WindowMoveTest, MoveWorksOnAMonochromeAdapterToo) {
    p.setMonochrome(true);
    drag(20, 5, {{40, 12}});
    EXPECT_TRUE(act());
    EXPECT_EQ(geometry(), (Geometry{30, 12, 30, 10}));
    EXPECT_TRUE(textAt(32, 14));
}

TEST_F(WindowMoveTest, MouseResizeFollowsTheCornerWithinItsLimits) {
    struct Case { int column, row; Geometry expected; };
    // The corner follows the mouse: column 49 gives a width of 49 - 10 + 1 = 40, row 18 a height
    // of 18 - 5 + 1 = 14. Column 80 gives 71, and row 25 is held at 24, which makes 20 rows. The
    // smallest width, 11, still has room for the four letters of the title.
    const Case cases[] = {
        {49, 18, {10, 5, 40, 14}},
        {80, 25, {10, 5, 71, 20}},  // never over the status line
        {1, 1, {10, 5, 11, 4}},     // the smallest window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        tk.WindowTable[1].width = 30;
        tk.WindowTable[1].height = 10;
        redrawDesktop(tk);
        const Geometry& e = c.expected;
        // The press is on the bottom-right corner of the 30 x 10 window, which is why the size is
        // reset before each case.
        drag(39, 14, {{c.column, c.row}});
        EXPECT_TRUE(act());
        EXPECT_EQ(geometry(), e);
        EXPECT_EQ(p.charAt(e.x + e.width - 1, e.y + e.height - 1), '/');
        EXPECT_EQ(p.charAt(e.x, e.y), 4);
        EXPECT_NE(p.rowUtf8(5).find("< Test >"), std::string::npos);
        EXPECT_EQ(p.attrAt(e.x + 1, e.y + 1), windowColours(tk));
        EXPECT_NE(p.rowUtf8(1).find("Datei"), std::string::npos);
    }
}

TEST_F(WindowMoveTest, MouseResizeShowsTheOutlineWhileDragging) {
    std::string bottom;
    // The row is read while the button is still down, since the finished window replaces the
    // outline on release. Forty cells from column 10 reach the dragged corner in column 49.
    p.mouseDown(39, 14).wait(0).mouseMove(49, 18).then([&] { bottom = cells(18, 10, 40); }).mouseUp();
    EXPECT_TRUE(act());
    EXPECT_EQ(bottom, "└──────────────────────────────────────/");
}

TEST_F(WindowMoveTest, KeyboardResizeKeepsTheMinimumSizeAndEscChangesNothing) {
    bool hinted = false;
    p.scan(kAltF8).then([&] {
        hinted = p.rowUtf8(25).rfind("Fenstergröße verändern mit den Cursortasten, Ende mit <Return>", 0) == 0;
    });
    // More steps than needed: 19 lead from width 30 to 11 and 6 from height 10 to 4. The rest must
    // not shrink the window further.
    for (int i = 0; i < 30; ++i) p.scan(kLeft);
    for (int i = 0; i < 20; ++i) p.scan(kUp);
    p.enter();
    EXPECT_TRUE(altKey());
    EXPECT_TRUE(hinted);
    EXPECT_EQ(geometry(), (Geometry{10, 5, 11, 4}));
    EXPECT_EQ(p.charAt(20, 8), '/');
    EXPECT_EQ(p.charAt(25, 10), glyph("▒"));  // the old area is desktop again

    p.scan(kAltF8).scan(kRight).scan(kRight).scan(kDown).enter();
    EXPECT_TRUE(altKey());
    EXPECT_EQ(geometry(), (Geometry{10, 5, 13, 5}));

    printAt(tk, 1, 2, 2, "Inhalt");
    p.scan(kAltF8).scan(kRight).scan(kDown).esc();
    EXPECT_TRUE(altKey());
    EXPECT_EQ(geometry(), (Geometry{10, 5, 13, 5}));
    EXPECT_TRUE(textAt(12, 7));  // not redrawn
    // (23, 10) would be the corner of the 14 x 6 window that Esc gave up, so no trace of its
    // outline may remain.
    EXPECT_EQ(p.charAt(23, 10), glyph("▒"));

    // Down to the status line stops on row 24.
    p.scan(kAltF8);
    for (int i = 0; i < 30; ++i) p.scan(kDown);
    p.enter();
    EXPECT_TRUE(altKey());
    EXPECT_EQ(geometry(), (Geometry{10, 5, 13, 20}));
}

TEST_F(WindowMoveTest, ZoomFillsTheDesktopAndZoomAgainGivesTheFormerGeometry) {
    // The top-right frame cell is the zoom box. Zooming leaves row 1 to the menu bar and row 25 to
    // the status line, hence 23 rows from row 2.
    p.mouseDown(39, 5);
    p.mouseUp();
    EXPECT_TRUE(act());
    EXPECT_EQ(geometry(), (Geometry{1, 2, 80, 23}));
    EXPECT_EQ(p.charAt(1, 2), 4);
    EXPECT_EQ(p.charAt(80, 24), '/');
    EXPECT_NE(p.rowUtf8(1).find("Datei"), std::string::npos);
    EXPECT_TRUE(p.scriptDone());

    p.scan(kAltF10);
    EXPECT_TRUE(altKey());
    EXPECT_EQ(geometry(), (Geometry{10, 5, 30, 10}));
    // The former geometry is kept in the record while the window is zoomed; a saved width of 0
    // after going back means that nothing is stored any more.
    EXPECT_EQ(tk.WindowTable[1].savedWidth, 0);
    EXPECT_EQ(cells(7, 12, 6), "      ");  // an emptied interior
    EXPECT_EQ(p.charAt(50, 10), glyph("▒"));
}

TEST_F(WindowMoveTest, CloseBoxHidesTheWindowAndAltF4WithoutOneBeeps) {
    p.mouseDown(10, 5);
    EXPECT_TRUE(act());  // closing does not wait for the button
    EXPECT_TRUE(p.scriptDone());
    // The button is still down after closing. The release is queued and consumed here so that it
    // does not reach the key tests below.
    p.mouseUp();
    EXPECT_TRUE(run([&] { waitMouseRelease(tk); }));
    EXPECT_LT(tk.WindowTable[1].state, 0);  // hidden; the number stays taken
    EXPECT_EQ(tk.stackCount, 0);
    EXPECT_EQ(tk.ActiveWindow, 0);
    EXPECT_EQ(p.charAt(10, 5), glyph("▒"));
    EXPECT_FALSE(textAt(12, 7));

    // A hidden window still owns its number. It has to be closed before openWindow() can take
    // number 1 again further down.
    closeWindow(tk, 1);
    openWindow(tk, 2, "Ohne", 10, 5, 30, 10, Movable);
    showWindow(tk, 2);
    p.scan(kAltF4);
    EXPECT_TRUE(altKey());
    EXPECT_EQ(p.beeps, 1);
    EXPECT_EQ(tk.WindowTable[2].state, 2);

    openWindow(tk, 1, "Mit", 40, 5, 30, 10, CloseBox);
    showWindow(tk, 1);
    p.scan(kAltF4);
    EXPECT_TRUE(altKey());
    // The count is still 1 from the window without a close box, so this Alt+F4 was accepted
    // without a beep.
    EXPECT_EQ(p.beeps, 1);
    EXPECT_LT(tk.WindowTable[1].state, 0);
    EXPECT_EQ(tk.ActiveWindow, 2);
}

TEST_F(WindowMoveTest, DraggingTheScrollBarThumbSetsTheScrollPosition) {
    // The bar runs in column 39 from row 6 (arrow) to row 13 (arrow); the
    // thumb track is rows 7..12.
    struct Step { int row; float position; int thumbRow; };
    // The position is (row - 7) / 6, held within 0..1: row 12 gives 5/6, rows 24 and 2 run into
    // the limits. The thumb is drawn at 1 + position * 5 rows below the upper arrow, rounded half
    // to even, so 0.5 gives 3.5, then 4, which is row 10.
    const Step steps[] = {{12, 5.0f / 6, 11}, {24, 1.0f, 12}, {2, 0.0f, 7}, {10, 0.5f, 10}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        // The press is on row 8 wherever the last step left the thumb; what counts is the row the
        // mouse ends on, not the distance it moved.
        p.mouseDown(39, 8);
        p.wait(0).mouseMove(39, s.row).mouseUp();
        EXPECT_TRUE(act());
        EXPECT_FLOAT_EQ(tk.WindowTable[1].scrollPosition, s.position);
        // 18, 24 and 25 are the screen codes of the thumb and the two arrows, ↕, ↑ and ↓.
        EXPECT_EQ(p.charAt(39, s.thumbRow), 18);
        EXPECT_EQ(p.charAt(39, 6), 24);
        EXPECT_EQ(p.charAt(39, 13), 25);
        EXPECT_EQ(p.attrAt(39, s.thumbRow), attribute(tk.colors.windowBack, tk.colors.textColor));
        EXPECT_EQ(geometry(), (Geometry{10, 5, 30, 10}));
    }
}

TEST_F(WindowMoveTest, PartsItDoesNotHandleGoBackToTheCaller) {
    for (int part : {kHitScrollLeft, kHitScrollRight, kHitHBar, kHitScrollUp, kHitScrollDown, kHitInterior}) {
        // The hit is set by hand, so the window's flags do not mask parts it lacks, such as the
        // horizontal bar. The part must survive for the caller, although the window number is
        // cleared.
        tk.HitWindow = 1;
        tk.HitPart = part;
        runWindowAction(tk);
        EXPECT_EQ(tk.HitPart, part);
        EXPECT_EQ(tk.HitWindow, 0);
        EXPECT_EQ(geometry(), (Geometry{10, 5, 30, 10}));
    }
}

TEST_F(WindowMoveTest, ActionOnABackWindowBringsItToTheTop) {
    openWindow(tk, 2, "Vorn", 15, 8, 30, 10, Movable);
    showWindow(tk, 2);
    // Row 5 lies above window 2, which starts on row 8, so the press reaches window 1 although it
    // is partly covered.
    p.mouseDown(20, 5);
    p.wait(0).mouseMove(30, 12).mouseUp();
    EXPECT_TRUE(act());
    EXPECT_EQ(tk.ActiveWindow, 1);
    EXPECT_EQ(geometry(), (Geometry{20, 12, 30, 10}));
    // (20, 12) is inside window 2 as well; seeing the close box there shows that window 1 was
    // drawn over it.
    EXPECT_EQ(p.charAt(20, 12), 4);
}
