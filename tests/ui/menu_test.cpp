// Menu bar and pull-down menus: the table, the bar, runMenu with
// keys, hot letters, separators, wrapping, disabled entries, F1 help and the
// mouse, menuByAlt with Alt+letter and the window keys, and the
// whole flow through waitEvent to the command dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "features/common/menu_groups.h"
#include "support/menu_lookup.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/test_support.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::glyph;
using tiplux::testing::ToolkitFixture;

namespace {

constexpr int kPlain = 0x07;        // textColor 7 on screenBack 0
constexpr int kBright = 0x0F;       // textColor + 8 on screenBack
constexpr int kInverse = 0x70;      // the highlighted title
constexpr int kHighlight = 0x30;    // screenBack on frameBack: the highlighted entry
constexpr int kHighlightHot = 0x3F; // its hot letter
constexpr int kShadow = 0x08;

class MenuTest : public ::testing::Test, protected ToolkitFixture {
protected:
    MenuTest() {
        drawDesktop(tk);
    }

    std::vector<std::string> commands;
    int menuAfter = 0;

    // runMenu on the queued keys; the chosen text, "" for Esc.
    std::string choose(int menu) {
        menuAfter = menu;
        EXPECT_TRUE(run([&] { runMenu(tk, menuAfter); })) << "runMenu did not end";
        return tk.MenuChoice;
    }
    // One wait of the main loop: the menu flow up to where the script ends.
    // The command it brings is taken as the main loop takes it: noted here
    // as dispatched, and the bar drawn with its hot letters again.
    void mainLoopWait() {
        // A run cut off by the end of a script may have left the menu busy.
        tk.MenuBusy = false;
        run([&] {
            const Event e = waitEvent(tk, kMainLoop);
            if (e.command.empty()) return;
            commands.push_back(e.command);
            drawMenuBar(tk, 1);
        });
    }
    // A new start after a run the script cut off inside a menu.
    void fresh() {
        p.clearScript();
        drawDesktop(tk);
        tk.LastClock.clear();
    }

