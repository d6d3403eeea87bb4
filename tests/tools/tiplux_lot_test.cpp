// The data tool run as a process, as users run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "lottery/data_status.h"
#include "lottery/image_file.h"
#include "lottery/loaded_file.h"
#include "lottery/new_image.h"
#include "support/program_run.h"
#include "support/test_history.h"

namespace fs = std::filesystem;
using namespace tiplux;

namespace {

using testrun::ToolRun;
using LotTool = testrun::ToolFolder;

// A line of eval without the expected count beside it.
std::string countPart(const std::string& line) { return line.substr(0, line.find("   erwartet")); }

// Splits at line feeds and drops them. A final line feed adds no empty entry, so "a\nb\n" gives
// two lines and an empty text gives none. The line counts expected in the tests below rest on
// this. A carriage return would stay in the line.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> v;
    std::stringstream ss(s);
    std::string l;
    while (std::getline(ss, l)) v.push_back(l);
    return v;
}

}  // namespace

TEST_F(LotTool, NewMakesASoundEmptyFileAndRefusesToOverwrite) {
    ToolRun r = run("new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49");
    ASSERT_EQ(r.status, 0) << r.err;
    // The size is a header of 7 bytes plus an image of 25087 bytes. Tests that poke into file
    // bytes therefore add 7 to an image offset.
    EXPECT_EQ(fs::file_size(dir / "SAMSTAG.LOT"), 25094u);
    r = run("check SAMSTAG.LOT");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("in Ordnung"), std::string::npos);

    const std::string before = read("SAMSTAG.LOT");
    // Kind and first year differ from the first call on purpose: an overwrite would change the
    // bytes. So the equal bytes below prove the refusal, and the unequal bytes after --force prove
    // that the file was really replaced.
    r = run("new SAMSTAG.LOT --kind 2 --first-year 56 --highest 49");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--force"), std::string::npos);
    EXPECT_EQ(read("SAMSTAG.LOT"), before);
    EXPECT_EQ(run("new SAMSTAG.LOT --kind 2 --first-year 56 --highest 49 --force").status, 0);
    EXPECT_NE(read("SAMSTAG.LOT"), before);
}

TEST_F(LotTool, BadUsageGivesTwo) {
    // The cases cover a missing and an unknown command, missing options or arguments, an unknown
    // option, and values just past their range: kind 3, first year 54 where 55 is the first,
    // highest number 50 where 49 is the last.
    for (const char* args : {"", "frobnicate", "new X.LOT", "new X.LOT --kind 3 --first-year 55 --highest 49",
                             "new X.LOT --kind 0 --first-year 54 --highest 49",
                             "new X.LOT --kind 0 --first-year 55 --highest 50", "import X.LOT", "export",
                             "check", "import A B --sofort"}) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Aufruf"), std::string::npos) << args;
    }
    // Several of the refused commands name X.LOT as the file to make. A refusal has to come before
    // anything is created.
    EXPECT_FALSE(fs::exists(dir / "X.LOT"));
}

TEST_F(LotTool, EvalOnTheRealHistoryMatchesAHandCount) {
    auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    ToolRun r = run(std::string("import SAMSTAG.LOT '") + testdata::historyCsvPath() + "'");
    ASSERT_EQ(r.status, 0) << r.err;

    // The tips vary in length: six numbers, one, none and ten. With the empty tip every draw has
    // zero hits, so all 2307 belong in the first line. With ten numbers a draw still has at most
    // six hits, because it holds six numbers.
    const std::vector<std::vector<int>> tips = {
        {3, 12, 17, 24, 38, 49}, {1, 2, 3, 4, 5, 6}, {7}, {}, {5, 10, 15, 20, 25, 30, 35, 40, 45, 49}};
    for (const auto& tip : tips) {
        // By hand: hits of every draw of the CSV (no bonus numbers there).
        std::array<int, 7> byHits{};
        // Counts independently of the tool: each drawn number that occurs in the tip is one hit,
        // and byHits[h] ends up as the number of draws with exactly h hits. Index 6 is the
        // highest, hence the seven entries.
        for (const auto& d : draws) {
            int hits = 0;
            for (int n : d.numbers) hits += std::count(tip.begin(), tip.end(), n) > 0;
            ++byHits[hits];
        }
        // Spreads seven hit classes over the nine lines that eval prints. Positions 4 and 7 are
        // the lines with the bonus number and must be 0, since this history carries none. So four
        // hits move to position 5, five hits to 6 and six hits to 8.
        const std::array<int, 9> shown = {byHits[0], byHits[1], byHits[2], byHits[3], 0, byHits[4], byHits[5], 0, byHits[6]};
        const char* labels[9] = {"Null   Treffer", "Ein    Treffer", "Zwei   Treffer", "Drei   Treffer", "3 + Zusatzzahl",
                                 "Vier   Treffer", "Fünf   Treffer", "5 + Zusatzzahl", "Sechs  Treffer"};
        std::string args = "eval SAMSTAG.LOT";
        for (int n : tip) args += " " + std::to_string(n);
        r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        // Nine result lines and the line with the number of stored draws. The check must stop the
        // test here, because the loop below indexes out without asking again.
        ASSERT_EQ(out.size(), 10u) << r.out;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(out[i].rfind(labels[i], 0), 0u) << out[i];
            // Cuts off the label by its size in bytes, so the ü in "Fünf" does no harm, and reads
            // the first number behind it. What follows the number, such as the expected count, is
            // ignored. If nothing follows the label, value stays -1, which equals no count.
            std::istringstream tail(out[i].substr(std::string(labels[i]).size()));
            int value = -1;
            tail >> value;
            EXPECT_EQ(value, shown[i]) << args << ": " << out[i];
        }
        EXPECT_EQ(out[9], "2307 Tippreihen im Speicher");
    }

    // And the export is the history again.
    r = run("export SAMSTAG.LOT");
    ASSERT_EQ(r.status, 0);
    auto exported = lines(r.out);
    ASSERT_EQ(exported.size(), draws.size() + 1);
    auto csv = lines(testdata::readText(testdata::historyCsvPath()));
    // The history starts each line with a date that export does not write. Ten characters and a
    // comma make the 11 that are cut: "1955-10-09,55,41,..." becomes "55,41,...". The loop starts
    // at 1 because the header lines differ in the same way.
    for (std::size_t i = 1; i < csv.size(); ++i) EXPECT_EQ(exported[i], csv[i].substr(11)) << i;
}

