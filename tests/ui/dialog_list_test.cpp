/*
 * Runs runListBox against scripted keys, clicks, wheel turns and timed button holds, and checks
 * the selected line, the scroll position and how the list was left. Modes 1 and 2 are selection
 * lists, without and with a scroll bar; mode 0 is a viewer in which the selection follows the top
 * line; a negative mode draws and returns. The fixture opens one window, and its list() builds the
 * lines and runs the list in it. selected and top go in as the start and come back as the result,
 * so a test that runs several lists sets them again each time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/test_support.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;

namespace {

// A window at column 20, row 4; the list at window column 3, row 3, 30 wide,
// 12 high: lines on screen rows 7..18, text columns 23..50, scroll bar in
// column 52.
class ListBoxTest : public ::testing::Test, protected ToolkitFixture {
protected:
    ListBoxTest() {
        drawDesktop(tk);
        w = newWindowNumber(tk);
        openWindow(tk, w, "Liste", 20, 4, 40, 17, Modal);
        showWindow(tk, w);
    }
    static std::vector<std::string> makeLines(int n) {
        std::vector<std::string> v(1);
        for (int i = 1; i <= n; ++i) v.push_back(std::string(1, static_cast<char>('A' + (i - 1) % 26)) + " Zeile" + numText(i));
        return v;
    }
    // Gives true when runListBox came back and false when the script ran out while the list was
    // still waiting. The lines are built anew on each call, so count may differ from the last one.
    bool list(int mode, int count, int height = 12) {
        lines = makeLines(count);
        return run([&] { ending = runListBox(tk, mode, w, 3, 3, 30, height, lines, count, selected, top); });
    }
    Ending ending = Ending::Control;  // how the last list was left
    int w = 0;
    // selected counts from 1; top is the number of lines scrolled off above, so line top + 1 is on
    // the first row. With 30 lines in 12 rows the largest top is 18.
    int selected = 1, top = 0;
    std::vector<std::string> lines;
};

TEST_F(ListBoxTest, KeysMoveTheSelection) {
    struct Case {
        const char* name;
        int startSelected, startTop;
        std::function<void(ScriptedPlatform&)> keys;
        int selected, top;
    };
    const Case cases[] = {
        {"Page Down from the first line", 1, 0, [](auto& p) { p.scan(kPageDown); }, 12, 0},
        {"Page Down twice scrolls", 1, 0, [](auto& p) { p.scan(kPageDown).scan(kPageDown); }, 23, 11},
        {"Down stops on the last line", 29, 17, [](auto& p) { for (int i = 0; i < 5; ++i) p.scan(kDown); }, 30, 18},
        {"Up stops on the first line", 1, 0, [](auto& p) { p.scan(kUp); }, 1, 0},
        {"Up above the top scrolls", 11, 10, [](auto& p) { p.scan(kUp); }, 10, 9},
        {"Page Up", 20, 10, [](auto& p) { p.scan(kPageUp); }, 9, 8},
        {"Page Up from near the top", 5, 0, [](auto& p) { p.scan(kPageUp); }, 1, 0},
        {"letter searches forward", 1, 0, [](auto& p) { p.type("a"); }, 27, 15},
        {"letter wraps after the last line", 27, 15, [](auto& p) { p.type("A"); }, 1, 0},
        {"letter without a match keeps the line", 3, 0, [](auto& p) { p.type("9"); }, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        selected = k.startSelected;
        top = k.startTop;
        k.keys(p);
        p.enter();
        EXPECT_TRUE(list(2, 30));
        EXPECT_EQ(selected, k.selected);
        EXPECT_EQ(top, k.top);
        // Shows that the list was still running when Enter came, so none of the keys before it
        // ended the list.
        EXPECT_EQ(tk.LastKey, "\r");
    }
}

TEST_F(ListBoxTest, LeavingKeys) {
    struct Case { const char* name; std::function<void(ScriptedPlatform&)> key; };
    // Each of these must end the list at once with the selection unchanged, so that the caller can
    // act on the key, for example by moving to another control.
    const Case cases[] = {
        {"Enter", [](auto& p) { p.enter(); }},
        {"Tab", [](auto& p) { p.tab(); }},
        {"Esc", [](auto& p) { p.esc(); }},
        {"Shift+Tab", [](auto& p) { p.scan(kShiftTab); }},
        {"Left", [](auto& p) { p.scan(kLeft); }},
        {"Right", [](auto& p) { p.scan(kRight); }},
        {"Alt+O", [](auto& p) { p.alt('o'); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        selected = 4;
        top = 0;
        k.key(p);
        EXPECT_TRUE(list(1, 30));
        EXPECT_EQ(selected, 4);
    }
    // F1, Home and other keys do not leave
    p.clearScript();
    p.scan(kF1).scan(kHome).type("?");
    // The script is used up while the list still waits for input, hence false.
    EXPECT_FALSE(list(1, 30));
}

TEST_F(ListBoxTest, SelectedLineIsHighlightedWhileTheListRuns) {
    selected = 2;
    // Checked from within the script, since the highlight is taken away again when the list is
    // left.
    p.then([&] {
        // The text area is 28 columns wide, 23 to 50: one leading blank, nine characters of text
        // and 18 blanks of padding.
        EXPECT_EQ(cells(7, 23, 28), " A Zeile 1" + std::string(18, ' '));
        EXPECT_EQ(p.attrAt(24, 7), windowColours(tk));
        EXPECT_EQ(p.attrAt(24, 8), inverseColours(tk));
        EXPECT_EQ(p.attrAt(50, 8), inverseColours(tk));
        EXPECT_EQ(p.attrAt(51, 8), windowColours(tk));  // left alone
        EXPECT_EQ(cells(7, 52, 1), "↑");
        EXPECT_EQ(cells(18, 52, 1), "↓");
        EXPECT_TRUE(p.cursorVisible());
        EXPECT_EQ(p.cursorRow(), 8 - 1);  // zero-based
        EXPECT_EQ(p.rowUtf8(24), std::string(31, '-') + " Mausklickleiste " + std::string(32, '-'));
    }).esc();
    list(2, 30);
    // drawn once more without highlight on leaving
    EXPECT_EQ(p.attrAt(24, 8), windowColours(tk));
    EXPECT_EQ(selected, 2);
}

TEST_F(ListBoxTest, ModeOneHasNoScrollBar) {
    p.esc();
    list(1, 30);
    EXPECT_EQ(cells(7, 52, 1), " ");
}

TEST_F(ListBoxTest, ViewerKeepsTheLastPageFull) {
    selected = 1;
    top = 0;
    // More pages than needed. In 16 rows a page is 15 lines, so the sixth would reach 90, and the
    // view stops at 100 - 16 = 84 instead.
    for (int i = 0; i < 10; ++i) p.scan(kPageDown);
    p.esc();
    lines = makeLines(100);
    int count = 100;
    run([&] { runListBox(tk, 0, w, 3, 3, 30, 16, lines, count, selected, top); });
    EXPECT_EQ(top, 84);
    // In the viewer the selection is always top + 1.
    EXPECT_EQ(selected, 85);
    EXPECT_EQ(cells(7, 24, 10), "G Zeile 85");  // line 85 on top
    EXPECT_EQ(p.attrAt(24, 7), inverseColours(tk));
    // Row 22 is the last of the 16 rows. First and last row are both inverse here, whereas a
    // selection list marks just the selected line.
    EXPECT_EQ(p.attrAt(24, 22), inverseColours(tk));
    // The bottom arrow takes row 22, so the lowest place for the thumb is row 21.
    EXPECT_EQ(cells(21, 52, 1), "↕");  // thumb at the end of the bar
}

TEST_F(ListBoxTest, ViewerScrollsOneLineAndPagesLessOne) {
    p.scan(kDown).scan(kPageDown).esc();
    lines = makeLines(100);
    int count = 100;
    run([&] { runListBox(tk, 0, w, 3, 3, 30, 14, lines, count, selected, top); });
    // Down adds 1 and Page Down the height less one, 13.
    EXPECT_EQ(top, 14);
    EXPECT_EQ(selected, 15);
}

TEST_F(ListBoxTest, ViewerWithoutOverflowHasNoBar) {
    // Ten lines fit into twelve rows, so there is nowhere to scroll and Down changes nothing.
    p.scan(kDown).esc();
    list(0, 10);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(cells(7, 52, 1), " ");
}

TEST_F(ListBoxTest, ClickSelectsAndASecondClickActsAsEnter) {
    p.click(30, 9).then([&] { EXPECT_EQ(p.attrAt(24, 9), inverseColours(tk)); });
    p.click(30, 9);
    EXPECT_TRUE(list(1, 30));
    EXPECT_EQ(selected, 3);
    // A click on the line that is already selected ends the list as Enter would.
    EXPECT_EQ(ending, Ending::Enter);
}

TEST_F(ListBoxTest, ClickInTheViewerScrollsTheLineToTheTop) {
    p.click(30, 11).esc();
    list(0, 40);
    EXPECT_EQ(top, 4);
    EXPECT_EQ(selected, 5);
    EXPECT_EQ(tk.LastKey, "\x1b");
}

TEST_F(ListBoxTest, ScrollBarArrowsMoveByOneLine) {
    selected = 5;
    // Rows 7 and 18 of the bar column hold the arrows. Two steps down and one up lead from 5 to 7
    // and back to 6.
    p.click(52, 18).click(52, 18).click(52, 7).esc();
    list(2, 30);
    EXPECT_EQ(selected, 6);
}

TEST_F(ListBoxTest, AnArrowClickMovesOneLineWhateverPollsLieBetweenPressAndRelease) {
    // The press and the release arrive as separate events; the polls in
    // between see the button still down and must not step again.
    struct Case { const char* name; int row; int polls; int selected; };
    const Case cases[] = {
        {"bottom arrow, release next", 18, 0, 6},
        {"bottom arrow, three polls held", 18, 3, 6},
        {"top arrow, three polls held", 7, 3, 4},
        {"bottom arrow on the last line", 18, 3, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        selected = k.selected == 30 ? 30 : 5;
        top = k.selected == 30 ? 18 : 0;
        p.mouseDown(52, k.row);
        // Three polls add up to 0.15 seconds, short of the 0.4 after which a held arrow starts to
        // repeat.
        for (int i = 0; i < k.polls; ++i) p.wait(0.05);
        p.mouseUp().esc();
        EXPECT_TRUE(list(2, 30));
        EXPECT_EQ(selected, k.selected);
    }
}

TEST_F(ListBoxTest, AHeldArrowRepeatsAboutTenLinesASecond) {
    // After a short delay the held arrow steps every tenth of a second:
    // one step at the press, then steps at 0.4, 0.5, ... 1.0 seconds.
    selected = 1;
    p.mouseDown(52, 18);
    for (int i = 0; i < 10; ++i) p.wait(0.1);
    p.mouseUp().esc();
    EXPECT_TRUE(list(2, 30));
    EXPECT_EQ(selected, 9);

    // The same hold reported as one long pause.
    p.clearScript();
    selected = 1;
    top = 0;
    // No poll falls into the pause, so the steps that came due meanwhile have to be made up
    // afterwards; the result must be the same 9.
    p.mouseDown(52, 18).wait(1.0).mouseUp().esc();
    EXPECT_TRUE(list(2, 30));
    EXPECT_EQ(selected, 9);

    // Moved off the arrow while held: no more steps.
    p.clearScript();
    selected = 1;
    top = 0;
    // The pointer leaves the arrow after 0.3 seconds, before the first repeat is due, so the step
    // at the press is the only one.
    p.mouseDown(52, 18).wait(0.3).mouseMove(40, 12).wait(1.0).mouseUp().esc();
    EXPECT_TRUE(list(2, 30));
    EXPECT_EQ(selected, 2);
}

TEST_F(ListBoxTest, HomeAndEndGoToTheFirstAndLastLine) {
    struct Case { const char* name; int mode; int key; int selected, top; };
    const Case cases[] = {
        {"End in a list", 2, kEnd, 30, 18},
        {"Home in a list", 2, kHome, 1, 0},
        {"End in the viewer", 0, kEnd, 19, 18},
        {"Home in the viewer", 0, kHome, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        selected = 10;
        top = 9;
        p.scan(k.key).esc();
        EXPECT_TRUE(list(k.mode, 30));
        EXPECT_EQ(selected, k.selected);
        EXPECT_EQ(top, k.top);
    }
}

TEST_F(ListBoxTest, TheWheelScrollsThreeLinesPerNotch) {
    struct Case { const char* name; int mode; int notches; int startSelected, startTop; int selected, top; };
    const Case cases[] = {
        // A selection list scrolls its view; the selection stays on screen.
        {"down in a list", 2, 2, 3, 0, 7, 6},
        {"down in a list, selection in view", 2, 1, 10, 0, 10, 3},
        {"up in a list", 2, -1, 12, 9, 12, 6},
        {"down to the end of a list", 2, 9, 30, 18, 30, 18},
        {"up past the start of a list", 2, -5, 8, 4, 8, 0},
        {"down in the viewer", 0, 2, 1, 0, 7, 6},
        {"up in the viewer", 0, -1, 11, 10, 8, 7},
        {"viewer keeps the last page full", 0, 9, 1, 0, 19, 18},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        selected = k.startSelected;
        top = k.startTop;
        p.wheel(30, 10, k.notches).esc();
        EXPECT_TRUE(list(k.mode, 30));
        EXPECT_EQ(selected, k.selected);
        EXPECT_EQ(top, k.top);
    }
    // A notch does not end the list, whichever mode.
    p.clearScript();
    p.wheel(30, 10, 1);
    EXPECT_FALSE(list(1, 30));
}

TEST_F(ListBoxTest, DraggingTheThumbSelectsProportionally) {
    // Each wait(0) is the poll that waitMouseChange compares the move with.
    p.mouseDown(52, 10).wait(0).mouseMove(52, 17).then([&] {
        // Between the arrows lie rows 8 to 17, ten cells and so nine intervals. Row 17 is the
        // ninth, which gives the last line.
        EXPECT_EQ(selected, 30);
        EXPECT_EQ(top, 18);
    });
    p.wait(0).mouseMove(52, 12).wait(0).mouseUp().esc();
    list(2, 30);
    EXPECT_EQ(selected, 13);  // 30 * 4 / 9 rounded
    EXPECT_EQ(top, 12);
}

TEST_F(ListBoxTest, ClickOutsideOrRightClickLeavesWithTheButton) {
    selected = 7;
    // The window starts at column 20, so this press is outside it. The button stays down, because
    // the list leaves on the press.
    p.mouseDown(5, 5);
    EXPECT_TRUE(list(2, 30));
    EXPECT_EQ(tk.MouseButtons, 1);
    EXPECT_EQ(selected, 7);

    p.clearScript();
    // The left button is still down from the press above; it has to be released first, so that the
    // right one arrives as a new press.
    p.mouseUp().mouseDown(30, 9, 2);
    EXPECT_TRUE(list(2, 30));
    EXPECT_EQ(tk.MouseButtons, 2);
    EXPECT_EQ(selected, 7);
}

TEST_F(ListBoxTest, NegativeModeDrawsOnly) {
    selected = 3;
    // No input is queued: mode -2 draws as mode 2 does, scroll bar included, and returns without
    // waiting.
    EXPECT_TRUE(list(-2, 30));
    EXPECT_EQ(cells(9, 24, 9), "C Zeile 3");
    EXPECT_EQ(p.attrAt(24, 9), inverseColours(tk));
    EXPECT_EQ(cells(7, 52, 1), "↑");
}

TEST_F(ListBoxTest, ShortLineArrayAndEmptyListAreSafe) {
    // The count passed below is larger than the array. Movement goes by the count, so lines
    // without text can be selected as well.
    std::vector<std::string> few = makeLines(3);
    int count = 10;
    selected = 1;
    p.scan(kPageDown).click(30, 12).esc();
    run([&] { runListBox(tk, 2, w, 3, 3, 30, 12, few, count, selected, top); });
    EXPECT_EQ(selected, 6);
    // Holds only the spare element 0, which is what an empty list looks like.
    std::vector<std::string> none(1);
    count = 0;
    p.clearScript();
    p.scan(kDown).click(30, 9).esc();
    p.allowUnusedScript();  // the press leaves the empty list: release and Esc are spare
    EXPECT_TRUE(run([&] { runListBox(tk, 2, w, 3, 3, 30, 12, none, count, selected, top); }));
}

TEST_F(ListBoxTest, ClicksBesideTheTextLeaveTheList) {
    // Column 51 lies between the text (23..50) and the bar (52); without a
    // bar (mode 1) the bar column is beside the list as well; with no lines
    // every click leaves.
    struct Case { const char* name; int mode, count, column, row; };
    const Case cases[] = {
        {"gap before the bar", 2, 30, 51, 9},
        {"bar column without a bar", 1, 30, 52, 9},
        {"row below the list", 2, 30, 30, 19},
        {"empty list", 2, 0, 30, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        selected = 4;
        top = 0;
        // The case before left its button down, so a release comes first; otherwise the press
        // would be no change.
        p.mouseUp().mouseDown(k.column, k.row);
        EXPECT_TRUE(list(k.mode, k.count));
        EXPECT_EQ(tk.MouseButtons, 1);
        // With no key in LastKey and a button in MouseButtons, the caller can tell a click beside
        // the list from Enter or Esc.
        EXPECT_EQ(tk.LastKey, "");
    }
}

TEST_F(ListBoxTest, ClickBelowTheLastLineSelectsTheLastLine) {
    selected = 5;
    p.click(30, 15).then([&] {
        EXPECT_EQ(selected, 5);
        EXPECT_EQ(tk.LastKey, "");  // not the line that was selected: no Enter
    }).esc();
    list(1, 5);
    EXPECT_EQ(selected, 5);
    EXPECT_EQ(tk.LastKey, "\x1b");
}

TEST_F(ListBoxTest, ViewerClickOnTheTopLineIsNoEnter) {
    p.click(30, 7).esc();
    list(0, 40);
    EXPECT_EQ(tk.LastKey, "\x1b");
    EXPECT_EQ(top, 0);
}

TEST_F(ListBoxTest, LowListHasNoThumbToDrag) {
    // Three rows: the arrows and one cell between them.
    selected = 2;
    // In the drag test 12 rows give 9 intervals, that is the height less 3. Here that is 0, so
    // there is no proportion to work out and the press must leave the selection alone.
    p.mouseDown(52, 8).wait(0).mouseUp().esc();
    EXPECT_TRUE(list(2, 30, 3));
    EXPECT_EQ(selected, 2);
}

}  // namespace
