#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/input.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;

class InputTest : public ::testing::Test, protected ToolkitFixture {};

TEST_F(InputTest, KeysAndScanCodesReachTheGlobals) {
    p.key('a').scan(kF1);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.LastKey, "a");
    EXPECT_EQ(tk.LastScanCode, 0);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(tk.LastScanCode, kF1);
    EXPECT_FALSE(run([&] { waitEvent(tk, kInWindow); }));
}

TEST_F(InputTest, PollOnceReturnsWithoutInput) {
    waitEvent(tk, kPollOnce);
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(tk.MouseButtons, 0);
}

TEST_F(InputTest, AltLetterTranslatesThroughTheTable) {
    struct Case { char typed; char expect; } cases[] = {{'q', 'Q'}, {'y', 'Y'}, {'z', 'Z'}, {'l', 'L'}, {'5', '5'}};
    for (const auto& c : cases) {
        p.alt(c.typed);
        pollInput(tk);  // the first poll shows Alt held, no key yet
        EXPECT_EQ(tk.LastScanCode, 0);
        EXPECT_EQ(shiftState(tk, 8), 8);
        waitEvent(tk, kInWindow);
        EXPECT_NE(tk.LastScanCode, 0);
        altKeyChar(tk);
        EXPECT_EQ(tk.AltChar, std::string(1, c.expect));
        EXPECT_EQ(shiftState(tk, 8), 0);
    }
    tk.LastScanCode = 104 + 3;  // Alt+F4
    altKeyChar(tk);
    EXPECT_EQ(tk.AltChar, std::string(1, 4));
    tk.LastScanCode = 60;
    altKeyChar(tk);
    EXPECT_EQ(tk.AltChar, std::string(1, '\0'));
}

TEST_F(InputTest, RightClickEndsTheWaitLeftClickHitsAWindow) {
    drawDesktop(tk);
    openWindow(tk, 1, "W", 10, 5, 20, 8, 0);
    showWindow(tk, 1);
    p.mouseDown(40, 20, 2);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 2);
    EXPECT_EQ(tk.HitWindow, 0);
    p.mouseUp().mouseDown(12, 7, 1);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 1);
    EXPECT_EQ(tk.HitWindow, 1);
    EXPECT_EQ(tk.HitPart, 256);
}

TEST_F(InputTest, WithoutMouseNothingMoves) {
    p.setMousePresent(false);
    mouseInit(tk);
    EXPECT_TRUE(tk.NoMouse);
    p.mouseDown(5, 5).key('x');
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 0);
    waitMouseRelease(tk);
    waitMouseChange(tk);
}

TEST_F(InputTest, ClockTicksOnlyInTheMainLoopAndOnlyOnChange) {
    drawDesktop(tk);
    p.setClock(9, 5, 7);
    p.key('x');
    waitEvent(tk, kInWindow);
    EXPECT_EQ(p.rowText(25).substr(68, 12), std::string(12, ' '));
    p.key('x');
    waitEvent(tk, kMainLoop);
    EXPECT_EQ(p.rowText(25).substr(68, 12), "09:05:07 Uhr");
    p.wait(1).key('y');
    waitEvent(tk, kMainLoop);
    EXPECT_EQ(tk.LastKey, "y");
    EXPECT_EQ(p.rowText(25).substr(68, 12), "09:05:08 Uhr");
}

TEST_F(InputTest, WaitingWithoutInputLetsTheClockRun) {
    drawDesktop(tk);
    p.setClock(23, 59, 59);
    p.wait(1).then([&] { EXPECT_EQ(p.rowText(25).substr(68, 8), "23:59:59"); }).wait(1);
    EXPECT_FALSE(run([&] { waitEvent(tk, kMainLoop); }));
    EXPECT_EQ(p.rowText(25).substr(68, 8), "00:00:00");
}

TEST_F(InputTest, HitStateIsCleared) {
    tk.WindowClicked = 1;
    tk.HitWindow = 2;
    tk.HitPart = 4;
    tk.MenuChoice = "x";
    tk.AltChar = "Q";
    clearHitState(tk);
    EXPECT_EQ(tk.WindowClicked + tk.HitWindow + tk.HitPart, 0);
    EXPECT_EQ(tk.MenuChoice, "");
    EXPECT_EQ(tk.AltChar, " ");
}