    // The text of the highlighted entry of the pull-down at a title column
    // ("" when none is highlighted).
    std::string highlighted(int titleColumn) const {
        for (int row = 3; row <= 24; ++row) {
            if (p.attrAt(titleColumn + 1, row) != kHighlight) continue;
            int c = titleColumn + 1;
            while (c <= 80 && (p.attrAt(c, row) == kHighlight || p.attrAt(c, row) == kHighlightHot)) ++c;
            return trimBoth(cells(row, titleColumn + 1, c - titleColumn - 1));
        }
        return "";
    }
    bool pulledDown(int titleColumn) const { return p.charAt(titleColumn, 2) == glyph("┌"); }
    bool titleHighlighted(int titleColumn) const {
        return p.attrAt(titleColumn, 1) == kInverse && p.attrAt(titleColumn + 1, 1) == kInverse;
    }
    std::string statusHelp() const { return trimBoth(cells(25, 1, 67)); }
};

// --- the table and the bar -----------------------------------------------------

TEST_F(MenuTest, ProgramTableLoadsSixMenusWithTheirEntries) {
    EXPECT_EQ(tk.MenuCount, 6);
    EXPECT_EQ(tk.MenuItems[3][0].text, "Zeigen");
    EXPECT_EQ(tk.MenuItems[3][0].hot, "i");
    EXPECT_EQ(tk.MenuItems[3][0].help, cp("F1=Hilfe │ Zeigt Treffer an │ PFEIL ab=Öffnet Menü"));
    EXPECT_EQ(tk.MenuItems[3][1].text, "Null   Treffer");  // inner blanks stay
    EXPECT_EQ(tk.MenuItems[4][13].text, "-");
    EXPECT_EQ(tk.MenuItems[4][13].help, "");
    EXPECT_EQ(tk.MenuItems[4][14].text, "Wie oft als Zusatzzahl");
    EXPECT_EQ(tk.MenuItems[4][14].hot, "u");
    EXPECT_EQ(tk.MenuItems[4][15].text, "");
    EXPECT_EQ(tk.MenuItems[5][7].text, "Ausgleichsprognose");
    EXPECT_EQ(tk.MenuItems[6][6].help, "F1=Hilfe │ Farben einstellen"_cp);
    const int columns[] = {1, 8, 17, 25, 36, 50};
    for (int m = 1; m <= 6; ++m) EXPECT_EQ(menuTitleColumn(tk, m), columns[m - 1]) << m;
    EXPECT_EQ(menuTitleColumn(tk, 7), 0);
}

TEST_F(MenuTest, TableTextIsReadItemByItem) {
    loadMenus(tk, menuRowsFromText("  &Eins  \n Hilfe eins \n &Alpha \n help a\n-\nBe&ta\nhelp b\n\nZw&ei\nhelp 2\nGamma\nhelp g\n\n\n"));
    EXPECT_EQ(tk.MenuCount, 2);
    EXPECT_EQ(tk.MenuItems[1][0].text, "Eins");
    EXPECT_EQ(tk.MenuItems[1][0].hot, "E");
    EXPECT_EQ(tk.MenuItems[1][0].help, "Hilfe eins");
    EXPECT_EQ(tk.MenuItems[1][1].text, "Alpha");
    EXPECT_EQ(tk.MenuItems[1][1].help, "help a");
    EXPECT_EQ(tk.MenuItems[1][2].text, "-");
    EXPECT_EQ(tk.MenuItems[1][3].text, "Beta");
    EXPECT_EQ(tk.MenuItems[1][3].hot, "t");
    EXPECT_EQ(tk.MenuItems[1][4].text, "");
    EXPECT_EQ(tk.MenuItems[2][1].text, "Gamma");
    EXPECT_EQ(tk.MenuItems[2][1].hot, "");
    EXPECT_EQ(menuTitleColumn(tk, 2), 7);
    // Nine menus load, eight titles are drawn.
    std::string nine;
    for (int m = 1; m <= 9; ++m) nine += "M" + std::to_string(m) + "\nh\nE\nh\n\n";
    loadMenus(tk, menuRowsFromText(nine + "\n"));
    EXPECT_EQ(tk.MenuCount, 9);
    drawMenuBar(tk, 0);
    EXPECT_EQ(menuTitleColumn(tk, 8), 29);
    EXPECT_EQ(menuTitleColumn(tk, 9), 0);
    EXPECT_EQ(cells(1, 29, 6), "M8    ");
}

TEST_F(MenuTest, BarShowsHotLettersOnlyWhenAsked) {
    drawMenuBar(tk, 1);
    EXPECT_EQ(cells(1, 1, 60), "Datei  Ziehung  Zeigen  Statistik  Ermittlungen  Hilfe      ");
    EXPECT_EQ(p.attrAt(1, 1), kBright);
    EXPECT_EQ(p.attrAt(2, 1), kPlain);
    EXPECT_EQ(p.attrAt(17, 1), kPlain);
    EXPECT_EQ(p.attrAt(19, 1), kBright);  // "Ze&igen"
    EXPECT_EQ(p.attrAt(25, 1), kBright);
    drawMenuBar(tk, 0);
    EXPECT_EQ(p.attrAt(1, 1), kPlain);
    EXPECT_EQ(p.attrAt(19, 1), kPlain);
}

TEST_F(MenuTest, FindEntriesByTextAndSwitchTheirGroups) {
    EXPECT_EQ(findMenuItem(tk, "treffer").menu, 3);
    EXPECT_EQ(findMenuItem(tk, "treffer").entry, 1);
    // Menus are searched from the last one.
    EXPECT_EQ(findMenuItem(tk, "ZUSATZZAHL").menu, 4);
    EXPECT_EQ(findMenuItem(tk, "ZUSATZZAHL").entry, 14);
    EXPECT_EQ(findMenuItem(tk, "nichts da").menu, 0);

    // A group is switched as a whole, each entry once.
    setMenuGroupEnabled(tk, kHistoryEntries, false);
    EXPECT_EQ(tk.MenuItems[5][14].text, "<Horoskop ...>");
    EXPECT_EQ(tk.MenuItems[5][1].text, "<Pechzahlen ...>");
    setMenuGroupEnabled(tk, kHistoryEntries, false);
    EXPECT_EQ(tk.MenuItems[5][14].text, "<Horoskop ...>");
    EXPECT_EQ(findMenuItem(tk, "<Horoskop").menu, 5);
    setMenuGroupEnabled(tk, kHistoryEntries, true);
    EXPECT_EQ(tk.MenuItems[5][14].text, "Horoskop ...");
    setMenuGroupEnabled(tk, kHistoryEntries, true);
    EXPECT_EQ(tk.MenuItems[5][14].text, "Horoskop ...");
    EXPECT_EQ(tk.MenuItems[2][2].text, cp("Hinzufügen/ändern ..."));
    setMenuGroupEnabled(tk, kEditingEntries, false);
    EXPECT_EQ(tk.MenuItems[2][2].text, cp("<Hinzufügen/ändern ...>"));
    EXPECT_EQ(tk.MenuItems[5][14].text, "Horoskop ...");
}

TEST_F(MenuTest, HotLetterSearchGoesFromTheLastMenu) {
    EXPECT_EQ(menuItemByHotKey(tk, 'V'), "Viererkombination ...");
    EXPECT_EQ(menuItemByHotKey(tk, 'v'), "Viererkombination ...");
    EXPECT_EQ(menuItemByHotKey(tk, 'L'), "Ausgleichsprognose");
    EXPECT_EQ(menuItemByHotKey(tk, 'K'), "Kurzhilfe");
    EXPECT_EQ(menuItemByHotKey(tk, 'B'), "Beenden ...");
    EXPECT_EQ(menuItemByHotKey(tk, 'Q'), "Q");
}

TEST_F(MenuTest, SearchesCoverEightMenusByTextAndTwelveEntriesByHotLetter) {
    // Menu 1 has thirteen entries, the hot letters Y and X on entries 12 and
    // 13; menus 2 to 9 each hold "Gemeinsam" with the hot letter G.
    std::string table = "Eins\nh\n";
    for (int e = 1; e <= 11; ++e) table += "Leer " + std::to_string(e) + "\nh\n";
    table += "&Ypsilon\nh\n&Xaver\nh\n\n";
    for (int m = 2; m <= 9; ++m) table += "M" + std::to_string(m) + "\nh\n&Gemeinsam " + std::to_string(m) + "\nh\n\n";
    loadMenus(tk, menuRowsFromText(table + "\n"));
    ASSERT_EQ(tk.MenuCount, 9);
    // By text: menus 8 down to 1, so menu 9 is never found.
    EXPECT_EQ(findMenuItem(tk, "GEMEINSAM").menu, 8);
    EXPECT_EQ(findMenuItem(tk, "xaver").menu, 1);
    EXPECT_EQ(findMenuItem(tk, "xaver").entry, 13);
    EXPECT_EQ(findMenuItem(tk, "leer").entry, 1);
    // By hot letter: from the last menu loaded, entries 1 to 12 only.
    EXPECT_EQ(menuItemByHotKey(tk, 'g'), "Gemeinsam 9");
    EXPECT_EQ(menuItemByHotKey(tk, 'y'), "Ypsilon");
    EXPECT_EQ(menuItemByHotKey(tk, 'x'), "x");
}

TEST_F(MenuTest, TheChosenCommandIsTheChoiceOrTheAltLetter) {
    tk.MenuChoice = "Wann wieder gezogen ";
    commands.push_back(chosenCommand(tk));
    tk.MenuChoice.clear();
    tk.AltChar = "K";
    commands.push_back(chosenCommand(tk));
    tk.AltChar = " ";
    EXPECT_EQ(chosenCommand(tk), "");
    EXPECT_EQ(commands, (std::vector<std::string>{"Wann wieder gezogen", "?K"}));
}

// --- F10 and the keys ---------------------------------------------------------

TEST_F(MenuTest, F10OpensDateiWithDateiLadenHighlighted) {
    p.scan(kF10);
    mainLoopWait();
    EXPECT_TRUE(titleHighlighted(1));
    EXPECT_EQ(cells(1, 1, 6), "Datei ");
    EXPECT_TRUE(pulledDown(1));
    EXPECT_EQ(highlighted(1), "Datei laden ...");
    // Entry rows: a blank and the text padded to the longest entry + 1.
    EXPECT_EQ(cells(3, 2, 21), " Datei laden ...     ");
    EXPECT_EQ(p.attrAt(2, 3), kHighlight);
    EXPECT_EQ(p.attrAt(9, 3), kHighlightHot);  // "Datei &laden"
    EXPECT_EQ(cells(4, 2, 21), " Datei speichern ... ");
    EXPECT_EQ(p.attrAt(2, 4), kPlain);
    EXPECT_EQ(p.attrAt(9, 4), kBright);  // "Datei &speichern"
    EXPECT_EQ(p.attrAt(3, 8), kBright);  // "&Beenden ..."
    // Separators are lines across the box.
    std::string line;
    for (int i = 0; i < 21; ++i) line += "─";
    EXPECT_EQ(cells(5, 2, 21), line);
    EXPECT_EQ(cells(7, 2, 21), line);
    // Frame and shadow.
    EXPECT_EQ(p.charAt(23, 2), glyph("┐"));
    EXPECT_EQ(p.charAt(1, 9), glyph("└"));
    EXPECT_EQ(p.charAt(23, 9), glyph("┘"));
    EXPECT_EQ(p.attrAt(24, 3), kShadow);
    EXPECT_EQ(p.attrAt(24, 9), kShadow);
    EXPECT_EQ(p.attrAt(2, 10), kShadow);
    EXPECT_EQ(p.attrAt(23, 10), kShadow);
    EXPECT_EQ(p.attrAt(25, 3), kPlain);
    EXPECT_EQ(statusHelp(), "F1=Hilfe │ Laden einer Lottodatei");
}

TEST_F(MenuTest, UpFromTheFirstEntryWrapsToBeenden) {
    p.scan(kF10).scan(kUp);
    mainLoopWait();
    EXPECT_EQ(highlighted(1), "Beenden ...");
    EXPECT_EQ(statusHelp(), "F1=Hilfe │ Programm beenden");
    p.clearScript();
    p.scan(kUp).enter();
    EXPECT_EQ(choose(1), "Beenden ...");
    EXPECT_EQ(tk.WindowClicked, 3);
}

TEST_F(MenuTest, SeparatorsAreSkippedInTheDirectionOfTravel) {
    p.scan(kDown).scan(kDown).enter();
    EXPECT_EQ(choose(1), "REIHMAX ...");
    p.scan(kDown).scan(kDown).scan(kUp).enter();
    EXPECT_EQ(choose(1), "Datei speichern ...");
    // Down from the last entry wraps to the first.
    p.scan(kUp).scan(kDown).enter();
    EXPECT_EQ(choose(1), "Datei laden ...");
}

TEST_F(MenuTest, LeftAndRightWrapAroundTheBar) {
    p.scan(kRight).enter();
    EXPECT_EQ(choose(6), "Datei laden ...");
    EXPECT_EQ(menuAfter, 1);
    p.scan(kLeft).enter();
    EXPECT_EQ(choose(1), "Info");
    EXPECT_EQ(menuAfter, 6);
    // Right from Hilfe, seen on the screen.
    p.scan(kF10).scan(kLeft).then([&] {
        EXPECT_TRUE(titleHighlighted(50));
        EXPECT_EQ(highlighted(50), "Info");
    }).scan(kRight);
    mainLoopWait();
    EXPECT_TRUE(titleHighlighted(1));
    EXPECT_FALSE(titleHighlighted(50));
    EXPECT_EQ(cells(1, 50, 6), "Hilfe ");
    EXPECT_EQ(highlighted(1), "Datei laden ...");
    EXPECT_FALSE(pulledDown(50));
}

TEST_F(MenuTest, TheEntryNumberIsKeptAcrossMenusAndClamped) {
    // Statistik 14 -> Ermittlungen 14 -> Hilfe 6.
    p.scan(kUp).scan(kRight).scan(kRight).enter();
    EXPECT_EQ(choose(4), "Farben");
    // Zeigen 3 -> Ziehung 3 is a separator: one entry down.
    p.scan(kDown).scan(kDown).scan(kLeft).enter();
    EXPECT_EQ(choose(3), "Ziehung aufnehmen ..");
}

TEST_F(MenuTest, HotLetterOfAnEntryChoosesItAtOnce) {
    p.key('P');
    EXPECT_EQ(choose(4), "Wie oft an Position ");
    EXPECT_EQ(trimField(tk.MenuChoice), "Wie oft an Position");
    EXPECT_EQ(tk.WindowClicked, 3);
    p.key('p');
    EXPECT_EQ(choose(4), "Wie oft an Position ");
    p.key('b');
    EXPECT_EQ(choose(1), "Beenden ...");
    // A letter that is no hot letter does nothing.
    p.key('q').then([&] { EXPECT_EQ(highlighted(1), "Datei laden ..."); }).esc();
    EXPECT_EQ(choose(1), "");
}

TEST_F(MenuTest, ChoicesAreCutToTwentyCharacters) {
    p.key('e');
    EXPECT_EQ(choose(4), "Wie oft danach gezog");
    p.scan(kF10).scan(kRight).scan(kRight).scan(kRight).key('e');
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Wie oft danach gezog"});
}

TEST_F(MenuTest, EscLeavesNoChoiceAndRestoresTheScreen) {
    const std::string before = p.screenUtf8();
    tk.MenuChoice = "alt";
    p.scan(kDown).esc();
    EXPECT_EQ(choose(4), "");
    EXPECT_EQ(p.screenUtf8(), before);
    EXPECT_EQ(p.attrAt(25, 1), kPlain);  // the bar without hot letters
    EXPECT_EQ(p.attrAt(25, 3), kPlain);
    EXPECT_EQ(tk.HelpTopic, "Wann zuletzt gezogen");
    EXPECT_EQ(tk.LastKey, "");
}

TEST_F(MenuTest, StatusLineHelpStopsBeforeTheClock) {
    p.setClock(9, 30, 15);
    p.scan(kF10).scan(kRight).scan(kDown);
    mainLoopWait();
    const std::string help = "F1=Hilfe │ Hinzufügen oder Ändern einer Ziehung oder Tippreihe";
    EXPECT_EQ(cells(25, 1, 67), toUtf8(padRight(cp(help), 67)));
    EXPECT_EQ(cells(25, 69, 12), "09:30:15 Uhr");
    // The longest help text fits as well.
    fresh();
    p.scan(kF10).scan(kLeft).scan(kLeft).scan(kDown).scan(kDown).scan(kDown).scan(kDown).scan(kDown);
    mainLoopWait();
    EXPECT_EQ(highlighted(36), "Ausgleichsprognose");
    EXPECT_EQ(statusHelp(), "F1=Hilfe │ Berechnet max je 12 Ausbleiber- und Spitzenreiterzahlen");
    EXPECT_EQ(cells(25, 69, 12), "09:30:15 Uhr");
    // After Esc the status line is as it was.
    fresh();
    p.scan(kF10).esc();
    mainLoopWait();
    EXPECT_EQ(cells(25, 1, 67), std::string(67, ' '));
    EXPECT_EQ(cells(25, 69, 12), "09:30:15 Uhr");
}

// --- disabled entries and F1 --------------------------------------------------

TEST_F(MenuTest, DisabledEntriesShowTheirBracketsAndHaveNoHelp) {
    std::vector<std::string> topics;  // the help windows seen open
    p.writeLines(kHelpFileName, {":<Horoskop ...>", "Text"});
    setMenuGroupEnabled(tk, kHistoryEntries, false);
    p.scan(kUp).then([&] {
        EXPECT_EQ(cells(16, 37, 16), " <Horoskop ...> ");
        EXPECT_EQ(highlighted(36), "<Horoskop ...>");
        EXPECT_EQ(p.attrAt(39, 16), kHighlightHot);
    }).scan(kF1).then([&] {
        if (p.screenUtf8().find("Tiplux Hilfe") != std::string::npos) topics.push_back("<Horoskop ...>");
    }).enter();
    EXPECT_EQ(choose(5), "<Horoskop ...>");
    EXPECT_TRUE(topics.empty());
    EXPECT_EQ(tk.HelpTopic, "<Horoskop ...>");
    // Its hot letter still reaches it.
    p.key('h');
    EXPECT_EQ(choose(5), "<Horoskop ...>");
}

TEST_F(MenuTest, F1ShowsTheHelpOfTheHighlightedEntryAndRestoresTheMenu) {
    const std::string before = p.screenUtf8();
    std::vector<std::string> topics;  // the topics seen shown
    p.writeLines(kHelpFileName, {cp(":Glückszahlen ..."), "Besonders erfolgreiche Reihen"});
    p.scan(kDown).scan(kF1).then([&] {
        if (p.screenUtf8().find("Besonders erfolgreiche Reihen") != std::string::npos)
            topics.push_back("Glückszahlen ..."_cp);
    }).esc().then([&] {
        EXPECT_EQ(p.screenUtf8().find("Besonders erfolgreiche Reihen"), std::string::npos);
        EXPECT_EQ(highlighted(36), "Glückszahlen ...");
        EXPECT_TRUE(pulledDown(36));
    }).esc();
    EXPECT_EQ(choose(5), "");
    EXPECT_EQ(topics, std::vector<std::string>{"Glückszahlen ..."_cp});
    EXPECT_EQ(tk.HelpTopic, "Glückszahlen ..."_cp);
    EXPECT_EQ(p.screenUtf8(), before);
    // Without a help file F1 says so and does nothing harmful.
    std::filesystem::remove(p.folder() / kHelpFileName);
    p.scan(kF1).then([&] { EXPECT_NE(p.screenUtf8().find("TIPLUX.HLP fehlt!"), std::string::npos); }).key(' ').enter();
    EXPECT_EQ(choose(6), "Info");
}

// --- Alt ------------------------------------------------------------------------

TEST_F(MenuTest, ATitleLetterNoEntryHasDoesNothingInTheMenu) {
    // Datei pulled down: a title letter that no entry of Datei has.
    p.key('z').then([&] {
        EXPECT_TRUE(pulledDown(1));
        EXPECT_FALSE(pulledDown(8));
        EXPECT_EQ(highlighted(1), "Datei laden ...");
    }).esc();
    EXPECT_EQ(choose(1), "");
    EXPECT_EQ(p.beeps, 0);
}

TEST_F(MenuTest, AltLetterOfATitleOpensThatMenu) {
    p.alt('s').enter();
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Wie oft gezogen"});
    commands.clear();
    p.alt('i');
    mainLoopWait();
    EXPECT_TRUE(pulledDown(17));
    EXPECT_EQ(highlighted(17), "Null   Treffer");
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenuTest, AltLetterTypedWhileAMenuIsOpenOpensItsMenu) {
    // The Alt combination closes Datei and opens Statistik. (The final wait
    // keeps the script going: the Enter is already in the key buffer.)
    p.scan(kF10).alt('s').enter().wait(1);
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Wie oft gezogen"});
}

TEST_F(MenuTest, AltLetterWithoutATitleGoesToTheDispatcher) {
    p.alt('v');
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"?V"});
    EXPECT_EQ(tk.WindowClicked, 2);
    EXPECT_EQ(tk.AltChar, "V");
    // The combination is used up: nothing of it reaches the command's
    // dialogs as a key.
    EXPECT_EQ(tk.LastScanCode, 0);
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(menuItemByHotKey(tk, tk.AltChar[0]), "Viererkombination ...");
    // The same letter as the toolkit's state tells it.
    tk.MenuChoice.clear();
    EXPECT_EQ(chosenCommand(tk), "?V");

    commands.clear();
    p.alt('l');
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"?L"});
    EXPECT_EQ(menuItemByHotKey(tk, 'L'), "Ausgleichsprognose");
    // The bar is drawn with hot letters again, nothing pulled down.
    EXPECT_EQ(p.attrAt(1, 1), kBright);
    EXPECT_EQ(p.charAt(1, 2), glyph("▒"));
}

