#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/input.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;
using tiplux::testing::glyph;

class WindowsTest : public ::testing::Test, protected ToolkitFixture {
protected:
    WindowsTest() { drawDesktop(tk); }
    int open(std::string_view title, int x, int y, int w, int h, int flags = 0) {
        int n = newWindowNumber(tk);
        EXPECT_EQ(openWindow(tk, n, title, x, y, w, h, flags), n);
        showWindow(tk, n);
        return n;
    }
};

TEST_F(WindowsTest, OpenWindowCentresHalvesToEven) {
    int n = newWindowNumber(tk);
    openWindow(tk, n, "T", 0, 0, 49, 21, 0);
    EXPECT_EQ(tk.WindowTable[n].x, 16);
    EXPECT_EQ(tk.WindowTable[n].y, 3);
    EXPECT_EQ(tk.WindowTable[n].state, -1);
}

TEST_F(WindowsTest, NinthWindowAndNumbersInUseAreRefused) {
    for (int i = 1; i <= 8; ++i) open("W", 2 + i, 2 + i, 10, 5);
    EXPECT_EQ(newWindowNumber(tk), 0);
    EXPECT_EQ(openWindow(tk, 9, "X", 1, 1, 5, 5, 0), 0);
    EXPECT_GE(p.beeps, 1);
    int beeps = p.beeps;
    EXPECT_EQ(openWindow(tk, 3, "X", 1, 1, 5, 5, 0), 0);
    EXPECT_EQ(p.beeps, beeps + 1);
}

TEST_F(WindowsTest, FrameTitleAndInteriorAreDrawn) {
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
    open("ABCDEFGHIJKLMNOP", 10, 5, 16, 5);
    EXPECT_EQ(cells(5, 10, 16), "┌< ABCDEFGH. >─┐");
}

TEST_F(WindowsTest, FlagsChangeTheFrame) {
    open("", 10, 5, 12, 6, CloseBox | Movable | Zoomable | Resizable | HScrollBar | VScrollBar);
    std::string top = cells(5, 10, 12);
    EXPECT_EQ(top.substr(0, 3), "♦");
    EXPECT_NE(top.find("═"), std::string::npos);
    EXPECT_EQ(cells(5, 21, 1), "≡");
    EXPECT_EQ(cells(10, 21, 1), "/");
    EXPECT_EQ(cells(10, 11, 10), "←█▓▓▓▓▓▓▓→");
    EXPECT_EQ(cells(6, 21, 1), "↑");
    EXPECT_EQ(cells(7, 21, 1), "↕");
    EXPECT_EQ(cells(9, 21, 1), "↓");
}

TEST_F(WindowsTest, TextIsClippedAtTheFrameAndBehindCoveringWindows) {
    int a = open("A", 5, 5, 30, 8);
    windowPrint(tk, a, "0123456789012345678901234567890123456789", false);
    EXPECT_EQ(cells(6, 6, 29), "0123456789012345678901234567" "│");
    int b = open("B", 15, 3, 10, 6);
    gotoWindowXY(tk, a, 1, 2);
    windowPrint(tk, a, "abcdefghijklmnopqrstuvwxyz", false);
    // Columns 15..24 belong to window B; only the part left of it shows.
    EXPECT_EQ(cells(7, 6, 9), "abcdefghi");
    EXPECT_EQ(cells(7, 15, 1), "│");
    EXPECT_EQ(cells(7, 25, 5), "     ");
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
    windowPrint(tk, a, "first\\nsecond", true);
    EXPECT_EQ(cells(6, 6, 6), "first ");
    EXPECT_EQ(cells(7, 6, 6), "second");
    windowPrint(tk, a, "\\cXY", false);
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
    windowPrint(tk, b, "", true);  // active: scrolls up one line
    EXPECT_EQ(cells(6, 41, 2), "b2");
    EXPECT_EQ(cells(8, 41, 2), "  ");
    EXPECT_EQ(tk.WindowTable[b].textRow, 3);
    gotoWindowXY(tk, a, 1, 3);
    windowPrint(tk, a, "", true);  // inactive: nothing scrolls
    EXPECT_EQ(cells(6, 6, 2), "a1");
    EXPECT_EQ(tk.WindowTable[a].textRow, 3);
}

TEST_F(WindowsTest, ClosingTheTopWindowActivatesTheOneBelow) {
    int a = open("A", 5, 5, 20, 6);
    int b = open("B", 10, 7, 20, 6);
    EXPECT_EQ(p.attrAt(13, 5), attribute(0, 3));  // inactive title of A
    closeWindow(tk, b);
    EXPECT_EQ(tk.ActiveWindow, a);
    EXPECT_EQ(tk.stackCount, 1);
    EXPECT_EQ(p.attrAt(13, 5), attribute(0, 7));
    EXPECT_EQ(tk.WindowTable[b].state, 0);
    EXPECT_EQ(p.charAt(28, 12), glyph("▒"));  // B's area is desktop again
}

TEST_F(WindowsTest, HitTestReportsPartsMaskedByFlags) {
    int w = open("W", 10, 5, 20, 10, CloseBox | Zoomable | VScrollBar);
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
    EXPECT_EQ(tk.WindowStack[1], a);
}

TEST_F(WindowsTest, TooTallWindowsMoveUpOrShrink) {
    int w = newWindowNumber(tk);
    openWindow(tk, w, "T", 5, 20, 10, 10, 0);
    showWindow(tk, w);
    EXPECT_EQ(tk.WindowTable[w].y, 15);
    int v = newWindowNumber(tk);
    openWindow(tk, v, "T", 40, 2, 10, 30, 0);
    showWindow(tk, v);
    EXPECT_EQ(tk.WindowTable[v].y, 2);
    EXPECT_EQ(tk.WindowTable[v].height, 23);
}

TEST(WindowGeometry, CrossingWindowsDoNotCountAsOverlapping) {
    ScriptedPlatform p;
    Toolkit tk(p);
    openWindow(tk, 1, "A", 10, 5, 30, 4, 0);
    openWindow(tk, 2, "B", 20, 2, 5, 12, 0);
    openWindow(tk, 3, "C", 35, 7, 10, 5, 0);
    EXPECT_FALSE(windowsOverlap(tk, 1, 2));
    EXPECT_TRUE(windowsOverlap(tk, 1, 3));
    EXPECT_TRUE(pointInRect(10, 5, 10, 5, 1, 1));
    EXPECT_FALSE(pointInRect(11, 5, 10, 5, 1, 1));
}
