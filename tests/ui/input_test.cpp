#include <gtest/gtest.h>

#include "ui/input.h"
#include "ui/test_support.h"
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

TEST_F(InputTest, AltKeyTableCoversEveryRowAndItsEnds) {
    struct Case { int scan; const char* utf8; } cases[] = {
        {14, "\b"}, {16, "Q"}, {21, "Y"}, {25, "P"}, {26, "Ü"}, {30, "A"}, {38, "L"}, {39, "Ö"}, {40, "Ä"},
        {43, "#"}, {44, "Z"}, {50, "M"}, {120, "1"}, {128, "9"}, {129, "0"}, {130, "-"},
        {104, "\x01"}, {110, "\x07"}, {113, "\x0A"},
    };
    for (const auto& c : cases) {
        tk.LastScanCode = c.scan;
        tk.LastKey = "z";
        altKeyChar(tk);
        EXPECT_EQ(tk.AltChar, cp(c.utf8)) << c.scan;
        EXPECT_EQ(tk.LastKey, tk.AltChar) << c.scan;
    }
    for (int scan : {0, 13, 15, 27, 29, 41, 42, 51, 103, 114, 119, 131}) {
        tk.LastScanCode = scan;
        altKeyChar(tk);
        EXPECT_EQ(tk.AltChar, std::string(1, '\0')) << scan;
        EXPECT_EQ(tk.LastKey, std::string(1, '\0')) << scan;
    }
}

TEST_F(InputTest, PollReplacesThePreviousState) {
    tk.LastKey = "x";
    tk.LastScanCode = 72;
    tk.MouseButtons = 3;
    p.mouseMove(33, 12);
    pollInput(tk);
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(tk.LastScanCode, 0);
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_EQ(tk.MouseColumn, 33);
    EXPECT_EQ(tk.MouseRow, 12);
    // A held button is reported by every poll until it is released.
    p.mouseDown(34, 12, 1);
    pollInput(tk);
    pollInput(tk);
    EXPECT_EQ(tk.MouseButtons, 1);
    p.mouseUp();
    pollInput(tk);
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_EQ(tk.MouseColumn, 34);
}

TEST_F(InputTest, WaitClearsAltCharAndMenuChoiceOnEntry) {
    tk.AltChar = "Q";
    tk.MenuChoice = "wie oft gezogen";
    p.key('x');
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.AltChar, " ");
    EXPECT_EQ(tk.MenuChoice, "");
    EXPECT_EQ(tk.LastKey, "x");
}

TEST_F(InputTest, ClockKeepsCursorAndColoursOfTheCaller) {
    drawDesktop(tk);
    p.setClock(23, 5, 9);
    locate(tk, 10, 20);
    setColours(tk, 14, 1);
    showTextCursor(tk, true);
    p.key('x');
    waitEvent(tk, kMainLoop);
    EXPECT_EQ(p.rowText(25).substr(68, 12), "23:05:09 Uhr");
    EXPECT_EQ(p.attrAt(69, 25), screenColours(tk));
    EXPECT_EQ(p.attrAt(80, 25), screenColours(tk));
    EXPECT_EQ(tk.cursorRow, 10);
    EXPECT_EQ(tk.cursorColumn, 20);
    EXPECT_EQ(p.cursorRow(), 9);
    EXPECT_EQ(p.cursorColumn(), 19);
    EXPECT_TRUE(p.cursorVisible());
    EXPECT_EQ(tk.foreground, 14);
    EXPECT_EQ(tk.background, 1);
    EXPECT_EQ(tk.LastClock, "23:05:09");
    // The same second again: the clock is not printed a second time.
    putCell(tk, 25, 69, 'X', 0x4F);
    p.key('y');
    waitEvent(tk, kMainLoop);
    EXPECT_EQ(p.charAt(69, 25), 'X');
    // Polling once in the main mode shows the clock as well.
    p.setClock(23, 5, 10);
    waitEvent(tk, kPollOnce);
    EXPECT_EQ(p.rowText(25).substr(68, 8), "23:05:10");
}