TEST_F(MenuTest, AltFunctionKeysRunWindowActionsOrBeep) {
    // No active window: a beep.
    p.scan(104 + 3);  // Alt+F4
    mainLoopWait();
    EXPECT_EQ(p.beeps, 1);

    openWindow(tk, 1, "Fenster", 10, 5, 30, 10, CloseBox | Movable | Zoomable);
    showWindow(tk, 1);
    commands.clear();
    p.scan(104 + 9);  // Alt+F10: zoom
    mainLoopWait();
    EXPECT_EQ(tk.WindowTable[1].width, kColumns);
    p.scan(104 + 6).scan(kRight).esc();  // Alt+F7: move, given up with Esc
    mainLoopWait();
    EXPECT_TRUE(p.scriptDone());
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(p.beeps, 1);
    p.scan(104 + 7);  // Alt+F8: the window cannot be resized
    mainLoopWait();
    EXPECT_EQ(p.beeps, 2);
    commands.clear();  // the beep left its character for the dispatcher
    p.scan(104 + 3);  // Alt+F4: close box
    mainLoopWait();
    EXPECT_FALSE(windowOnScreen(tk.WindowTable[1].state));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(p.beeps, 2);
}

TEST_F(MenuTest, AltFunctionKeyLeavesNoCharacterBehindAfterItsWindowAction) {
    openWindow(tk, 1, "Fenster", 10, 5, 30, 10, Resizable);
    showWindow(tk, 1);
    p.scan(104 + 7).esc();  // Alt+F8: resize, given up with Esc
    EXPECT_TRUE(run([&] {
        pollInput(tk);
        menuByAlt(tk);
    }));
    EXPECT_TRUE(p.scriptDone());  // the resize took the Esc
    EXPECT_EQ(tk.WindowClicked, 2);
    EXPECT_EQ(tk.AltChar, " ");
    EXPECT_EQ(tk.LastKey, "");
    EXPECT_EQ(p.beeps, 0);
    // The bar is left without hot letters.
    EXPECT_EQ(p.attrAt(1, 1), kPlain);
}

