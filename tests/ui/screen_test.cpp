#include <gtest/gtest.h>

#include "ui/input.h"
#include "ui/test_support.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;
using tiplux::testing::glyph;

class ScreenTest : public ::testing::Test, protected ToolkitFixture {};

TEST_F(ScreenTest, DesktopShowsMenuTitlesAndPattern) {
    drawDesktop(tk);
    EXPECT_EQ(p.rowUtf8(1).substr(0, 55), "Datei  Ziehung  Zeigen  Statistik  Ermittlungen  Hilfe ");
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(p.rowText(r), std::string(80, cp("▒")[0])) << r;
    EXPECT_EQ(p.attrAt(1, 2), 0x07);
}

TEST_F(ScreenTest, BoxWithNulFillLeavesInteriorAndHeight64ActsAsZero) {
    drawDesktop(tk);
    std::string pat = framePattern(0);
    pat[4] = '\0';
    drawBox(tk, 10, 5, 4, 2, 0x1F, pat);
    EXPECT_EQ(cells(6, 11, 6), "┌────┐");
    EXPECT_EQ(cells(7, 11, 6), "│▒▒▒▒│");
    EXPECT_EQ(cells(9, 11, 6), "└────┘");

    drawDesktop(tk);
    drawBox(tk, 10, 5, 4, 64, 0x1F, framePattern(1));
    EXPECT_EQ(cells(6, 11, 6), "╔════╗");
    EXPECT_EQ(cells(7, 11, 6), "║    ║");
    EXPECT_EQ(cells(8, 11, 6), "▒▒▒▒▒▒");  // no bottom row
}

TEST_F(ScreenTest, BoxesOffTheScreenAreCut) {
    drawBox(tk, 75, 23, 20, 10, 0x1F, framePattern(0));  // must not write outside
    EXPECT_EQ(p.charAt(76, 24), glyph("┌"));
}

TEST_F(ScreenTest, SaveAndRestoreRectRoundTrip) {
    drawDesktop(tk);
    ScreenRect saved;
    saveRect(tk, 0, 0, 80, 25, saved);
    drawFrame(tk, 5, 5, 10, 3, 0x70, 0, " ");
    EXPECT_NE(p.rowText(7), std::string(80, cp("▒")[0]));
    restoreRect(tk, 0, 0, 80, 25, saved);
    EXPECT_EQ(p.rowText(7), std::string(80, cp("▒")[0]));
}

TEST_F(ScreenTest, SaveScreenUsesPagesOrABufferOnMonochrome) {
    for (bool mono : {false, true}) {
        p.setMonochrome(mono);
        drawDesktop(tk);
        saveScreen(tk, true);
        printTextAt(tk, 10, 10, "xyz");
        restoreScreen(tk);
        EXPECT_EQ(p.charAt(10, 10), glyph("▒")) << mono;
        EXPECT_EQ(videoBase(tk), mono ? 0xB000 : 0xB800);
    }
}

TEST_F(ScreenTest, ShadowRecoloursRightColumnAndBottomRow) {
    drawDesktop(tk);
    drawFrame(tk, 10, 5, 4, 2, 0x70, 0, " ");
    drawShadow(tk, 10, 5, 4, 2);
    const int shadow = attribute(8, 0);
    EXPECT_EQ(p.attrAt(17, 7), shadow);   // column c0 + iw + 3, rows r0 + 2 ..
    EXPECT_EQ(p.attrAt(17, 10), shadow);  // .. r0 + ih + 3
    EXPECT_EQ(p.attrAt(12, 10), shadow);  // row r0 + ih + 3 from column c0 + 2
    EXPECT_EQ(p.attrAt(11, 10), 0x07);
    EXPECT_EQ(p.charAt(17, 7), glyph("▒"));  // characters stay
}

