/*
 * Runs the lottery program against a scripted keyboard, mouse and printer, and checks what
 * start-up, menus, loading, saving and the error handlers leave on the screen and on disk. Tests
 * queue their input on p before the program runs, and the then() lambdas between the keys are
 * carried out when the script reaches them, so their checks see the screen at that moment. Tests
 * built on ProgramFixture go through the whole start and afterwards read ended, status and report.
 * Tests built on LoadedProgram load one data file and call single functions on app, where
 * ProgramEnd is the exception that carries the exit status out. The order of the queued keys is
 * therefore part of each test: one key too few or too many shifts every later answer to the wrong
 * question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <sys/stat.h>

#include "app/dispatcher.h"
#include "app/main_screen.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "features/files/file_choice.h"
#include "lottery/data_status.h"
#include "platform/fifo_unblocker.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "support/window_file.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

using namespace tiplux;
using tiplux::testing::AppFixture;
using tiplux::testing::ProgramFixture;
using tiplux::testing::loadFile;
using tiplux::runsToItsEnd;


// The checks in the lambda see the file list, those after run() see the main screen that Enter led
// to. The script holds no quit, so ended must still be false when it runs out.
TEST(StartUp, WithAllFilesTheListComesFirstAndSamstagIsLoaded) {
    ProgramFixture f;
    f.p.then([&] {
        EXPECT_FALSE(f.screenHas("Progammpaket"));
        EXPECT_NE(f.row(8).find("< Dateiauswahl >"), std::string::npos);
        EXPECT_NE(f.row(10).find("Samstaglotto 6 aus 49"), std::string::npos);
        EXPECT_NE(f.row(16).find("Persönliche System"), std::string::npos);
        // rfind with position 0 can match at index 0 alone, so this is a "starts with" test. The
        // rest of the row may hold anything.
        EXPECT_EQ(f.row(25).rfind("ENTER/ESC=Auswählen │ PFEIL/BILD auf/ab=Scrollen   ", 0), 0u);
    });
    f.p.enter();
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.row(23);
    EXPECT_EQ(f.row(25).rfind("F1=Hilfe │ F2=Druckt Ergebnis │ Taste D Z I S E H = Öffnet Menü  ", 0), 0u);
    EXPECT_EQ(f.row(1).substr(0, 5), "Datei");
}

TEST(StartUp, MissingCompanionFilesAreListedOnTheSecondLine) {
    // With false the folder lacks LIESMICH, TIPLUX.HLP and TIPLUX.DOC but has its data files. Two
    // of the three are written here, so LIESMICH is the one name left for the warning.
    ProgramFixture f(false);
    f.writeText("TIPLUX.HLP", "");
    f.writeText("tiplux.doc", "");  // names are found whatever their case
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas("Progammpaket ist unvollständig! Fehlende Files:"));
        EXPECT_TRUE(f.screenHas(" LIESMICH  "));
        EXPECT_FALSE(f.screenHas("TIPLUX.DOC"));
    });
    // The blank dismisses the warning, and Enter then takes the first entry of the file list.
    // Without the blank, Enter would be used up by the warning.
    f.p.key(' ').enter();
    f.run();
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
}

TEST(StartUp, ALongListOfMissingFilesGoesOnOnFurtherLinesOfTheBox) {
    // All ten files missing: the names run on over four lines under the
    // heading, every one of them named, none cut off, in one box.
    ProgramFixture f(false);
    // The false above has already left out the three text files; this loop takes away the seven
    // data files as well, which makes ten.
    for (const LotteryFileInfo& file : kLotteryFiles) std::filesystem::remove(f.path(std::string(file.fileName)));
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas("Progammpaket ist unvollständig! Fehlende Files:"));
        EXPECT_TRUE(f.screenHas(" SAMSTAG.LOT AUSWAHL.LOT "));
        for (const char* name : {"SCHWEIZ.LOT", "LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"})
            EXPECT_TRUE(f.screenHas(name)) << name << "\n" << f.p.screenUtf8();
        // Three dots are what wrapNameList puts in place of names that no longer fit, so their
        // absence shows that the list was not shortened.
        EXPECT_FALSE(f.screenHas("...")) << f.p.screenUtf8();
        // Both counters count screen rows, not occurrences: a comparison adds 0 or 1 per row. The
        // seven names ending in LOT stand 3, 3 and 1 to a row, which gives three rows, and a
        // single row with an upper left corner means a single box.
        int frames = 0, rows = 0;
        for (int r = 1; r <= 25; ++r) {
            frames += f.row(r).find("┌") != std::string::npos;
            rows += f.row(r).find("LOT ") != std::string::npos;
        }
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(rows, 3);
    });
    f.p.key(' ').enter();
    f.run();
    EXPECT_TRUE(f.ended);  // without SAMSTAG.LOT the start cannot go on
    // Number 53 is the "Datei nicht gefunden" error, the same text that startFailureReport(53)
    // gives further down.
    EXPECT_NE(f.report.find("Fehler Nr. 53"), std::string::npos) << f.report;
}

// Pairs the name looked for on disk with the text put in the message. Each listed text ends in a
// blank, so the texts can simply be joined and later broken between names. The vectors are
// compared as a whole, so a changed order fails as well as a changed name; PERSON0.LOT stands
// before OESTERR.LOT and SCHWEIZ.LOT.
TEST(StartUp, CompanionFilesAreLookedForInTheOrderOfTheMessage) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"samstag.lot", "SAMSTAG.LOT "}, {"auswahl.lot", "AUSWAHL.LOT "}, {"mittw_A.lot", "MITTW_A.LOT "},
        {"mittw_B.lot", "MITTW_B.LOT "}, {"person0.lot", "PERSON0.LOT "}, {"oesterr.lot", "OESTERR.LOT "},
        {"schweiz.lot", "SCHWEIZ.LOT "}, {"liesmich", "LIESMICH "},       {"tiplux.hlp", "TIPLUX.HLP "},
        {"tiplux.doc", "TIPLUX.DOC "},
    };
    std::vector<std::pair<std::string, std::string>> got;
    for (const CompanionFile& f : companionFiles()) got.emplace_back(f.searched, f.listed);
    EXPECT_EQ(got, expected);
}

TEST(StartUp, MissingFilesAreListedInTheirOrderWhicheverAreMissing) {
    struct Case {
        const char* what;
        // The names to delete are given in another order than the one expected on the screen, so
        // the result cannot come from the order of deletion.
        std::vector<std::string> removed;
        std::vector<std::string> lines;  // the name lines of the box, top to bottom
    };
    // In the first case three names of 12 characters fill 36 columns; a fourth would need 48 and
    // goes to the next line. In the second case the last line takes 12 + 9 + 11 + 11 = 43
    // characters and still fits.
    const Case cases[] = {
        {"the personal system before Austria and Switzerland",
         {"SCHWEIZ.LOT", "OESTERR.LOT", "PERSON0.LOT", "MITTW_A.LOT"},
         {"MITTW_A.LOT PERSON0.LOT OESTERR.LOT ", "SCHWEIZ.LOT "}},
        {"every file",
         {"SAMSTAG.LOT", "AUSWAHL.LOT", "MITTW_A.LOT", "MITTW_B.LOT", "OESTERR.LOT", "SCHWEIZ.LOT", "PERSON0.LOT",
          "LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"},
         {"SAMSTAG.LOT AUSWAHL.LOT MITTW_A.LOT ", "MITTW_B.LOT PERSON0.LOT OESTERR.LOT ",
          "SCHWEIZ.LOT LIESMICH TIPLUX.HLP TIPLUX.DOC "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fixture with the full set of files, so deletions of one case do
        // not reach the next.
        ProgramFixture f;
        for (const std::string& name : c.removed) std::filesystem::remove(f.path(name));
        f.p.then([&] {
            // Screen rows count from 1, so 0 can stand for "not found". The loop stops at the
            // first row that holds the first name line, and the other lines are then expected
            // directly below it.
            int first = 0;
            for (int r = 1; r <= 25 && first == 0; ++r)
                if (f.row(r).find(c.lines[0]) != std::string::npos) first = r;
            // A failed ASSERT leaves just this lambda, which is enough here: the row arithmetic
            // below would have no sense without a hit.
            ASSERT_NE(first, 0) << f.p.screenUtf8();
            EXPECT_NE(f.row(first - 1).find("Fehlende Files:"), std::string::npos) << f.p.screenUtf8();
            for (std::size_t i = 1; i < c.lines.size(); ++i)
                EXPECT_NE(f.row(first + static_cast<int>(i)).find(c.lines[i]), std::string::npos) << f.p.screenUtf8();
        });
        // Nothing is checked after the run, because the cases end differently: without SAMSTAG.LOT
        // the start fails, while the first case still has it.
        f.p.key(' ').enter();
        f.run();
    }
}

// The blank after a name counts towards the width: "AAAA BBBB " has 10 characters and just fills a
// line of 10. In the cut case "CCCC DDDD " would fit the second line too, but EEEE is still left
// over, so DDDD gives way and the line becomes "CCCC ...". With width 5 and four names the last
// line is full but nothing is left, so no dots appear. A name longer than the line is split, 12
// letters at width 8 into 8 and 4. An empty list gives no line, not an empty one.
TEST(StartUp, MissingFileNamesAreWrappedIntoLinesAndCutOnlyWhenTheBoxIsFull) {
    struct Case {
        const char* name;
        std::string names;
        std::size_t width, maxLines;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits one line", "LIESMICH TIPLUX.DOC ", 72, 4, {"LIESMICH TIPLUX.DOC "}},
        {"breaks between names", "AAAA BBBB CCCC ", 10, 4, {"AAAA BBBB ", "CCCC "}},
        {"every line used", "AAAA BBBB CCCC DDDD ", 5, 4, {"AAAA ", "BBBB ", "CCCC ", "DDDD "}},
        {"cut in the last line", "AAAA BBBB CCCC DDDD EEEE ", 10, 2, {"AAAA BBBB ", "CCCC ..."}},
        {"name longer than a line", "ABCDEFGHIJKL ", 8, 2, {"ABCDEFGH", "IJKL "}},
        {"nothing missing", "", 72, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapNameList(c.names, c.width, c.maxLines), c.lines);
    }
}

TEST(StartUp, ChoosingAMissingFileFallsBackToSamstag) {
    ProgramFixture f;
    std::filesystem::remove(f.path("AUSWAHL.LOT"));
    f.p.scan(kDown).enter();
    f.run();
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.row(23);
}

// The list has no way to cancel: as its key line says, Esc selects like Enter. One step down from
// Samstaglotto is AUSWAHL.LOT, so that file and not the default must be loaded.
TEST(StartUp, EscapeTakesTheHighlightedEntryToo) {
    ProgramFixture f;
    f.p.scan(kDown).esc();
    f.run();
    EXPECT_NE(f.row(23).find("Aktive Datei: AUSWAHL.LOT"), std::string::npos) << f.row(23);
}

TEST(StartUp, BadDataFilesEndTheStartWithAPlainReport) {
    struct Case {
        const char* what;
        // The cases with zero bytes pass an explicit length of 7 to std::string. Built from the
        // literal alone, the string would stop at the first zero, after one byte.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", std::string("\xFD\0\0\0\0\xFF\x61", 7)},
        {"truncated", std::string("\xFD\0\0\0\0\xFF\x61", 7) + std::string(1000, '\x32')},
        {"zero-filled", std::string(25094, '\0')},
        {"random", [] {
             std::string s(25094, '\0');
             // A fixed seed makes the "random" file the same on every run, so a failure can be
             // repeated.
             unsigned x = 12345;
             // A linear congruential generator that relies on unsigned arithmetic wrapping round
             // instead of overflowing. The shift by 16 takes the byte from the higher bits, since
             // the lowest bits of such a generator repeat after a few steps.
             for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
             return s;
         }()},
        {"oversized header", std::string("\xFD\0\0\0\0\xFF\xFF", 7) + std::string(70000, '\x33')},
    };
    for (const Case& c : cases) {
        ProgramFixture f;
        // Writes over the fixture's good file under the same name, so no file is missing and the
        // run goes straight to the list, where Enter chooses the bad one.
        f.writeText("SAMSTAG.LOT", c.bytes);
        f.p.enter();
        f.run();
        EXPECT_TRUE(f.ended) << c.what;
        EXPECT_EQ(f.status, 1) << c.what;
        // The number itself is left open, because the cases break different rules; what counts is
        // a report with status 1 instead of a crash or a hang.
        EXPECT_NE(f.report.find("Fehler Nr."), std::string::npos) << c.what << ": " << f.report;
    }
}

TEST(StartUp, ImpossibleParametersAreRefused) {
    // markedStart: bytes 923/924 as a matching pair naming a window start
    // after the latest one, 2110; the data tool refuses such files too.
    struct Case { int kind, firstYear, highest, markedStart = 0; } cases[] = {
        {3, 55, 49}, {0, 55, 50}, {0, 55, 0}, {0, 54, 49}, {0, 100, 45}, {0, 55, 49, 2111}, {0, 55, 49, 2160}};
    for (const Case& c : cases) {
        ProgramFixture f;
        // Starts from a valid empty image and overwrites single parameters, so that the refusal
        // can be traced to the value under test.
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        im[kFirstYearOffset] = static_cast<std::uint8_t>(c.firstYear);
        // The parameters are stored with 50 added: a highest number of 49 becomes 99 in the file,
        // and kind 0 becomes 50.
        im[kHighestNumberOffset] = static_cast<std::uint8_t>(c.highest + 50);
        im[kKindOffset] = static_cast<std::uint8_t>(c.kind + 50);
        if (c.markedStart != 0) {
            const int mark = kPlusFifty + c.markedStart - kClassicWindowStart;
            im[kWindowStartOffset] = static_cast<std::uint8_t>(mark);
            // The two bytes must add up to 255 to count as a mark. The ASSERT below reads the pair
            // back, so that the refusal comes from the year being too late and not from a mark
            // that was never recognised.
            im[kWindowCheckOffset] = static_cast<std::uint8_t>(255 - mark);
            ASSERT_EQ(markedWindowStart(im), c.markedStart);
        }
        f.writeImage("SAMSTAG.LOT", im);
        f.p.enter();
        f.run();
        EXPECT_TRUE(f.ended);
        EXPECT_NE(f.report.find("Fehler Nr. 54"), std::string::npos) << f.report;
    }
}

// --- loading inside the program ------------------------------------------

class LoadedProgram : public ::testing::Test, protected AppFixture {
protected:
    // Skips the start and the file list. The script of such a test therefore begins with the keys
    // for the function under test.
    void load(const std::string& name) { loadFile(app, name); }
};

TEST_F(LoadedProgram, UnknownCommandsSetTheQuestionMark) {
    load("SAMSTAG.LOT");
    dispatchCommand(app, "nichts da");
    EXPECT_EQ(app.tk.AltChar, "?");
    // Put back to a blank so that the second check proves a second setting of the question mark.
    // The name in angle brackets is how a disabled entry reads, and it matches no command.
    app.tk.AltChar = " ";
    dispatchCommand(app, cp("<Horoskop ...>"));
    EXPECT_EQ(app.tk.AltChar, "?");
}

// commandKey lowers the case, keeps 20 characters and drops blanks left at the end. "Wie oft
// danach gezogen ..." is cut in the middle of a word after 20, while "Wie oft an Position ..." is
// cut right behind the blank and ends up with 19.
TEST_F(LoadedProgram, HotLetterCommandsBecomeTheirEntries) {
    load("SAMSTAG.LOT");
    EXPECT_EQ(commandKey(cp("Wie oft danach gezogen ...")), "wie oft danach gezog");
    EXPECT_EQ(commandKey(cp("Wie oft an Position ...")), "wie oft an position");
    app.tk.AltChar = " ";
    // The entry's command runs: the search asks for its start year (its input
    // loop clears MenuChoice, so the window tells which entry it was).
    bool started = false;
    // The flag is set while the input is open, and Esc then leaves the input so that the
    // dispatcher can return.
    p.then([&] { started = row(6).find("Viererkombination") != std::string::npos; }).esc();
    EXPECT_TRUE(runs([&] { dispatchCommand(app, "?V"); }));
    EXPECT_TRUE(started);
    // Still a blank: a hot letter that finds an enabled entry does not count as an unknown
    // command.
    EXPECT_EQ(app.tk.AltChar, " ");
}

TEST_F(LoadedProgram, SiblingMissingShowsTheNotFoundMessage) {
    load("SAMSTAG.LOT");
    // "j" agrees to the start, and the blank closes the message that the program was not found.
    p.type("j").then([&] { EXPECT_TRUE(screenHas("REIHMAX.EXE im aktuellen Verzeichnis nicht gefunden")); }).key(' ');
    EXPECT_TRUE(runs([&] { startSibling(app); }));
    EXPECT_EQ(p.startedProgram, "");
}

TEST_F(LoadedProgram, SiblingIsStartedInPlace) {
    load("SAMSTAG.LOT");
    // Written in lower case although the program is started as REIHMAX.EXE, so the lookup has to
    // ignore the case.
    writeText("reihmax.exe", "");
    p.type("j").key(' ');
    EXPECT_TRUE(runs([&] { startSibling(app); }));
    EXPECT_EQ(p.startedProgram, "REIHMAX.EXE");
}

TEST_F(LoadedProgram, QuitAsksAndEndsOnYes) {
    load("SAMSTAG.LOT");
    p.then([&] { EXPECT_TRUE(screenHas("Wollen Sie das Programm")); EXPECT_TRUE(screenHas("wirklich beenden ?")); })
        .type("j");
    // No exit status is -1, so the value shows when quitProgram returned without throwing.
    // Agreeing to the question ends the program by the exception ProgramEnd; saying no makes the
    // function return normally.
    int status = -1;
    try {
        quitProgram(app);
    } catch (const ProgramEnd& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 0);
    // The screen is already blank when the exception arrives, so the clearing belongs to
    // quitProgram and not to its caller.
    EXPECT_EQ(p.rowText(1), std::string(80, ' '));
}

// --- the whole program through its menus --------------------------------

TEST(WholeProgram, MenuLettersOpenMenusAndQuitEndsTheProgram) {
    ProgramFixture f;
    f.p.enter();  // Samstaglotto
    f.p.type("s").then([&] {
        EXPECT_TRUE(f.screenHas("Wie oft gezogen"));
        EXPECT_TRUE(f.screenHas("Wie oft an Position ..."));
    });
    f.p.esc();
    // A capital letter opens the menu just as the small ones do elsewhere.
    f.p.type("D").then([&] { EXPECT_TRUE(f.screenHas("Datei laden ...")); });
    f.p.type("b").then([&] { EXPECT_TRUE(f.screenHas("wirklich beenden ?")); });
    f.p.type("n").then([&] {
        EXPECT_FALSE(f.screenHas("wirklich beenden ?"));
        EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
    });
    // "x" opens no menu and must do no harm. Scan code 68 is F10, which opens the first menu, and
    // 72 is the up arrow, which goes round from the first entry to the last, "Beenden ...". The
    // Enter below therefore reaches the quit question.
    f.p.type("x").scan(68).scan(72).then([&] { EXPECT_TRUE(f.screenHas("Beenden ...")); });
    f.p.enter().type("j");
    f.run();
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.p.rowText(12), std::string(80, ' '));
}

TEST(WholeProgram, APersonalSystemShowsItsDisabledEntries) {
    ProgramFixture f;
    // Six steps down lead from entry 1 to entry 7, the personal system at the end of the list.
    for (int i = 0; i < 6; ++i) f.p.scan(80);
    f.p.enter();
    // Disabled entries stand in angle brackets, where enabled ones have a blank on both sides. A
    // personal system disables those with the Zusatzzahl but keeps the plain hits.
    f.p.type("i").then([&] {
        EXPECT_TRUE(f.screenHas("<3 + Zusatzzahl>"));
        EXPECT_TRUE(f.screenHas("<5 + Zusatzzahl>"));
        EXPECT_TRUE(f.screenHas(" Null   Treffer"));
    });
    f.p.esc().alt('v').then([&] {
        // The hot letter found the disabled entry, whose text matches no
        // command: nothing opened, the main screen stays.
        EXPECT_NE(f.row(23).find("Aktive Datei: PERSON0.LOT"), std::string::npos);
    });
    f.p.alt('d').then([&] { EXPECT_TRUE(f.screenHas("Datei laden ...")); }).enter();
    // "Datei laden ..." again: the list comes back; Samstaglotto enables
    // everything again.
    f.p.enter().type("i").then([&] { EXPECT_TRUE(f.screenHas(" 3 + Zusatzzahl ")); });
    f.p.esc();
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.row(23);
}

TEST(WholeProgram, MarkingNumbersUpdatesTheOverview) {
    ProgramFixture f;
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // Writes one draw into its slot: the six numbers lie in bytes 2 to 7. Byte 0 holds the flags
    // and byte 8 the bonus number, both left as makeEmptyImage set them.
    auto put = [&](int year, int week, std::array<int, 6> n) {
        const int off = drawSlotOffset(year, week);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(n[k]);
    };
    put(90, 10, {1, 2, 3, 4, 5, 6});
    put(90, 11, {1, 2, 3, 40, 41, 42});
    put(90, 12, {7, 8, 9, 10, 11, 12});
    f.writeImage("SAMSTAG.LOT", im);
    // Enter after each number marks it on the grid; the very first Enter belongs to the file list.
    f.p.enter().type("1").enter().type("2").enter().type("3").enter();
    f.run();
    // Three numbers marked: two draws with three hits, one without.
    EXPECT_NE(f.row(14).find("Drei   Treffer  :       2 mal"), std::string::npos) << f.row(14);
    EXPECT_NE(f.row(11).find("Null   Treffer  :       1 mal"), std::string::npos) << f.row(11);
}

// --- start-up, error handlers ---------------------------------------------

namespace {

// The scripted platform with a screen copy at every flush: shows what a
// message of mode 0 put up before the next drawing covered it.
struct RecordingPlatform : ScriptedPlatform {
    std::vector<std::string> flushedScreens;
    void flush() override {
        // The base class goes first, so the copy shows the screen as it stands after the flush.
        ScriptedPlatform::flush();
        flushedScreens.push_back(screenUtf8());
    }
    // Searches the copies one by one, so a text counts as shown even if it stood on the screen for
    // a single flush.
    bool flushed(const std::string& utf8) const {
        for (const std::string& s : flushedScreens)
            if (s.find(utf8) != std::string::npos) return true;
        return false;
    }
};

// A printer that fails at chosen calls of printLine with an error number;
// after "out of paper" (27) it reports itself ready or not as told.

}  // namespace

TEST(StartUp, TheWarningComesOnTheDesktopBeforeTheFileChoice) {
    // Only TIPLUX.HLP is left out, since the other two text files are written below.
    ProgramFixture f(false);
    f.writeText("LIESMICH", "");
    f.writeText("TIPLUX.DOC", "");
    f.p.then([&] {
        // Menu bar, desktop pattern and about line are there already.
        EXPECT_EQ(f.row(1).substr(0, 5), "Datei");
        EXPECT_NE(f.row(3).find("▒▒▒▒"), std::string::npos);
        EXPECT_TRUE(f.screenHas("TIPLUX.HLP "));
        // The list must not be there yet. Together with the check after the blank this fixes the
        // order: desktop, warning, list.
        EXPECT_FALSE(f.screenHas("Dateiauswahl"));
    });
    f.p.key(' ').then([&] { EXPECT_TRUE(f.screenHas("< Dateiauswahl >")); }).enter();
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
}

TEST(StartUp, FileChoiceWindowListAndHighlightAreWhereThePartSays) {
    ProgramFixture f;
    // rowText has one byte per screen column, so substr can count columns: index 27 is column 28.
    // Texts with umlauts go through cp() before they are compared with it.
    auto listText = [&](int row, std::size_t n) { return f.p.rowText(row).substr(27, n); };
    f.p.then([&] {
        // Window 25, 8, 32 x 11: corners at columns 25 and 56, rows 8 and 18.
        EXPECT_EQ(f.p.charAt(25, 8), 0xDA);
        EXPECT_EQ(f.p.charAt(56, 8), 0xBF);
        EXPECT_EQ(f.p.charAt(25, 18), 0xC0);
        EXPECT_EQ(f.p.charAt(56, 18), 0xD9);
        // The list at column 2, row 2 of the window: text from column 28, rows 10..16.
        EXPECT_EQ(listText(10, 21), "Samstaglotto 6 aus 49");
        EXPECT_EQ(listText(13, 23), "Mittwochlotto Ziehung B");
        EXPECT_EQ(listText(15, 25), cp("Schweizer Lotto  6 aus 45"));
        EXPECT_EQ(listText(16, 18), cp("Persönliche System"));
        // The seven entries end in row 16, so row 17 must be empty between the frame lines,
        // columns 27 to 55.
        EXPECT_EQ(f.p.rowText(17).substr(26, 29), std::string(29, ' '));
        // Entry 1 is highlighted.
        EXPECT_NE(f.p.attrAt(28, 10), f.p.attrAt(28, 11));
        // Entries 2 and 3 look alike, which shows that the difference above is the highlight of
        // entry 1 and not a pattern of changing rows.
        EXPECT_EQ(f.p.attrAt(28, 11), f.p.attrAt(28, 12));
        // The key line has 48 characters, and 32 blanks fill it up to the 80 columns.
        EXPECT_EQ(f.row(25), "ENTER/ESC=Auswählen │ PFEIL/BILD auf/ab=Scrollen" + std::string(32, ' '));
    });
    f.p.scan(kDown).scan(kDown).enter();  // Mittwochlotto Ziehung A
    // Choosing again starts at entry 1 once more.
    f.p.type("d").type("l").then([&] {
        // The last choice was entry 3, so a list that remembered it would have row 12 highlighted
        // here, not row 10.
        EXPECT_EQ(listText(10, 21), "Samstaglotto 6 aus 49");
        EXPECT_NE(f.p.attrAt(28, 10), f.p.attrAt(28, 12));
        EXPECT_EQ(f.p.attrAt(28, 12), f.p.attrAt(28, 11));
    });
    // The letter moves the highlight to the entry; the Enter takes it.
    f.p.type("p").enter();  // initial letter: Persönliche System
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_NE(f.row(23).find("Aktive Datei: PERSON0.LOT"), std::string::npos) << f.row(23);
}

TEST(StartUp, TheLoadingMessageNamesTheFile) {
    // The loading message is covered by the main screen before the program waits for input again,
    // so a then() check would come too late. The recorded flushes still have it.
    tiplux::testing::BasicProgramFixture<RecordingPlatform> f;
    f.p.scan(kDown).scan(kDown).enter();
    f.run();
    EXPECT_TRUE(f.p.flushed("Datei MITTW_A.LOT wird geladen"));
    EXPECT_NE(f.row(23).find("Aktive Datei: MITTW_A.LOT"), std::string::npos);
    EXPECT_NE(f.row(8).find("Stand: 0 / 82"), std::string::npos) << f.row(8);
}

TEST(StartUp, AClickBesideTheListKeepsTheListOpen) {
    ProgramFixture f;
    // Column 5, row 20 lies outside the window, which covers columns 25 to 56 and rows 8 to 18.
    // Row 11 in the clicks below is the second entry.
    f.p.click(5, 20).then([&] { EXPECT_TRUE(f.screenHas("< Dateiauswahl >")); });
    f.p.click(30, 11).click(30, 11);  // highlight Auswahlwette, then take it
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_NE(f.row(23).find("Aktive Datei: AUSWAHL.LOT"), std::string::npos) << f.row(23);
}

// startFailureReport turns a number into the sentence for the terminal, and errorCodeOf turns an
// exception into such a number. A ProgramError keeps its own number, and standard exceptions are
// mapped by type.
TEST(StartUp, AnyFailureBeforeTheMainLoopGivesThePlainReport) {
    EXPECT_EQ(startFailureReport(53),
              "TIPLUX: Fehler Nr. 53 beim Programmstart: Datei nicht gefunden. Das Programm wurde beendet.");
    // The blank behind the 6 matters: without it a number such as 61 would match too.
    EXPECT_NE(startFailureReport(6).find("Fehler Nr. 6 "), std::string::npos);
    EXPECT_EQ(errorCodeOf(ProgramError(61)), 61);
    EXPECT_EQ(errorCodeOf(std::bad_alloc()), 7);
    EXPECT_EQ(errorCodeOf(std::out_of_range("x")), 9);
    // std::overflow_error is derived from std::runtime_error, so it has to be recognised before
    // the general case, or it would come out as 51 like the line below.
    EXPECT_EQ(errorCodeOf(std::overflow_error("x")), 6);
    EXPECT_EQ(errorCodeOf(std::runtime_error("x")), 51);
}

TEST_F(LoadedProgram, UnknownErrorsShowTheMessageAndEndWithoutSaving) {
    load("SAMSTAG.LOT");
    const std::string before = readBytes("SAMSTAG.LOT");
    app.image[drawSlotOffset(95, 5) + 2] = 7;
    // A changed slot alone is half of the state: the flag marks the slot, and dataChanged marks
    // the file. Both are set, so that a save, if the handler made one, would alter the file.
    app.image[drawSlotOffset(95, 5)] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] {
        EXPECT_NE(row(12).find("│ Es ist leider Fehler Nr. 6 aufgetreten!  │"), std::string::npos) << row(12);
        EXPECT_NE(row(13).find("│     Das Programm muß beendet werden.     │"), std::string::npos) << row(13);
    }).key(' ');
    int status = -1;
    try {
        handleProgramError(app, 6);
    } catch (const ProgramEnd& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 1);
    // After an unknown error the data in memory cannot be relied on, so the file must be byte for
    // byte what it was before.
    EXPECT_EQ(readBytes("SAMSTAG.LOT"), before);
    EXPECT_EQ(p.rowText(12), std::string(80, ' '));
    // Attribute 0x07 is light grey on black, the usual text-mode default. The terminal must not be
    // left in the program's colours.
    EXPECT_EQ(p.attrAt(40, 12), 0x07);
}

TEST_F(LoadedProgram, KnownErrorsShowTheirHelpTopic) {
    // A line with a colon and a name opens a topic, which runs up to the next such line. The
    // second topic is there so that the right one has to be picked.
    writeText("TIPLUX.HLP", ":Fehler 62\r\nDie Datei ist zu kurz.\r\n:Fehler 53\r\nDatei fehlt.\r\n");
    load("SAMSTAG.LOT");
    p.then([&] {
        EXPECT_TRUE(screenHas("Die Datei ist zu kurz."));
        // The topic takes the place of the general message; the two are not shown one after the
        // other.
        EXPECT_FALSE(screenHas("Es ist leider"));
    }).enter();
    int status = -1;
    try {
        handleProgramError(app, 62);
    } catch (const ProgramEnd& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 1);
}

TEST(WholeProgram, ABadFileChosenInTheProgramEndsItThroughTheFatalHandler) {
    ProgramFixture f;
    f.writeText("TIPLUX.HLP", ":Fehler 62\r\nDie Datei ist zu kurz.\r\n");
    // A header followed by 1000 bytes, 1007 in all, the same content as the "truncated" case
    // above. There it stopped the start; here it is loaded from the running program.
    f.writeText("AUSWAHL.LOT", std::string("\xFD\0\0\0\0\xFF\x61", 7) + std::string(1000, '\x32'));
    f.p.enter();
    f.p.scan(68).enter().scan(kDown).enter();  // F10, "Datei laden ...", Auswahlwette
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Die Datei ist zu kurz.")); }).enter();
    f.run();
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.status, 1);
    // The error was explained on the screen, so no plain report follows, although the status is 1
    // as with a failed start.
    EXPECT_EQ(f.report, "");
    EXPECT_EQ(f.p.rowText(1), std::string(80, ' '));
}

TEST(WholeProgram, WithoutTheHelpFileAKnownErrorIsExplainedByTheMessage) {
    ProgramFixture f(false);
    f.writeText("LIESMICH", "");
    f.writeText("TIPLUX.DOC", "");
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // Stored with 50 added, so 60 is kind 10, and the loader answers with the error 54 it gives
    // for impossible parameters. With no help file to look the topic up in, the general message
    // has to step in.
    im[kKindOffset] = 60;  // kind 10
    f.writeImage("AUSWAHL.LOT", im);
    f.p.key(' ').enter();  // the warning about TIPLUX.HLP, Samstaglotto
    f.p.scan(68).enter().scan(kDown).enter();
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas("Es ist leider Fehler Nr. 54 aufgetreten!"));
        EXPECT_TRUE(f.screenHas("Das Programm muß beendet werden."));
    }).key(' ');
    f.run();
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.status, 1);
}

TEST_F(LoadedProgram, DeviceErrorsRepeatOrSkipAsTheTableSays) {
    load("SAMSTAG.LOT");
    p.then([&] { EXPECT_TRUE(screenHas("Laufwerk nicht bereit!")); }).key(' ');
    // The variable starts with the opposite of the expected result, so a handler that did not
    // answer would be noticed.
    DeviceOutcome o = DeviceOutcome::Skip;
    EXPECT_TRUE(runs([&] { o = handleDeviceError(app, 71); }));
    EXPECT_EQ(o, DeviceOutcome::Repeat);
    EXPECT_EQ(app.tk.LastKey, "");  // mode 2: the key is discarded

    // 53 and 25: no message, no wait.
    EXPECT_TRUE(runs([&] { o = handleDeviceError(app, 53); }));
    EXPECT_EQ(o, DeviceOutcome::Skip);
    EXPECT_TRUE(runs([&] { o = handleDeviceError(app, 25); }));
    EXPECT_EQ(o, DeviceOutcome::Skip);

    p.then([&] { EXPECT_TRUE(screenHas("Geräte I/O Fehler Nr.  57")); }).key(' ');
    EXPECT_TRUE(runs([&] { o = handleDeviceError(app, 57); }));
    EXPECT_EQ(o, DeviceOutcome::Repeat);

    // Out of paper: the message, then the printer question.
    p.setPrinterReady(false);
    p.then([&] { EXPECT_TRUE(screenHas("Kein Papier im Drucker!")); }).key(' ');
    p.then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")); }).type("w");
    p.then([&] { p.setPrinterReady(true); }).type("w");
    EXPECT_TRUE(runs([&] { o = handleDeviceError(app, 27); }));
    EXPECT_EQ(o, DeviceOutcome::Repeat);
}

TEST_F(LoadedProgram, EscapeAtADeviceMessageGivesTheStepUp) {
    load("SAMSTAG.LOT");
    // Preset to Repeat, the answer another key would give for these codes, so Skip has to come
    // from Esc or the right button.
    DeviceOutcome o = DeviceOutcome::Repeat;
    for (int code : {71, 70, 57}) {
        p.esc();
        EXPECT_TRUE(runs([&] { o = handleDeviceError(app, code); }));
        EXPECT_EQ(o, DeviceOutcome::Skip) << code;
        // The Esc must not stay behind as the last key, or the window above would take it as its
        // own and close too.
        EXPECT_EQ(app.tk.LastKey, "");
        p.click(1, 12, 2);  // the right button acts as Esc
        EXPECT_TRUE(runs([&] { o = handleDeviceError(app, code); }));
        EXPECT_EQ(o, DeviceOutcome::Skip) << code;
    }
}

TEST_F(LoadedProgram, ACommandWhoseDialogsWaitedStillEndsTheWait) {
    load("SAMSTAG.LOT");
    // "Info" waits for a key in its message box; the main loop's wait
    // returns with the command, and the main loop runs it to its end.
    p.alt('h').then([&] { EXPECT_TRUE(screenHas("Info")); }).enter();
    Event event;
    EXPECT_TRUE(runs([&] { event = waitEvent(app.tk, kMainLoop); }));
    // The chosen entry comes back from the wait as text and has not run yet; its message box
    // appears in the dispatchCommand call below.
    EXPECT_EQ(event.command, "Info");
    p.then([&] { EXPECT_TRUE(screenHas("TIPLUX 5.01 - Lottozahlen auswerten")); }).key(' ');
    EXPECT_TRUE(runs([&] { dispatchCommand(app, event.command); }));
    EXPECT_TRUE(p.scriptDone());
}

// --- the dispatcher ---------------------------------------------------

TEST_F(LoadedProgram, EveryMenuEntryHasItsCommandAndNoCommandLacksAnEntry) {
    // The set would swallow two entries whose keys became equal when cut to 20 characters, and the
    // multiset keeps commands used twice. The size of 44 for both shows that neither happens.
    std::set<std::string> entryKeys;
    std::multiset<Command> commands;
    // Menus and entries count from 1. An empty text ends a menu, and "-" is a dividing line
    // without a command.
    for (int m = 1; m <= app.tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e) {
            const MenuItem& item = app.tk.MenuItems[m][e];
            if (item.text.empty()) break;
            if (item.text == "-") continue;
            entryKeys.insert(commandKey(item.text));
            EXPECT_NE(item.command, 0) << item.text;
            commands.insert(static_cast<Command>(item.command));
            EXPECT_EQ(commandOfText(app.tk, item.text), static_cast<Command>(item.command)) << item.text;
        }
    EXPECT_EQ(entryKeys.size(), 44u);
    EXPECT_EQ(commands.size(), 44u);
    // Goes from the other side: every command number up to Colours needs exactly one entry. A new
    // command behind Colours would need this bound moved.
    for (int c = 1; c <= static_cast<int>(Command::Colours); ++c)
        EXPECT_EQ(commands.count(static_cast<Command>(c)), 1u) << c;
    for (const char* k : {"fünf   treffer", "glückszahlen ...", "häufigkeitsprognose", "zweierprüfung",
                          "hinzufügen/ändern ..", "fünferkombination ..", "wie oft danach gezog",
                          "wie oft als zusatzza", "wann wieder gezogen", "wie oft an position", "null   treffer",
                          "sechs  treffer", "3 + zusatzzahl", "ziehung aufnehmen ..", "datei laden ..."})
        EXPECT_EQ(entryKeys.count(cp(k)), 1u) << k;
    // The full entry has 21 characters, so the cut at 20 takes the last dot. The length holds only
    // in the one-byte code page; in UTF-8 each umlaut would count as two.
    EXPECT_EQ(commandKey(cp("Hinzufügen/ändern ...")), cp("hinzufügen/ändern .."));
    EXPECT_EQ(commandKey(cp("Zweierkombination ...")), "zweierkombination ..");
    EXPECT_EQ(commandKey("Wie oft als Zusatzzahl"), "wie oft als zusatzza");
}

TEST_F(LoadedProgram, HotLettersAreSearchedFromTheLastMenu) {
    load("SAMSTAG.LOT");
    app.tk.AltChar = " ";
    // The letter is matched whatever its case, and on success MenuChoice holds the text of the
    // entry found. The search from the last menu back decides when several entries share a letter.
    dispatchCommand(app, "?L");
    EXPECT_EQ(app.tk.MenuChoice, "Ausgleichsprognose");
    bool unlucky = false;  // "Pechzahlen ..." asks for its number of hits
    p.then([&] { unlucky = screenHas("Anzahl der Treffer"); }).esc();
    EXPECT_TRUE(runs([&] { dispatchCommand(app, "?p"); }));
    EXPECT_TRUE(unlucky);
    dispatchCommand(app, "?k");  // the topic is not in the empty help file: a beep
    EXPECT_EQ(app.tk.MenuChoice, "Kurzhilfe");
    EXPECT_EQ(app.tk.AltChar, " ");
    dispatchCommand(app, "?X");
    // A letter without an entry leaves MenuChoice as it was given and sets the question mark.
    EXPECT_EQ(app.tk.MenuChoice, "?X");
    EXPECT_EQ(app.tk.AltChar, "?");
    bool asked = false;
    p.then([&] { asked = screenHas("wirklich beenden ?"); }).type("n");
    // Cleared again after the failed "?X", otherwise the last check could not tell an old question
    // mark from a new one.
    app.tk.AltChar = " ";
    EXPECT_TRUE(runs([&] { dispatchCommand(app, "?b"); }));
    EXPECT_TRUE(asked);  // "Beenden ..."
    EXPECT_EQ(app.tk.AltChar, " ");
}

TEST_F(LoadedProgram, TheStatusLineIsClearedUpToColumn67) {
    load("SAMSTAG.LOT");
    printTextAt(app.tk, 25, 1, std::string(80, 'x'));
    app.tk.LastKey = "a";
    dispatchCommand(app, "nichts da");
    // 67 blanks and 13 of the x make up the 80 columns, so columns 68 to 80 keep what was there.
    // The line is cleared even for an unknown command.
    EXPECT_EQ(p.rowText(25), std::string(67, ' ') + std::string(13, 'x'));
    EXPECT_EQ(app.tk.LastKey, "");
    EXPECT_EQ(app.tk.MenuChoice, "nichts da");
    // A text-mode attribute has the background in the upper four bits and the text colour in the
    // lower four.
    EXPECT_EQ(p.attrAt(1, 25), (app.tk.colors.screenBack << 4) | app.tk.colors.textColor);
}

TEST_F(LoadedProgram, RecognisedCommandsRedrawAndResetTheWindowClick) {
    load("SAMSTAG.LOT");
    // The 3 and the word "Rest" are markers: a recognised command resets the one and draws over
    // the other, and an unknown one must leave both alone.
    app.tk.WindowClicked = 3;
    app.tk.AltChar = " ";
    printTextAt(app.tk, 12, 1, "Rest");
    p.esc();  // the group size input is cancelled: only the redraw
    dispatchCommand(app, cp("Zahlengruppen ..."));
    EXPECT_EQ(app.tk.WindowClicked, 0);
    EXPECT_NE(row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
    EXPECT_NE(p.rowText(12).substr(0, 4), "Rest");
    // An unrecognised command leaves everything as it was.
    app.tk.WindowClicked = 3;
    printTextAt(app.tk, 12, 1, "Rest");
    dispatchCommand(app, cp("<Horoskop ...>"));
    EXPECT_EQ(app.tk.WindowClicked, 3);
    EXPECT_EQ(p.rowText(12).substr(0, 4), "Rest");
}

TEST_F(LoadedProgram, QuitWithChangesOffersTheSaveFirstAndNoKeepsTheTip) {
    load("SAMSTAG.LOT");
    app.image[drawSlotOffset(95, 5) + 2] = 7;
    app.image[drawSlotOffset(95, 5)] |= kChangedFlag;
    app.file.dataChanged = 1;
    // Only the marks are set, not the count. The count of 2 checked below is therefore worked out
    // by the program while it redraws.
    app.tip.marked[3] = app.tip.marked[17] = 1;
    p.then([&] {
        EXPECT_TRUE(screenHas("< Geänderte Daten >"));
        EXPECT_TRUE(screenHas("speichern ?"));
        EXPECT_FALSE(screenHas("wirklich beenden ?"));
    }).type("n");
    p.then([&] { EXPECT_TRUE(screenHas("wirklich beenden ?")); }).type("n");
    // Returning here instead of throwing ProgramEnd is how the "n" to the quit question shows. The
    // "n" to the save leaves dataChanged at 1, so the save will be offered again.
    EXPECT_TRUE(runs([&] { quitProgram(app); }));
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_EQ(app.tip.marked[3], 1);
    EXPECT_EQ(app.tip.marked[17], 1);
    EXPECT_EQ(app.tip.markedCount, 2);
    EXPECT_NE(row(6).find(" 2  Tippzahlen ausgewählt"), std::string::npos) << row(6);
}

TEST_F(LoadedProgram, QuitAndSiblingStayWhenTheSaveFailed) {
    load("SAMSTAG.LOT");
    app.image[drawSlotOffset(95, 5)] |= kChangedFlag;
    app.file.dataChanged = 1;
    // Replaces all permission bits with read-only ones, so the save that "j" asks for must fail.
    std::filesystem::permissions(path("SAMSTAG.LOT"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);  // write-protected
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Fehler Nr.")); }).key(' ');
    EXPECT_TRUE(runs([&] { quitProgram(app); }));  // no quit question follows
    p.type("j").key(' ');
    EXPECT_TRUE(runs([&] { startSibling(app); }));  // no start question follows
    // A failed save must leave the file marked as changed; otherwise the next quit would drop the
    // draws without asking.
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_EQ(p.startedProgram, "");
}

TEST_F(LoadedProgram, SiblingWithChangesOffersTheSaveFirst) {
    load("SAMSTAG.LOT");
    app.image[drawSlotOffset(95, 5)] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] { EXPECT_TRUE(screenHas("< Geänderte Daten >")); }).type("j");
    p.then([&] { EXPECT_TRUE(screenHas("Bereit zum Starten von REIHMAX ?")); }).type("n");
    EXPECT_TRUE(runs([&] { startSibling(app); }));
    // The "j" saved the data before the start question came, so the "n" to that question stops the
    // start but does not undo the save.
    EXPECT_EQ(app.file.dataChanged, 0);
    EXPECT_EQ(p.startedProgram, "");
}

TEST_F(LoadedProgram, SiblingShowsItsLoadingMessage) {
    load("SAMSTAG.LOT");
    writeText("REIHMAX.EXE", "");
    // The file exists, so the lookup succeeds and the start is really tried, which is why
    // startedProgram is filled. The result 8 stands for a failure and leads to the same message as
    // a missing file.
    p.startProgramResult = 8;  // the start failed after all
    p.type("j").then([&] { EXPECT_TRUE(screenHas("REIHMAX.EXE im aktuellen Verzeichnis nicht gefunden")); }).key(' ');
    EXPECT_TRUE(runs([&] { startSibling(app); }));
    EXPECT_EQ(p.startedProgram, "REIHMAX.EXE");
}

// --- loading, saving, file choice ----------------------------------------

TEST(WholeProgram, ADrawTakenUpFromTheTipIsSavedAndQuitEnds) {
    ProgramFixture f;
    f.p.enter();  // Samstaglotto, no draws yet
    // The marked numbers serve twice: as the tip, and as the six numbers proposed for the new
    // draw. That is why the tip has one set of six hits afterwards.
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) f.p.type(n).enter();
    f.p.alt('z').type("z").then([&] { EXPECT_TRUE(f.screenHas("< Ziehung aufnehmen >")); });
    f.p.enter().type("7").enter();  // week 41 of 1955 as proposed, bonus 7
    f.p.then([&] {
        EXPECT_NE(f.row(8).find("Stand: 41 / 55"), std::string::npos) << f.row(8);
        EXPECT_NE(f.row(6).find("   1 Tippreihe im Speicher "), std::string::npos) << f.row(6);
        EXPECT_NE(f.row(19).find("Sechs  Treffer  :       1 mal"), std::string::npos) << f.row(19);
    });
    f.p.type("d").type("s").then([&] { EXPECT_TRUE(f.screenHas("   41. Woche 1955")); }).type("j");
    // No save question comes between the entry and the quit question, because the save just before
    // has cleared the changes. An extra question would eat the "j".
    f.p.type("d").type("b").type("j");
    f.run();
    EXPECT_TRUE(f.ended) << f.report;
    EXPECT_EQ(f.status, 0);
    const DrawImage saved = f.readImage("SAMSTAG.LOT");
    const int off = drawSlotOffset(55, 41);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(saved[off + 2 + k], k + 1);
    EXPECT_EQ(saved[off + 8], 7);
    // The changed flag lives in memory until the save; on disk it must be gone, or the draw would
    // be listed as changed after each loading.
    EXPECT_EQ(saved[off] & kChangedFlag, 0);
}

TEST(WholeProgram, ALaterWindowTakesUpWeek30Of2026ShowsAndSavesIt) {
    ProgramFixture f;
    DrawImage im = testdata::windowImage();
    // Puts one draw in week 29, so that the program has to propose week 30 of the same year.
    testdata::putDraw(im, testdata::windowSlot(2026, 29), {5, 17, 33, 35, 39, 47});
    f.writeImage("SAMSTAG.LOT", im);
    f.p.enter();
    f.p.then([&] { EXPECT_NE(f.row(8).find("Stand: 29 / 26"), std::string::npos) << f.row(8); });
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) f.p.type(n).enter();
    f.p.alt('z').type("z").then([&] { EXPECT_TRUE(f.screenHas("Jahr         [26]")) << f.p.screenUtf8(); });
    f.p.enter().type("50").enter();  // week 30 of 2026 as proposed, no bonus
    f.p.then([&] { EXPECT_NE(f.row(8).find("Stand: 30 / 26"), std::string::npos) << f.row(8); });
    f.p.alt('z').type("a").enter().then([&] {
        EXPECT_TRUE(f.screenHas("29. Woche 2026:  5 17 33 35 39 47")) << f.p.screenUtf8();
        EXPECT_TRUE(f.screenHas("30. Woche 2026:  1  2  3  4  5  6")) << f.p.screenUtf8();
    }).esc();
    f.p.type("d").type("s").then([&] { EXPECT_TRUE(f.screenHas("   30. Woche 2026")); }).type("j");
    f.p.type("d").type("b").type("j");
    f.run();
    EXPECT_TRUE(f.ended) << f.report;
    const DrawImage saved = f.readImage("SAMSTAG.LOT");
    EXPECT_EQ(windowStartYear(saved), 1982);
    // Slots are addressed by years from 55 on, whatever the window. With a window starting in
    // 1982, the year 2026 is 44 years in, and 55 + 44 = 99.
    const int off = drawSlotOffset(99, 30);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(saved[off + 2 + k], k + 1);
    EXPECT_EQ(saved[off + 8], 50);
}

TEST(WholeProgram, ColoursAndDrawDisplayAreReachable) {
    ProgramFixture f;
    f.p.enter();
    // Esc leaves the colour choice, and the "n" answers the question that follows it.
    f.p.alt('h').type("f").then([&] { EXPECT_TRUE(f.screenHas("< Farbeinstellung >")); }).esc().type("n");  // no scheme chosen, nothing saved
    f.p.alt('z').type("a").then([&] { EXPECT_TRUE(f.screenHas("Ab welchem Jahr ?")) << f.p.screenUtf8(); }).esc();
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.p.screenUtf8();
}

TEST(WholeProgram, StatisticsAndTipChecksRunFromTheMenus) {
    ProgramFixture f;
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int off = drawSlotOffset(90, 10);
    // A single draw with the numbers 1 to 6 leaves the other 43 numbers at zero. Sorted by count,
    // the list therefore begins with the 7.
    for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(k + 1);
    f.writeImage("SAMSTAG.LOT", im);
    f.p.enter();
    f.p.type("s").type("o").then([&] {
        EXPECT_TRUE(f.screenHas("┌ Wie oft gezogen"));
        EXPECT_TRUE(f.screenHas("    0 mal die   7"));  // sorted by count: the six drawn ones come last
    }).esc();
    f.p.type("s").type("h").then([&] { EXPECT_TRUE(f.screenHas("Woc")); }).esc();
    f.p.type("e").type("a").then([&] {
        // No six numbers marked: the check explains that and opens nothing.
        EXPECT_TRUE(f.screenHas("sechs eingegebenen Zahlen möglich"));
    });
    // The blank closes the explanation of the refused check, and only then do the letters reach
    // the menus again.
    f.p.key(' ').type("e").type("z").then([&] { EXPECT_TRUE(f.screenHas("Wieviel Zahlen")); }).esc();
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
}

TEST(WholeProgram, AnAltLetterThatChoseAnEntryIsUsedUp) {
    // Alt+O finds "Wie oft gezogen" (searched from the last menu); the O
    // must not press the "&OK" of the window it opens.
    ProgramFixture f;
    f.p.enter();
    f.p.alt('o').then([&] {
        // A letter that went on to the new window would have closed it by now, so the check has to
        // be made while it is open.
        EXPECT_TRUE(f.screenHas("Auswertung")) << f.p.screenUtf8();
        EXPECT_TRUE(f.screenHas("Wie oft gezogen")) << f.p.screenUtf8();
    });
    f.p.esc().then([&] { EXPECT_FALSE(f.screenHas("Auswertung")) << f.p.screenUtf8(); });
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_TRUE(f.p.scriptDone());
}

TEST(WholeProgram, AForecastMarksItsNumbersOnTheGrid) {
    ProgramFixture f;
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const std::array<std::array<int, 6>, 3> draws{{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 8, 15, 22, 29, 36}}};
    for (int i = 0; i < 3; ++i) {
        const int off = drawSlotOffset(90, 10 + i);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(draws[i][k]);
    }
    f.writeImage("SAMSTAG.LOT", im);
    f.p.enter();
    f.p.alt('l');  // Alt+L: "Ausgleichsprognose", found from the last menu
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    // The check does not fix which numbers are forecast, just that the count in the row is no
    // longer 0.
    EXPECT_EQ(f.row(6).find("  0  Tippzahlen"), std::string::npos) << f.row(6);
    EXPECT_NE(f.row(6).find("Tippzahlen ausgewählt"), std::string::npos) << f.row(6);
}

// --- saving past unusual slots, unsafe files ------------------------------

// A slot with a 0 in byte 3 (as one slot of a real history file has) does
// not end the list of changed slots: a draw recorded behind it is listed,
// saved with its changed flag cleared, and kept after quitting.
TEST(WholeProgram, ADrawBehindASlotWithAZeroInByteThreeIsSaved) {
    std::vector<testdata::HistoryDraw> draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    // Cutting the history off before 1990 leaves room behind the last draw and makes the proposed
    // week predictable.
    std::erase_if(draws, [](const testdata::HistoryDraw& d) { return d.year >= 90; });
    DrawImage im = testdata::historyImage(draws);
    im[drawSlotOffset(70, 0) + 3] = 0;   // an empty week-0 slot with a 0 in byte 3
    im[drawSlotOffset(75, 30) + 3] = 0;  // a damaged draw slot
    ProgramFixture f;
    f.writeImage("SAMSTAG.LOT", im);
    f.p.enter();
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) f.p.type(n).enter();
    f.p.alt('z').type("z").enter().type("7").enter();  // the proposed week, bonus 7
    // The lambda just notes what it saw, and the checks follow after the run. The save box and the
    // "not necessary" message exclude each other.
    bool listed = false, refused = false;
    f.p.type("d").type("s").then([&] {
        // The proposed week follows the last draw of the history, 52 of 1989.
        listed = f.screenHas("53. Woche 1989") && f.screenHas("speichern ?");
        refused = f.screenHas("Speichern nicht notwendig");
    });
    f.p.type("j").type("d").type("b").type("j");
    f.run();
    EXPECT_TRUE(listed);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(f.ended) << f.report;
    const DrawImage saved = f.readImage("SAMSTAG.LOT");
    int found = 0;
    // Walks through the whole slot area instead of computing the offset, so a draw saved twice or
    // in the wrong place would show in the count.
    for (int off = kSlotAreaOffset; off < kEndSlotOffset; off += kSlotSize) {
        // Bytes 2, 3 and 7 are the first, second and sixth number. In ascending order, six
        // different numbers that begin with 1, 2 and end with 6 can only be 1 to 6.
        if (saved[off + 2] != 1 || saved[off + 3] != 2 || saved[off + 7] != 6) continue;
        ++found;
        EXPECT_EQ(saved[off + 8], 7);
        EXPECT_EQ(saved[off] & kChangedFlag, 0) << "the flag is cleared on disk";
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(saved[drawSlotOffset(70, 0) + 3], 0) << "the odd byte itself is kept";
}

// The same for the rows of a personal system, and for changed slots behind
// slots whose byte 2 and 3 are both 0.
TEST(StartUp, AFifoOrADeviceAsDataFileIsRefusedAsMissing) {
    for (bool fifo : {true, false}) {
        ProgramFixture f;
        std::filesystem::remove(f.path("SAMSTAG.LOT"));
        // The link to /dev/null opens without trouble and reads as empty, so a loader that looked
        // at the content alone would not call it missing. Error 53 shows that the type of the file
        // decides.
        if (fifo) ASSERT_EQ(::mkfifo(f.path("SAMSTAG.LOT").c_str(), 0644), 0);
        else std::filesystem::create_symlink("/dev/null", f.path("SAMSTAG.LOT"));
        tiplux::testing::FifoUnblocker unblocker(f.path("SAMSTAG.LOT"));
        f.p.then([&] { EXPECT_TRUE(f.screenHas("SAMSTAG.LOT ")); }).key(' ').enter();  // the missing-files warning first
        f.run();
        EXPECT_TRUE(f.ended) << fifo;
        EXPECT_NE(f.report.find("Fehler Nr. 53"), std::string::npos) << fifo << ": " << f.report;
        if (fifo) {
            // Opening a FIFO for reading waits until somebody opens it for writing, which would
            // hang the program. The type has to be looked at before the file is opened.
            EXPECT_FALSE(unblocker.readerOpenedIt());
        }
    }
}

// A FIFO chosen in the file list counts as a missing file too: Samstaglotto
// is loaded in its place.
TEST(StartUp, AFifoChosenInTheListFallsBackToSamstag) {
    ProgramFixture f;
    std::filesystem::remove(f.path("AUSWAHL.LOT"));
    ASSERT_EQ(::mkfifo(f.path("AUSWAHL.LOT").c_str(), 0644), 0);
    tiplux::testing::FifoUnblocker unblocker(f.path("AUSWAHL.LOT"));
    f.p.scan(80).enter();
    f.run();
    EXPECT_FALSE(f.ended) << f.report;
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.row(23);
    EXPECT_FALSE(unblocker.readerOpenedIt());
}

// What a killed save left in the folder is gone after the next start.
TEST(StartUp, LeftoversOfAKilledSaveAreRemoved) {
    ProgramFixture f;
    // A leftover has the name of a file the program writes, then ".tmp~" and six characters.
    // LIESMICH is not such a file, so a name of the same form must survive the cleaning.
    f.writeText("SAMSTAG.LOT.tmp~Xy12Zq", "half");
    f.writeText("TIPLUX.INI.tmp~abcdef", "half");
    f.writeText("LIESMICH.tmp~abcdef", "not ours");
    f.p.enter();
    f.run();
    EXPECT_FALSE(std::filesystem::exists(f.path("SAMSTAG.LOT.tmp~Xy12Zq")));
    EXPECT_FALSE(std::filesystem::exists(f.path("TIPLUX.INI.tmp~abcdef")));
    EXPECT_TRUE(std::filesystem::exists(f.path("LIESMICH.tmp~abcdef")));
}

// A failed save of the ini file from the menu is explained like other
// failed saves, with the error's whole text.
TEST_F(LoadedProgram, AFailedSaveOfTheColoursIsExplained) {
    load("SAMSTAG.LOT");
    writeText("TIPLUX.INI", " 7  0  3  1 \r\n");
    // Mode 0444 leaves the file readable, so the colours can be loaded, but takes away the right
    // to write.
    std::filesystem::permissions(path("TIPLUX.INI"), std::filesystem::perms(0444));
    bool explained = false;
    p.type("1").enter().enter().then([&] {
        explained = screenHas("Fehler Nr. 70: Zugriff verweigert (schreibgeschützt)");
    }).key(' ');
    EXPECT_TRUE(runs([&] { dispatchCommand(app, "farben"); }));
    EXPECT_TRUE(explained);
    // The old content must still be there in full after the failed save, not emptied or half
    // written.
    EXPECT_EQ(readBytes("TIPLUX.INI"), " 7  0  3  1 \r\n");
}
