// Message boxes and questions (Part 7.2): sizes, positions and colours of
// showMessage in its modes and position codes, and askButtons / askYesNo
// with their keys, clicks and beeps.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "ui/input.h"
#include "ui/messages.h"

using namespace tiplux;
using tiplux::testing::glyph;
using tiplux::testing::ToolkitFixture;

namespace {

constexpr int kInverse = 0x70;  // screenBack 0 on textColor 7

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
        EXPECT_EQ(p.attrAt(left, top), kInverse);
        EXPECT_EQ(p.attrAt(right, bottom), kInverse);
        // The cells around the box are the desktop's.
        EXPECT_EQ(p.charAt(left - 1, top), glyph("▒"));
        EXPECT_EQ(p.charAt(right + 1, bottom), glyph("▒"));
    }
};

// --- showMessage -------------------------------------------------------------

TEST_F(MessagesTest, OneLineOf28CharactersGivesA32By5BoxAtColumn25Row10) {
    const std::string text = "Speichern nicht notwendig ok";  // 28 characters
    ASSERT_EQ(text.size(), 28u);
    showMessage(tk, text, 0);
    expectFrame(25, 10, 56, 14);
    EXPECT_EQ(cells(12, 27, 28), text);
    EXPECT_EQ(p.attrAt(27, 12), kInverse);
    EXPECT_EQ(cells(11, 26, 30), std::string(30, ' '));
    EXPECT_EQ(cells(13, 26, 30), std::string(30, ' '));
    // Mode 0 returns at once and leaves the box on the screen.
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(MessagesTest, TwoLinesAreSplitAtTheFirstBarAndCentred) {
    showMessage(tk, cp("Hilfe nicht verfügbar!|TIPLUX.HLP fehlt!"), 0);
    // r = 23 (the bar at position 23 of 40), h = 6: x = 28, y = 10.
    expectFrame(28, 10, 54, 15);
    EXPECT_EQ(cells(12, 30, 22), "Hilfe nicht verfügbar!");
    EXPECT_EQ(cells(13, 30, 20), "   TIPLUX.HLP fehlt!");
    // A later bar is part of the second line.
    showMessage(tk, "ab|cd|ef", 0);
    EXPECT_NE(p.rowUtf8(13).find("cd|ef"), std::string::npos);
}

TEST_F(MessagesTest, HotLettersOfTheMessageAreHighlighted) {
    showMessage(tk, "&Weiter", 0);
    // r = 7 counts the "&"; the text is printed with printHot.
    const int x = 36;  // 39 - 3.5 rounded to even
    EXPECT_EQ(p.charAt(x + 2, 12), 'W');
    EXPECT_EQ(p.attrAt(x + 2, 12), 0x7F);
    EXPECT_EQ(p.attrAt(x + 3, 12), kInverse);
}

TEST_F(MessagesTest, PositionCodeBPutsTheTopRowAtRow2WithoutTheCode) {
    showMessage(tk, "[BHallo Welt", 0);
    // r = 12 (with the code), x = 41 - 14 / 2 = 34, y = 2.
    expectFrame(34, 2, 49, 6);
    EXPECT_EQ(p.rowUtf8(4).find("[B"), std::string::npos);
    EXPECT_EQ(cells(4, 36, 12), " Hallo Welt ");
}

TEST_F(MessagesTest, PositionCodesForTheCorners) {
    showMessage(tk, "[1abc", 0);
    EXPECT_EQ(p.charAt(1, 1), glyph("┌"));
    EXPECT_EQ(p.charAt(9, 5), glyph("┘"));
    drawDesktop(tk);
    showMessage(tk, "[2abc", 0);  // r + 2 = 7: x = 69
    EXPECT_EQ(p.charAt(69, 1), glyph("┌"));
    EXPECT_EQ(p.charAt(77, 1), glyph("┐"));
    drawDesktop(tk);
    showMessage(tk, "[4abc", 0);  // x = 70, y = 20
    EXPECT_EQ(p.charAt(70, 20), glyph("┌"));
    EXPECT_EQ(p.charAt(78, 24), glyph("┘"));
    drawDesktop(tk);
    showMessage(tk, "[Zabc", 0);  // not a code: the centred place
    EXPECT_EQ(p.charAt(36, 10), glyph("┌"));
    EXPECT_EQ(cells(12, 38, 5), " abc ");
}

TEST_F(MessagesTest, ModeTwoWaitsForAKeyRestoresTheScreenAndEmptiesLastKey) {
    const std::string before = p.screenUtf8();
    p.then([&] { EXPECT_NE(p.screenUtf8().find("Eingabe unzul"), std::string::npos); }).key('x');
    EXPECT_TRUE(run([&] { showMessage(tk, cp("Eingabe unzulässig"), 2); }));
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(p.screenUtf8(), before);
}

TEST_F(MessagesTest, ModeOneKeepsTheKeyInLastKey) {
    const std::string before = p.screenUtf8();
    p.key('j');
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", 1); }));
    EXPECT_EQ(tk.LastKey, "j");
    EXPECT_EQ(p.screenUtf8(), before);
    // An extended key ends the wait too.
    p.scan(kF1);
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", 1); }));
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(tk.LastScanCode, kF1);
}

TEST_F(MessagesTest, ClickOnALetterActsLikeTypingItInModeOne) {
    // "Weiter": r = 6, x = 36, the text from column 38 on row 12.
    p.click(39, 12);  // the "e"
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", 1); }));
    EXPECT_EQ(tk.LastKey, "e");
    // A right click gives Esc.
    p.click(5, 5, 2);
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", 1); }));
    EXPECT_EQ(tk.LastKey, "\x1b");
}

TEST_F(MessagesTest, ModeTwoConsumesTheClick) {
    p.click(39, 12);
    EXPECT_TRUE(run([&] { showMessage(tk, "Weiter", 2); }));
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
        EXPECT_EQ(p.attrAt(41, 14), kInverse);
        EXPECT_EQ(p.attrAt(43, 14), 0x7F);
        EXPECT_EQ(p.attrAt(44, 14), kInverse);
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
    showMessage(tk, "[BLade Daten", 0);
    const std::string shown = rows(1, 23);
    p.key('j');
    EXPECT_EQ(ask("Weiter ?"), 1);
    EXPECT_EQ(rows(1, 23), shown);
}

}  // namespace