TEST_F(InputTest, ANoMenuWindowDoublesTheMode) {
    drawDesktop(tk);
    p.setClock(8, 0, 0);
    openWindow(tk, 1, "N", 10, 5, 30, 8, NoMenu);
    showWindow(tk, 1);
    // F10 reaches the caller as a key: no menu, no clock.
    p.scan(kF10);
    EXPECT_EQ(waitEvent(tk, kMainLoop).command, "");
    EXPECT_EQ(tk.LastScanCode, kF10);
    EXPECT_EQ(p.rowText(25).find("08:00:00"), std::string::npos);
    EXPECT_EQ(tk.LastClock, "");
    // A click on row 1 is an ordinary click.
    p.mouseDown(2, 1, 1);
    EXPECT_EQ(waitEvent(tk, kMainLoop).command, "");
    EXPECT_EQ(tk.MouseButtons, 1);
    EXPECT_EQ(tk.HitWindow, 0);
    // Polling once still returns after one poll.
    p.mouseUp();
    waitEvent(tk, kPollOnce);
    EXPECT_EQ(tk.MouseButtons, 0);
}

TEST_F(InputTest, ClicksThroughTheWaitRespectAModalWindow) {
    drawDesktop(tk);
    openWindow(tk, 1, "A", 5, 5, 20, 6, 0);
    showWindow(tk, 1);
    openWindow(tk, 2, "M", 40, 5, 20, 6, Modal);
    showWindow(tk, 2);
    p.mouseDown(8, 7, 1);  // on window 1
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 1);  // the click still ends the wait
    EXPECT_EQ(tk.HitWindow, 0);
    EXPECT_EQ(tk.HitPart, 0);
    EXPECT_EQ(tk.WindowClicked, 0);
    p.mouseUp().mouseDown(40, 5, 1);  // the modal window's own corner
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.HitWindow, 2);
    EXPECT_EQ(tk.HitPart, 0);  // no close box
    EXPECT_EQ(tk.WindowClicked, 1);
    // A right click is no hit at all.
    tk.HitWindow = 7;
    p.mouseUp().mouseDown(45, 7, 2);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 2);
    EXPECT_EQ(tk.HitWindow, 7);
}

TEST_F(InputTest, MouseReleaseWaitTakesInputUpToTheRelease) {
    // waitMouseRelease takes input until the button is up, and no further.
    p.mouseDown(5, 5).mouseMove(6, 5).mouseUp().key('k');
    pollInput(tk);
    EXPECT_EQ(tk.MouseButtons, 1);
    waitMouseRelease(tk);
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_EQ(tk.MouseColumn, 6);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.LastKey, "k");
    // waitMouseChange returns on the first change of position or buttons.
    p.wait(1).mouseMove(7, 5).key('m');
    waitMouseChange(tk);
    EXPECT_EQ(tk.MouseColumn, 7);
    EXPECT_FALSE(p.scriptDone());
    p.allowUnusedScript();  // the 'm' shows that the wait ended before it
    mouseMoveTo(tk, 20, 9);
    mousePoll(tk);
    EXPECT_EQ(tk.MouseColumn, 20);
    EXPECT_EQ(tk.MouseRow, 9);
}

TEST_F(InputTest, FileExistsFindsNormalFilesWhateverTheirCase) {
    const std::string data = "x";
    p.writeFile("SAMSTAG.LOT", reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    std::filesystem::create_directory(p.folder() / "LISTE");
    EXPECT_TRUE(fileExists(tk, "SAMSTAG.LOT"));
    EXPECT_TRUE(fileExists(tk, "samstag.lot"));
    EXPECT_FALSE(fileExists(tk, "AUSWAHL.LOT"));
    EXPECT_FALSE(fileExists(tk, "LISTE"));  // a folder is no file
    EXPECT_FALSE(fileExists(tk, ""));
    EXPECT_FALSE(fileExists(tk, "../SAMSTAG.LOT"));
}

TEST_F(InputTest, WheelNotchesEndTheWaitOneAtATimeAndAreClearedByTheNextPoll) {
    p.wheel(30, 12, -2).wheel(31, 13, 1).key('x');
    for (int expect : {-1, -1, 1}) {
        waitEvent(tk, kInWindow);
        EXPECT_EQ(tk.MouseWheel, expect);
        EXPECT_EQ(tk.MouseButtons, 0);
        EXPECT_TRUE(tk.LastKey.empty());
    }
    EXPECT_EQ(tk.MouseColumn, 31);
    EXPECT_EQ(tk.MouseRow, 13);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.LastKey, "x");
    EXPECT_EQ(tk.MouseWheel, 0);
}