TEST_F(ScreenTest, PrintHotHighlightsTheCharacterAfterAmpersand) {
    printHot(tk, 1, 3, 7, 1, "&Ja && ok");
    EXPECT_EQ(p.rowText(3).substr(0, 6), "Ja & o");
    EXPECT_EQ(p.attrAt(1, 3), attribute(15, 1));
    EXPECT_EQ(p.attrAt(2, 3), attribute(7, 1));
    EXPECT_EQ(p.attrAt(4, 3), attribute(15, 1));
    printHot(tk, 1, 4, 0, 3, "&X");
    EXPECT_EQ(p.attrAt(1, 4), attribute(11, 3));
}

TEST_F(ScreenTest, BlinkingForegroundSetsTheBlinkBit) {
    EXPECT_EQ(attribute(7 + 16, 0), 0x87);
    EXPECT_EQ(attribute(1, 7), 0x71);
}

TEST_F(ScreenTest, BoxHeightIsTakenModulo64) {
    // Inner height 0 and 64: the top row and one row of the side characters,
    // no bottom row; 65 behaves as 1.
    struct Case { int innerHeight; int rows; } cases[] = {{0, 2}, {64, 2}, {1, 3}, {65, 3}, {2, 4}};
    for (const auto& c : cases) {
        drawDesktop(tk);
        drawBox(tk, 10, 5, 4, c.innerHeight, 0x1F, framePattern(0));
        const std::string desk = "▒▒▒▒▒▒";
        EXPECT_EQ(cells(6, 11, 6), "┌────┐") << c.innerHeight;
        for (int r = 7; r < 6 + c.rows - 1; ++r) EXPECT_EQ(cells(r, 11, 6), "│    │") << c.innerHeight;
        const int last = 6 + c.rows - 1;
        EXPECT_EQ(cells(last, 11, 6), c.rows == 2 ? "│    │" : "└────┘") << c.innerHeight;
        EXPECT_EQ(cells(last + 1, 11, 6), desk) << c.innerHeight;
        EXPECT_EQ(p.attrAt(11, 6), 0x1F);
    }
}

TEST_F(ScreenTest, FrameStylesAndFills) {
    struct Case { int style; const char* top; const char* middle; const char* bottom; } cases[] = {
        {0, "┌──┐", "│xx│", "└──┘"}, {1, "╔══╗", "║xx║", "╚══╝"}, {2, "▒▒▒▒", "▒xx▒", "▒▒▒▒"},
        {3, "****", "*xx*", "****"}, {4, "::::", ":xx:", "::::"}, {5, "!!!!", "!xx!", "!!!!"},
        {6, "????", "?xx?", "????"}, {7, "    ", " xx ", "    "},  {-1, "    ", " xx ", "    "},
    };
    for (const auto& c : cases) {
        drawDesktop(tk);
        drawFrame(tk, 3, 3, 2, 1, 0x70, c.style, "xyz");  // only the first fill character counts
        EXPECT_EQ(cells(4, 4, 4), c.top) << c.style;
        EXPECT_EQ(cells(5, 4, 4), c.middle) << c.style;
        EXPECT_EQ(cells(6, 4, 4), c.bottom) << c.style;
    }
    // An empty fill text leaves the interior as it was.
    drawDesktop(tk);
    printTextAt(tk, 5, 5, "ab");
    drawFrame(tk, 3, 3, 2, 1, 0x70, 0, "");
    EXPECT_EQ(cells(5, 4, 4), "│ab│");
    EXPECT_EQ(p.attrAt(5, 5), 0x07);
}

