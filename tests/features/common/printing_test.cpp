/*
 * Drives the printing of lists, charts and the result overview on a scripted platform and compares
 * the lines that reach its printer. A test loads a lottery file, queues keys and screen checks in
 * the order the program will ask for them, and then runs the print call. Callbacks on a printed or
 * a failed line queue further input at the moment it is needed, such as the key for a new sheet.
 * Call counters and failure settings outlive a single run, so the loops over failures set them
 * anew for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "features/common/printing.h"
#include "features/common/win_panel.h"
#include "features/files/file_choice.h"
#include "features/printing/printing_commands.h"
#include "lottery/lottery_title.h"
#include "support/printing_fixture.h"
#include "support/program_support.h"
#include "ui/menu.h"

using namespace tiplux;

namespace {

using tiplux::testing::FailingPrinter;

class Printing : public tiplux::testing::PrintingFixture {};

// --- printer-ready question ------------------------------------------------

TEST_F(Printing, ReadyQuestionRepeatsUntilReadyOrGivenUp) {
    load("SAMSTAG.LOT");
    bool ready = false;
    EXPECT_TRUE(runs([&] { ready = checkPrinterReady(app); }));  // ready: no question, no input
    EXPECT_TRUE(ready);

    // In the third row the printer is still not ready after the first two "w", so the question
    // comes back twice; it turns ready just before the third, and that check succeeds.
    struct Case {
        std::function<void()> answer;
        bool ready;
    } cases[] = {
        {[&] { p.type("a"); }, false},
        {[&] { p.esc(); }, false},
        {[&] { p.type("w").type("w").then([&] { p.setPrinterReady(true); }).type("w"); }, true},
        {[&] { p.enter().then([&] { p.setPrinterReady(true); }).enter(); }, true},  // Wiederholen is preselected
    };
    for (const Case& c : cases) {
        p.setPrinterReady(false);
        // The screen check is queued ahead of the answer, so it runs while the question is still
        // open.
        p.then([&] {
            EXPECT_TRUE(screenHas("Drucker nicht bereit!"));
            EXPECT_TRUE(screenHas("Was nun ?"));
            EXPECT_TRUE(screenHas("Wiederholen"));
            EXPECT_TRUE(screenHas("Abbruch"));
        });
        c.answer();
        EXPECT_TRUE(runs([&] { ready = checkPrinterReady(app); }));
        EXPECT_EQ(ready, c.ready);
        EXPECT_TRUE(p.scriptDone());
    }
    // Neither the question nor its answers may send anything to the printer.
    EXPECT_TRUE(p.printed.empty());
}

// --- report header -----------------------------------------------------------

TEST_F(Printing, HeaderIsCentredInFiftyFiveColumnsUntilTheTitleIsTooLong) {
    load("SAMSTAG.LOT");
    // The fixed words and quotes add 20 characters to the title. "Zweierprüfung" has 13, so h has
    // 33 and (55 - 33) / 2 gives 11 blanks; halves round to the even number.
    struct Case {
        std::string title;
        std::size_t blanks;  // after the margin
        std::size_t rule;
    } cases[] = {
        {"Gewinnübersicht", 10, 55},        // h of 35
        {"Trefferanzeige", 10, 55},         // 10.5 rounds to 10
        {"Wie oft gezogen!", 10, 55},       // 9.5 rounds to 10
        {"Zahl gezogen", 12, 55},           // 11.5 rounds to 12
        {std::string(34, 'x'), 0, 55},      // 0.5 rounds to 0
        {std::string(35, 'y'), 0, 55},      // h of 55: not centred
        {std::string(40, 'z'), 0, 60},      // longer: the rule grows with it
        {"   Zweierprüfung   ", 11, 55},    // blanks around the title do not count
    };
    for (const Case& c : cases) {
        p.printed.clear();
        // The title goes in as code page text, where "ü" is one byte; counted in UTF-8 bytes,
        // "Gewinnübersicht" would be one too long and its centring would shift.
        writeReportHeader(app, cp(c.title), kPrintOneColumn);
        const std::string h = "TIPLUX Auswertung '" + trimBoth(c.title) + "'";
        EXPECT_EQ(printedUtf8(), samstagHeader(m + std::string(c.blanks, ' ') + h, c.rule)) << c.title;
    }
    // The notice has 44 characters, and the 36 blanks after it fill the row to 80 columns, wiping
    // whatever stood there.
    EXPECT_EQ(p.rowUtf8(25), "Auswertung wird gedruckt - ESC zum Abbrechen" + std::string(36, ' '));
}

TEST_F(Printing, HeaderNamesFileLotteryAndStatus) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 86, 45);
    const int off = drawSlotOffset(97, 12);
    // The six numbers begin two bytes into the slot. No other slot is filled here, so the status
    // line has to read draw 12 of year 97.
    for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(k + 1);
    writeImage("OESTERR.LOT", im);
    load("OESTERR.LOT");
    writeReportHeader(app, "T", kPrintOneColumn);
    ASSERT_EQ(p.printed.size(), 5u);
    EXPECT_EQ(p.printed[2], m + "Datei: OESTERR.LOT" + systemTitle("OESTERR.LOT"));
    EXPECT_EQ(p.printed[3], m + "Stand: 12 / 97");

    load("PERSON0.LOT");
    p.printed.clear();
    writeReportHeader(app, "T", kPrintTwoColumns);  // two columns: no tip either
    ASSERT_EQ(p.printed.size(), 5u);
    EXPECT_EQ(p.printed[2], m + "Datei: PERSON0.LOT" + systemTitle("PERSON0.LOT"));
    // A file without a draw status gets 14 blanks, the length of "Stand: 12 / 97", so the header
    // still has five lines and the rows begin at the same place.
    EXPECT_EQ(p.printed[3], m + std::string(14, ' '));
}

TEST_F(Printing, HeaderWithTheTipListsTwentyNumbersALineAndTheCombinationOfSix) {
    load("SAMSTAG.LOT");
    // Returns what follows the five fixed header lines, that is, the lines for the tip alone.
    auto tipLines = [&](const std::vector<int>& tip) {
        setTip(tip);
        p.printed.clear();
        writeReportHeader(app, "T", kPrintOneColumnWithTip);
        return std::vector<std::string>(p.printed.begin() + 5, p.printed.end());
    };
    const std::string z = m + "Zahlen: ";
    EXPECT_EQ(tipLines({}), std::vector<std::string>{z + " Keine eingegeben"});
    EXPECT_EQ(tipLines({1, 2, 3, 4, 5, 6}),
              std::vector<std::string>{z + " 1  2  3  4  5  6 " + m + "Kombination: " +
                                       combinationNumber(49, {1, 2, 3, 4, 5, 6})});
    // The six highest numbers form the last combination, so its number equals the count of ways to
    // choose 6 from 49.
    EXPECT_EQ(combinationNumber(49, {44, 45, 46, 47, 48, 49}), "  13.983.816");
    EXPECT_EQ(tipLines({7, 13, 49}), std::vector<std::string>{z + " 7 13 49 "});

    std::vector<int> all;
    std::string first, second, third;
    for (int n = 1; n <= 49; ++n) {
        // Builds the expected lines with 20 numbers each: 1 to 20, 21 to 40, and the remaining 41
        // to 49.
        all.push_back(n);
        (n <= 20 ? first : n <= 40 ? second : third) += lastTwo(numText(n)) + " ";
    }
    // The following lines start with 18 plain blanks, which take the place of both margin and
    // label.
    const std::string indent(18, ' ');
    EXPECT_EQ(tipLines(all), (std::vector<std::string>{z + first, indent + second, indent + third}));
}

// The four- and five-number searches put the numbers they found into the
// list while the user's six stay marked.
TEST_F(Printing, HeaderNamesACombinationOnlyWhenTheListHoldsSixNumbers) {
    load("SAMSTAG.LOT");
    const std::string z = m + "Zahlen: ";
    struct Case {
        std::vector<int> list;
        std::string line;
    } cases[] = {
        {{3, 12, 17, 24}, z + " 3 12 17 24 "},
        {{3, 12, 17, 24, 38}, z + " 3 12 17 24 38 "},
        {{3, 12, 17, 24, 38, 49}, z + " 3 12 17 24 38 49 " + m + "Kombination: " +
                                      combinationNumber(49, {3, 12, 17, 24, 38, 49})},
    };
    for (const Case& c : cases) {
        setTip({1, 2, 3, 4, 5, 6});
        // Zeros mark the unused places. Without this fill, a list of four would be followed by
        // whatever setTip left in the later places, and could pass for six numbers.
        app.tip.tipList.fill(0);
        std::copy(c.list.begin(), c.list.end(), app.tip.tipList.begin());
        p.printed.clear();
        writeReportHeader(app, "T", kPrintOneColumnWithTip);
        EXPECT_EQ(std::vector<std::string>(p.printed.begin() + 5, p.printed.end()), std::vector<std::string>{c.line})
            << c.list.size();
    }
}

// --- lists ---------------------------------------------------------------------

TEST_F(Printing, OneColumnListRunsToTheLastNonEmptyLine) {
    load("SAMSTAG.LOT");
    p.then([&] { EXPECT_TRUE(screenHas("Bitte eine Taste drücken wenn der Drucker bereit ist")); }).key(' ');
    EXPECT_TRUE(runs([&] { printLines(app, "Liste", {"", " eins", "", " drei", "", ""}, kPrintOneColumn); }));
    EXPECT_EQ(printedUtf8(), concat(samstagHeader(m + std::string(15, ' ') + "TIPLUX Auswertung 'Liste'", 55),
                                    {m, m + " eins", m, m + " drei", "", "", ""}));

    p.printed.clear();
    p.key(' ');
    EXPECT_TRUE(runs([&] { printLines(app, "Liste", {"", "", ""}, kPrintOneColumn); }));
    EXPECT_EQ(p.printed.size(), 8u);  // header and the closing empty lines only
}

TEST_F(Printing, TwoColumnsSplitTheListAtHalf) {
    load("SAMSTAG.LOT");
    const std::string gap(15, ' ');
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> rows;
    } cases[] = {
        // last 6: half 3.25 -> 3
        {{"", "a1", "a2", "a3", "a4", "a5", "a6"}, {m + "a1" + gap + "a4", m + "a2" + gap + "a5", m + "a3" + gap + "a6"}},
        // last 5: half 2.75 -> 3, the last right cell stays empty
        {{"", "a1", "a2", "a3", "a4", "a5"}, {m + "a1" + gap + "a4", m + "a2" + gap + "a5", m + "a3" + gap}},
        // last 1: half 0.75 -> 1, the right column is past the list
        {{"", "a1"}, {m + "a1" + gap}},
        // line 0 printed when it is not empty, with line half beside it; empty left lines are skipped
        {{"top", "", "a2", "a3", "a4"}, {m + "top" + gap + "a2", m + "a2" + gap + "a4"}},
        {{"", "", ""}, {}},
    };
    for (const Case& c : cases) {
        p.printed.clear();
        p.key(' ');
        EXPECT_TRUE(runs([&] { printLines(app, "Liste", c.lines, kPrintTwoColumns); }));
        std::vector<std::string> got = printedUtf8();
        // Eight lines belong to no row: five of the header and three empty ones at the close. The
        // assertion has to stop the test here, since the slice below relies on them being there.
        ASSERT_EQ(got.size(), c.rows.size() + 8) << c.lines.size();
        EXPECT_EQ(std::vector<std::string>(got.begin() + 5, got.end() - 3), c.rows) << c.lines.size();
    }
}

TEST_F(Printing, ANewSheetEveryFiftyFiveRowsUpToRow275) {
    load("SAMSTAG.LOT");
    const std::string hLine = m + std::string(15, ' ') + "TIPLUX Auswertung 'Liste'";
    // Entry 0 of numbered() is empty and entry i reads "z" and i, so 56 lines end with "z55". The
    // break comes after the row with index 55, even when no row follows. With 340 lines the last
    // break is after "z275", and the 64 rows from "z276" to "z339" run on without another.
    struct Case {
        int lines;
        PrintLayout layout;
        std::size_t rows;
        std::vector<std::string> pauseAfter;  // the row printed just before each pause
    } cases[] = {
        {55, kPrintOneColumn, 55, {}},
        {56, kPrintOneColumn, 56, {m + "z55"}},
        {120, kPrintOneColumn, 120, {m + "z55", m + "z110"}},
        {120, kPrintTwoColumns, 60, {m + "z55" + std::string(15, ' ') + "z115"}},  // half 60
        {340, kPrintOneColumn, 340, {m + "z55", m + "z110", m + "z165", m + "z220", m + "z275"}},
    };
    for (const Case& c : cases) {
        p.printed.clear();
        int messages = 0;
        // A lone carriage return is the sign that a sheet is finished. Queuing the key at this
        // moment hands it to the pause for the new sheet; queued earlier, it could be taken while
        // rows are still printing.
        p.onPrinted = [&](const std::string& line) {
            if (line != "\r") return;
            p.then([&] {
                EXPECT_TRUE(screenHas("Bitte eine Taste drücken wenn ein neues Blatt eingelegt ist"));
                ++messages;
            }).key(' ');
        };
        p.key(' ');
        EXPECT_TRUE(runs([&] { printLines(app, "Liste", numbered(c.lines, "z"), c.layout); }));
        p.onPrinted = nullptr;
        const std::vector<std::string> got = printedUtf8();
        std::vector<std::string> before;
        for (std::size_t i = 1; i < got.size(); ++i)
            if (got[i] == "\r") {
                before.push_back(got[i - 1]);
                // A carriage return as the very last line would make the next access run past the
                // end.
                ASSERT_LT(i + 1, got.size());
                EXPECT_EQ(got[i + 1], hLine);  // the next sheet starts with the header
            }
        EXPECT_EQ(before, c.pauseAfter) << c.lines;
        EXPECT_EQ(messages, static_cast<int>(c.pauseAfter.size()));
        // Each sheet has five header lines, each break adds its carriage return, and three empty
        // lines close the job: 120 rows in one column give 3 * 5 + 120 + 2 + 3 = 140.
        EXPECT_EQ(got.size(), (1 + c.pauseAfter.size()) * 5 + c.rows + c.pauseAfter.size() + 3) << c.lines;
    }
}

TEST_F(Printing, NoHeaderOnANewSheetWhenThePrinterIsGivenUp) {
    load("SAMSTAG.LOT");
    p.onPrinted = [&](const std::string& line) {
        if (line != "\r") return;
        // The flag governs the answer to the ready check, not whether lines are accepted, so the
        // remaining rows are still recorded after the user gives up.
        p.setPrinterReady(false);
        p.key(' ').then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")); }).type("a");
    };
    p.key(' ');
    EXPECT_TRUE(runs([&] { printLines(app, "Liste", numbered(60, "z"), kPrintOneColumn); }));
    const std::vector<std::string> got = printedUtf8();
    // Header 5, rows 0 to 55, the carriage return, the four rows 56 to 59 without a header before
    // them, and the three closing lines.
    ASSERT_EQ(got.size(), 5u + 56 + 1 + 4 + 3);
    EXPECT_EQ(got[61], "\r");
    EXPECT_EQ(got[62], m + "z56");
}

TEST_F(Printing, EscapeAsksWhetherToGoOn) {
    load("SAMSTAG.LOT");
    for (const char* answer : {"j", "n"}) {
        p.printed.clear();
        p.onPrinted = [&](const std::string& line) {
            if (line != m + "z2") return;
            // Esc is queued once "z2" is out, so the interruption is noticed before "z3". Going on
            // must neither repeat "z2" nor lose "z3".
            p.esc().then([&] { EXPECT_TRUE(screenHas("Druck wurde unterbrochen")); }).type(answer);
        };
        p.key(' ');
        EXPECT_TRUE(runs([&] { printLines(app, "Liste", numbered(6, "z"), kPrintOneColumn); }));
        p.onPrinted = nullptr;
        const std::vector<std::string> got = printedUtf8();
        const std::vector<std::string> rows = std::string(answer) == "j"
                                                  ? std::vector<std::string>{m, m + "z1", m + "z2", m + "z3", m + "z4", m + "z5"}
                                                  : std::vector<std::string>{m, m + "z1", m + "z2"};
        ASSERT_EQ(got.size(), 5 + rows.size() + 3) << answer;
        EXPECT_EQ(std::vector<std::string>(got.begin() + 5, got.end() - 3), rows) << answer;
        // Stopping with "n" still ends the sheet with the three empty lines, unlike giving up
        // after a printer failure.
        EXPECT_EQ(std::vector<std::string>(got.end() - 3, got.end()), (std::vector<std::string>{"", "", ""}));
    }
}

TEST_F(Printing, ListNotPrintedWhenThePrinterIsGivenUpAtTheStart) {
    load("SAMSTAG.LOT");
    p.setPrinterReady(false);
    p.key(' ').then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")); }).type("a");
    EXPECT_TRUE(runs([&] { printLines(app, "Liste", numbered(6, "z"), kPrintTwoColumns); }));
    // Given up before the first line, the job prints nothing at all, not even the header; at a
    // sheet change the same answer costs the header alone.
    EXPECT_TRUE(p.printed.empty());
}

TEST_F(Printing, PrinterErrorsInAListRepeatOrSkipTheLine) {
    load("SAMSTAG.LOT");
    const std::vector<std::string> end{"", "", ""};
    // Calls 0..4 are the header, 5 line 0, 6 "z1", ...
    struct Case {
        // Maps the number of a print call to the error it raises. A repeated line uses up a call
        // of its own, which shifts the later ones: in the last case "z1" takes calls 6 and 7, "z2"
        // call 8, and "z3" calls 9 and 10.
        std::map<int, int> failAt;
        bool readyAfterPaper;
        std::vector<std::string> after;  // what follows the header
    } cases[] = {
        {{{6, 27}}, true, concat({m, m + "z1", m + "z2", m + "z3"}, end)},  // out of paper: z1 again
        {{{6, 27}}, false, {m}},                                            // given up: the job ends
        {{{7, 25}}, true, concat({m, m + "z1", m + "z3"}, end)},            // device fault: skipped
        // z1 out of paper and then a fault at its second try: lost; z3 again
        {{{6, 27}, {7, 25}, {9, 27}}, true, concat({m, m + "z2", m + "z3"}, end)},
    };
    for (const Case& c : cases) {
        p.printed.clear();
        p.calls = 0;
        p.failAt = c.failAt;
        p.readyAfterPaper = c.readyAfterPaper;
        p.onFailure = [&](int code) {
            // Code 25 brings up no message in a list, so no key may be queued for it; a leftover
            // key would make scriptDone() fail.
            if (code != 27) return;
            p.then([&] { EXPECT_TRUE(screenHas("Kein Papier im Drucker!")); }).key(' ');
            // With the printer still not ready after the paper message, the ready question follows
            // and needs its own answer.
            if (!c.readyAfterPaper) p.type("a");
        };
        p.key(' ');
        EXPECT_TRUE(runs([&] { printLines(app, "Liste", numbered(4, "z"), kPrintOneColumn); }));
        const std::vector<std::string> got = printedUtf8();
        ASSERT_GE(got.size(), 5u);
        // The comparison runs to the very end, which shows that a job given up this way leaves out
        // the closing lines too.
        EXPECT_EQ(std::vector<std::string>(got.begin() + 5, got.end()), c.after);
        EXPECT_TRUE(p.scriptDone());
        // The case that gives up leaves the printer not ready, and the next one would then meet
        // the question before its first line.
        p.setPrinterReady(true);
    }
    p.onFailure = nullptr;
    p.failAt.clear();
}

// A printer that stops taking lines (a print file that cannot be written,
// a full disk, a pipe whose reader went away) costs one message and one
// answer per printout, never one per line. The job ends at "Abbruch", Esc
// at the question, or Esc at the message, whatever it prints.
TEST_F(Printing, AFailingPrinterIsReportedOnceAndAbbruchEndsTheWholeJob) {
    load("SAMSTAG.LOT");
    setTip({1, 2, 3});
    // The overview is started by answering "j", the other jobs by the key that confirms the
    // printer is ready.
    struct Job {
        const char* name;
        std::function<void()> start;  // the keys that begin it
        std::function<void()> print;
    } jobs[] = {
        {"overview", [&] { p.type("j"); }, [&] { printResult(app); }},
        {"one column", [&] { p.key(' '); }, [&] { printLines(app, "Liste", numbered(120, "z"), kPrintOneColumn); }},
        {"two columns", [&] { p.key(' '); }, [&] { printLines(app, "Liste", numbered(200, "z"), kPrintTwoColumns); }},
        {"chart", [&] { p.key(' '); },
         [&] { printBarChart(app, "Grafik", numbered(12, "b"), kPrintOneColumnWithTip); }},
    };
    enum class Answer { Abbruch, EscAtTheQuestion, EscAtTheMessage };
    p.onPrinted = [&](const std::string& line) {
        if (line == "\r") p.key(' ');  // a new sheet
    };
    for (const Job& job : jobs) {
        // What the job prints when nothing fails.
        p.printed.clear();
        // The previous job leaves its failure settings behind, so they are cleared before the
        // undisturbed run that serves as the measure.
        p.failFrom = -1;
        p.setPrinterReady(true);
        job.start();
        ASSERT_TRUE(runs(job.print)) << job.name;
        const std::vector<std::string> whole = p.printed;
        // 0 fails on the very first header line, 7 lets seven lines through. With two printer
        // states and three answers this makes 12 runs a job, 48 in all.
        for (int failFrom : {0, 7}) {
            for (bool notReady : {false, true}) {
                for (Answer answer : {Answer::Abbruch, Answer::EscAtTheQuestion, Answer::EscAtTheMessage}) {
                    const std::string what = std::string(job.name) + " from " + std::to_string(failFrom) +
                                             (notReady ? " not ready " : " ready ") +
                                             std::to_string(static_cast<int>(answer));
                    p.printed.clear();
                    p.calls = 0;
                    p.failures = 0;
                    p.failFrom = failFrom;
                    p.failFromCode = 61;
                    p.notReadyAfterFailure = notReady;
                    p.setPrinterReady(true);
                    int messages = 0, questions = 0;
                    // Queues the check of the printer question and the answer to it. The device
                    // message must already be gone from the screen by then.
                    auto question = [&] {
                        p.then([&] {
                            EXPECT_TRUE(screenHas("Drucker nicht bereit!")) << what;
                            EXPECT_TRUE(screenHas("Wiederholen")) << what;
                            EXPECT_FALSE(screenHas("Geräte I/O Fehler")) << what;
                            ++questions;
                        });
                        if (answer == Answer::Abbruch) p.type("a");
                        else p.esc();
                    };
                    p.onFailure = [&](int) {
                        // The counter already includes the failure being reported, so 1 means the
                        // first one of this run.
                        if (p.failures == 1) {
                            p.then([&] {
                                EXPECT_TRUE(screenHas("Geräte I/O Fehler Nr.  61")) << what;
                                ++messages;
                            });
                            if (answer == Answer::EscAtTheMessage) {
                                p.esc();
                                return;
                            }
                            p.key(' ');
                            // Not ready: the printer question comes at once;
                            // ready: the line is tried again first.
                            if (notReady) question();
                        } else if (p.failures == 2 && !notReady) {
                            question();
                        }
                    };
                    job.start();
                    EXPECT_TRUE(runs(job.print)) << what;
                    // A key left over would mean that a message or question expected here did not
                    // appear.
                    EXPECT_TRUE(p.scriptDone()) << what;
                    EXPECT_EQ(messages, 1) << what;
                    EXPECT_EQ(questions, answer == Answer::EscAtTheMessage ? 0 : 1) << what;
                    // A second failure happens only when the message is passed with a key and the
                    // printer reports ready; in the other runs the line is not tried again.
                    EXPECT_EQ(p.failures, answer == Answer::EscAtTheMessage || notReady ? 1 : 2) << what;
                    // What was printed must be exactly the lines accepted before the failure,
                    // without a new header, further rows or closing lines.
                    EXPECT_EQ(p.printed, std::vector<std::string>(whole.begin(), whole.begin() + failFrom)) << what;
                    EXPECT_FALSE(screenHas("Drucker nicht bereit!")) << what;
                }
            }
        }
    }
    p.onFailure = nullptr;
    p.onPrinted = nullptr;
    p.failFrom = -1;
}

// "Wiederholen" tries the failed line again as often as the user wants;
// the message came once, and when the printer takes the line the job goes
// on with nothing lost or doubled.
TEST_F(Printing, WiederholenPrintsTheFailedLineAgainAndTheJobGoesOn) {
    load("SAMSTAG.LOT");
    p.onPrinted = [&](const std::string& line) {
        if (line == "\r") p.key(' ');  // the new sheet
    };
    p.key(' ');
    ASSERT_TRUE(runs([&] { printLines(app, "Liste", numbered(60, "z"), kPrintOneColumn); }));
    // The undisturbed run gives the exact lines that the disturbed one has to reproduce, sheet
    // change included.
    const std::vector<std::string> whole = p.printed;
    const int jobsEnded = p.printJobsEnded;

    p.printed.clear();
    // The first run advanced this counter, and failAt counts from the start of the job. The
    // failure counter needs no reset, as nothing failed in that run.
    p.calls = 0;
    p.failAt = {{20, 57}, {21, 57}, {22, 57}, {23, 57}};  // the fifth try of "z15" gets through
    int messages = 0, questions = 0;
    p.onFailure = [&](int) {
        if (p.failures == 1) {
            p.then([&] {
                EXPECT_TRUE(screenHas("Geräte I/O Fehler Nr.  57"));
                ++messages;
            }).key(' ');
        } else {
            p.then([&] {
                EXPECT_TRUE(screenHas("Drucker nicht bereit!"));
                EXPECT_FALSE(screenHas("Geräte I/O Fehler"));
                ++questions;
            });
            p.type("w");
        }
    };
    p.key(' ');
    EXPECT_TRUE(runs([&] { printLines(app, "Liste", numbered(60, "z"), kPrintOneColumn); }));
    p.onFailure = nullptr;
    p.onPrinted = nullptr;
    p.failAt.clear();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(questions, 3);  // the silent retry after the message, then three questions
    EXPECT_EQ(p.printed, whole);
    // However many tries a line takes, the printout counts as a single job that ends once.
    EXPECT_EQ(p.printJobsEnded, jobsEnded + 1);
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(Printing, BarChartPrintsItsLinesWithTheTipWhenAsked) {
    load("SAMSTAG.LOT");
    setTip({3, 17});
    // Only the first and last of the twelve lines have text; unlike a list, the chart is printed
    // at its full length, with a bare margin for an empty line.
    std::vector<std::string> chart(12, "");
    chart[0] = " 12 " + std::string(5, '\xdb');
    chart[11] = "    Jahr";
    p.key(' ');
    EXPECT_TRUE(runs([&] { printBarChart(app, "Trefferanzeige Drei", chart, kPrintOneColumnWithTip); }));
    // The raw lines are compared, not their UTF-8 form, because the bar consists of code page
    // bytes.
    std::vector<std::string> got = p.printed;
    ASSERT_EQ(got.size(), 6u + 12 + 3);
    EXPECT_EQ(got[5], m + "Zahlen:  3 17 ");
    EXPECT_EQ(got[6], m + chart[0]);
    EXPECT_EQ(got[7], m);
    EXPECT_EQ(got[17], m + chart[11]);
}

}  // namespace
