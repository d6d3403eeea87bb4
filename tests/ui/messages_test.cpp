// Message boxes and questions: sizes, positions and colours of
// showMessage in its modes and position codes, and askButtons / askYesNo
// with their keys, clicks and beeps.
#include <gtest/gtest.h>

#include <string>

#include "ui/input.h"
#include "ui/messages.h"
#include "ui/test_support.h"

using namespace tiplux;
using tiplux::testing::glyph;
using tiplux::testing::ToolkitFixture;

namespace {

constexpr int kMessageInverse = 0x70;  // screenBack 0 on textColor 7

class MessagesTest : public ::testing::Test, protected ToolkitFixture {
protected:
    MessagesTest() { drawDesktop(tk); }

    // Rows from..to as UTF-8, one line each.
    std::string rows(int from, int to) const {
        std::string s;
        for (int r = from; r <= to; ++r) s += p.rowUtf8(r) + "\n";
        return s;
    }
    int ask(const std::string& question) {
        int answer = -1;
        run([&] { answer = askYesNo(tk, cp(question), 1); });
        return answer;
    }
    void expectFrame(int left, int top, int right, int bottom) {
        EXPECT_EQ(p.charAt(left, top), glyph("┌"));
        EXPECT_EQ(p.charAt(right, top), glyph("┐"));
        EXPECT_EQ(p.charAt(left, bottom), glyph("└"));
        EXPECT_EQ(p.charAt(right, bottom), glyph("┘"));
        EXPECT_EQ(p.attrAt(left, top), kMessageInverse);
        EXPECT_EQ(p.attrAt(right, bottom), kMessageInverse);
        // The cells around the box are the desktop's.
        EXPECT_EQ(p.charAt(left - 1, top), glyph("▒"));
        EXPECT_EQ(p.charAt(right + 1, bottom), glyph("▒"));
    }
};

// --- showMessage -------------------------------------------------------------

TEST_F(MessagesTest, OneLineOf28CharactersGivesA32By5BoxAtColumn25Row10) {
    const std::string text = "Speichern nicht notwendig ok";  // 28 characters
    ASSERT_EQ(text.size(), 28u);
    showMessage(tk, text, kMessageStays);
    expectFrame(25, 10, 56, 14);
    EXPECT_EQ(cells(12, 27, 28), text);
    EXPECT_EQ(p.attrAt(27, 12), kMessageInverse);
    EXPECT_EQ(cells(11, 26, 30), std::string(30, ' '));
    EXPECT_EQ(cells(13, 26, 30), std::string(30, ' '));
    // Mode 0 returns at once and leaves the box on the screen.
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(MessagesTest, TwoLinesAreSplitAtTheFirstBarAndCentred) {
    showMessage(tk, cp("Hilfe nicht verfügbar!|TIPLUX.HLP fehlt!"), kMessageStays);
    // r = 23 (the bar at position 23 of 40), h = 6: x = 28, y = 10.
    expectFrame(28, 10, 54, 15);
    EXPECT_EQ(cells(12, 30, 22), "Hilfe nicht verfügbar!");
    EXPECT_EQ(cells(13, 30, 20), "   TIPLUX.HLP fehlt!");
    // A later bar is part of the second line.
    showMessage(tk, "ab|cd|ef", kMessageStays);
    EXPECT_NE(p.rowUtf8(13).find("cd|ef"), std::string::npos);
}

TEST_F(MessagesTest, ABoxOfSeveralLinesCentresEachAndWaitsLikeAMessage) {
    // Longest line 9, so r = 10 and the box is 14 x 7: x = 34, y = 9.
    const std::string before = rows(1, 25);
    p.then([&] {
        expectFrame(34, 9, 47, 15);
        EXPECT_EQ(cells(11, 36, 10), "Überschri ");
        EXPECT_EQ(cells(12, 36, 10), "    abc   ");  // 3.5 blanks: 4, halves to even
        EXPECT_EQ(cells(13, 36, 10), "    d     ");
        EXPECT_EQ(cells(14, 35, 12), std::string(12, ' '));
    }).key('x');
    MessageAnswer answer;
    run([&] { answer = showMessageLines(tk, {cp("Überschri"), "abc", "d"}, kMessageWaits); });
    EXPECT_EQ(tk.LastKey, "x");
    EXPECT_EQ(answer.key, "x");
    EXPECT_EQ(rows(1, 25), before);
    // No more than five lines are shown.
    showMessageLines(tk, {"1", "2", "3", "4", "5", "6"}, kMessageStays);
    EXPECT_EQ(p.charAt(39, 16), glyph("─"));  // bottom frame after line 5
    EXPECT_EQ(p.rowUtf8(15).find('6'), std::string::npos);
}

TEST_F(MessagesTest, HotLettersOfTheMessageAreHighlighted) {
    showMessage(tk, "&Weiter", kMessageStays);
    // r = 7 counts the "&"; the text is printed with printHot.
    const int x = 36;  // 39 - 3.5 rounded to even
    EXPECT_EQ(p.charAt(x + 2, 12), 'W');
    EXPECT_EQ(p.attrAt(x + 2, 12), 0x7F);
    EXPECT_EQ(p.attrAt(x + 3, 12), kMessageInverse);
}

TEST_F(MessagesTest, PositionCodeBPutsTheTopRowAtRow2WithoutTheCode) {
    showMessage(tk, "[BHallo Welt", kMessageStays);
    // r = 12 (with the code), x = 41 - 14 / 2 = 34, y = 2.
    expectFrame(34, 2, 49, 6);
    EXPECT_EQ(p.rowUtf8(4).find("[B"), std::string::npos);
    EXPECT_EQ(cells(4, 36, 12), " Hallo Welt ");
}

TEST_F(MessagesTest, PositionCodesForTheCorners) {
    showMessage(tk, "[1abc", kMessageStays);
    EXPECT_EQ(p.charAt(1, 1), glyph("┌"));
    EXPECT_EQ(p.charAt(9, 5), glyph("┘"));
    drawDesktop(tk);
    showMessage(tk, "[2abc", kMessageStays);  // r + 2 = 7: x = 69
    EXPECT_EQ(p.charAt(69, 1), glyph("┌"));
    EXPECT_EQ(p.charAt(77, 1), glyph("┐"));
    drawDesktop(tk);
    showMessage(tk, "[4abc", kMessageStays);  // x = 70, y = 20
    EXPECT_EQ(p.charAt(70, 20), glyph("┌"));
    EXPECT_EQ(p.charAt(78, 24), glyph("┘"));
    drawDesktop(tk);
    showMessage(tk, "[Zabc", kMessageStays);  // not a code: the centred place
    EXPECT_EQ(p.charAt(36, 10), glyph("┌"));
    EXPECT_EQ(cells(12, 38, 5), " abc ");
}

// Box corner and line placement for texts of one and two lines, with and
// without a position code; halves round to even.
TEST_F(MessagesTest, SizesAndPlacesOfMessageBoxes) {
    struct Case {
        const char* text;
        int left, top, right, bottom;
        int textColumn;
        const char* line1;  // the cells from textColumn on row top + 2
        const char* line2;  // on row top + 3 ("" for a box of one line)
    };
    const Case cases[] = {
        // r = 9: x = 39 - 4.5 = 34.5, rounded to 34.
        {"abcdefghi", 34, 10, 46, 14, 36, "abcdefghi", ""},
        // The bar at 3 lies before half the length 9: r = 9 - 3 = 6.
        {"ab|cdefgh", 36, 10, 45, 15, 38, "  ab  ", "cdefgh"},
        // The bar at 6 of 8: r = 6; 0.5 blanks round to none.
        {"abcde|fg", 36, 10, 45, 15, 38, "abcde ", "  fg  "},
        // "[C": r + 2 = 5, x = 41 - 2.5 = 38.5, rounded to 38.
        {"[Cx", 38, 3, 44, 7, 40, " x ", ""},
        // The bar moves two places with the code: "abc|defgh", r = 6.
        {"[Babc|defgh", 37, 2, 46, 7, 39, "  abc ", "defgh "},
        // "[4" with two lines: x = 77 - 7, y = 25 - 6; r = 5, 1.5 blanks
        // round to 2.
        {"[4ab|cd", 70, 19, 78, 24, 72, "  ab ", "  cd "},
        // "[2" with two lines: x = 76 - 7, top row 1.
        {"[2ab|cd", 69, 1, 77, 6, 71, "  ab ", "  cd "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        drawDesktop(tk);
        showMessage(tk, c.text, kMessageStays);
        EXPECT_EQ(p.charAt(c.left, c.top), glyph("┌"));
        EXPECT_EQ(p.charAt(c.right, c.bottom), glyph("┘"));
        EXPECT_EQ(p.attrAt(c.right, c.bottom), kMessageInverse);
        EXPECT_NE(p.charAt(c.right + 1, c.bottom), glyph("─"));
        const std::string l1 = c.line1, l2 = c.line2;
        EXPECT_EQ(cells(c.top + 2, c.textColumn, static_cast<int>(l1.size())), l1);
        if (!l2.empty()) {
            EXPECT_EQ(cells(c.top + 3, c.textColumn, static_cast<int>(l2.size())), l2);
        }
    }
}

TEST_F(MessagesTest, ModeTwoWaitsForAKeyRestoresTheScreenAndEmptiesLastKey) {
    const std::string before = p.screenUtf8();
    p.then([&] { EXPECT_NE(p.screenUtf8().find("Eingabe unzul"), std::string::npos); }).key('x');
    EXPECT_TRUE(run([&] { showMessage(tk, cp("Eingabe unzulässig"), kMessageWaitsCleared); }));
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(p.screenUtf8(), before);
}

TEST_F(MessagesTest, ModeOneKeepsTheKeyInLastKey) {
    const std::string before = p.screenUtf8();
    p.key('j');
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", kMessageWaits); }));
    EXPECT_EQ(tk.LastKey, "j");
    EXPECT_EQ(p.screenUtf8(), before);
    // An extended key ends the wait too.
    p.scan(kF1);
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", kMessageWaits); }));
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(tk.LastScanCode, kF1);
}

TEST_F(MessagesTest, ClickOnALetterActsLikeTypingItInModeOne) {
    // "Weiter": r = 6, x = 36, the text from column 38 on row 12.
    MessageAnswer answer;
    p.click(39, 12);  // the "e"
    EXPECT_TRUE(run([&] { answer = showMessage(tk, "Weiter", kMessageWaits); }));
    EXPECT_EQ(answer.key, "e");
    // A right click gives Esc.
    p.click(5, 5, 2);
    EXPECT_TRUE(run([&] { answer = showMessage(tk, "Weiter", kMessageWaits); }));
    EXPECT_EQ(answer.key, "\x1b");
    EXPECT_TRUE(answer.escaped());
}

TEST_F(MessagesTest, ModeTwoConsumesTheClick) {
    p.click(39, 12);
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", kMessageWaitsCleared); }));
    EXPECT_EQ(tk.LastKey, "");
    // The release was taken too: nothing is left for the caller.
    EXPECT_TRUE(p.scriptDone());
    EXPECT_FALSE(run([&] { waitEvent(tk, kInWindow); }));
}

// --- askYesNo and askButtons ---------------------------------------------------

TEST_F(MessagesTest, YesNoQuestionLayout) {
    const std::string before = rows(1, 23);
    p.then([&] {
        // r = 23, n = 2: x = 26, y = 8; box 27 x 8.
        expectFrame(26, 8, 52, 15);
        EXPECT_EQ(cells(10, 28, 23), "Wollen Sie das Programm");
        EXPECT_EQ(cells(11, 30, 18), "wirklich beenden ?");
        std::string line;
        for (int i = 0; i < 25; ++i) line += "─";
        EXPECT_EQ(cells(13, 26, 27), "├" + line + "┤");
        EXPECT_EQ(cells(14, 30, 19), "< Ja >     < Nein >");
        // The selected button in window colours, its angle brackets and hot
        // letter bright.
        EXPECT_EQ(p.attrAt(30, 14), 0x1F);
        EXPECT_EQ(p.attrAt(31, 14), 0x17);
        EXPECT_EQ(p.attrAt(32, 14), 0x1F);
        EXPECT_EQ(p.attrAt(33, 14), 0x17);
        EXPECT_EQ(p.attrAt(35, 14), 0x1F);
        // The other one inverse, its hot letter bright.
        EXPECT_EQ(p.attrAt(41, 14), kMessageInverse);
        EXPECT_EQ(p.attrAt(43, 14), 0x7F);
        EXPECT_EQ(p.attrAt(44, 14), kMessageInverse);
        // The help lines of the two bottom rows.
        EXPECT_EQ(p.rowUtf8(24), std::string(31, '-') + " Mausklickleiste " + std::string(32, '-'));
        EXPECT_EQ(p.attrAt(1, 24), 0x71);
        EXPECT_EQ(p.rowUtf8(25).rfind("ENTER=Auswählen │ TAB=Nächstes Feld │ ESC=Abbrechen   ", 0), 0u);
    });
    p.esc();
    EXPECT_EQ(ask("Wollen Sie das Programm|wirklich beenden ?"), 0);
    // The box is gone; the help lines stay for the caller to redraw.
    EXPECT_EQ(rows(1, 23), before);
}

TEST_F(MessagesTest, YesNoKeys) {
    struct Case { const char* keys; int answer; };
    const Case cases[] = {{"n", 2}, {"N", 2}, {"j", 1}, {"J", 1}, {"\r", 1}, {"\x1b", 0}, {"\t\r", 2}, {"\t\t\r", 1}};
    for (const Case& c : cases) {
        p.type(c.keys);
        EXPECT_EQ(ask("Frage ?"), c.answer) << c.keys;
        EXPECT_EQ(tk.LastKey, "");
    }
    EXPECT_EQ(p.beeps, 0);
}

TEST_F(MessagesTest, AllFourArrowsMoveTheSelectionForward) {
    for (int arrow : {kLeft, kUp, kRight, kDown}) {
        p.scan(arrow).enter();
        EXPECT_EQ(ask("Frage ?"), 2) << arrow;
        p.scan(arrow).scan(arrow).enter();
        EXPECT_EQ(ask("Frage ?"), 1) << arrow;
    }
}

TEST_F(MessagesTest, AltLetterActsLikeTheLetter) {
    p.alt('n');
    EXPECT_EQ(ask("Frage ?"), 2);
    p.alt('j');
    EXPECT_EQ(ask("Frage ?"), 1);
}

TEST_F(MessagesTest, ClicksOnTheButtons) {
    // Same layout as the quit question: Ja at 30..35, Nein at 41..48.
    const std::string q = "Wollen Sie das Programm|wirklich beenden ?";
    p.click(44, 14);
    EXPECT_EQ(ask(q), 2);
    p.click(33, 14);
    EXPECT_EQ(ask(q), 1);
    EXPECT_EQ(p.beeps, 0);
    // Between the buttons: nothing at all; then Enter.
    p.click(38, 14).enter();
    EXPECT_EQ(ask(q), 1);
    EXPECT_EQ(p.beeps, 0);
    // The frame and the text lines beep, and so does a right click.
    p.click(26, 10).click(30, 10).click(44, 14, 2).esc();
    EXPECT_EQ(ask(q), 0);
    EXPECT_EQ(p.beeps, 3);
}

TEST_F(MessagesTest, OtherKeysBeepAndTheBoxStays) {
    p.key('x').scan(kF1).then([&] { EXPECT_NE(p.rowUtf8(15).find("< Ja >"), std::string::npos); }).key('n');
    EXPECT_EQ(ask("Frage ?"), 2);
    EXPECT_EQ(p.beeps, 2);
}

TEST_F(MessagesTest, SelectionVariableHoldsTheButtonSelectedLast) {
    int selected = 1;
    int answer = -1;
    p.tab().esc();
    EXPECT_TRUE(run([&] { answer = askButtons(tk, "[Frage][ &Ja | &Nein ]", selected); }));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(selected, 2);
    // Preselected 2: Enter answers 2.
    p.enter();
    EXPECT_TRUE(run([&] { answer = askButtons(tk, "[Frage][ &Ja | &Nein ]", selected); }));
    EXPECT_EQ(answer, 2);
}

TEST_F(MessagesTest, PrinterQuestionKeepsTheBlanksOfItsButtons) {
    int selected = 1, answer = -1;
    const std::string text = "[Drucker nicht bereit!|Was nun ?][ &Wiederholen | &Abbruch ]";
    p.then([&] {
        // r = 33 (the button row is wider than the lines): x = 20, y = 8.
        expectFrame(20, 8, 56, 15);
        EXPECT_EQ(cells(14, 22, 31), "< Wiederholen >     < Abbruch >");
        EXPECT_EQ(cells(10, 28, 21), "Drucker nicht bereit!");
        EXPECT_EQ(cells(11, 34, 9), "Was nun ?");
    });
    p.key('a');
    EXPECT_TRUE(run([&] { answer = askButtons(tk, text, selected); }));
    EXPECT_EQ(answer, 2);
    p.key('w');
    EXPECT_TRUE(run([&] { answer = askButtons(tk, text, selected); }));
    EXPECT_EQ(answer, 1);
}

// Frame, lines, separator and button columns of boxes with one to five
// lines and one to three buttons; halves round to even.
TEST_F(MessagesTest, LayoutOfButtonBoxes) {
    struct Case {
        const char* text;
        int left, top, right;  // the frame; it is n + 6 rows high
        int n;
        int firstLineColumn;
        int firstButton;       // the print column of the first button
        const char* buttonRow; // the cells from firstButton on
    };
    const Case cases[] = {
        // r = s + 1 = 10: x = 32; y = 12.5 - 2 - 1 = 9.5, rounded to 10.
        {"[Eins][ &OK ]", 32, 10, 45, 1, 37, 35, "< OK >"},
        // r = 34, y = 12.5 - 2 - 3 = 7.5, rounded to 8; c = 20 - 1 + 1 + 2.
        {"[a|bb|ccc][ &Eins | &Zwei | &Drei ]", 20, 8, 57, 3, 38, 22,
         "< Eins >     < Zwei >     < Drei >"},
        // r = 21: x = 37 - 10.5 = 26.5, rounded to 26; y = 12.5 - 2 - 5 = 5.5,
        // rounded to 6; the long line at 39 - 10.5 = 28.5, rounded to 28;
        // c = 26 + (21 - 9 - 1) / 2 + 1 = 32.5, rounded to 32.
        {"[abcdefghijklmnopqrstu|2|3|4|5][ &OK ]", 26, 6, 50, 5, 28, 34, "< OK >"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int selected = 1, answer = -1;
        p.then([&] {
            const int bottom = c.top + c.n + 5;
            EXPECT_EQ(p.charAt(c.left, c.top), glyph("┌"));
            EXPECT_EQ(p.charAt(c.right, bottom), glyph("┘"));
            EXPECT_EQ(p.charAt(c.left, c.top + c.n + 3), glyph("├"));
            EXPECT_EQ(p.charAt(c.right, c.top + c.n + 3), glyph("┤"));
            EXPECT_EQ(p.charAt(c.left + 1, c.top + 2), ' ');
            EXPECT_NE(p.charAt(c.firstLineColumn, c.top + 2), ' ');
            EXPECT_EQ(p.charAt(c.firstLineColumn - 1, c.top + 2), ' ');
            const std::string row = c.buttonRow;
            EXPECT_EQ(cells(c.top + c.n + 4, c.firstButton, static_cast<int>(row.size())), row);
            EXPECT_EQ(p.charAt(c.firstButton - 1, c.top + c.n + 4), ' ');
        }).esc();
        EXPECT_TRUE(run([&] { answer = askButtons(tk, c.text, selected); }));
        EXPECT_EQ(answer, 0);
    }
}

TEST_F(MessagesTest, ClickColumnsOfThreeButtons) {
    // Buttons "< Eins >" at 22, "< Zwei >" at 35, "< Drei >" at 48 on row 15
    // (x = 20); the row takes clicks from column 24 to 56. A button reaches
    // from its print column + 1 to + (text length with "&") + 1.
    const std::string text = "[a|bb|ccc][ &Eins | &Zwei | &Drei ]";
    struct Case { int column; int answer; int beeps; };
    const Case cases[] = {
        {23, 0, 1},  // x + 3 itself: a beep
        {24, 1, 0},  // "E" of Eins
        {30, 1, 0},  // the blank after ">" still counts
        {31, 0, 0},  // between Eins and Zwei: nothing
        {35, 0, 0},  // "<" of Zwei: nothing
        {36, 2, 0},
        {56, 3, 0},
        {57, 0, 1},  // beyond the clickable part of the row: a beep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const int beepsBefore = p.beeps;
        int selected = 1, answer = -1;
        p.click(c.column, 15).esc();
        EXPECT_TRUE(run([&] { answer = askButtons(tk, text, selected); }));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(p.beeps - beepsBefore, c.beeps);
        p.clearScript();
    }
}

TEST_F(MessagesTest, TabWrapsOverThreeButtonsAndSelectionIsRedrawn) {
    const std::string text = "[Wahl][ &Eins | &Zwei | &Drei ]";
    int selected = 3, answer = -1;
    // Preselected 3: Tab wraps to 1; the selected button has bright angle
    // brackets in window colours, the others are inverse.
    p.tab().then([&] {
        const int row = 15;  // y = 10, one line
        const int eins = static_cast<int>(p.rowText(row).find("< Eins >")) + 1;
        EXPECT_EQ(p.attrAt(eins, row), 0x1F);
        const int drei = static_cast<int>(p.rowText(row).find("< Drei >")) + 1;
        EXPECT_EQ(p.attrAt(drei, row), kMessageInverse);
    }).enter();
    EXPECT_TRUE(run([&] { answer = askButtons(tk, text, selected); }));
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(selected, 1);
}

TEST_F(MessagesTest, MalformedTextBeepsAndDrawsNoBox) {
    const std::string before = rows(1, 23);
    int selected = 5;
    int answer = -1;
    EXPECT_TRUE(run([&] { answer = askButtons(tk, "Frage ohne Klammer", selected); }));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(selected, 5);
    EXPECT_EQ(p.beeps, 1);
    EXPECT_EQ(rows(1, 23), before);
    EXPECT_TRUE(run([&] { answer = askButtons(tk, "[Frage][ &Ja | &Nein ", selected); }));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(p.beeps, 2);
    EXPECT_EQ(rows(1, 23), before);
}

TEST_F(MessagesTest, QuestionOverAMessageBoxRestoresOnlyItsOwnRectangle) {
    showMessage(tk, "[BLade Daten", kMessageStays);
    const std::string shown = rows(1, 23);
    p.key('j');
    EXPECT_EQ(ask("Weiter ?"), 1);
    EXPECT_EQ(rows(1, 23), shown);
}

}  // namespace

TEST_F(MessagesTest, AWheelNotchIsNoAnswerToAWaitingMessage) {
    p.wheel(40, 12, 2).key('x');
    run([&] { showMessage(tk, "Bitte eine Taste", kMessageWaits); });
    EXPECT_EQ(tk.LastKey, "x");
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(MessagesTest, AWheelNotchIsNoAnswerToAQuestionAndDoesNotBeep) {
    p.wheel(40, 12, -1).type("n");
    EXPECT_EQ(ask("Wirklich?"), 2);
    EXPECT_EQ(p.beeps, 0);
}
