// The data tool run as a process, as users run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "support/test_history.h"

namespace fs = std::filesystem;
using namespace tiplux;

namespace {

struct ToolRun {
    int status = -1;  // exit code; -1 when the tool did not exit normally
    std::string out, err;
};

class LotTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tiplux-lot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun run(const std::string& args) {
        const std::string cmd = std::string("cd '") + dir.string() + "' && '" TIPLUX_BINARY_DIR "/tiplux-lot' " + args +
                                " >out.txt 2>err.txt";
        ToolRun r;
        const int raw = std::system(cmd.c_str());
        if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
        r.out = testdata::readText((dir / "out.txt").string());
        r.err = testdata::readText((dir / "err.txt").string());
        return r;
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) { return testdata::readText((dir / name).string()); }

    fs::path dir;
};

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
    EXPECT_EQ(fs::file_size(dir / "SAMSTAG.LOT"), 25094u);
    r = run("check SAMSTAG.LOT");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("in Ordnung"), std::string::npos);

    const std::string before = read("SAMSTAG.LOT");
    r = run("new SAMSTAG.LOT --kind 2 --first-year 56 --highest 49");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--force"), std::string::npos);
    EXPECT_EQ(read("SAMSTAG.LOT"), before);
    EXPECT_EQ(run("new SAMSTAG.LOT --kind 2 --first-year 56 --highest 49 --force").status, 0);
    EXPECT_NE(read("SAMSTAG.LOT"), before);
}

TEST_F(LotTool, BadUsageGivesTwo) {
    for (const char* args : {"", "frobnicate", "new X.LOT", "new X.LOT --kind 3 --first-year 55 --highest 49",
                             "new X.LOT --kind 0 --first-year 54 --highest 49",
                             "new X.LOT --kind 0 --first-year 55 --highest 50", "import X.LOT", "export",
                             "check", "import A B --sofort"}) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Aufruf"), std::string::npos) << args;
    }
    EXPECT_FALSE(fs::exists(dir / "X.LOT"));
}

TEST_F(LotTool, EvalOnTheRealHistoryMatchesAHandCount) {
    auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    ASSERT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    ToolRun r = run(std::string("import SAMSTAG.LOT '") + testdata::historyCsvPath() + "'");
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<std::vector<int>> tips = {
        {3, 12, 17, 24, 38, 49}, {1, 2, 3, 4, 5, 6}, {7}, {}, {5, 10, 15, 20, 25, 30, 35, 40, 45, 49}};
    for (const auto& tip : tips) {
        // By hand: hits of every draw of the CSV (no bonus numbers there).
        std::array<int, 7> byHits{};
        for (const auto& d : draws) {
            int hits = 0;
            for (int n : d.numbers) hits += std::count(tip.begin(), tip.end(), n) > 0;
            ++byHits[hits];
        }
        const std::array<int, 9> shown = {byHits[0], byHits[1], byHits[2], byHits[3], 0, byHits[4], byHits[5], 0, byHits[6]};
        const char* labels[9] = {"Null   Treffer", "Ein    Treffer", "Zwei   Treffer", "Drei   Treffer", "3 + Zusatzzahl",
                                 "Vier   Treffer", "Fünf   Treffer", "5 + Zusatzzahl", "Sechs  Treffer"};
        std::string args = "eval SAMSTAG.LOT";
        for (int n : tip) args += " " + std::to_string(n);
        r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        ASSERT_EQ(out.size(), 10u) << r.out;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(out[i].rfind(labels[i], 0), 0u) << out[i];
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
    for (std::size_t i = 1; i < csv.size(); ++i) EXPECT_EQ(exported[i], csv[i].substr(11)) << i;
}

TEST_F(LotTool, EvalAppliesTheSaturdayBonusRuleByName) {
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
        const bool saturday = std::string(name) == "SAMSTAG.LOT";
        EXPECT_EQ(out[3], saturday ? "Drei   Treffer      1" : "Drei   Treffer      2") << name;
        EXPECT_EQ(out[4], saturday ? "3 + Zusatzzahl      1" : "3 + Zusatzzahl      0") << name;
        EXPECT_EQ(out[7], "5 + Zusatzzahl      1");
        EXPECT_EQ(out[9], "   3 Tippreihen im Speicher");
    }
    ToolRun r = run("eval SAMSTAG.LOT 1 2 50");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(run("eval SAMSTAG.LOT 1 1").status, 1);
}