// --- the mouse --------------------------------------------------------------------

TEST_F(MenuTest, ClickOnATitleOpensItAndAClickOnAnEntryChoosesIt) {
    p.click(27, 1).then([&] {
        EXPECT_TRUE(pulledDown(25));
        EXPECT_EQ(highlighted(25), "Wie oft gezogen");  // the release highlights entry 1
    }).click(27, 4);
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Wann zuletzt gezogen"});
    EXPECT_EQ(p.charAt(25, 2), glyph("▒"));
}

TEST_F(MenuTest, PressOnATitleShowsTheMenuWithoutAHighlight) {
    p.mouseDown(27, 1);
    mainLoopWait();
    EXPECT_TRUE(pulledDown(25));
    EXPECT_EQ(highlighted(25), "");
    EXPECT_EQ(statusHelp(), "F1=Hilfe │ Statistische Funktionen │ PFEIL ab=Öffnet Menü");
    // Enter before any entry is highlighted chooses the title itself.
    fresh();
    p.mouseDown(27, 1).enter().mouseUp();
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Statistik"});
}

TEST_F(MenuTest, DraggingIntoTheMenuAndReleasingChooses) {
    p.mouseDown(27, 1).mouseMove(27, 6).then([&] { EXPECT_EQ(highlighted(25), "Wie oft danach gezogen ..."); }).mouseUp();
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Wie oft danach gezog"});
    // Dragged out again and released elsewhere: nothing.
    commands.clear();
    p.mouseDown(27, 1).mouseMove(27, 6).mouseMove(70, 20).mouseUp();
    mainLoopWait();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(p.charAt(25, 2), glyph("▒"));
}

