/*
 * Drives editField with scripted keys and clicks and checks the text, the cursor, the key or
 * button left for the caller, and the cells on the screen. A test first queues its input on p,
 * then starts the field inside run(), which plays the script back; callbacks queued with then()
 * look at the screen while the field is still open. The fixture's edit() covers the usual case at
 * a fixed position, and tests that need the cursor or the text afterwards call editField
 * themselves. Toolkit, screen and beep counter carry over from one field to the next within a
 * test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/test_support.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;

namespace {

class EditFieldTest : public ::testing::Test, protected ToolkitFixture {
protected:
    EditFieldTest() { drawDesktop(tk); }
    // Edits at column 10, row 5 in colours 0 on 7.
    std::string edit(std::string text, int width, int mode, int cursor = 0) {
        // The field edits text in place, so the by-value parameter doubles as the result. If the
        // script runs out before editField returns, ending keeps its previous value.
        run([&] { ending = editField(tk, text, width, 10, 5, mode, cursor, 0, 7, kInWindow); });
        lastCursor = cursor;
        return text;
    }
    int lastCursor = 0;
    EditEnding ending = EditEnding::Key;
};

// One row of the key table: keys queues the script, then the field starts with the text start and
// must come back holding expected.
struct EditCase {
    const char* name;
    const char* start;
    int width;
    int mode;
    std::function<void(ScriptedPlatform&)> keys;
    const char* expected;
};

TEST_F(EditFieldTest, KeysEditTheText) {
    // Some results need tracing. "abcdef" at width 3 gives "abf", because d, e and f each replace
    // the last cell. Tab from column 0 of "ab" moves the cursor to 8, so six blanks are filled in
    // before the x. Shift+Tab from the end of ten characters goes back to 2, and "_" lands after
    // "ab". After Ctrl+U the cursor is at 0 and the replacing first key is used up, so "3" goes in
    // front of "12".
    const EditCase cases[] = {
        {"first key replaces", "12", 4, 2, [](auto& p) { p.type("7").enter(); }, "7"},
        {"Home then insert", "abc", 10, 0, [](auto& p) { p.scan(kHome).type("x").enter(); }, "xabc"},
        {"Insert toggles overwrite", "abc", 10, 0, [](auto& p) { p.scan(kHome).scan(kInsert).type("xy").enter(); }, "xyc"},
        {"overwrite past the end appends", "ab", 10, 0,
         [](auto& p) { p.scan(kEnd).scan(kInsert).type("cd").enter(); }, "abcd"},
        {"End and Backspace", "abc", 10, 0, [](auto& p) { p.scan(kEnd).backspace().enter(); }, "ab"},
        {"Backspace at the start does nothing", "abc", 10, 0, [](auto& p) { p.backspace().enter(); }, "abc"},
        {"Delete at the cursor", "abc", 10, 0, [](auto& p) { p.scan(kRight).scan(kDelete).enter(); }, "ac"},
        {"Left stops at 0", "abc", 10, 0, [](auto& p) { p.scan(kLeft).scan(kLeft).type("z").enter(); }, "zabc"},
        {"Right stops at the end", "ab", 10, 0,
         [](auto& p) { p.scan(kRight).scan(kRight).scan(kRight).type("z").enter(); }, "abz"},
        {"Ctrl+Right and Ctrl+Left", "abc", 10, 0,
         [](auto& p) { p.scan(kCtrlRight).type("1").scan(kCtrlLeft).type("0").enter(); }, "0abc1"},
        {"Ctrl+Y empties", "abc", 10, 0, [](auto& p) { p.scan(kEnd).key(25).type("q").enter(); }, "q"},
        {"Ctrl+U undoes", "abc", 10, 0, [](auto& p) { p.type("zz").key(21).enter(); }, "abc"},
        {"Ctrl+K and Ctrl+L are ignored", "abc", 10, 0, [](auto& p) { p.scan(kEnd).key(11).key(12).enter(); }, "abc"},
        {"full field pushes out its last character", "abcd", 4, 0, [](auto& p) { p.scan(kHome).type("x").enter(); }, "xabc"},
        {"typing stops at the width", "", 3, 0, [](auto& p) { p.type("abcdef").enter(); }, "abf"},
        {"number mode drops letters", "", 6, 2, [](auto& p) { p.type("1a-2.5x").enter(); }, "1-2.5"},
        {"trailing blanks are removed", "ab", 10, 0, [](auto& p) { p.scan(kEnd).type("  ").enter(); }, "ab"},
        {"Tab stops of 8 in mode 1", "ab", 20, 1, [](auto& p) { p.scan(kHome).tab().type("x").enter(); }, "ab      x"},
        {"Shift+Tab back 8 in mode 1", "abcdefghij", 20, 1,
         [](auto& p) { p.scan(kEnd).scan(kShiftTab).type("_").enter(); }, "ab_cdefghij"},
        {"Shift+Tab in mode 1 stops at 0", "abc", 20, 1,
         [](auto& p) { p.scan(kRight).scan(kShiftTab).type("x").enter(); }, "xabc"},
        {"wrong first key in a number field still empties it", "12", 4, 2, [](auto& p) { p.type("a").enter(); }, ""},
        {"End in a full field stays on its last cell", "abcd", 4, 0,
         [](auto& p) { p.scan(kEnd).type("x").enter(); }, "abcx"},
        {"Delete at the end does nothing", "ab", 10, 0, [](auto& p) { p.scan(kEnd).scan(kDelete).enter(); }, "ab"},
        {"Ctrl+U after a replacing key gives the old text back", "12", 4, 2,
         [](auto& p) { p.type("7").key(21).type("3").enter(); }, "312"},
    };
    for (const EditCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Drops input left by a failed case, so that it cannot spill into this one.
        p.clearScript();
        k.keys(p);
        EXPECT_EQ(edit(k.start, k.width, k.mode), k.expected);
        // Enter must be what ended the field; a key in the middle of the script that ended it
        // early would show up here.
        EXPECT_EQ(tk.LastKey, "\r");
    }
}

TEST_F(EditFieldTest, NonNumericKeyBeepsInMode2Only) {
    p.type("a").enter();
    edit("", 4, 2);
    // The counter is not reset between the two fields, so the same value after the second one
    // means that mode 0 added no beep.
    EXPECT_EQ(p.beeps, 1);
    p.type("a").enter();
    EXPECT_EQ(edit("", 4, 0), "a");
    EXPECT_EQ(p.beeps, 1);
}

TEST_F(EditFieldTest, EndingKeysStayForTheCaller) {
    // A key arrives in one of two forms: as a character in LastKey with scan code 0, or as a scan
    // code with LastKey empty. Each case states both, because the caller decides by them what to
    // do next.
    struct Case { const char* name; std::function<void(ScriptedPlatform&)> key; int mode; std::string lastKey; int scan; };
    const Case cases[] = {
        {"Esc", [](auto& p) { p.esc(); }, 0, "\x1b", 0},
        {"Tab in mode 0", [](auto& p) { p.tab(); }, 0, "\t", 0},
        {"Tab in mode 2", [](auto& p) { p.tab(); }, 2, "\t", 0},
        {"Shift+Tab in mode 2", [](auto& p) { p.scan(kShiftTab); }, 2, "", kShiftTab},
        {"Up", [](auto& p) { p.scan(kUp); }, 1, "", kUp},
        {"Down", [](auto& p) { p.scan(kDown); }, 0, "", kDown},
        {"Page Down", [](auto& p) { p.scan(kPageDown); }, 0, "", kPageDown},
        {"F1", [](auto& p) { p.scan(kF1); }, 0, "", kF1},
        {"Ctrl+C", [](auto& p) { p.key(3); }, 0, "\x03", 0},
        {"Ctrl+P", [](auto& p) { p.key(16); }, 0, "\x10", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.clearScript();
        k.key(p);
        // Set only after editField has come back. If the key did not end the field, the script
        // would run out inside it and the flag would stay false.
        bool returned = false;
        std::string text = "abc";
        int cursor = 1;
        run([&] {
            editField(tk, text, 6, 10, 5, k.mode, cursor, 0, 7, kInWindow);
            returned = true;
        });
        EXPECT_TRUE(returned);
        EXPECT_EQ(tk.LastKey, k.lastKey);
        EXPECT_EQ(tk.LastScanCode, k.scan);
        EXPECT_EQ(text, "abc");
        EXPECT_EQ(cursor, 1);
    }
}

TEST_F(EditFieldTest, FieldIsShownWithItsFillCharacter) {
    // The checks run as a step of the script, before Enter is read, because the fill characters
    // and the cursor are there only while the field is open.
    p.then([&] {
        // cells() takes the row first and attrAt() the column first. Two characters in a field of
        // width 6 leave four fill cells, "_" in modes 0 and 2 but blanks in mode 1.
        EXPECT_EQ(cells(5, 10, 6), "12____");
        EXPECT_EQ(p.attrAt(10, 5), attribute(0, 7));
        EXPECT_EQ(p.attrAt(15, 5), attribute(0, 7));
        EXPECT_TRUE(p.cursorVisible());
    }).enter();
    edit("12", 6, 2);
    p.then([&] { EXPECT_EQ(cells(5, 10, 6), "12    "); }).enter();
    edit("12", 6, 1);
    // Eight letters in six cells: g and then h replace the last one, which leaves "abcdeh". Column
    // 16 is the first one behind the field.
    p.type("abcdefgh").enter();
    edit("", 6, 0);
    EXPECT_EQ(cells(5, 10, 7), "abcdeh▒");  // the desktop behind the width is untouched
    EXPECT_FALSE(p.cursorVisible());
}

TEST_F(EditFieldTest, CursorAndPositionComeFromTheCaller) {
    // cursor 2 kept in, clamped when beyond the text
    p.type("").scan(kLeft).type("X").enter();  // Left clears the first-key flag
    std::string text = "abcd";
    // 9 is cut to the text length 4, Left goes to 3, and X is inserted there, which leaves the
    // cursor at 4.
    int cursor = 9;
    run([&] { editField(tk, text, 8, 10, 5, 0, cursor, 0, 7, kInWindow); });
    EXPECT_EQ(text, "abcXd");
    EXPECT_EQ(cursor, 4);

    // column and row 0: at the text cursor
    locate(tk, 7, 20);
    p.clearScript();
    p.enter();
    text = "hi";
    cursor = 0;
    // With 0 for both column and row the field opens where locate() put the text cursor, row 7 and
    // column 20.
    run([&] { editField(tk, text, 4, 0, 0, 0, cursor, 0, 7, kInWindow); });
    EXPECT_EQ(cells(7, 20, 4), "hi__");
}

TEST_F(EditFieldTest, MouseInsideMovesTheCursorOutsideStops) {
    // The cursor goes to the clicked column less the field's column: 12 - 10 = 2, between b and c.
    p.click(12, 5).type("x").enter();
    EXPECT_EQ(edit("abcdef", 10, 0), "abxcdef");  // the click kept the content

    // Column 18 would be offset 8, but mode 0 stops at the text length 3.
    p.click(18, 5).type("x").enter();  // beyond the end: at the end (mode 0)
    EXPECT_EQ(edit("abc", 10, 0), "abcx");

    // Offset 5 lies three cells behind "ab", and mode 1 fills those three with blanks before the
    // x.
    p.click(15, 5).type("x").enter();  // mode 1: blanks up to the click
    EXPECT_EQ(edit("ab", 10, 1), "ab   x");

    // The field covers columns 10 to 19, so 20 is the first one outside. Such a click ends the
    // field with the text unchanged, and the button stays in MouseButtons for the caller.
    p.click(20, 5);  // column behind the field
    EXPECT_EQ(edit("abc", 10, 0), "abc");
    EXPECT_EQ(tk.MouseButtons, 1);
    // Nothing left over from the click that ended the last field may reach the next one.
    p.clearScript();
    p.click(12, 6);  // another row
    EXPECT_EQ(edit("abc", 10, 0), "abc");
    EXPECT_EQ(tk.MouseButtons, 1);
    EXPECT_EQ(tk.LastKey, "");

    p.clearScript();
    p.click(12, 5, 2).allowUnusedScript();  // right button: as Esc; the release is left
    EXPECT_EQ(edit("abc", 10, 0), "abc");
    EXPECT_EQ(ending, EditEnding::RightButton);
}

}  // namespace
