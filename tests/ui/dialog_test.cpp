/*
 * Loads dialog tables into a control array, opens a window for them and runs runDialog on it with
 * scripted keys and clicks. A test calls open() first, queues input, then runs the dialog through
 * runOnce() or runAt(), and checks the returned control, the focus, the control flags and types,
 * and the screen. Controls are counted from 1 in table order, while the focus counts just the
 * controls that can take it, so the two numbers usually differ. The control array outlives a run,
 * and a second run in the same test continues with the flags and texts the first one left. Two
 * tests hand over between runDialog and runListBox, as the list control requires.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "features/common/dialog_tables.h"
#include "features/entry/dialog_tables.h"
#include "features/numberfinding/dialog_tables.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/test_support.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;

namespace {

class DialogTest : public ::testing::Test, protected ToolkitFixture {
protected:
    DialogTest() { drawDesktop(tk); }

    // Filled by loadDialog; element 0 is a spare, so that the index equals the control number
    // runDialog returns.
    std::vector<DialogControl> c;
    DialogHeader h;
    int w = 0;

    // A table of the test's own; its rows live as long as the fixture.
    std::vector<std::vector<DialogRow>> rows_;
    // The title is kept as a view, so pass a literal or a string that outlives the table. When
    // rows_ grows, the inner vectors are moved and keep their element storage, so tables made
    // earlier stay usable.
    DialogTable table(std::string_view title, int width, int height, std::vector<DialogRow> rows) {
        rows_.push_back(std::move(rows));
        return {title, width, height, rows_.back()};
    }

    // Replaces the controls in c and opens another window on each call. Tests that call it in a
    // loop close the window at the end of each pass.
    int open(DialogTable table, int x, int y, int flags = Modal) {
        h = loadDialog(table, c);
        w = newWindowNumber(tk);
        openWindow(tk, w, h.title, x, y, h.width, h.height, flags);
        showWindow(tk, w);
        return w;
    }
    // One run of the dialog: its control, -1 when the script ran out first;
    // how it ended stays in last.
    DialogResult last;
    // focus goes in as the starting position and comes back as the position where the run ended;
    // the return value is the control number. In kDrawEntryTable, for example, focus 1 is control
    // 2 and focus 8 is control 16. When the script runs out, last still holds the result of the
    // run before.
    int runOnce(int& focus) {
        int r = -1;
        run([&] {
            last = runDialog(tk, w, c, focus);
            r = last.control;
        });
        return r;
    }
    // For tests that do not care where the focus ended up.
    int runAt(int start) {
        int focus = start;
        return runOnce(focus);
    }
    int wx() const { return tk.WindowTable[w].x; }
    int wy() const { return tk.WindowTable[w].y; }
};

// --- loading ---------------------------------------------------------------

TEST_F(DialogTest, ProgramTablesLoadWithTheirSizes) {
    struct Case { DialogTable table; const char* title; int n, width, height; };
    const Case cases[] = {
        {kHelpTable, "Tiplux Hilfe", 3, 49, 21},
        {kResultListTable, "Trefferanzeige", 6, 43, 18},
        {kShortResultListTable, "Trefferanzeige", 5, 27, 18},
        {kBarChartTable, "Balkengrafig", 3, 67, 17},
        {kNumberInputTable, "Eingabe", 5, 27, 9},
        {kRowNumberTable, "Eingabe", 5, 27, 9},
        {kPairInputTable, "Eingabe", 7, 27, 10},
        {kHoroscopeTable, "Horoskop", 17, 30, 18},
        {kDrawEntryTable, "Ziehung eingeben", 18, 30, 15},
        {kRowEntryTable, "Ziehung eingeben", 16, 30, 14},
        {kWinPatternTable, "Treffervorgabe eingeben", 21, 30, 15},
        {kDrawDisplayTable, "Ziehungen anzeigen", 7, 74, 17},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        DialogHeader hd = loadDialog(k.table, c);
        EXPECT_EQ(hd.title, cp(k.title));
        EXPECT_EQ(hd.controlCount, k.n);
        EXPECT_EQ(hd.width, k.width);
        EXPECT_EQ(hd.height, k.height);
        // The same c serves for all tables, so the exact size also shows that each load replaces
        // the controls of the one before. The extra element is the spare 0.
        EXPECT_EQ(c.size(), static_cast<std::size_t>(k.n) + 1);
    }
}

TEST_F(DialogTest, LoadedControlsKeepTextsAndNumbers) {
    loadDialog(kHoroscopeTable, c);
    EXPECT_EQ(c[8].str(), "&Löwe      "_cp);  // trailing blanks belong to the text
    // The storage has a fixed length of 32 whatever the text, and str() gives back only the part
    // that was set.
    EXPECT_EQ(c[8].text.size(), 32u);
    // -1 stands for on, 0 for off: this is the option that is chosen when the dialog opens.
    EXPECT_EQ(c[4].flag, -1);
    EXPECT_EQ(c[3].str(), "─"_cp);
    loadDialog(kHelpTable, c);
    EXPECT_EQ(c[1].type, ListBox);
    EXPECT_EQ(c[1].flag, -1);
    EXPECT_EQ(c[3].x, 21);
    EXPECT_EQ(c[3].y, 19);
    EXPECT_EQ(c[3].width, 10);
    EXPECT_EQ(c[3].height, 3);
    EXPECT_EQ(c[1].str(), "");
}

TEST_F(DialogTest, LongTextsAreCutTo32) {
    loadDialog(table("T", 20, 5, {{"a, b ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", Label, 0, 1, 1, 0, 0}}), c);
    // The cut is made after 32 characters, and the comma inside the text does not split it.
    EXPECT_EQ(c[1].str(), "a, b ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
    c[1].setText("kurz");
    EXPECT_EQ(c[1].str(), "kurz");
}

TEST_F(DialogTest, ATypeNumberTheEngineDoesNotKnowIsKeptAndItsControlStaysOutOfTheWay) {
    // The middle row has a type number outside the known ones, between two ordinary controls, to
    // show that it neither shifts the numbering nor takes part in drawing and focus.
    open(table("T", 30, 8, {{"Oben", Label, 1, 1, 1, 0, 0},
                               {"Geheim", dialogControlType(9), -1, 2, 2, 10, 0},
                               {"&OK", DefaultButton, 0, 10, 4, 6, 0}}), 20, 6);
    EXPECT_EQ(c[1].type, Label);
    EXPECT_EQ(c[1].flag, kLabelCentred);
    EXPECT_EQ(static_cast<int>(c[2].type), 9);
    EXPECT_EQ(c[3].type, DefaultButton);
    p.enter();
    // Focus position 1 is control 3, because neither the label nor the unknown control counts in
    // the focus order.
    EXPECT_EQ(runAt(1), 3);  // the button is the only control that takes the focus
    // Enter on a button switches its flag, here from 0 to on.
    EXPECT_EQ(c[3].flag, kSwitchOn);
    EXPECT_EQ(c[3].type, DefaultButton);
    EXPECT_NE(p.screenUtf8().find("Oben"), std::string::npos);
    EXPECT_EQ(p.screenUtf8().find("Geheim"), std::string::npos);
}

// --- drawing -------------------------------------------------------------------

TEST_F(DialogTest, FocusZeroDrawsEverythingAndReturnsAtOnce) {
    open(kNumberInputTable, 49, 6);
    c[3].setText(" 3");
    int focus = 0;
    // Called without run(), as focus 0 means draw and return, and no script is needed.
    EXPECT_EQ(runDialog(tk, w, c, focus).control, 0);  // no input needed
    EXPECT_EQ(cells(8, 51, 14), "Bitte vorgeben");
    EXPECT_EQ(cells(10, 51, 9), "Ihre Zahl");
    EXPECT_EQ(cells(10, 69, 4), "[ 3]");
    // The window covers columns 49 to 75. The line fills the 25 columns between the frames, and
    // the next check sees the right frame intact.
    EXPECT_EQ(cells(12, 50, 25), "─────────────────────────");
    EXPECT_EQ(cells(12, 75, 1), "│");  // the separator stops at the frame
    EXPECT_EQ(cells(13, 61, 6), "< OK >");
    EXPECT_EQ(p.attrAt(61, 13), attribute(15, 7));  // hot "<"
    EXPECT_EQ(p.attrAt(63, 13), attribute(15, 7));  // hot "O"
    // Column 64 is the K: the rest of the highlighted button is inverse, and only the bracket and
    // the hot letter stand out in colour 15.
    EXPECT_EQ(p.attrAt(64, 13), inverseColours(tk));
    EXPECT_EQ(p.attrAt(69, 10), windowColours(tk));
    EXPECT_EQ(tk.WindowTable[w].state, 1);
}

TEST_F(DialogTest, HelpLinesAreWritten) {
    open(kNumberInputTable, 49, 6);
    p.esc();
    runAt(1);
    EXPECT_EQ(p.rowUtf8(24), std::string(31, '-') + " Mausklickleiste " + std::string(32, '-'));
    EXPECT_EQ(p.attrAt(1, 24), attribute(tk.colors.windowBack, tk.colors.textColor));
    const std::string help = "ENTER=Auswählen │ TAB/PFEIL auf/ab=Nächstes Feld │ ESC=Abbrechen";
    EXPECT_EQ(p.rowUtf8(25).substr(0, help.size()), help);
    // The help text is shorter than the row; blanks up to column 80 clear whatever stood there
    // before.
    EXPECT_EQ(p.rowText(25).size(), 80u);
    EXPECT_EQ(p.rowText(25).back(), ' ');
    EXPECT_EQ(p.attrAt(1, 25), screenColours(tk));
}

TEST_F(DialogTest, LabelsCentreAndAlignRightAndOtherControlsDraw) {
    const DialogTable t = table("T", 30, 10, {{"Mitte", Label, 1, 0, 1, 0, 0},
                               {"Rechts", Label, 2, 0, 2, 0, 0},
                               {"&Merken", CheckBox, -1, 2, 3, 0, 0},
                               {"&Eins", OptionButton, 0, 2, 4, 0, 0},
                               {"Liste", ListBox, -1, 2, 5, 10, 4},
                               {"*", Separator, 0, 1, 9, 5, 0}});
    open(t, 10, 5);
    // The separator lies at y 9, on screen row 14, which is the bottom frame of a window 10 high.
    // One more row moves the frame down to 15 and leaves the separator inside.
    tk.WindowTable[w].height = 11;
    // Has to come before runDialog, or the window would be painted over the controls.
    drawWindow(tk, w, false);
    int focus = 0;
    runDialog(tk, w, c, focus);
    // Drawing writes the computed column back into the control. On the screen the window's column
    // 10 is added, which gives 22.
    EXPECT_EQ(c[1].x, 12);  // (30 - 5 - 1) / 2
    EXPECT_EQ(c[2].x, 23);  // 30 - 6 - 1
    EXPECT_EQ(cells(6, 22, 5), "Mitte");
    EXPECT_EQ(cells(7, 33, 6), "Rechts");
    EXPECT_EQ(cells(8, 12, 10), "Merken [X]");
    EXPECT_EQ(p.attrAt(12, 8), attribute(15, tk.colors.windowBack));  // hot M
    EXPECT_EQ(cells(9, 12, 8), "Eins ( )");
    // A list box control draws just its frame, with the caption in the top line: four rows from y
    // 5, screen rows 10 to 13. The lines themselves come from runListBox.
    EXPECT_EQ(cells(10, 12, 10), "┌Liste───┐");
    EXPECT_EQ(cells(13, 12, 10), "└────────┘");
    // A separator repeats its own character over its width of 5; the blank behind it shows where
    // it ends.
    EXPECT_EQ(cells(14, 11, 6), "***** ");
}

// --- keyboard --------------------------------------------------------------------

TEST_F(DialogTest, EnterInAFieldEndsWithTheFieldsIndex) {
    open(kDrawEntryTable, 48, 6);
    c[2].setText("12");
    p.type("7").enter();
    int focus = 1;
    // The run starts at focus 1 and reports control 2, since control 1 is the label of the field.
    EXPECT_EQ(runOnce(focus), 2);
    EXPECT_EQ(c[2].str(), "7");  // the first key replaced the old number
    EXPECT_EQ(tk.LastKey, "\r");
    EXPECT_EQ(cells(8, 63, 4), "[7 ]");
}

TEST_F(DialogTest, NonDigitInANumberFieldBeeps) {
    open(kDrawEntryTable, 48, 6);
    c[2].setText("12");
    p.type("a").type("5").enter();
    EXPECT_EQ(runAt(1), 2);
    EXPECT_EQ(p.beeps, 1);
    // The refused "a" had already emptied the field as its first key, so the result is "5" and not
    // "125".
    EXPECT_EQ(c[2].str(), "5");
}

TEST_F(DialogTest, TabAndShiftTabMoveThroughTheFocusOrder) {
    // Focus positions of the draw table: fields 2,4,...,14 (1..7), then
    // the buttons 16, 17, 18 (8..10).
    struct Case { int start; std::vector<int> scans; int tabs; int expected; };
    // Position 3 is control 6, so one Up leads to control 4 and two to control 2. Six tabs from
    // position 1 end on position 7, control 14, the last field.
    const Case cases[] = {
        {1, {}, 1, 4},
        {1, {}, 6, 14},
        {7, {kDown}, 0, 16},
        {1, {kShiftTab}, 0, 18},      // wraps to the last
        {10, {}, 1, 2},               // wraps to the first
        {3, {kUp}, 0, 4},
        {3, {kUp, kUp}, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << k.start << " tabs " << k.tabs);
        p.clearScript();
        open(kDrawEntryTable, 48, 6);
        for (int i = 0; i < k.tabs; ++i) p.tab();
        for (int s : k.scans) p.scan(s);
        p.esc();
        int focus = k.start;
        EXPECT_EQ(runOnce(focus), k.expected);
        EXPECT_EQ(tk.LastKey, "\x1b");
        // Each pass opened a window of its own.
        closeWindow(tk, w);
    }
}

TEST_F(DialogTest, EnterOnAButtonPressesItAndTogglesItsFlag) {
    open(kDrawEntryTable, 48, 6);
    p.enter();
    int focus = 9;  // "&Abbruch"
    EXPECT_EQ(runOnce(focus), 17);
    EXPECT_EQ(c[17].flag, -1);
    // The key is used up by the button; the caller sees which control was pressed and finds no key
    // left to act on.
    EXPECT_EQ(tk.LastKey, "");
    // The blank presses the button just as Enter does. The flag was on from the first run and goes
    // back to 0.
    p.type(" ");
    EXPECT_EQ(runOnce(focus), 17);
    EXPECT_EQ(c[17].flag, 0);
}

TEST_F(DialogTest, HotKeysPressButtonsAndFocusFieldsAfterLabels) {
    open(kDrawEntryTable, 48, 6);
    int focus = 8;  // "&OK" waits for a key
    p.type("a");
    // The script holds a single key: the hot letter both moves to the button and presses it,
    // without a second key.
    EXPECT_EQ(runOnce(focus), 17);  // "&Abbruch" pressed without Enter
    EXPECT_EQ(c[17].flag, -1);

    p.type("3").type("9").enter();  // label "&3. Zahl" focuses its field
    // The focus is put back on a button, since in a field the "3" would go into the text instead
    // of acting as a hot key.
    focus = 8;
    EXPECT_EQ(runOnce(focus), 6);
    // The label only passes the focus on to the field behind it, control 6 at position 3, and the
    // dialog goes on; it is the "9" and Enter that follow which edit the field and end the run.
    EXPECT_EQ(focus, 3);
    EXPECT_EQ(c[6].str(), "9");

    p.type("l");  // lower case works, umlaut text "&Löschen"
    focus = 8;
    EXPECT_EQ(runOnce(focus), 18);
}

TEST_F(DialogTest, AltLetterActsLikeTheLetterEvenInAField) {
    open(kDrawEntryTable, 48, 6);
    p.alt('a');
    int focus = 1;
    EXPECT_EQ(runOnce(focus), 17);
    EXPECT_EQ(c[17].flag, -1);
    // The letter reached the button and left no trace in the field that had the focus.
    EXPECT_EQ(c[2].str(), "");
}

TEST_F(DialogTest, HighlightFollowsTheFocusedButtonAndReturns) {
    open(kDrawEntryTable, 48, 6);
    // OK at (52, 18), Abbruch at (62, 18)
    int focus = 8;
    // The highlight is carried by the control type: the focused button becomes DefaultButton and
    // the former one Button. That is checked in the middle of the run, because it changes back
    // later.
    p.tab().then([&] {
        EXPECT_EQ(c[17].type, DefaultButton);
        EXPECT_EQ(c[16].type, Button);
        EXPECT_EQ(p.attrAt(65, 18), inverseColours(tk));
        EXPECT_EQ(p.attrAt(55, 18), windowColours(tk));
    });
    // From position 9 the first tab goes to 10 and the second wraps to the first field, so no
    // button has the focus any more and the original default gets its highlight back.
    p.tab().tab().then([&] {
        // on an input field again: OK is the highlighted button
        EXPECT_EQ(c[16].type, DefaultButton);
        EXPECT_EQ(c[18].type, Button);
    }).esc();
    runOnce(focus);
    EXPECT_EQ(c[16].type, DefaultButton);
    EXPECT_EQ(c[17].type, Button);
    EXPECT_EQ(cells(18, 52, 6), "< OK >");
    EXPECT_EQ(p.attrAt(55, 18), inverseColours(tk));
    EXPECT_EQ(p.attrAt(65, 18), windowColours(tk));
}

TEST_F(DialogTest, HoroscopeOptionByHotKeySwitchesTheOthersOff) {
    open(kHoroscopeTable, 6, 6);
    int focus = 2;  // "&Widder", on
    p.type("l").esc();
    runOnce(focus);
    EXPECT_EQ(c[8].flag, -1);
    // Controls 4 to 15 form one group of twelve options, of which exactly one may be on.
    for (int i = 4; i <= 15; ++i)
        if (i != 8) {
            EXPECT_EQ(c[i].flag, 0) << i;
        }
    EXPECT_EQ(cells(9, 8, 14), "Widder     ( )");
    EXPECT_EQ(cells(13, 8, 14), "Löwe       (X)");
    // Option 4 is at focus position 2, so option 8 is four further on, at 6.
    EXPECT_EQ(focus, 6);
}

TEST_F(DialogTest, HoroscopeOptionByClickOnItsMark) {
    open(kHoroscopeTable, 6, 6);
    int focus = 2;
    // "&Löwe      " is 11 characters: the mark is at x + 11 + 1 behind the window's x
    p.click(6 + 2 + 11 + 1, 6 + 7).esc();
    runOnce(focus);
    EXPECT_EQ(c[8].flag, -1);
    EXPECT_EQ(c[4].flag, 0);
    // The bracket is at column 19 and the X at column 20, the column that was clicked.
    EXPECT_EQ(cells(13, 8, 14), "Löwe       (X)");
}

TEST_F(DialogTest, CheckBoxTogglesWithSpace) {
    open(table("T", 30, 6, {{"&Merken", CheckBox, 0, 2, 1, 0, 0},
                               {"&OK", DefaultButton, 0, 2, 3, 6, 0}}), 10, 5);
    int focus = 1;
    // The first blank switches the box on and the second one off again. Unlike a button, a check
    // box does not end the run, so the callback between them sees the X on the screen.
    p.type(" ").then([&] { EXPECT_EQ(cells(6, 12, 10), "Merken [X]"); }).type(" ").esc();
    runOnce(focus);
    EXPECT_EQ(c[1].flag, 0);
    EXPECT_EQ(cells(6, 12, 10), "Merken [ ]");
}

TEST_F(DialogTest, ListBoxFocusEndsTheDialog) {
    open(kResultListTable, 38, 6);
    // The dialog does not run the list itself. It returns as soon as the list gets the focus, and
    // the caller goes on with runListBox.
    EXPECT_EQ(runAt(1), 1);  // no input used
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(DialogTest, F1ShowsTheHelpTopicAndRestoresTheScreen) {
    std::vector<std::string> shown;  // the topics seen shown
    p.writeLines(kHelpFileName, {":Zufallszahlen", "Zahlen nach dem Zufallsprinzip"});
    open(kNumberInputTable, 49, 6);
    const std::string before = p.rowText(10);
    tk.HelpTopic = "Zufallszahlen";
    // The first Esc closes the help and the second one ends the dialog.
    p.scan(kF1).then([&] {
        if (p.screenUtf8().find("Zahlen nach dem Zufallsprinzip") != std::string::npos) shown.push_back("Zufallszahlen");
    }).esc().esc();
    runAt(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Zufallszahlen");
    // The first 40 characters lie left of the dialog, which starts at column 49, so only the
    // restored background is compared.
    EXPECT_EQ(p.rowText(10).substr(0, 40), before.substr(0, 40));

    tk.HelpTopic = "<Ende>";
    p.scan(kF1).esc();
    runAt(1);
    EXPECT_EQ(shown.size(), 1u);
}

// --- mouse -------------------------------------------------------------------------

TEST_F(DialogTest, ClickOnAButtonPressesItWithoutTogglingItsFlag) {
    open(kDrawEntryTable, 48, 6);
    // "&Löschen" at x 9, y 13, width 11: hit between its edges
    p.click(48 + 9 + 3, 6 + 13);
    int focus = 1;
    EXPECT_EQ(runOnce(focus), 18);
    // A click reports the button and moves the focus to it but leaves the flag alone, whereas
    // Enter or a hot key switches it.
    EXPECT_EQ(c[18].flag, 0);
    EXPECT_EQ(focus, 10);
}

TEST_F(DialogTest, ClickOnAFieldFocusesItForEditing) {
    open(kDrawEntryTable, 48, 6);
    // Column 64 and row 11 lie in the fourth field, control 8. The click gives it the focus, and
    // the digits that follow go there although the run started in the first field.
    p.click(48 + 15 + 1, 6 + 5).type("42").enter();
    int focus = 1;
    EXPECT_EQ(runOnce(focus), 8);
    EXPECT_EQ(c[8].str(), "42");
}

TEST_F(DialogTest, ClickOnEmptyInteriorKeepsTheDialogRunning) {
    open(kDrawEntryTable, 48, 6);
    // Column 73 and row 10 are inside the window but on no control. The focus stays on OK, control
    // 16, and only the Esc ends the run.
    p.click(48 + 25, 6 + 4).esc();
    int focus = 8;
    EXPECT_EQ(runOnce(focus), 16);
    EXPECT_EQ(tk.LastKey, "\x1b");
}

TEST_F(DialogTest, ClickOutsideAndRightClickEndTheDialog) {
    open(kDrawEntryTable, 48, 6);
    int focus = 8;
    p.click(5, 10);
    EXPECT_EQ(runOnce(focus), 16);
    // No key ended the run, so a caller has to look at last.ending to see that the dialog was left
    // by a click.
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(last.ending, Ending::ClickOutside);

    // The right button ends the dialog even though the pointer is inside the window.
    p.click(60, 10, 2);
    EXPECT_EQ(runOnce(focus), 16);
    EXPECT_EQ(last.ending, Ending::RightButton);
    EXPECT_EQ(tk.MouseButtons, 2);
}

TEST_F(DialogTest, RightClickInAFieldCancels) {
    open(kDrawEntryTable, 48, 6);
    p.click(60, 10, 2);
    int focus = 1;
    EXPECT_EQ(runOnce(focus), 2);
    EXPECT_EQ(last.ending, Ending::RightButton);  // cancels as Esc does
    EXPECT_TRUE(last.cancelled());
}

TEST_F(DialogTest, ClickInsideTheEditedFieldOnlyPlacesTheCursor) {
    // Field 2 of the draw table: brackets at 63 and 66, text columns 64, 65.
    open(kDrawEntryTable, 48, 6);
    c[2].setText("12");
    // Column 65 is the second text column, so the cursor stands before the "2" when the "5" is
    // typed.
    p.click(65, 8).type("5").enter();
    int focus = 1;
    EXPECT_EQ(runOnce(focus), 2);  // Enter in the field, not a window click
    EXPECT_EQ(c[2].str(), "15");   // "5" went in before the "2", which was pushed out
    EXPECT_EQ(tk.LastKey, "\r");
    // The field has dealt with the click, and none may be left over that the dialog would take for
    // one on the window.
    EXPECT_EQ(tk.WindowClicked, 0);

    // Tab after such a click moves on and the dialog keeps running.
    p.click(64, 9).tab().type("33").enter();
    // Position 2 is control 4 on row 9, the field just clicked. The tab goes on to position 3,
    // control 6, which gets the "33".
    focus = 2;
    EXPECT_EQ(runOnce(focus), 6);
    EXPECT_EQ(focus, 3);
    EXPECT_EQ(c[6].str(), "33");
}

TEST_F(DialogTest, ButtonHitZoneLiesInsideItsWidth) {
    // "&Abbruch" of the draw table: x 14, y 12, width 11, in a window at 48, 6:
    // columns 63..72 on row 18 show "< Abbruch >", hits are 63 < column < 72.
    struct Case { int column, row; bool hit; };
    const Case cases[] = {
        {62, 18, false}, {63, 18, true}, {71, 18, true}, {72, 18, false}, {66, 17, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << k.column << " row " << k.row);
        p.clearScript();
        open(kDrawEntryTable, 48, 6);
        // The Esc is for the misses: a hit ends the run at the button with no key, a miss leaves
        // the dialog waiting, and Esc then ends it on OK, where the focus was.
        p.click(k.column, k.row).esc();
        int focus = 8;
        EXPECT_EQ(runOnce(focus), k.hit ? 17 : 16);
        EXPECT_EQ(tk.LastKey, k.hit ? "" : "\x1b");
        closeWindow(tk, w);
    }
}

TEST_F(DialogTest, ClickInTheListRectangleGivesTheListTheFocus) {
    open(kResultListTable, 38, 6);
    int focus = 3;  // "&Drucken" waits
    p.click(38 + 2 + 5, 6 + 2 + 4);
    EXPECT_EQ(runOnce(focus), 1);
    EXPECT_EQ(focus, 1);
    // The click alone is enough. Once the list has the focus the dialog returns, and nothing else
    // is read.
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(DialogTest, ClickThatLeftTheListPressesTheButton) {
    // The list ends with the button still down; the next run acts on it.
    open(kResultListTable, 38, 6);
    std::vector<std::string> lines{"", "eins", "zwei"};
    int selected = 1, top = 0, focus = 1, r = 0;
    // Lies outside the list that is running but on a button of the same dialog, so the list leaves
    // on the press and the release is still to come.
    p.mouseDown(38 + 25 + 3, 6 + 16).mouseUp();  // "&Sortiere"
    run([&] {
        r = runDialog(tk, w, c, focus).control;
        // ASSERT_EQ returns from the lambda only, which skips the list and the second run; the
        // checks below are still made.
        ASSERT_EQ(r, 1);
        runListBox(tk, 2, w, 3, 3, 37, 10, lines, 2, selected, top);
        r = runDialog(tk, w, c, focus).control;
    });
    EXPECT_EQ(r, 6);
    // The flag stays 0, as with any other click on a button, even though the press was first seen
    // by the list.
    EXPECT_EQ(c[6].flag, 0);
    // One of the controls before it takes no focus, so control 6 is at position 5.
    EXPECT_EQ(focus, 5);
    EXPECT_EQ(tk.MouseButtons, 1);
}

TEST_F(DialogTest, AltLetterThatLeftTheListPressesTheButton) {
    open(kResultListTable, 38, 6);
    std::vector<std::string> lines{"", "eins", "zwei"};
    int selected = 1, top = 0, focus = 1, r = 0;
    p.alt('g');
    // The list ends on Alt and a letter and leaves the key in place. The second run finds it there
    // and treats it as a hot key, without any new input.
    run([&] {
        r = runDialog(tk, w, c, focus).control;
        ASSERT_EQ(r, 1);
        runListBox(tk, 2, w, 3, 3, 37, 10, lines, 2, selected, top);
        r = runDialog(tk, w, c, focus).control;
    });
    EXPECT_EQ(r, 4);  // "&Grafik"
    // A press by key switches the flag, in contrast to the click in the test above.
    EXPECT_EQ(c[4].flag, -1);
}

TEST_F(DialogTest, OptionGroupsEndAtOtherControls) {
    // Options that follow each other directly form a group. The check box between them makes two
    // groups, each with its own choice.
    const DialogTable t = table("T", 30, 10, {{"&Aa", OptionButton, -1, 2, 1, 0, 0},
                               {"&Bb", OptionButton, 0, 2, 2, 0, 0},
                               {"&Merken", CheckBox, 0, 2, 3, 0, 0},
                               {"&Cc", OptionButton, -1, 2, 4, 0, 0},
                               {"&Dd", OptionButton, 0, 2, 5, 0, 0},
                               {"&OK", DefaultButton, 0, 2, 7, 6, 0}});
    open(t, 10, 5);
    // Starting on the OK button makes the letter d act as a hot key.
    int focus = 6;
    p.type("d").type("d").esc();  // a second choice of the chosen option keeps it on
    runOnce(focus);
    EXPECT_EQ(c[1].flag, -1);  // the first group is untouched
    EXPECT_EQ(c[2].flag, 0);
    EXPECT_EQ(c[4].flag, 0);
    EXPECT_EQ(c[5].flag, -1);
    EXPECT_EQ(cells(10, 12, 6), "Dd (X)");
}

TEST_F(DialogTest, OfSeveralDefaultButtonsTheLastCounts) {
    const DialogTable t = table("T", 30, 8, {{"", InputField, 0, 2, 1, 10, 0},
                               {"&Ja", DefaultButton, 0, 2, 4, 6, 0},
                               {"&Nein", DefaultButton, 0, 12, 4, 8, 0}});
    open(t, 10, 5);
    p.esc();
    runAt(1);
    // The run itself turns the earlier default into a plain button, so that only one is ever
    // highlighted.
    EXPECT_EQ(c[2].type, Button);
    EXPECT_EQ(c[3].type, DefaultButton);
    EXPECT_EQ(cells(9, 12, 6), "< Ja >");
    // Columns 15 and 25 hold the second letter of each caption, since the hot first letter has a
    // colour of its own.
    EXPECT_EQ(p.attrAt(15, 9), windowColours(tk));
    EXPECT_EQ(p.attrAt(25, 9), inverseColours(tk));
}

TEST_F(DialogTest, DialogWithoutFocusableControlsOnlyDraws) {
    open(table("T", 30, 6, {{"Nur Text", Label, 0, 2, 1, 0, 0},
                               {"-", Separator, 0, 1, 2, 28, 0}}), 10, 5);
    int focus = 1;
    EXPECT_EQ(runDialog(tk, w, c, focus).control, 0);
    // No control can take the focus, so position 1 is set back to 0 and the dialog returns as if
    // it had been asked only to draw.
    EXPECT_EQ(focus, 0);
    EXPECT_EQ(cells(6, 12, 8), "Nur Text");
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(DialogTest, FrameClicksRunTheWindowActionAndEndWithZero) {
    open(kNumberInputTable, 49, 6, Modal | Movable | CloseBox);
    p.click(55, 6);  // top line: move, released where it was pressed
    int focus = 1;
    EXPECT_EQ(runOnce(focus), 0);
    // Press and release were at the same place, so the move ends where it began. The run still
    // ends with 0 to let the caller know that the window was acted on.
    EXPECT_EQ(tk.WindowTable[w].x, 49);
    EXPECT_EQ(tk.ActiveWindow, w);
    EXPECT_EQ(tk.LastKey, "");

    p.click(49, 6);  // close box
    EXPECT_EQ(runOnce(focus), 0);
    EXPECT_NE(tk.ActiveWindow, w);
    // After the close box the window is no longer the active one, and the ending is the same as
    // for Esc, so callers can treat both as cancelling.
    EXPECT_EQ(last.ending, Ending::Esc);
}

TEST_F(DialogTest, AFrameClickOnAMovableWindowEndsTheRun) {
    // Without a close box the move is the only action on the top line, and it ends the run with 0
    // as well.
    open(kNumberInputTable, 49, 6, Modal | Movable);
    p.click(55, 6);
    EXPECT_EQ(runAt(1), 0);
}

}  // namespace