TEST_F(ScreenTest, ShadowStopsAtTheRightEdgeAndAboveTheStatusLine) {
    const int shadow = attribute(8, 0);
    // Right edge: a box reaching column 80 has no shadow column; one
    // ending in column 79 has it in column 80.
    drawDesktop(tk);
    drawFrame(tk, 70, 5, 8, 2, 0x70, 0, " ");  // columns 71..80
    drawShadow(tk, 70, 5, 8, 2);
    EXPECT_EQ(p.attrAt(72, 10), shadow);  // the bottom row is still drawn
    EXPECT_EQ(p.attrAt(80, 10), shadow);
    EXPECT_EQ(p.attrAt(80, 7), 0x70);     // frame, not shadow
    drawDesktop(tk);
    drawFrame(tk, 69, 5, 8, 2, 0x70, 0, " ");  // columns 70..79
    drawShadow(tk, 69, 5, 8, 2);
    for (int r = 7; r <= 10; ++r) EXPECT_EQ(p.attrAt(80, r), shadow) << r;
    EXPECT_EQ(p.attrAt(80, 6), 0x07);
    EXPECT_EQ(p.attrAt(80, 11), 0x07);
    // Bottom: a box ending on row 24 gets no shadow row on the status line,
    // but its shadow column runs down to row 25.
    drawDesktop(tk);
    drawFrame(tk, 10, 20, 4, 2, 0x70, 0, " ");  // rows 21..24
    drawShadow(tk, 10, 20, 4, 2);
    EXPECT_EQ(p.attrAt(17, 25), shadow);
    EXPECT_EQ(p.attrAt(12, 25), 0x07);
    EXPECT_EQ(p.attrAt(17, 22), shadow);
    EXPECT_EQ(p.attrAt(17, 21), 0x07);
}

TEST_F(ScreenTest, RectanglesKeepTheirCellLayoutAndStayOnTheScreen) {
    drawDesktop(tk);
    putCell(tk, 3, 5, 'A', 0x1E);
    putCell(tk, 3, 6, 'B', 0x2F);
    putCell(tk, 4, 5, 'C', 0x30);
    ScreenRect r;
    saveRect(tk, 4, 2, 2, 2, r);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0], 'A');
    EXPECT_EQ(r[1], 0x1E);
    EXPECT_EQ(r[2], 'B');
    EXPECT_EQ(r[3], 0x2F);
    EXPECT_EQ(r[4], 'C');  // the next row follows at once
    EXPECT_EQ(r[5], 0x30);
    restoreRect(tk, 40, 10, 2, 2, r);
    EXPECT_EQ(cells(11, 41, 2), "AB");
    EXPECT_EQ(p.attrAt(42, 11), 0x2F);
    // A rectangle hanging over the bottom right corner writes only the
    // cells on the screen.
    restoreRect(tk, 79, 24, 2, 2, r);
    EXPECT_EQ(p.charAt(80, 25), 'A');
    // A buffer too small for the rectangle is not read past its end.
    ScreenRect small(4, 0);
    restoreRect(tk, 0, 0, 2, 2, small);
    EXPECT_EQ(p.charAt(1, 1), glyph("D"));
}

TEST_F(ScreenTest, DesktopFillsRowsTwoTo24AndKeepsTheStatusLineFree) {
    drawDesktop(tk);
    for (int r = 2; r <= 24; ++r) {
        EXPECT_EQ(p.charAt(1, r), glyph("▒"));
        EXPECT_EQ(p.attrAt(80, r), screenColours(tk));
    }
    EXPECT_NE(p.charAt(1, 25), glyph("▒"));
    EXPECT_EQ(p.attrAt(1, 25), screenColours(tk));
}

TEST_F(ScreenTest, PrintHotAtTheCursorAndTrailingAmpersand) {
    locate(tk, 6, 10);
    printHot(tk, 0, 0, 7, 0, "a&b&");
    EXPECT_EQ(cells(6, 10, 2), "ab");
    EXPECT_EQ(p.attrAt(10, 6), attribute(7, 0));
    EXPECT_EQ(p.attrAt(11, 6), attribute(15, 0));
    EXPECT_EQ(tk.cursorColumn, 12);
    // The colours afterwards are the plain pair again.
    printText(tk, "c");
    EXPECT_EQ(p.attrAt(12, 6), attribute(7, 0));
}

TEST(TrimFieldText, EndsAtNulOrDropsTrailingBlanks) {
    EXPECT_EQ(trimField(std::string("ab\0cd  ", 7)), "ab");
    EXPECT_EQ(trimField("ab  cd   "), "ab  cd");
    EXPECT_EQ(trimField(std::string("ab \0", 4)), "ab ");
    EXPECT_EQ(trimField("    "), "");
}