TEST_F(LotTool, EvalAppliesTheSaturdayBonusRuleByName) {
    // Against the tip 1 2 3 4 5 7 the first two draws each have the hits 1, 2, 3 and the bonus
    // number 7. They differ only in the week, 48 and 49 of 1991. The third has five hits and the
    // bonus number.
    const std::string csv =
        "year,week,n1,n2,n3,n4,n5,n6,bonus\n"
        "91,48,1,2,3,40,41,42,7\n"   // before the rule
        "91,49,1,2,3,40,41,42,7\n"   // three hits and the bonus number
        "95,1,1,2,3,4,5,42,7\n";      // five hits and the bonus number
    write("draws.csv", csv);
    for (const char* name : {"SAMSTAG.LOT", "MITTW_A.LOT"}) {
        ASSERT_EQ(run(std::string("new ") + name + " --kind 0 --first-year 55 --highest 49").status, 0);
        ASSERT_EQ(run(std::string("import ") + name + " draws.csv").status, 0);
        ToolRun r = run(std::string("eval ") + name + " 1 2 3 4 5 7");
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        ASSERT_EQ(out.size(), 10u);
        // Both files hold the same draws, so only the name can make the difference. Under
        // SAMSTAG.LOT week 48 counts as plain three hits and week 49 as three with bonus, giving 1
        // and 1. Under MITTW_A.LOT both are plain threes, giving 2 and 0. Five with bonus is
        // counted in either file.
        const bool saturday = std::string(name) == "SAMSTAG.LOT";
        EXPECT_EQ(countPart(out[3]), saturday ? "Drei   Treffer      1" : "Drei   Treffer      2") << name;
        EXPECT_EQ(countPart(out[4]), saturday ? "3 + Zusatzzahl      1" : "3 + Zusatzzahl      0") << name;
        EXPECT_EQ(countPart(out[7]), "5 + Zusatzzahl      1");
        EXPECT_EQ(out[9], "   3 Tippreihen im Speicher");
    }
    // A number above the file's highest and a number given twice are wrong input, status 1, and
    // not a wrong command line, status 2.
    ToolRun r = run("eval SAMSTAG.LOT 1 2 50");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(run("eval SAMSTAG.LOT 1 1").status, 1);
}

TEST_F(LotTool, ImportIsAllOrNothing) {
    ASSERT_EQ(run("new AUSWAHL.LOT --kind 0 --first-year 56 --highest 45").status, 0);
    const std::string before = read("AUSWAHL.LOT");
    // The file allows numbers up to 45, so the 46 in the third line of the CSV, counting the
    // header, is the one error. The lines before and after it are good, and still neither may get
    // into the file.
    write("bad.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n60,1,1,2,3,4,5,6,\n60,2,1,2,3,4,5,46,\n60,3,1,2,3,4,5,6,\n");
    ToolRun r = run("import AUSWAHL.LOT bad.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Zeile 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unverändert"), std::string::npos) << r.err;
    EXPECT_EQ(read("AUSWAHL.LOT"), before);

    write("good.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n60,1,1,2,3,4,5,6,\n");
    EXPECT_EQ(run("import AUSWAHL.LOT good.csv").status, 0);
    // The same draw again is refused although nothing about it differs: without an option a taken
    // slot is an error. --replace is what permits writing over it.
    r = run("import AUSWAHL.LOT good.csv");
    EXPECT_EQ(r.status, 1) << "the slot is taken now";
    EXPECT_EQ(run("import AUSWAHL.LOT good.csv --replace").status, 0);
    EXPECT_EQ(run("import AUSWAHL.LOT missing.csv").status, 1);
}

