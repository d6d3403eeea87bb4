#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/input.h"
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