TEST_F(LotTool, ImportIsAllOrNothing) {
    ASSERT_EQ(run("new AUSWAHL.LOT --kind 0 --first-year 56 --highest 45").status, 0);
    const std::string before = read("AUSWAHL.LOT");
    write("bad.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n60,1,1,2,3,4,5,6,\n60,2,1,2,3,4,5,46,\n60,3,1,2,3,4,5,6,\n");
    ToolRun r = run("import AUSWAHL.LOT bad.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Zeile 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unverändert"), std::string::npos) << r.err;
    EXPECT_EQ(read("AUSWAHL.LOT"), before);

    write("good.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n60,1,1,2,3,4,5,6,\n");
    EXPECT_EQ(run("import AUSWAHL.LOT good.csv").status, 0);
    r = run("import AUSWAHL.LOT good.csv");
    EXPECT_EQ(r.status, 1) << "the slot is taken now";
    EXPECT_EQ(run("import AUSWAHL.LOT good.csv --replace").status, 0);
    EXPECT_EQ(run("import AUSWAHL.LOT missing.csv").status, 1);
}

TEST_F(LotTool, BrokenFilesAreReportedNeverCrashTheTool) {
    ASSERT_EQ(run("new GOOD.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    const std::string good = read("GOOD.LOT");
    auto withHeaderLength = [](std::string s, int length) {
        s[5] = static_cast<char>(length & 0xFF);
        s[6] = static_cast<char>(length >> 8);
        return s;
    };
    std::string noEnd = good;
    noEnd[7 + 25068 + 2] = 50;
    std::string badNumber = good;
    badNumber[7 + 1188 + 2] = 1;
    badNumber[7 + 1188 + 3] = 1;
    std::string badKind = good;
    badKind[7 + 922] = 7;
    std::mt19937 rng(7);
    std::string garbage(25094, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    struct Case { const char* name; std::string bytes; const char* finding; } cases[] = {
        {"EMPTY.LOT", "", "kürzer als ihr Kopf"},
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
            EXPECT_EQ(r.status, cmd[1] == 'x' ? 2 : 1) << cmd << c.name;  // export takes one argument only
        }
        // Every command that needs a sound file names the same findings as check.
        write("one.csv", "55,41,1,2,3,4,5,6,\n");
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

    write("header.csv", "date,year,week,n1,n2,n3,n4,n5,n6,bonus\r");
    ToolRun r = run("import SAMSTAG.LOT header.csv");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("keine Ziehung"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read("SAMSTAG.LOT"), empty);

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

    std::string manyBad = "year,week,n1,n2,n3,n4,n5,n6,bonus\n";
    for (int i = 0; i < 500; ++i) manyBad += "95,1,1,2,3,4,5\n";
    write("many.csv", manyBad);
    r = run("import SAMSTAG.LOT many.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.err).size(), 32u) << r.err;  // 30 errors, the rest counted, "nichts übernommen"
    EXPECT_NE(r.err.find("... und 470 weitere Fehler"), std::string::npos) << r.err;

    write("cr.csv", "date,year,week,n1,n2,n3,n4,n5,n6,bonus\r1955-10-09,55,41,3,12,13,16,23,41,\r"
                    "1955-10-16,55,42,3,12,18,30,32,49,\r");
    r = run("import SAMSTAG.LOT cr.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 neu aufgenommen, 0 ersetzt\n");
    EXPECT_EQ(run("export SAMSTAG.LOT").out,
              "year,week,n1,n2,n3,n4,n5,n6,bonus\n55,41,3,12,13,16,23,41,\n55,42,3,12,18,30,32,49,\n");

    for (const std::string& args : {"eval SAMSTAG.LOT 1 " + std::string(100000, '9'),
                                   "import SAMSTAG.LOT cr.csv --" + std::string(100000, 'x')}) {
        r = run(args);
        EXPECT_NE(r.status, 0);
        EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 200);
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

    fs::permissions(dir / "AUSWAHL.LOT", fs::perms(0444));
    const std::string before = read("AUSWAHL.LOT");
    ToolRun r = run("import AUSWAHL.LOT good.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Fehler 70"), std::string::npos) << r.err;
    EXPECT_EQ(read("AUSWAHL.LOT"), before);
    EXPECT_EQ(fs::status(dir / "AUSWAHL.LOT").permissions(), fs::perms(0444));

    fs::create_directory(dir / "store");
    fs::rename(dir / "AUSWAHL.LOT", dir / "store" / "auswahl.real");
    fs::permissions(dir / "store" / "auswahl.real", fs::perms(0600));
    fs::create_symlink("store/auswahl.real", dir / "AUSWAHL.LOT");
    write("victim", "secret");
    fs::create_symlink("victim", dir / "auswahl.real.tmp~");
    fs::create_symlink("../victim", dir / "store" / "auswahl.real.tmp~");
    r = run("import AUSWAHL.LOT good.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "AUSWAHL.LOT"));
    EXPECT_EQ(fs::status(dir / "store" / "auswahl.real").permissions(), fs::perms(0600));
    EXPECT_EQ(read("victim"), "secret");
    const std::string after = read("store/auswahl.real");
    ASSERT_EQ(after.size(), 25094u);
    EXPECT_EQ(static_cast<unsigned char>(after[7 + drawSlotOffset(60, 1) + 2]), 1);
}