TEST_F(MenuTest, ClicksElsewhereCountAsEsc) {
    p.click(27, 1).click(70, 20);
    mainLoopWait();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(p.charAt(25, 2), glyph("▒"));
    EXPECT_EQ(tk.MenuChoice, "");
    // Beyond the last title.
    fresh();
    p.click(70, 1);
    mainLoopWait();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(p.charAt(50, 2), glyph("▒"));
    // The right button.
    fresh();
    p.click(27, 1).click(30, 5, 2);
    mainLoopWait();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(p.charAt(25, 2), glyph("▒"));
}

TEST_F(MenuTest, ClickOnAnotherTitleSwitchesMenus) {
    p.click(27, 1).click(2, 1).then([&] {
        EXPECT_TRUE(pulledDown(1));
        EXPECT_FALSE(pulledDown(25));
        EXPECT_EQ(p.charAt(25, 2), glyph("▒"));
        EXPECT_EQ(highlighted(1), "Datei laden ...");
    }).enter();
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"Datei laden ..."});
}

TEST_F(MenuTest, ClickOnASeparatorDoesNothing) {
    p.click(2, 1).click(5, 5).then([&] {
        EXPECT_TRUE(pulledDown(1));
        EXPECT_EQ(highlighted(1), "Datei laden ...");
    }).click(5, 6);
    mainLoopWait();
    EXPECT_EQ(commands, std::vector<std::string>{"REIHMAX ..."});
}

TEST_F(MenuTest, KeyOpenedMenuTakesClicksOnItsEntries) {
    p.click(10, 8);  // "&Beenden ..."
    EXPECT_EQ(choose(1), "Beenden ...");
    EXPECT_TRUE(p.scriptDone());
}

}  // namespace