TEST_F(LotTool, BrokenFilesAreReportedNeverCrashTheTool) {
    ASSERT_EQ(run("new GOOD.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    const std::string good = read("GOOD.LOT");
    // Takes the text by value, so good stays as it is for the other cases. The length sits in
    // bytes 5 and 6 of the header, low byte first; 0xFFFF sets both to 0xFF and claims 65535
    // bytes.
    auto withHeaderLength = [](std::string s, int length) {
        s[5] = static_cast<char>(length & 0xFF);
        s[6] = static_cast<char>(length >> 8);
        return s;
    };
    std::string noEnd = good;
    // Puts a number where the end slot has its first one. Numbers start at byte 2 of a slot, hence
    // the 2 after the 7 of the header and the slot's offset in the image.
    noEnd[7 + 25068 + 2] = 50;
    std::string badNumber = good;
    // Makes the first two numbers of one slot both 1, which the check must report as a duplicate.
    badNumber[7 + 1188 + 2] = 1;
    badNumber[7 + 1188 + 3] = 1;
    std::string badKind = good;
    badKind[7 + 922] = 7;
    // The seed is fixed, and the standard defines the sequence of this generator, so the garbage
    // is the same on every run and a failure can be repeated. The length is that of a real file,
    // so the size alone does not give it away.
    std::mt19937 rng(7);
    std::string garbage(25094, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    // Each row damages one thing and names the words the report must contain. The sizes in the
    // texts are sums: 25094 + 20000 = 45094, and 25094 + 2097152 = 2122246. The zero byte of
    // SIG.LOT needs its length given, since a plain C string would end before it.
    struct Case { const char* name; std::string bytes; const char* finding; } cases[] = {
        {"EMPTY.LOT", "", "kürzer als ihr Kopf"},
        {"ONE.LOT", "\xFD", "Datei ist nur 1 Byte lang"},
        {"TRUNC.LOT", good.substr(0, 1000), "Fehler 62"},
        {"LONG.LOT", withHeaderLength(good + std::string(20000, '\x33'), 0xFFFF), "Dateigröße 45094"},
        {"HUGE.LOT", withHeaderLength(good + std::string(2 << 20, '\x33'), 0xFFFF), "Dateigröße 2122246 Bytes"},
        {"SIG.LOT", std::string("\x00", 1) + good.substr(1), "Kennbyte"},
        {"NOEND.LOT", noEnd, "Endslot fehlt"},
        {"NUMBERS.LOT", badNumber, "doppelt"},
        {"KIND.LOT", badKind, "Dateiart"},
        {"GARBAGE.LOT", garbage, "Befund"},
    };
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        ToolRun r = run(std::string("check ") + c.name);
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find(c.finding), std::string::npos) << c.name << "\n" << r.out;
        for (const char* cmd : {"export ", "eval "}) {
            r = run(cmd + std::string(c.name) + " 1 2 3");
            // The second letter tells the two commands apart. For export the extra numbers are
            // already a wrong command line, so it gives 2 whatever the file holds; eval accepts
            // them and fails with 1 on the file itself.
            EXPECT_EQ(r.status, cmd[1] == 'x' ? 2 : 1) << cmd << c.name;  // export takes one argument only
        }
        // Every command that needs a sound file names the same findings as check.
        write("one.csv", "55,41,1,2,3,4,5,6,\n");
        // Here export gets its proper single argument, so it too reaches the file. These commands
        // put the finding on the error output, while check above reports it on standard output.
        for (const std::string& args : {"export " + std::string(c.name), "eval " + std::string(c.name) + " 1 2 3",
                                       "import " + std::string(c.name) + " one.csv"}) {
            r = run(args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_NE(r.err.find(c.finding), std::string::npos) << args << "\n" << r.err;
        }
        EXPECT_EQ(read(c.name), c.bytes) << "a broken file is not written to";
    }
    ToolRun r = run("check NIX.LOT");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nicht gefunden"), std::string::npos);
}

// The CSV side of import as users meet it: any line ends, a file with nothing
// to import, and error lines of a readable length however long the input.
TEST_F(LotTool, ImportReportsPlainlyWhatIsWrongWithTheCsv) {
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    const std::string empty = read("SAMSTAG.LOT");

    // The header ends in a lone carriage return and no draw follows. That is status 1 and not a
    // successful import of nothing, and standard output must stay empty so that no count is
    // reported.
    write("header.csv", "date,year,week,n1,n2,n3,n4,n5,n6,bonus\r");
    ToolRun r = run("import SAMSTAG.LOT header.csv");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("keine Ziehung"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read("SAMSTAG.LOT"), empty);

    // One field of 8388608 digits. The message must still name line and column, but quotes only
    // the first 40 digits followed by three dots, which keeps the whole error output under 400
    // bytes.
    write("long.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n90,5,1,2," + std::string(8 << 20, '7') + ",4,5,6,\n");
    r = run("import SAMSTAG.LOT long.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_LT(r.err.size(), 400u);
    EXPECT_NE(r.err.find("Zeile 2: Zahl n3 \"" + std::string(40, '7') + "...\""), std::string::npos) << r.err;
    EXPECT_EQ(read("SAMSTAG.LOT"), empty);

    write("few.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n95,1,1,2,3,4,5\n");
    r = run("import SAMSTAG.LOT few.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Zeile 2: 7 Felder statt 9"), std::string::npos) << r.err;

    // 500 bad lines give 30 messages, one line for the other 470 and one closing line, 32 in all.
    std::string manyBad = "year,week,n1,n2,n3,n4,n5,n6,bonus\n";
    for (int i = 0; i < 500; ++i) manyBad += "95,1,1,2,3,4,5\n";
    write("many.csv", manyBad);
    r = run("import SAMSTAG.LOT many.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.err).size(), 32u) << r.err;  // 30 errors, the rest counted, "nichts übernommen"
    EXPECT_NE(r.err.find("... und 470 weitere Fehler"), std::string::npos) << r.err;

    // The lines end in carriage returns alone, and a date column comes first. The export below
    // shows the same draws with line feeds and without the date, so neither peculiarity of the CSV
    // is kept in the file.
    write("cr.csv", "date,year,week,n1,n2,n3,n4,n5,n6,bonus\r1955-10-09,55,41,3,12,13,16,23,41,\r"
                    "1955-10-16,55,42,3,12,18,30,32,49,\r");
    r = run("import SAMSTAG.LOT cr.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 neu aufgenommen, 0 ersetzt\n");
    EXPECT_EQ(run("export SAMSTAG.LOT").out,
              "year,week,n1,n2,n3,n4,n5,n6,bonus\n55,41,3,12,13,16,23,41,\n55,42,3,12,18,30,32,49,\n");

    // One huge argument where a number belongs and one huge unknown option. The statuses may
    // differ, so the test just asks for failure.
    for (const std::string& args : {"eval SAMSTAG.LOT 1 " + std::string(100000, '9'),
                                   "import SAMSTAG.LOT cr.csv --" + std::string(100000, 'x')}) {
        r = run(args);
        EXPECT_NE(r.status, 0);
        EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 200);
        // args.back() is the character that fills the long argument, 9 or x. At least 30 of them
        // must stand before the dots and the closing quote, so the message still shows what was
        // typed.
        EXPECT_NE(r.err.find(std::string(30, args.back()) + "...\""), std::string::npos) << r.err.substr(0, 200);
    }
}

// The import saves like the program: a write-protected file is refused
// (for the super-user too) and stays as it was; a file that is a link stays
// a link to its target, which gets the draws and keeps its mode; a link
// planted at the old temporary name is not written through.
TEST_F(LotTool, ImportSavesSafely) {
    ASSERT_EQ(run("new AUSWAHL.LOT --kind 0 --first-year 56 --highest 45").status, 0);
    write("good.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n60,1,1,2,3,4,5,6,\n");

    // Without write permission the import must fail with its own error number and leave both bytes
    // and mode alone. Replacing a file by renaming needs just a writable folder, so the mode has
    // to be looked at explicitly.
    fs::permissions(dir / "AUSWAHL.LOT", fs::perms(0444));
    const std::string before = read("AUSWAHL.LOT");
    ToolRun r = run("import AUSWAHL.LOT good.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Fehler 70"), std::string::npos) << r.err;
    EXPECT_EQ(read("AUSWAHL.LOT"), before);
    EXPECT_EQ(fs::status(dir / "AUSWAHL.LOT").permissions(), fs::perms(0444));

    fs::create_directory(dir / "store");
    fs::rename(dir / "AUSWAHL.LOT", dir / "store" / "auswahl.real");
    // The mode has to become writable again, or the import through the link would be refused like
    // the one above. 0600 is also narrow enough to show below whether the save keeps the mode of
    // the target.
    fs::permissions(dir / "store" / "auswahl.real", fs::perms(0600));
    fs::create_symlink("store/auswahl.real", dir / "AUSWAHL.LOT");
    write("victim", "secret");
    // One link lies beside the data file's link and one beside its target, because a temporary
    // file could be made in either folder. Both lead to victim; if the save wrote through one of
    // them, "secret" would be gone.
    fs::create_symlink("victim", dir / "auswahl.real.tmp~");
    fs::create_symlink("../victim", dir / "store" / "auswahl.real.tmp~");
    r = run("import AUSWAHL.LOT good.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "AUSWAHL.LOT"));
    EXPECT_EQ(fs::status(dir / "store" / "auswahl.real").permissions(), fs::perms(0600));
    EXPECT_EQ(read("victim"), "secret");
    const std::string after = read("store/auswahl.real");
    ASSERT_EQ(after.size(), 25094u);
    // Reads the first number of the draw directly from the bytes of the target: 7 for the header,
    // the slot of week 1 in year 60, and 2 for the start of the numbers.
    EXPECT_EQ(static_cast<unsigned char>(after[7 + drawSlotOffset(60, 1) + 2]), 1);
}

namespace {

// The image of a data file as the program loads it.
DrawImage imageOf(const std::string& bytes) {
    DrawImage im;
    loadImageBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), im);
    return im;
}

// The opposite of imageOf: the complete bytes of a data file, header included, so that a file on
// disk can be compared with an image built in memory.
std::string fileBytes(const DrawImage& im) {
    const std::vector<std::uint8_t> b = imageFileBytes(im);
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST_F(LotTool, NewWithAFourDigitYearMakesAWindowFile) {
    ToolRun r = run("new SAMSTAG.LOT --kind 0 --first-year 1982 --highest 49");
    ASSERT_EQ(r.status, 0) << r.err;
    // A window covers 45 calendar years, counting the first and the last: 1982 + 44 = 2026. The
    // comparison below checks the file itself against makeWindowImage, so neither the message nor
    // the bytes can drift alone.
    EXPECT_EQ(r.out, "Datei SAMSTAG.LOT angelegt: Art 0, Fenster 1982–2026, höchste Zahl 49\n");
    EXPECT_EQ(read("SAMSTAG.LOT"), fileBytes(makeWindowImage(1982, 49)));
    r = run("check SAMSTAG.LOT");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "SAMSTAG.LOT: in Ordnung (Art 0, Fenster 1982–2026, erstes Jahr 1982, höchste Zahl 49, 0 Ziehungen)\n");

    // Two digits keep their meaning: a 5.01 file, and the check says what it said.
    ASSERT_EQ(run("new MITTW_A.LOT --kind 0 --first-year 82 --highest 49").status, 0);
    EXPECT_EQ(read("MITTW_A.LOT"), fileBytes(makeEmptyImage(LotteryKind::DrawHistory, 82, 49)));
    EXPECT_EQ(run("check MITTW_A.LOT").out,
              "MITTW_A.LOT: in Ordnung (Art 0, erstes Jahr 82, höchste Zahl 49, 0 Ziehungen)\n");

    // 2110 is the last possible start, since 2110 + 44 = 2154 is the last year a window may reach.
    // The refused 2111 below is the first value beyond it.
    ASSERT_EQ(run("new LAST.LOT --kind 0 --first-year 2110 --highest 45").status, 0);
    EXPECT_NE(run("check LAST.LOT").out.find("Fenster 2110–2154"), std::string::npos);
    // The year is judged by its digits first and its value second. "100" and "1982x" fail on their
    // form; "0082" has four digits and so is taken as the year 82, which lies before 1955. A
    // four-digit year is also refused for a kind other than 0.
    const struct {
        const char* args;
        const char* why;
    } refused[] = {
        {"new X.LOT --kind 0 --first-year 2111 --highest 49", "endet nach 2154"},
        {"new X.LOT --kind 0 --first-year 1954 --highest 49", "frühestens 1955"},
        {"new X.LOT --kind 0 --first-year 100 --highest 49", "zwei oder vier Ziffern"},
        {"new X.LOT --kind 0 --first-year 0082 --highest 49", "frühestens 1955"},
        {"new X.LOT --kind 0 --first-year 1982x --highest 49", "zwei oder vier Ziffern"},
        {"new X.LOT --kind 2 --first-year 1982 --highest 49", "nur Ziehungsdateien"},
    };
    for (const auto& c : refused) {
        r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "X.LOT"));
}

