// The two print commands: the win overview of the tip (F2, "<Drucken>") and
// the help text as a manual.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "app/startup.h"
#include "base/text_rules.h"
#include "features/common/win_panel.h"
#include "features/printing/printing_commands.h"
#include "lottery/new_image.h"
#include "lottery/win_overview.h"
#include "platform/file_faults.h"
#include "support/printing_fixture.h"
#include "support/program_support.h"

using namespace tiplux;

namespace {

using tiplux::testing::FailingPrinter;
using tiplux::testing::loadFile;
using tiplux::runsToItsEnd;

class WinOverviewPrinting : public tiplux::testing::PrintingFixture {};

// The program state as the dispatcher runs the manual.
class ManualCommand : public ::testing::Test, protected tiplux::testing::AppFixture {
protected:
    void load(const std::string& name) { loadFile(app, name); }
};

// --- the printed win overview -------------------------------------------------

TEST_F(WinOverviewPrinting, WinOverviewOfAHandMadeHistory) {
    // The table covers the years from 55 on and the numbers 1 to 49. Of the four draws put in
    // below, the last belongs to week 4 of 95, and the header shows it as "Stand: 4 / 95".
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const std::array<std::array<int, 7>, 4> draws{{
        {1, 2, 3, 4, 5, 6, 7},         // six hits
        {1, 2, 3, 10, 11, 12, 4},      // three hits with bonus 4 (Saturday rule, 1995)
        {1, 2, 3, 4, 20, 21, 22},      // four hits
        {30, 31, 32, 33, 34, 35, 36},  // none
    }};
    for (int w = 0; w < 4; ++w) {
        const int off = drawSlotOffset(95, w + 1);
        // The numbers start at byte 2 of a slot and the bonus number follows the six, so the 4
        // that ends the second draw lands at off + 8.
        for (int k = 0; k < 7; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(draws[w][k]);
    }
    writeImage("SAMSTAG.LOT", im);
    load("SAMSTAG.LOT");
    for (int n = 1; n <= 6; ++n) app.tip.marked[n] = 1;
    // Fills the counters that printResult prints, so the six marks have to be set before it runs.
    evaluateTip(app);
    ASSERT_EQ(app.tip.markedCount, 6);

    p.then([&] { EXPECT_TRUE(screenHas("Ergebnis drucken?")); }).type("j");
    EXPECT_TRUE(runs([&] { printResult(app); }));
    // With the tip 1 to 6, the first draw counts as six hits, the third as four and the last as
    // none. The second has three hits and its bonus number 4 is in the tip, so it goes to "drei +
    // Zusatzzahl" and the plain "drei" stays 0. Slots without a draw do not add to "null".
    const std::vector<std::string> expected = concat(
        samstagHeader(m + std::string(10, ' ') + "TIPLUX Auswertung 'Gewinnübersicht'", 55, "Stand: 4 / 95"),
        {
            m + "Zahlen:  1  2  3  4  5  6 " + m + "Kombination: " + toUtf8(combinationNumber(49, {1, 2, 3, 4, 5, 6})),
            "",
            m + "Ergebnis",
            m + "--------",
            m + "   1 mal null   Treffer   " + m + "   1 mal vier   Treffer   ",
            m + "   0 mal einen  Treffer   " + m + "   0 mal fünf   Treffer   ",
            m + "   0 mal zwei   Treffer   " + m + "   0 mal fünf + Zusatzzahl",
            m + "   0 mal drei   Treffer   " + m + "   1 mal sechs  Treffer   ",
            m + "   1 mal drei + Zusatzzahl",
            "",
            "",
            "",
        });
    EXPECT_EQ(printedUtf8(), expected);
}

TEST_F(WinOverviewPrinting, WinOverviewCountsAreFourWideAndZeroHitsLeaveOutEmptySlots) {
    load("SAMSTAG.LOT");
    setTip({});
    // Indices 0 to 6 are the number of hits and index 7 is five with bonus, which is why the line
    // "fünf + Zusatzzahl" shows 7 and "sechs" shows 6.
    app.overview.hitCounters = {2400, 12, 345, 6789, 4, 5, 6, 7};
    app.overview.threePlusBonusCount = 12345;  // wider than four: its last four digits
    // The zero hits include the empty slots, which are taken off when printing: 2400 - 2395 gives
    // the 5 in the "null" line.
    app.file.emptySlotCount = 2395;
    p.type("j");
    EXPECT_TRUE(runs([&] { printResult(app); }));
    const std::vector<std::string> got = printedUtf8();
    ASSERT_EQ(got.size(), 17u);
    EXPECT_EQ(got[5], m + "Zahlen:  Keine eingegeben");
    EXPECT_EQ(got[9], m + "   5 mal null   Treffer   " + m + "   4 mal vier   Treffer   ");
    EXPECT_EQ(got[10], m + "  12 mal einen  Treffer   " + m + "   5 mal fünf   Treffer   ");
    EXPECT_EQ(got[11], m + " 345 mal zwei   Treffer   " + m + "   7 mal fünf + Zusatzzahl");
    EXPECT_EQ(got[12], m + "6789 mal drei   Treffer   " + m + "   6 mal sechs  Treffer   ");
    EXPECT_EQ(got[13], m + "2345 mal drei + Zusatzzahl");

    app.file.emptySlotCount = 2410;  // an odd file: more empty slots than counted
    // The printed lines pile up over several runs; without this, index 9 would still be the line
    // of the first printout.
    p.printed.clear();
    p.type("j");
    EXPECT_TRUE(runs([&] { printResult(app); }));
    // 2400 - 2410 = -10 still fills four places. The 36 characters take in the margin and the 26
    // of the left column, so the right column is not compared.
    EXPECT_EQ(toUtf8(p.printed[9]).substr(0, 36), m + " -10 mal null   Treffer   ");
}

TEST_F(WinOverviewPrinting, OnlyYesAtTheQuestionAndAReadyPrinterPrint) {
    load("SAMSTAG.LOT");
    // The answers are functions because the script has to be filled anew right before each run.
    for (const std::function<void()>& answer :
         std::vector<std::function<void()>>{[&] { p.type("n"); }, [&] { p.esc(); }}) {
        answer();
        EXPECT_TRUE(runs([&] { printResult(app); }));
        EXPECT_TRUE(p.printed.empty());
    }
    p.setPrinterReady(false);
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")); }).type("a");
    EXPECT_TRUE(runs([&] { printResult(app); }));
    EXPECT_TRUE(p.printed.empty());

    // The printer is still not ready from the run above. The step makes it ready while the message
    // waits for its answer, so the "w" that follows finds it ready and the complete overview of 17
    // lines comes out.
    p.type("j").then([&] { p.setPrinterReady(true); }).type("w");
    EXPECT_TRUE(runs([&] { printResult(app); }));
    EXPECT_EQ(p.printed.size(), 17u);
}

TEST_F(WinOverviewPrinting, OutOfPaperDuringTheOverviewPrintsTheLineAgain) {
    load("SAMSTAG.LOT");
    // The first value counts print calls from 0, not lines. Call 7 is "Ergebnis" and fails; after
    // the key it is sent again as call 8, which makes the rule under it call 9. Error 25 shows no
    // message and drops that line, so 17 - 1 = 16 lines remain.
    p.failAt = {{7, 27}, {9, 25}};  // "Ergebnis" runs out of paper; the rule under it faults
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Kein Papier im Drucker!")); }).key(' ');
    EXPECT_TRUE(runs([&] { printResult(app); }));
    const std::vector<std::string> got = printedUtf8();
    ASSERT_EQ(got.size(), 16u);
    EXPECT_EQ(got[7], m + "Ergebnis");
    EXPECT_EQ(got[8], m + "   0 mal null   Treffer   " + m + "   0 mal vier   Treffer   ");
}

// --- the manual ------------------------------------------------------------------

TEST_F(ManualCommand, ManualIsPrintedWithFramedTitles) {
    load("SAMSTAG.LOT");
    // Title lines of 11 and 13 characters with their colon: 14.5 and 13.5
    // both round to 14 blanks.
    writeText("TIPLUX.HLP", ":Zahlengrup\r\nErste Zeile\r\n:Fehler 53 ab\r\n");
    p.type("j");
    EXPECT_TRUE(runs([&] { printManual(app); }));
    const std::string margin(15, ' ');
    // The shade character takes several bytes in UTF-8, so it is converted to its single code page
    // byte before it is repeated 40 times.
    const std::string bar(40, cp("▒")[0]);
    // A title takes five lines: two empty ones, a bar, the text and a bar. Two titles and one
    // plain line give 5 + 1 + 5 = 11, and the second title text stands at 6 + 3 = 9.
    ASSERT_EQ(p.printed.size(), 11u);
    EXPECT_EQ(p.printed[0], "");
    EXPECT_EQ(p.printed[1], "");
    EXPECT_EQ(p.printed[2], margin + bar);
    EXPECT_EQ(p.printed[3], margin + std::string(14, ' ') + "Zahlengrup");
    EXPECT_EQ(p.printed[4], margin + bar);
    EXPECT_EQ(p.printed[5], margin + "Erste Zeile");
    EXPECT_EQ(p.printed[9], margin + std::string(14, ' ') + "Fehler 53 ab");
}

TEST_F(ManualCommand, ManualNeedsYesAReadyPrinterAndTheHelpFile) {
    load("SAMSTAG.LOT");
    writeText("TIPLUX.HLP", "Zeile\r\n");
    p.then([&] { EXPECT_TRUE(screenHas("Soll das Handbuch wirklich")); EXPECT_TRUE(screenHas("gedruckt werden ?")); })
        .type("n");
    EXPECT_TRUE(runs([&] { printManual(app); }));
    EXPECT_TRUE(p.printed.empty());

    p.setPrinterReady(false);
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")); }).type("a");
    EXPECT_TRUE(runs([&] { printManual(app); }));
    EXPECT_TRUE(p.printed.empty());

    // With the printer ready again, the missing help file is the one thing left to stop the
    // manual.
    p.setPrinterReady(true);
    std::filesystem::remove(path("TIPLUX.HLP"));
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Hilfefile TIPLUX.HLP nicht vorhanden")); }).key(' ');
    EXPECT_TRUE(runs([&] { printManual(app); }));
    EXPECT_TRUE(p.printed.empty());
    EXPECT_NE(row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
}

TEST_F(ManualCommand, ManualTitlesArePaddedByHalfTheRestRoundedToEven) {
    load("SAMSTAG.LOT");
    const std::string t37 = ":" + std::string(36, 'a');  // (40 - 37) / 2 = 1.5 -> 2
    const std::string t39 = ":" + std::string(38, 'b');  // 0.5 -> 0
    const std::string t40 = ":" + std::string(39, 'c');  // 40 or more: 0
    const std::string t50 = ":" + std::string(49, 'd');
    writeText("TIPLUX.HLP", t37 + "\r\n" + t39 + "\r\n" + t40 + "\r\n" + t50 + "\r\n\r\n:T\r\n");
    p.type("j");
    EXPECT_TRUE(runs([&] { printManual(app); }));
    const std::string m(15, ' ');
    // Five titles of five lines and one empty line make 26. The title texts stand at 3, 8, 13 and
    // 18; the empty line at 20 moves the last one to 21 + 3 = 24.
    ASSERT_EQ(p.printed.size(), 26u);
    EXPECT_EQ(p.printed[3], m + "  " + t37.substr(1));
    EXPECT_EQ(p.printed[8], m + t39.substr(1));
    EXPECT_EQ(p.printed[13], m + t40.substr(1));
    EXPECT_EQ(p.printed[18], m + t50.substr(1));
    EXPECT_EQ(p.printed[20], m);  // an empty line keeps its margin
    EXPECT_EQ(p.printed[24], m + std::string(19, ' ') + "T");  // (40 - 2) / 2 = 19
}

TEST(ManualPrinting, OutOfPaperPrintsTheLineAgainAndFaultsSkipIt) {
    // The failing printer is a template argument of the fixture, so this test builds its own
    // program, state and menus instead of using ManualCommand.
    tiplux::testing::BasicProgramFixture<FailingPrinter> f;
    AppState app{f.p};
    loadProgramMenus(app.tk);
    loadFile(app, "SAMSTAG.LOT");
    f.writeText("TIPLUX.HLP", "eins\r\nzwei\r\ndrei\r\nvier\r\nfuenf\r\n");
    // Call numbers count from 0 and include the repeated ones, so each repeat moves the later
    // lines up by one. Errors 27 and 57 wait for a key and therefore have an answer in the script;
    // 25 passes without one.
    f.p.failAt = {{1, 27}, {3, 25}, {4, 57}};
    f.p.type("j");
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Kein Papier im Drucker!")); }).key(' ');
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Geräte I/O Fehler Nr.  57")); }).key(' ');
    EXPECT_TRUE(runsToItsEnd([&] { printManual(app); }));
    const std::string m(15, ' ');
    // Calls: eins, zwei (no paper), zwei again, drei (device fault: skipped),
    // vier (I/O error), vier again, fuenf.
    EXPECT_EQ(f.p.calls, 7);
    EXPECT_EQ(f.p.printed, (std::vector<std::string>{m + "eins", m + "zwei", m + "vier", m + "fuenf"}));
}

TEST(ManualPrinting, GivingUpAfterThePaperMessageEndsTheManual) {
    tiplux::testing::BasicProgramFixture<FailingPrinter> f;
    AppState app{f.p};
    loadProgramMenus(app.tk);
    loadFile(app, "SAMSTAG.LOT");
    f.writeText("TIPLUX.HLP", "eins\r\nzwei\r\ndrei\r\n");
    f.p.failAt = {{1, 27}};
    // After the key at the paper message the printer still reports not ready, so a second question
    // follows. Its "a" ends the manual before "zwei" is sent again: two calls, one printed line.
    f.p.readyAfterPaper = false;
    f.p.type("j").key(' ');
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Drucker nicht bereit!")); }).type("a");
    EXPECT_TRUE(runsToItsEnd([&] { printManual(app); }));
    const std::string m(15, ' ');
    EXPECT_EQ(f.p.printed, (std::vector<std::string>{m + "eins"}));
    EXPECT_EQ(f.p.calls, 2);
}

// A help file that cannot be read goes to the recovering handler: after its
// message the read is tried again, Esc there gives the manual up. Either
// way the main screen comes back.
TEST_F(ManualCommand, AnUnreadableHelpFileIsReadAgainOrGivenUp) {
    struct Case {
        const char* what;
        bool escape;
        std::vector<std::string> printed;
    };
    const std::string margin(15, ' ');
    const Case cases[] = {
        {"read again", false, {margin + "eins", margin + "zwei"}},
        {"given up", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("SAMSTAG.LOT");
        writeText("TIPLUX.HLP", "eins\r\nzwei\r\n");
        p.printed.clear();
        // The faults are armed after the file is loaded and the help file written, so that the
        // first read counted is the one of the help file. Armed earlier, the fault could strike
        // while loading.
        p.fileFaults().reset();
        p.fileFaults().watch();
        p.fileFaults().failAt(FileOp::Read, 1, EIO);
        p.type("j").then([&] { EXPECT_TRUE(screenHas("Geräte I/O Fehler Nr.  57")); });
        if (c.escape) p.esc();
        else p.key(' ');
        EXPECT_TRUE(runs([&] { printManual(app); }));
        // One strike shows that the fault was met and that a second read, where there is one, went
        // through.
        EXPECT_EQ(p.fileFaults().struck(), 1);
        EXPECT_TRUE(p.scriptDone());
        EXPECT_EQ(p.printed, c.printed);
        EXPECT_NE(row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << row(23);
        // The next case loads its file at the top of the loop, before the faults are set up again,
        // so none may be left over.
        p.fileFaults().reset();
    }
}

}  // namespace