// A press whose release never comes: a key ends the mouse waits, the buttons
// count as released, and the key is read next as a key, not as a click.
TEST_F(InputTest, AKeyEndsTheMouseWaitsOfAPressWhoseReleaseNeverComes) {
    struct Case { const char* what; std::function<void(Toolkit&)> wait; };
    const Case cases[] = {
        {"release wait", waitMouseRelease},
        {"change wait", waitMouseChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.clearScript();
        p.mouseDown(10, 10).key('x');
        pollInput(tk);
        ASSERT_EQ(tk.MouseButtons, 1);
        ASSERT_TRUE(run([&] { c.wait(tk); })) << "the key did not end the wait";
        EXPECT_EQ(tk.MouseButtons, 0);
        waitEvent(tk, kInWindow);
        EXPECT_EQ(tk.LastKey, "x");
        EXPECT_EQ(tk.MouseButtons, 0);
        EXPECT_TRUE(p.scriptDone());
    }
    // Esc ends a drag the same way, and the Esc is the caller's.
    p.mouseDown(3, 4).mouseMove(4, 4).esc();
    pollInput(tk);
    while (tk.MouseButtons == 1) waitMouseChange(tk);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.LastKey, "\x1b");
}

// A button that is only still held is reported again after the platform's
// wait, not at once: with the script used up, the second wait must ask for
// input.
TEST_F(InputTest, AHeldButtonIsReportedAgainOnlyAfterAWait) {
    p.mouseDown(10, 10);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 1) << "a new press at once";
    EXPECT_FALSE(run([&] { waitEvent(tk, kInWindow); })) << "the held button again without waiting";
    // Anything new ends the wait as before; a poll-once wait never waits.
    p.wait(0.1);
    waitEvent(tk, kInWindow);
    EXPECT_EQ(tk.MouseButtons, 1);
    waitEvent(tk, kPollOnce);
    EXPECT_EQ(tk.MouseButtons, 1);
}

TEST_F(InputTest, TakeKeySplitsOrdinaryAndExtendedKeysAndLeavesBothWhenNoneWaits) {
    p.key('a').scan(kPageDown).key('\0');
    tk.LastScanCode = kF1;  // left over from an earlier poll
    tk.platform.pump();
    ASSERT_TRUE(takeKey(tk));
    EXPECT_EQ(tk.LastKey, "a");
    EXPECT_EQ(tk.LastScanCode, 0);
    tk.platform.pump();
    ASSERT_TRUE(takeKey(tk));
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(tk.LastScanCode, kPageDown);
    tk.platform.pump();
    ASSERT_TRUE(takeKey(tk));  // a lone NUL is an ordinary key, not half an extended one
    EXPECT_EQ(tk.LastKey, std::string(1, '\0'));
    EXPECT_EQ(lastKeyCode(tk), kNulKey);
    EXPECT_EQ(tk.LastScanCode, 0);
    EXPECT_FALSE(takeKey(tk));
    EXPECT_EQ(tk.LastKey, std::string(1, '\0'));
}

TEST_F(InputTest, WaitKeyPassesOverTheMouseAndTakesTheNextKey) {
    p.mouseDown(30, 10).mouseUp().wait(2).scan(kUp).key('x');
    tk.MouseButtons = 0;
    tk.MouseColumn = 5;
    tk.MouseRow = 7;
    waitKey(tk);
    EXPECT_EQ(tk.LastScanCode, kUp);
    EXPECT_EQ(tk.LastKey, "");
    waitKey(tk);
    EXPECT_EQ(lastKeyCode(tk), 'x');
    EXPECT_EQ(tk.LastScanCode, 0);
    // The mouse fields are those from before: the click was not looked at.
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_EQ(tk.MouseColumn, 5);
    EXPECT_EQ(tk.MouseRow, 7);
    EXPECT_TRUE(p.scriptDone());
    EXPECT_FALSE(run([&] { waitKey(tk); }));  // no key left: it waits on
}