TEST_F(LotTool, WindowFileImportExportRoundTrip) {
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    const std::string empty = read("SAMSTAG.LOT");
    // The first draw lies in the window and the second, from 1979, does not. Without an option the
    // one bad line stops the import, and even the good draw stays out. With --skip-outside the
    // good one is stored and the other is counted.
    write("outside.csv", "date,year,week,n1,n2,n3,n4,n5,n6,bonus\n1982-10-09,1982,41,2,18,34,36,38,44,\n"
                         ",1979,5,1,2,3,4,5,6,\n");
    ToolRun r = run("import SAMSTAG.LOT outside.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "outside.csv: Zeile 3: Jahr 1979 liegt außerhalb des Fensters 1982–2026\n"
                     "tiplux-lot: 1 Zeile abgelehnt, nichts übernommen, SAMSTAG.LOT ist unverändert\n");
    EXPECT_EQ(read("SAMSTAG.LOT"), empty);
    r = run("import SAMSTAG.LOT outside.csv --skip-outside");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1 neu aufgenommen, 0 ersetzt, 1 außerhalb der Jahre der Datei übersprungen\n");

    // There are no columns for year and week here, so both come from the date. The weeks expected
    // below fit (day of the year - 1) / 7 + 1: 25 December 1999 is day 359 and gives week 52, 18
    // July 2026 is day 199 and gives week 29. The newer draw comes first in the CSV, but export
    // sorts by time.
    write("more.csv", "date,n1,n2,n3,n4,n5,n6,bonus\n2026-07-18,5,17,33,35,39,47,\n1999-12-25,1,4,6,20,41,48,9\n");
    ASSERT_EQ(run("import SAMSTAG.LOT more.csv").status, 0);
    r = run("export SAMSTAG.LOT");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "year,week,n1,n2,n3,n4,n5,n6,bonus\n1982,41,2,18,34,36,38,44,\n1999,52,1,4,6,20,41,48,9\n"
                     "2026,29,5,17,33,35,39,47,\n");
    write("again.csv", r.out);
    ASSERT_EQ(run("new COPY.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    ASSERT_EQ(run("import COPY.LOT again.csv").status, 0);
    // The second file has seen one import where the first had two, in another order and partly
    // with dates. Equal bytes show that a file depends on its draws alone, not on how they got
    // there or on its name.
    EXPECT_EQ(read("COPY.LOT"), read("SAMSTAG.LOT"));
    EXPECT_NE(run("check SAMSTAG.LOT").out.find("3 Ziehungen"), std::string::npos);
}

// Moving the window by one year: refused while draws of the year that
// leaves (or of weeks 1..40 of the new first year) would be lost, done with
// --drop-older, and done at once when there are none; the file keeps its mode.
TEST_F(LotTool, ShiftByOneYear) {
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    // For a window from 1983 the limit is week 41 of that year. The first two draws lie before it
    // and would be lost; the third falls exactly on it and stays, as does the fourth. That gives
    // the 2 moved and 2 removed draws below.
    write("draws.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n"
                       "1982,41,2,18,34,36,38,44,\n"
                       "1983,5,1,2,3,4,5,6,\n"
                       "1983,41,3,19,20,27,33,47,8\n"
                       "2026,29,5,17,33,35,39,47,\n");
    ASSERT_EQ(run("import SAMSTAG.LOT draws.csv").status, 0);
    fs::permissions(dir / "SAMSTAG.LOT", fs::perms(0640));
    const std::string before = read("SAMSTAG.LOT");

    ToolRun r = run("shift SAMSTAG.LOT --to 1983");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tiplux-lot: SAMSTAG.LOT: 2 Ziehungen liegen vor Woche 41 / 1983 und passen nicht in das Fenster "
                     "1983–2027; --drop-older entfernt sie. SAMSTAG.LOT ist unverändert\n");
    EXPECT_EQ(read("SAMSTAG.LOT"), before);

    r = run("shift SAMSTAG.LOT --to 1983 --drop-older");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Fenster 1982–2026 -> 1983–2027: 2 Ziehungen verschoben, 2 Ziehungen vor Woche 41 / 1983 "
                     "entfernt\n");
    EXPECT_EQ(fs::status(dir / "SAMSTAG.LOT").permissions(), fs::perms(0640));
    // Slots are addressed by codes from 55, the first year of the window, up to 99. After the
    // shift 55 means 1983, and 2026 moves from code 99 to 55 + 43 = 98. Its old slot at 99 now
    // stands for 2027 and must be empty. Bytes 2 and 8 of a slot are the first number and the
    // bonus number.
    const DrawImage im = imageOf(read("SAMSTAG.LOT"));
    EXPECT_EQ(windowStartYear(im), 1983);
    EXPECT_EQ(im[drawSlotOffset(55, 41) + 2], 3);
    EXPECT_EQ(im[drawSlotOffset(55, 41) + 8], 8);
    EXPECT_EQ(im[drawSlotOffset(98, 29) + 2], 5);
    EXPECT_FALSE(slotHoldsDraw(im, drawSlotOffset(99, 29)));
    EXPECT_EQ(run("export SAMSTAG.LOT").out,
              "year,week,n1,n2,n3,n4,n5,n6,bonus\n1983,41,3,19,20,27,33,47,8\n2026,29,5,17,33,35,39,47,\n");
    EXPECT_EQ(run("check SAMSTAG.LOT").status, 0);

    // Without draws in the year that leaves nothing is asked.
    ASSERT_EQ(run("new LATER.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    // Both draws lie after week 41 of 1983, so the shift goes through without --drop-older and its
    // message has no part about removed draws. 1990 ends up at code 55 + 7 = 62.
    write("later.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n1990,1,1,2,3,4,5,6,\n2026,29,5,17,33,35,39,47,\n");
    ASSERT_EQ(run("import LATER.LOT later.csv").status, 0);
    r = run("shift LATER.LOT --to 1983");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Fenster 1982\u20132026 -> 1983\u20132027: 2 Ziehungen verschoben\n");
    const DrawImage later = imageOf(read("LATER.LOT"));
    EXPECT_EQ(later[drawSlotOffset(62, 1) + 2], 1);
    EXPECT_EQ(later[drawSlotOffset(98, 29) + 2], 5);
    EXPECT_EQ(run("export LATER.LOT").out, "year,week,n1,n2,n3,n4,n5,n6,bonus\n1990,1,1,2,3,4,5,6,\n2026,29,5,17,33,35,39,47,\n");

    // The file starts in 1983 by now, so 1982 would be a step back. The first two rows are
    // well-formed requests that the file cannot meet, status 1; the others are wrong command
    // lines, status 2. An option given twice is refused rather than letting one of the values win.
    const struct {
        const char* args;
        int status;
        const char* why;
    } refused[] = {
        {"shift LATER.LOT --to 1982", 1, "rückt nur vorwärts; 1982 liegt vor seinem Beginn 1983"},
        {"shift LATER.LOT --to 2111", 1, "spätestens 2110 (Ende 2154), nicht 2111"},
        {"shift LATER.LOT", 2, "--to"},
        {"shift LATER.LOT --to neunzehn", 2, "--to"},
        {"shift LATER.LOT --to 83", 2, "genau vier Ziffern"},
        {"shift LATER.LOT --to 01983", 2, "genau vier Ziffern"},
        {"shift LATER.LOT --to 1990 --sofort", 2, "--sofort"},
        {"shift LATER.LOT --to 1990 --to 1985", 2, "--to nur einmal"},
    };
    const std::string kept = read("LATER.LOT");
    for (const auto& c : refused) {
        r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_EQ(read("LATER.LOT"), kept);
    ASSERT_EQ(run("new PERSON0.LOT --kind 2 --first-year 56 --highest 49").status, 0);
    r = run("shift PERSON0.LOT --to 1990");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nur Ziehungsdateien"), std::string::npos) << r.err;
}

// A working folder as the build ships it, also where the folder is not
// there yet: the seven data files, help, manual and read-me.
TEST_F(LotTool, ShippedMakesACompleteWorkingFolder) {
    const std::string built = TIPLUX_BINARY_DIR "/data/";
    const char* const names[] = {"SAMSTAG.LOT", "AUSWAHL.LOT", "MITTW_A.LOT", "MITTW_B.LOT", "OESTERR.LOT",
                                 "SCHWEIZ.LOT", "PERSON0.LOT", "TIPLUX.HLP",  "TIPLUX.DOC",  "LIESMICH"};
    ToolRun r = run("shipped neu/spiel");
    ASSERT_EQ(r.status, 0) << r.err;
    // One line for the new folder and one for each of the ten files. neu does not exist either, so
    // the command has to make both levels of the path.
    EXPECT_EQ(lines(r.out).size(), 11u) << r.out;
    EXPECT_NE(r.out.find("Ordner neu/spiel angelegt"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Datei SAMSTAG.LOT angelegt: Fenster 1982–2026, höchste Zahl 49, 2285 Ziehungen"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Datei MITTW_A.LOT angelegt: Fenster 1982–2026, höchste Zahl 49, 1338 Ziehungen"),
              std::string::npos) << r.out;
    for (const char* name : names) EXPECT_EQ(read(std::string("neu/spiel/") + name), testdata::readText(built + name)) << name;
    // The three text files are compared with the source folder as well, so a build folder holding
    // outdated copies would be noticed.
    for (const char* name : {"TIPLUX.HLP", "TIPLUX.DOC", "LIESMICH"})
        EXPECT_EQ(read(std::string("neu/spiel/") + name), testdata::readText(std::string(TIPLUX_SOURCE_DIR "/data/") + name))
            << name;

    // A plain file now has the name asked for as a folder. Further down datei/unter asks for a
    // folder inside that file, which the system cannot make, so that case brings out the error
    // with a number.
    write("datei", "x");
    r = run("shipped datei");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("datei ist kein Ordner"), std::string::npos) << r.err;
    EXPECT_EQ(run("shipped").status, 2);
    // An empty argument counts as a missing one and gives the usage status, just like no argument
    // at all.
    r = run("shipped ''");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ORDNER fehlt"), std::string::npos) << r.err;
    // A folder that cannot be made is explained in German, with its number.
    r = run("shipped datei/unter");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("der Ordner datei/unter lässt sich nicht anlegen: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(Fehler "), std::string::npos) << r.err;

    // Files that are there hold someone's draws: kept unless --force.
    write("neu/spiel/SAMSTAG.LOT", "my own draws");
    // With PERSON0.LOT gone the list of existing files must pass from SCHWEIZ.LOT straight to
    // TIPLUX.HLP. The refusal holds for the whole call: the missing file is not filled in either,
    // although nothing stands in its way.
    fs::remove(dir / "neu" / "spiel" / "PERSON0.LOT");
    r = run("shipped neu/spiel");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("gibt es schon SAMSTAG.LOT AUSWAHL.LOT"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SCHWEIZ.LOT TIPLUX.HLP TIPLUX.DOC LIESMICH;"), std::string::npos) << r.err;
    EXPECT_EQ(read("neu/spiel/SAMSTAG.LOT"), "my own draws");
    EXPECT_FALSE(fs::exists(dir / "neu" / "spiel" / "PERSON0.LOT"));
    ASSERT_EQ(run("shipped neu/spiel --force").status, 0);
    EXPECT_EQ(read("neu/spiel/SAMSTAG.LOT"), testdata::readText(built + "SAMSTAG.LOT"));
}

// The files of the build: the six draw histories are windows 1982-2026,
// SAMSTAG.LOT with every draw of the shipped Saturday CSV, MITTW_A.LOT with
// every draw of the Wednesday CSV, the other four empty; PERSON0.LOT is as
// the table says.
TEST(ShippedFiles, DrawFilesAreWindows1982To2026WithTheirHistories) {
    const std::string dataDir = TIPLUX_BINARY_DIR "/data/";
    // Files with a history to compare. The first line of each CSV is pinned by its first 19
    // characters, which cover date, year, week and their commas.
    const struct {
        const char* file;
        const char* csv;
        const char* firstLine;
    } histories[] = {
        {"SAMSTAG.LOT", TIPLUX_SOURCE_DIR "/data/samstag-1982-2026.csv", "1982-10-09,1982,41,"},
        {"MITTW_A.LOT", TIPLUX_SOURCE_DIR "/data/mittwoch-2000-2026.csv", "2000-12-06,2000,49,"},
    };
    for (const LotteryFileInfo& f : kLotteryFiles) {
        const std::string bytes = testdata::readText(dataDir + std::string(f.fileName));
        ASSERT_EQ(bytes.size(), 25094u) << f.fileName;
        // A file of another kind has no calendar window. It must equal, byte for byte, an empty
        // image made from its row in the table, and the checks for windows are skipped.
        if (f.kind != LotteryKind::DrawHistory) {
            EXPECT_EQ(bytes, fileBytes(makeEmptyImage(f.kind, f.firstYear, f.highestNumber))) << f.fileName;
            continue;
        }
        DrawImage im = imageOf(bytes);
        EXPECT_EQ(windowStartYear(im), 1982) << f.fileName;
        EXPECT_EQ(im.highestNumber(), f.highestNumber) << f.fileName;
        // Stays 0 for a draw file without a CSV, which then has to be an empty window. With a CSV
        // it becomes the number of lines less the header, so every line must have produced a draw
        // of its own.
        int expected = 0;
        for (const auto& h : histories) {
            if (f.fileName != h.file) continue;
            const auto csvLines = lines(testdata::readText(h.csv));
            ASSERT_GT(csvLines.size(), 1000u);
            EXPECT_EQ(csvLines[1].substr(0, 19), h.firstLine);
            expected = static_cast<int>(csvLines.size()) - 1;
            LoadedFileState file;
            file.fileName = f.fileName;
            // This has to come first: it fills in the kind and first year that latestDrawOf is
            // given on the next line. The status text in turn needs the latest draw and shows it
            // as week and two-digit year, week 29 of 2026.
            readFileParameters(im, file);
            file.latestDraw = latestDrawOf(im, file.kind, file.firstYear);
            EXPECT_EQ(dataStatusText(file), "Stand: 29 / 26") << f.fileName;
        }
        EXPECT_EQ(countDrawsAndEmptySlots(im, f.highestNumber).drawCount, expected) << f.fileName;
        if (expected == 0) {
            EXPECT_EQ(bytes, fileBytes(makeWindowImage(1982, f.highestNumber))) << f.fileName;
        }
    }
    // An empty text means that the archive is not there, and then the comparison is left out
    // instead of failing.
    const std::string archive = testdata::readText(TIPLUX_SOURCE_DIR "/../shared/data/mittwoch-2000-2026.csv");
    if (!archive.empty()) {
        EXPECT_EQ(testdata::readText(TIPLUX_SOURCE_DIR "/data/mittwoch-2000-2026.csv"), archive)
            << "the shipped Wednesday history is the archive's";
    }
}

// What the README tells a player: a window file from 1982 and both CSVs of
// the history give the file the build ships.
TEST_F(LotTool, TodaysDrawsFromBothHistoryFiles) {
    if (testdata::readHistory().empty() || testdata::readHistory(testdata::laterHistoryCsvPath()).empty())
        GTEST_SKIP() << "no shared history";
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    ToolRun r = run(std::string("import SAMSTAG.LOT '") + testdata::historyCsvPath() + "' --skip-outside");
    ASSERT_EQ(r.status, 0) << r.err;
    // The older history has 2307 draws: 899 fall into the window and 1408 before it. With the 1386
    // of the later file that makes 2285, the number the shipped SAMSTAG.LOT is announced with. The
    // second import needs no option, as its draws neither leave the window nor meet a taken slot.
    EXPECT_EQ(r.out, "899 neu aufgenommen, 0 ersetzt, 1408 außerhalb der Jahre der Datei übersprungen\n");
    r = run(std::string("import SAMSTAG.LOT '") + testdata::laterHistoryCsvPath() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1386 neu aufgenommen, 0 ersetzt\n");
    EXPECT_EQ(read("SAMSTAG.LOT"), testdata::readText(TIPLUX_BINARY_DIR "/data/SAMSTAG.LOT"));

    // The 1955-1999 history instead: a 5.01 file.
    ASSERT_EQ(run("new OLD.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    ASSERT_EQ(run(std::string("import OLD.LOT '") + testdata::historyCsvPath() + "'").status, 0);
    EXPECT_EQ(run("check OLD.LOT").out, "OLD.LOT: in Ordnung (Art 0, erstes Jahr 55, höchste Zahl 49, 2307 Ziehungen)\n");
}

// Filling the working folder never replaces a file that is there, and takes
// only program files from data/ (not the CSV or its note).
TEST_F(LotTool, PrepareRunKeepsTheFilesOfTheUser) {
    fs::create_directory(dir / "run");
    write("run/SAMSTAG.LOT", "my own draws");
    // The script is started from the source folder and is given the build folder and the target as
    // arguments. The target lies in the scratch folder of the test, so the project's own run
    // folder is not touched.
    const std::string cmd = std::string("cd '") + TIPLUX_SOURCE_DIR + "' && sh tools/prepare-run.sh '" +
                            TIPLUX_BINARY_DIR + "' '" + (dir / "run").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(read("run/SAMSTAG.LOT"), "my own draws");
    EXPECT_EQ(read("run/AUSWAHL.LOT"), testdata::readText(TIPLUX_BINARY_DIR "/data/AUSWAHL.LOT"));
    EXPECT_TRUE(fs::exists(dir / "run" / "TIPLUX.HLP"));
    EXPECT_FALSE(fs::exists(dir / "run" / "samstag-1982-2026.csv"));
    EXPECT_FALSE(fs::exists(dir / "run" / "README.md"));
    // Once the user's file is gone, a second call brings in the one from the build. Together with
    // the first call this shows that the script decides file by file and may be repeated.
    fs::remove(dir / "run" / "SAMSTAG.LOT");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(read("run/SAMSTAG.LOT"), testdata::readText(TIPLUX_BINARY_DIR "/data/SAMSTAG.LOT"));
}

// eval counts "3 + Zusatzzahl" from week 49 of 1991 in the file's own years:
// in a window from 1970 that is code 76, in one from 1992 every week.
TEST_F(LotTool, EvalAppliesTheSaturdayBonusRuleInCalendarYears) {
    const struct {
        const char* start;
        const char* csv;
        const char* threePlusBonus;
    } cases[] = {
        {"1970", "1991,48,1,2,3,40,41,42,7\n1991,49,1,2,3,40,41,42,7\n", "3 + Zusatzzahl      1"},
        {"1992", "1992,41,1,2,3,40,41,42,7\n2036,53,1,2,3,40,41,42,7\n", "3 + Zusatzzahl      2"},
        {"1960", "1970,1,1,2,3,40,41,42,7\n", "3 + Zusatzzahl      0"},
    };
    for (const auto& c : cases) {
        // The three cases share one file name, so from the second on the file is there already and
        // --force is needed. It also clears the draws of the case before.
        ASSERT_EQ(run(std::string("new SAMSTAG.LOT --kind 0 --first-year ") + c.start + " --highest 49 --force").status, 0);
        write("draws.csv", std::string("year,week,n1,n2,n3,n4,n5,n6,bonus\n") + c.csv);
        ASSERT_EQ(run("import SAMSTAG.LOT draws.csv").status, 0) << c.start;
        const ToolRun r = run("eval SAMSTAG.LOT 1 2 3 4 5 7");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto out = lines(r.out);
        ASSERT_EQ(out.size(), 10u);
        EXPECT_EQ(countPart(out[4]), c.threePlusBonus) << c.start;
    }
}

// --update takes an archive again and again: lines whose draw is stored
// already are skipped and counted, a line that differs from its stored
// draw is refused, and only new draws are added.
TEST_F(LotTool, ImportUpdateAddsOnlyTheNewDraws) {
    const std::string wednesday = TIPLUX_SOURCE_DIR "/data/mittwoch-2000-2026.csv";
    ASSERT_EQ(run("new MITTW_A.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    ToolRun r = run("import MITTW_A.LOT '" + wednesday + "' --update");
    ASSERT_EQ(r.status, 0) << r.err;
    // With --update the message always carries the count of draws already stored, here even though
    // it is 0 in a new file.
    EXPECT_EQ(r.out, "1338 neu aufgenommen, 0 ersetzt, 0 schon vorhanden übersprungen\n");
    const std::string once = read("MITTW_A.LOT");
    EXPECT_EQ(once, testdata::readText(TIPLUX_BINARY_DIR "/data/MITTW_A.LOT"));
    r = run("import MITTW_A.LOT '" + wednesday + "' --update");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 neu aufgenommen, 0 ersetzt, 1338 schon vorhanden übersprungen\n");
    EXPECT_EQ(read("MITTW_A.LOT"), once);

    // Next week's archive: one new line, one changed.
    std::string csv = testdata::readText(wednesday);
    // Week 30 is new and the 1338 older lines are stored already, so exactly one draw is added.
    // The week fits the date: 29 July is day 210, and 209 / 7 + 1 is 30.
    csv += "2026-07-29,2026,30,1,2,3,4,5,6,\n";
    write("new.csv", csv);
    r = run("import MITTW_A.LOT new.csv --update");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1 neu aufgenommen, 0 ersetzt, 1338 schon vorhanden übersprungen\n");
    const std::string twice = read("MITTW_A.LOT");
    const std::string last = "2026-07-22,2026,29,3,5,10,14,25,49,\n";
    // The line must be found before it is replaced: std::string::replace throws when given npos.
    // The new line differs in the last number only, 48 for 49.
    ASSERT_NE(csv.find(last), std::string::npos);
    csv.replace(csv.find(last), last.size(), "2026-07-22,2026,29,3,5,10,14,25,48,\n");
    write("changed.csv", csv);
    // --update alone skips equal draws but does not decide between different ones, so this single
    // line stops the import and the file stays as it was.
    r = run("import MITTW_A.LOT changed.csv --update");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": Woche 29 / 2026 hält in der Datei eine andere Ziehung (--replace ersetzt sie)\n"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 Zeile abgelehnt, nichts übernommen"), std::string::npos) << r.err;
    EXPECT_EQ(read("MITTW_A.LOT"), twice);
    r = run("import MITTW_A.LOT changed.csv --update --replace");
    ASSERT_EQ(r.status, 0) << r.err;
    // The CSV now has 1339 draws. One differs and is replaced; the other 1338, the new week 30
    // among them, are already stored.
    EXPECT_EQ(r.out, "0 neu aufgenommen, 1 ersetzt, 1338 schon vorhanden übersprungen\n");
}

// A 5.01 file whose first year is 82 names its years in four digits, and
// for a later year the shift that makes room; a window file the same.
TEST_F(LotTool, ImportErrorsNameTheYearsOfTheFileAndALaterWindow) {
    ASSERT_EQ(run("new MITTW_A.LOT --kind 0 --first-year 82 --highest 49").status, 0);
    ASSERT_EQ(run("new LATER.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    // For a later year the message names the earliest window that reaches it, the year less 44:
    // 2001 gives 1957, 2000 gives 1956 and 2027 gives 1983. A window moves only forward, so 1979
    // gets no such advice; the line feed right after that text makes sure of it. "026" is refused
    // for its three digits.
    const struct {
        const char* file;
        const char* line;
        const char* error;
    } cases[] = {
        {"MITTW_A.LOT", "2001-01-03,,,1,2,3,4,5,6,",
         "Datum 2001-01-03 liegt nicht in den Jahren 1982 bis 1999 der Datei (tiplux-lot shift MITTW_A.LOT --to 1957 "
         "macht Platz)"},
        {"MITTW_A.LOT", ",79,5,1,2,3,4,5,6,", "Jahr 1979 liegt nicht in den Jahren 1982 bis 1999 der Datei\n"},
        {"MITTW_A.LOT", ",2000,5,1,2,3,4,5,6,",
         "Jahr 2000 liegt nicht in den Jahren 1982 bis 1999 der Datei (tiplux-lot shift MITTW_A.LOT --to 1956 macht Platz)"},
        {"LATER.LOT", ",2027,1,1,2,3,4,5,6,",
         "Jahr 2027 liegt außerhalb des Fensters 1982–2026 (tiplux-lot shift LATER.LOT --to 1983 macht Platz)"},
        {"LATER.LOT", ",026,1,1,2,3,4,5,6,", "Jahr \"026\": ein Jahr hat zwei oder vier Ziffern"},
    };
    for (const auto& c : cases) {
        write("line.csv", std::string("date,year,week,n1,n2,n3,n4,n5,n6,bonus\n") + c.line + "\n");
        const ToolRun r = run(std::string("import ") + c.file + " line.csv");
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_NE(r.err.find(std::string("line.csv: Zeile 2: ") + c.error), std::string::npos) << c.line << "\n" << r.err;
    }
    // With a draw of 1982 in the file the shift named must drop it, or it
    // refuses: the line says so and how many go.
    write("old.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n1982,41,1,2,3,4,5,6,\n");
    // The draw is from week 41 of 1982, which a window from 1983 no longer holds. The plain shift
    // would refuse, so the advice must now contain --drop-older and the number of draws it costs.
    ASSERT_EQ(run("import LATER.LOT old.csv").status, 0);
    write("line.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n2027,1,1,2,3,4,5,6,\n");
    const ToolRun r = run("import LATER.LOT line.csv");
    EXPECT_NE(r.err.find("Jahr 2027 liegt außerhalb des Fensters 1982–2026 (tiplux-lot shift LATER.LOT --to 1983 "
                         "--drop-older macht Platz und entfernt 1 Ziehung vor Woche 41 / 1983)"),
              std::string::npos)
        << r.err;
}

// Counts in the singular where there is one; a folder where a data file
// belongs is named as a folder.
TEST_F(LotTool, OneDrawIsNamedInTheSingularAndAFolderIsNoDataFile) {
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 1982 --highest 49").status, 0);
    // One draw lies before week 41 of 1983 and one after it, so moved, removed and remaining draws
    // each number exactly one, and verbs and nouns have to agree with that.
    write("one.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n1983,2,1,2,3,4,5,6,\n2026,29,5,17,33,35,39,47,\n");
    ASSERT_EQ(run("import SAMSTAG.LOT one.csv").status, 0);
    ToolRun r = run("shift SAMSTAG.LOT --to 1983");
    EXPECT_NE(r.err.find(": 1 Ziehung liegt vor Woche 41 / 1983 und passt nicht"), std::string::npos) << r.err;
    r = run("shift SAMSTAG.LOT --to 1983 --drop-older");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Fenster 1982–2026 -> 1983–2027: 1 Ziehung verschoben, 1 Ziehung vor Woche 41 / 1983 entfernt\n");
    EXPECT_EQ(run("check SAMSTAG.LOT").out,
              "SAMSTAG.LOT: in Ordnung (Art 0, Fenster 1983–2027, erstes Jahr 1983, höchste Zahl 49, 1 Ziehung)\n");
    EXPECT_EQ(lines(run("eval SAMSTAG.LOT 1 2 3").out).back(), "   1 Tippreihe im Speicher");

    fs::create_directory(dir / "ORDNER.LOT");
    for (const char* command : {"check", "export", "import", "shift"}) {
        // Adds what import and shift need besides the file. Otherwise they would stop at an
        // incomplete command line with status 2 and never look at the folder.
        const std::string args = std::string(command) + " ORDNER.LOT" +
                                 (std::string(command) == "import" ? " one.csv" :
                                  std::string(command) == "shift" ? " --to 1990" : "");
        r = run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.err, "tiplux-lot: ORDNER.LOT ist ein Ordner, keine Datendatei\n") << args;
    }
    // Here the data file is good and the folder stands in the place of the CSV, so the message
    // must name the other role.
    r = run("import SAMSTAG.LOT ORDNER.LOT");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tiplux-lot: ORDNER.LOT ist ein Ordner, keine CSV-Datei\n");
}
