/*
 * Drives the program with queued keys and checks what it shows, saves and reports. A test queues
 * its key script first, with then() callbacks that look at the screen at their place in that
 * order, and reads the screen, end status and report once the program comes back. The first tests
 * go through the start with good, missing and damaged data files. The middle group loads a file
 * into an AppState and calls single commands directly, without the start and its file list. The
 * last group works through the menus from start to end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dispatcher.h"
#include "core/main_screen.h"
#include "datafiles/file_choice.h"
#include "program_support.h"
#include "ui/menu.h"

using namespace tiplux;
using tiplux::testing::ProgramFixture;

namespace {

constexpr int kDown = 80;

}  // namespace

// The callback stands before Enter in the script, so it sees the file list; Enter then loads the
// first entry. The run comes back when the keys are used up, not because the program ended, hence
// the check that ended is false.
TEST(StartUp, WithAllFilesTheListComesFirstAndSamstagIsLoaded) {
    ProgramFixture f;
    f.p.then([&] {
        // A negative check passes for whatever the screen lacks, so this word must stay spelled
        // exactly as in the message that the next test looks for.
        EXPECT_FALSE(f.screenHas("Progammpaket"));
        EXPECT_NE(f.row(8).find("< Dateiauswahl >"), std::string::npos);
        EXPECT_NE(f.row(10).find("Samstaglotto 6 aus 49"), std::string::npos);
        EXPECT_NE(f.row(16).find("Persönliche System"), std::string::npos);
        // rfind with position 0 can match only at the start of the row, so the result 0 means
        // "begins with", whatever follows.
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
    // With false the fixture leaves out the companion files but still provides the data files; the
    // load of SAMSTAG.LOT at the end depends on that.
    ProgramFixture f(false);
    f.writeText("TIPLUX.HLP", "");
    f.writeText("tiplux.doc", "");  // names are found whatever their case
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas("Progammpaket ist unvollständig! Fehlende Files:"));
        EXPECT_TRUE(f.screenHas(" LIESMICH  "));
        EXPECT_FALSE(f.screenHas("TIPLUX.DOC"));
    });
    // The blank answers the message about the missing files; Enter then picks the first entry of
    // the list.
    f.p.key(' ').enter();
    f.run();
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
}

TEST(StartUp, ALongListOfMissingFilesStaysOnTheScreen) {
    ProgramFixture f(false);
    // Removing the data files as well makes the list of names too long to show in full, so it has
    // to end in dots.
    for (const auto& spec : ProgramFixture::kFiles) std::filesystem::remove(f.path(spec.name));
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas(" SAMSTAG.LOT AUSWAHL.LOT "));
        EXPECT_TRUE(f.screenHas("..."));
        int frames = 0;
        // The comparison adds 1 for a row that holds an upper left frame corner. A second frame
        // starting on another row would raise the sum to 2.
        for (int r = 1; r <= 25; ++r) frames += f.row(r).find("┌") != std::string::npos;
        EXPECT_EQ(frames, 1);
    });
    f.p.key(' ').enter();
    f.run();
    EXPECT_TRUE(f.ended);  // without SAMSTAG.LOT the start cannot go on
    EXPECT_NE(f.report.find("Fehler Nr. 53"), std::string::npos) << f.report;
}

// One step down highlights AUSWAHL.LOT, as the next test shows with that file present. With the
// file gone, the start loads SAMSTAG.LOT instead of ending with an error.
TEST(StartUp, ChoosingAMissingFileFallsBackToSamstag) {
    ProgramFixture f;
    std::filesystem::remove(f.path("AUSWAHL.LOT"));
    f.p.scan(kDown).enter();
    f.run();
    EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.row(23);
}

TEST(StartUp, EscapeTakesTheHighlightedEntryToo) {
    ProgramFixture f;
    f.p.scan(kDown).esc();
    f.run();
    EXPECT_NE(f.row(23).find("Aktive Datei: AUSWAHL.LOT"), std::string::npos) << f.row(23);
}

TEST(StartUp, BadDataFilesEndTheStartWithAPlainReport) {
    // The last two of the seven header bytes hold the image length, low byte first: FF 61 is
    // 0x61FF = 25087, so a full file has 7 + 25087 = 25094 bytes. The count 7 must be given,
    // because a string made from the literal alone would stop at its first zero byte.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", std::string("\xFD\0\0\0\0\xFF\x61", 7)},
        {"truncated", std::string("\xFD\0\0\0\0\xFF\x61", 7) + std::string(1000, '\x32')},
        {"zero-filled", std::string(25094, '\0')},
        {"random", [] {
             std::string s(25094, '\0');
             unsigned x = 12345;
             // The fixed seed gives the same bytes on each run, so a failure can be repeated. The
             // arithmetic is unsigned and may wrap.
             for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
             return s;
         }()},
        {"oversized header", std::string("\xFD\0\0\0\0\xFF\xFF", 7) + std::string(70000, '\x33')},
    };
    for (const Case& c : cases) {
        // A new fixture for each case starts with a fresh script, screen and folder, so an earlier
        // bad file cannot influence the next one.
        ProgramFixture f;
        f.writeText("SAMSTAG.LOT", c.bytes);
        f.p.enter();
        f.run();
        EXPECT_TRUE(f.ended) << c.what;
        EXPECT_EQ(f.status, 1) << c.what;
        EXPECT_NE(f.report.find("Fehler Nr."), std::string::npos) << c.what << ": " << f.report;
    }
}

TEST(StartUp, ImpossibleParametersAreRefused) {
    // Each case has one value out of range and two acceptable ones: kind 3, highest number 50 and
    // 0, first year 54 and 100. They sit just outside the limits, apart from the kind, for
    // instance 54 next to the accepted 55.
    struct Case { int kind, firstYear, highest; } cases[] = {{3, 55, 49}, {0, 55, 50}, {0, 55, 0}, {0, 54, 49}, {0, 100, 45}};
    for (const Case& c : cases) {
        ProgramFixture f;
        // The image starts out valid and the parameters are overwritten afterwards, so nothing but
        // the parameter bytes can be the cause of the refusal.
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        im[kFirstYearOffset] = static_cast<std::uint8_t>(c.firstYear);
        // The highest number and the kind are stored with 50 added, the first year as it is: 49
        // becomes 99 and kind 3 becomes 53.
        im[kHighestNumberOffset] = static_cast<std::uint8_t>(c.highest + 50);
        im[kKindOffset] = static_cast<std::uint8_t>(c.kind + 50);
        f.writeImage("SAMSTAG.LOT", im);
        f.p.enter();
        f.run();
        EXPECT_TRUE(f.ended);
        EXPECT_NE(f.report.find("Fehler Nr. 54"), std::string::npos) << f.report;
    }
}

// --- loading inside the program ------------------------------------------

class LoadedProgram : public ::testing::Test, protected ProgramFixture {
protected:
    // The fixture is a base class and therefore built before this member, so p exists when app
    // takes it.
    AppState app{p};
    void SetUp() override {
        loadMenus(app.tk);
        // Menu code reaches the commands through this callback. Tests that call dispatchCommand
        // themselves go past it.
        app.tk.dispatchCommand = [this](const std::string& c) { dispatchCommand(app, c); };
    }
    // Loads in a fixed order: the image first, then the parameters read from it, then the menu,
    // and last the status, which needs both image and parameters.
    void load(const std::string& name) {
        app.file.fileName = name;
        loadImage(app, name);
        // Must be read before readFileParameters overwrites the kind, because the menu change is
        // worked out from the new and the old one.
        const LotteryKind old = app.file.kind;
        readFileParameters(app.image, app.file);
        applyKindToMenu(app, app.file.kind, old);
        refreshDataStatus(app);
    }
    // Returns true when f came to its end and false when it asked for more input than the script
    // held. Other exceptions, such as the one that ends the program, pass through.
    bool runs(const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }
};

TEST_F(LoadedProgram, StatusFindsDrawsOfYear99AndWeek53) {
    // Covers the last year, the last week and a date near the start of the history. The text puts
    // the week before the year and pads neither.
    struct Case { int year, week; const char* status; } cases[] = {
        {99, 52, "Stand: 52 / 99"}, {98, 53, "Stand: 53 / 98"}, {96, 5, "Stand: 5 / 96"}, {55, 41, "Stand: 41 / 55"},
    };
    for (const Case& c : cases) {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        const int off = drawSlotOffset(c.year, c.week);
        // The six numbers of a draw take bytes 2 to 7 of its slot.
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(k + 1);
        writeImage("SAMSTAG.LOT", im);
        load("SAMSTAG.LOT");
        EXPECT_EQ(app.file.dataStatus, c.status);
        EXPECT_EQ(app.file.drawCount, 1);
    }
}

TEST_F(LoadedProgram, EmptyHistoriesProposeTheirFirstWeek) {
    load("SAMSTAG.LOT");
    EXPECT_EQ(app.file.dataStatus, "Stand: 40 / 55");
    EXPECT_EQ(app.file.drawCount, 0);
    load("MITTW_A.LOT");
    EXPECT_EQ(app.file.dataStatus, "Stand: 0 / 82");
    // A personal system has no date. Its 14 blanks are as wide as "Stand: 40 / 55", so they cover
    // a status shown before.
    load("PERSON0.LOT");
    EXPECT_EQ(app.file.dataStatus, std::string(14, ' '));
}

TEST_F(LoadedProgram, KindDecidesWhichEntriesAreDisabled) {
    load("SAMSTAG.LOT");
    // Loading a draw history first makes this a real change of kind, which is what disables
    // entries.
    load("PERSON0.LOT");
    int disabled = 0;
    // Menus and entries count from 1. Unused entries are empty, so the text is tested before its
    // first character is read.
    for (int m = 1; m <= app.tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e)
            if (!app.tk.MenuItems[m][e].text.empty() && app.tk.MenuItems[m][e].text[0] == '<') ++disabled;
    EXPECT_EQ(disabled, 16);
    EXPECT_EQ(findMenuItem(app.tk, cp("<Horoskop ...>")).menu, 5);
    // Menu 0 means that no entry has this text: saving stays enabled for a personal system.
    EXPECT_EQ(findMenuItem(app.tk, cp("<Datei speichern ...>")).menu, 0);
    load("AUSWAHL.LOT");
    for (int m = 1; m <= app.tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e)
            EXPECT_NE(app.tk.MenuItems[m][e].text.substr(0, 1), "<");
    // 45 numbers at seven to a row fill six rows and leave 3 for the seventh.
    EXPECT_EQ(app.file.gridRows, 7);
    EXPECT_EQ(app.file.lastRowCount, 3);
}

TEST_F(LoadedProgram, SavingWithoutChangesWritesNothing) {
    load("SAMSTAG.LOT");
    // The time of the last write gives away even a save that would write identical bytes.
    const auto before = std::filesystem::last_write_time(path("SAMSTAG.LOT"));
    p.then([&] { EXPECT_TRUE(screenHas("Speichern nicht notwendig. Keine Änderungen!")); }).key(' ');
    // Having nothing to save counts as success, so the result is true.
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(std::filesystem::last_write_time(path("SAMSTAG.LOT")), before);
}

TEST_F(LoadedProgram, ChangedSlotsAreListedAndSavedOnYes) {
    load("SAMSTAG.LOT");
    const int off = drawSlotOffset(95, 5);
    for (int k = 0; k < 6; ++k) app.image[off + 2 + k] = static_cast<std::uint8_t>(10 + k);
    // The flag shares its byte with the year, so it is set with |= and must be masked out when the
    // year is read.
    app.image[off] |= kChangedFlag;
    // The mark in the slot and the overall count are separate. An edit made by hand, as here, has
    // to set both, or the save would not see it.
    app.file.dataChanged = 1;
    p.then([&] {
        EXPECT_TRUE(screenHas("< Geänderte Daten >"));
        EXPECT_TRUE(screenHas("│    5. Woche 1995"));
        EXPECT_TRUE(screenHas("SAMSTAG.LOT"));
        EXPECT_TRUE(screenHas("speichern ?"));
    });
    p.type("j");
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(app.file.dataChanged, 0);
    DrawImage back = readImage("SAMSTAG.LOT");
    EXPECT_EQ(back[off + 2], 10);
    EXPECT_EQ(back[off] & kChangedFlag, 0);
}

TEST_F(LoadedProgram, AnsweringNoKeepsTheChangedFlags) {
    load("PERSON0.LOT");
    // Rows of a personal system are marked in the same way as draws, but listed by row number
    // instead of week and year.
    const int off = tipRowOffset(12);
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] { EXPECT_TRUE(screenHas("    12. Systemreihe")); }).type("n");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_TRUE(slotChanged(app.image, off));
}

TEST_F(LoadedProgram, AFailedSaveKeepsDataAndTheOldFile) {
    load("SAMSTAG.LOT");
    const std::string before = readBytes("SAMSTAG.LOT");
    const int off = drawSlotOffset(95, 5);
    app.image[off + 2] = 7;
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    // Nothing can be written where the temporary file would go.
    std::filesystem::create_directory(path("SAMSTAG.LOT.tmp~"));
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Fehler Nr.")); }).key(' ');
    // Starts as true so that the check below fails if saveChangedData never delivers its result.
    bool ok = true;
    EXPECT_TRUE(runs([&] { ok = saveChangedData(app); }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_TRUE(slotChanged(app.image, off));
    EXPECT_EQ(readBytes("SAMSTAG.LOT"), before);
    // Once the obstacle is gone, the same data saves.
    std::filesystem::remove(path("SAMSTAG.LOT.tmp~"));
    // The marks survived the failed save, so the same question comes again without a new edit.
    p.type("j");
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(readImage("SAMSTAG.LOT")[off + 2], 7);
}

TEST_F(LoadedProgram, UnknownCommandsSetTheQuestionMark) {
    load("SAMSTAG.LOT");
    dispatchCommand(app, "nichts da");
    EXPECT_EQ(app.tk.AltChar, "?");
    // Without this reset the second check would pass on the "?" left by the first command. A
    // disabled entry counts as unknown because of its angle brackets.
    app.tk.AltChar = " ";
    dispatchCommand(app, cp("<Horoskop ...>"));
    EXPECT_EQ(app.tk.AltChar, "?");
}

TEST_F(LoadedProgram, HotLetterCommandsBecomeTheirEntries) {
    load("SAMSTAG.LOT");
    // A key is the lower-case text cut to 20 characters. In the next line the 20th character is a
    // blank, which is dropped, leaving 19.
    EXPECT_EQ(commandKey(cp("Wie oft danach gezogen ...")), "wie oft danach gezog");
    EXPECT_EQ(commandKey(cp("Wie oft an Position ...")), "wie oft an position");
    app.tk.AltChar = " ";
    EXPECT_TRUE(runs([&] { dispatchCommand(app, "?V"); }));
    // The hot letter is replaced by its entry, also cut to 20 characters. AltChar staying blank
    // shows that the command was recognised.
    EXPECT_EQ(app.tk.MenuChoice, "Viererkombination ..");
    EXPECT_EQ(app.tk.AltChar, " ");
}

TEST_F(LoadedProgram, SiblingMissingShowsTheNotFoundMessage) {
    load("SAMSTAG.LOT");
    p.type("j").then([&] { EXPECT_TRUE(screenHas("REIHMAX.EXE im aktuellen Verzeichnis nicht gefunden")); }).key(' ');
    EXPECT_TRUE(runs([&] { startSibling(app); }));
    EXPECT_EQ(p.startedProgram, "");
}

TEST_F(LoadedProgram, SiblingIsStartedInPlace) {
    load("SAMSTAG.LOT");
    writeText("reihmax.exe", "");
    p.type("j").key(' ');
    EXPECT_TRUE(runs([&] { startSibling(app); }));
    // The file is found under its lower-case name, while the start uses the capitals the program
    // asks for.
    EXPECT_EQ(p.startedProgram, "REIHMAX.EXE");
}

TEST_F(LoadedProgram, QuitAsksAndEndsOnYes) {
    load("SAMSTAG.LOT");
    p.then([&] { EXPECT_TRUE(screenHas("Wollen Sie das Programm")); EXPECT_TRUE(screenHas("wirklich beenden ?")); })
        .type("j");
    // quitProgram ends by throwing, so the test catches the exception itself. The -1 stays if
    // nothing is thrown.
    int status = -1;
    try {
        quitProgram(app);
    } catch (const ProgramEnd& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(p.rowText(1), std::string(80, ' '));
}

TEST_F(LoadedProgram, ManualIsPrintedWithFramedTitles) {
    load("SAMSTAG.LOT");
    // Title lines of 11 and 13 characters with their colon: 14.5 and 13.5
    // both round to 14 blanks.
    writeText("TIPLUX.HLP", ":Zahlengrup\r\nErste Zeile\r\n:Fehler 53 ab\r\n");
    p.type("j");
    EXPECT_TRUE(runs([&] { printManual(app); }));
    const std::string margin(15, ' ');
    const std::string bar(40, cp("▒")[0]);
    // Either title takes five lines: two before it, then bar, title and bar. With the one text
    // line between them that makes 5 + 1 + 5 = 11, which puts the second title at index 9. Halves
    // round to the even number, hence 14 blanks both times.
    ASSERT_EQ(p.printed.size(), 11u);
    EXPECT_EQ(p.printed[0], "");
    EXPECT_EQ(p.printed[1], "");
    EXPECT_EQ(p.printed[2], margin + bar);
    EXPECT_EQ(p.printed[3], margin + std::string(14, ' ') + "Zahlengrup");
    EXPECT_EQ(p.printed[4], margin + bar);
    EXPECT_EQ(p.printed[5], margin + "Erste Zeile");
    EXPECT_EQ(p.printed[9], margin + std::string(14, ' ') + "Fehler 53 ab");
}

// --- the whole program through its menus --------------------------------

TEST(WholeProgram, MenuLettersOpenMenusAndQuitEndsTheProgram) {
    ProgramFixture f;
    f.p.enter();  // Samstaglotto
    // From here on the keys only queue up; nothing happens until run(). A callback sees the screen
    // that the keys before it have produced.
    f.p.type("s").then([&] {
        EXPECT_TRUE(f.screenHas("Wie oft gezogen"));
        EXPECT_TRUE(f.screenHas("Wie oft an Position ..."));
    });
    f.p.esc();
    f.p.type("D").then([&] { EXPECT_TRUE(f.screenHas("Datei laden ...")); });
    f.p.type("b").then([&] { EXPECT_TRUE(f.screenHas("wirklich beenden ?")); });
    f.p.type("n").then([&] {
        EXPECT_FALSE(f.screenHas("wirklich beenden ?"));
        EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos);
    });
    f.p.type("x").scan(68).scan(72).then([&] { EXPECT_TRUE(f.screenHas("Beenden ...")); });
    f.p.enter().type("j");
    f.run();
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.p.rowText(12), std::string(80, ' '));
}

TEST(WholeProgram, APersonalSystemShowsItsDisabledEntries) {
    ProgramFixture f;
    // Six steps down from the first entry reach the seventh, PERSON0.LOT.
    for (int i = 0; i < 6; ++i) f.p.scan(80);
    f.p.enter();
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
    // Writes the six numbers and nothing else into a slot of an otherwise empty history.
    auto put = [&](int year, int week, std::array<int, 6> n) {
        const int off = drawSlotOffset(year, week);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(n[k]);
    };
    put(90, 10, {1, 2, 3, 4, 5, 6});
    put(90, 11, {1, 2, 3, 40, 41, 42});
    put(90, 12, {7, 8, 9, 10, 11, 12});
    f.writeImage("SAMSTAG.LOT", im);
    f.p.enter().type("1").enter().type("2").enter().type("3").enter();
    f.run();
    // Three numbers marked: two draws with three hits, one without.
    EXPECT_NE(f.row(14).find("Drei   Treffer  :       2 mal"), std::string::npos) << f.row(14);
    // Slots without a draw also have zero hits, but are taken off this row. Otherwise it would
    // show thousands instead of the single draw from 90/12.
    EXPECT_NE(f.row(11).find("Null   Treffer  :       1 mal"), std::string::npos) << f.row(11);
}
