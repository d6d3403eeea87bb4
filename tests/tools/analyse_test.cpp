// tiplux-lot analyse and the expected counts of eval: exact distributions,
// figures of the real 1955-1999 history against an independent computation,
// simulated histories with and without a loaded number, bad files, and the
// page in a real headless browser.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <regex>
#include <sstream>

#include "analysis/exact.h"
#include "analysis/file_draws.h"
#include "lottery/image_file.h"
#include "lottery/loaded_file.h"
#include "lottery/new_image.h"
#include "support/program_run.h"
#include "support/test_history.h"
#ifdef TIPLUX_HAVE_BOOST_MATH
#include "analysis/fairness.h"
#endif

namespace fs = std::filesystem;
using namespace tiplux;
using namespace tiplux::analysis;

namespace {

using testrun::ToolRun;

class Analyse : public testrun::ToolFolder {
protected:
    // SAMSTAG.LOT of the 1955-1999 history, made by the tool itself.
    bool makeHistoryFile() {
        if (testdata::readHistory().empty()) return false;
        EXPECT_EQ(run("new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49").status, 0);
        const ToolRun r = run(std::string("import SAMSTAG.LOT '") + testdata::historyCsvPath() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0;
    }
    void writeDraws(const std::string& name, const std::vector<testdata::HistoryDraw>& draws) {
        DrawImage im = testdata::historyImage(draws);
        writeImageFile(dir / name, im);
    }
};

std::string lineWith(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        if (l.find(start) != std::string::npos) return l;
    return "";
}

// A history of `count` Saturday draws from week 41 of 1955 on. With a
// loaded number, each draw holds it with twice the fair chance 12/49 (and
// five of the 48 others then), otherwise six of the 48 others; without,
// every draw is six of 49.
std::vector<testdata::HistoryDraw> simulated(unsigned seed, int count, int loaded = 0) {
    std::mt19937_64 rng(seed);
    std::vector<testdata::HistoryDraw> draws;
    int year = 55, week = 41;
    for (int i = 0; i < count; ++i) {
        std::vector<int> pool;
        for (int n = 1; n <= 49; ++n)
            if (n != loaded) pool.push_back(n);
        testdata::HistoryDraw d;
        int k = 0;
        if (loaded && std::uniform_real_distribution<double>(0, 1)(rng) < 12.0 / 49) d.numbers[k++] = loaded;
        for (; k < 6; ++k) {
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng);
            d.numbers[k] = pool[pick];
            pool.erase(pool.begin() + static_cast<long>(pick));
        }
        std::sort(d.numbers.begin(), d.numbers.end());
        d.year = year;
        d.week = week;
        if (++week > 53) {
            week = 1;
            ++year;
        }
        draws.push_back(d);
    }
    return draws;
}

}  // namespace

TEST(ExactDistributions, CountEveryDrawOnce) {
    EXPECT_EQ(choose(49, 6), 13983816u);
    EXPECT_EQ(choose(45, 6), 8145060u);
    EXPECT_EQ(choose(49, 24), 63205303218876u);
    EXPECT_EQ(choose(5, 6), 0u);
    for (int N : {7, 45, 49}) {
        const std::vector<std::uint64_t> sums = sumCounts(N, 6);
        std::uint64_t total = 0;
        for (std::uint64_t c : sums) total += c;
        EXPECT_EQ(total, choose(N, 6)) << N;
        // Smallest and largest sum have one draw each; the rest is symmetric.
        EXPECT_EQ(sums[21], 1u);
        EXPECT_EQ(sums[20], 0u);
        EXPECT_EQ(sums[6 * N - 15], 1u);
        for (int s = 21; s <= 6 * N - 15; ++s) EXPECT_EQ(sums[s], sums[6 * N + 6 - s]) << N << " " << s;
        for (int pos = 1; pos <= 6; ++pos) {
            long double sum = 0;
            for (long double p : orderStatistic(N, 6, pos)) sum += p;
            EXPECT_NEAR(static_cast<double>(sum), 1.0, 1e-15) << N << " " << pos;
        }
    }
    // Draws of 6 aus 49 with a given sum, counted one by one over all
    // C(49, 6) draws by tools/analysis/reference_values.py.
    const std::vector<std::uint64_t> sums = sumCounts(49, 6);
    for (const auto& [sum, draws] : std::vector<std::pair<int, std::uint64_t>>{
             {21, 1}, {22, 1}, {60, 3331}, {100, 55875}, {149, 165732}, {150, 165772}, {151, 165732}, {279, 1}})
        EXPECT_EQ(sums[sum], draws) << sum;
    // The smallest of six is 44 only for 44..49; the largest is 6 only for 1..6.
    EXPECT_DOUBLE_EQ(static_cast<double>(orderStatistic(49, 6, 1)[44]), 1.0 / 13983816);
    EXPECT_DOUBLE_EQ(static_cast<double>(orderStatistic(49, 6, 6)[6]), 1.0 / 13983816);
    // Odd numbers of 1..49: 25 of them.
    EXPECT_DOUBLE_EQ(static_cast<double>(hypergeometric(49, 25, 6)[6]), 177100.0 / 13983816);
}

// The win classes of one draw: the familiar counts of the 6 aus 49 tables
// (out of 13 983 816 draws; the bonus number from the 43 others).
TEST(ExactDistributions, WinClassesOfOneDraw) {
    constexpr double all = 13983816, ofFive = 1906884;  // C(49, 6), C(49, 5)
    const struct {
        int tipSize;
        DrawShape shape;
        int code;
        double probability;
    } cases[] = {
        {6, {6, false, false}, 6, 1 / all},       {6, {6, false, false}, 5, 258 / all},
        {6, {6, true, false}, 7, 6 / all},        {6, {6, true, false}, 5, 252 / all},
        {6, {6, false, false}, 3, 246820 / all},  {6, {6, true, true}, 8, 246820 * 3.0 / 43 / all},
        {6, {6, true, false}, 8, 0},              {6, {6, false, false}, 0, 6096454 / all},
        {0, {6, true, true}, 0, 1},               {49, {6, true, true}, 6, 1},
        {7, {6, false, false}, 6, 7 / all},       {6, {5, true, false}, 7, 6 / ofFive / 44},
    };
    for (const auto& c : cases) {
        const auto p = classProbabilities(49, c.tipSize, c.shape);
        long double sum = 0;
        for (long double v : p) sum += v;
        EXPECT_NEAR(static_cast<double>(sum), 1.0, 1e-15);
        EXPECT_NEAR(static_cast<double>(p[c.code]), c.probability, 1e-15 + 1e-12 * c.probability)
            << "tip " << c.tipSize << " class " << c.code;
    }
}

// eval's expected counts over the real history: for a fair drawing of six
// numbers (no bonus numbers in these years) h hits come with probability
// C(t, h) C(49 - t, 6 - h) / C(49, 6) each draw.
TEST_F(Analyse, EvalExpectsHypergeometricCounts) {
    if (!makeHistoryFile()) GTEST_SKIP() << "no draw history";
    const double draws = static_cast<double>(testdata::readHistory().size());
    const char* labels[9] = {"Null   Treffer", "Ein    Treffer", "Zwei   Treffer", "Drei   Treffer", "3 + Zusatzzahl",
                             "Vier   Treffer", "Fünf   Treffer", "5 + Zusatzzahl", "Sechs  Treffer"};
    const int codes[9] = {0, 1, 2, 3, 8, 4, 5, 7, 6};
    for (const std::string tip : {"", "7", "3 12 17 24 38 49", "1 2 3 4 5 6 7 8 9 10"}) {
        const int t = tip.empty() ? 0 : static_cast<int>(std::count(tip.begin(), tip.end(), ' ')) + 1;
        const ToolRun r = run("eval SAMSTAG.LOT " + tip);
        ASSERT_EQ(r.status, 0) << r.err;
        for (int row = 0; row < 9; ++row) {
            const int h = codes[row];
            const double fair = h > 6 ? 0
                                      : draws * static_cast<double>(choose(t, h)) * static_cast<double>(choose(49 - t, 6 - h)) /
                                            13983816.0;
            std::string line = lineWith(r.out, labels[row]);
            const std::size_t at = line.find("erwartet ");
            ASSERT_NE(at, std::string::npos) << line;
            std::string shown = line.substr(at + 9);
            std::replace(shown.begin(), shown.end(), ',', '.');
            EXPECT_NEAR(std::stod(shown), fair, 5e-6 * fair + 1e-300) << "tip '" << tip << "': " << line;
        }
    }
}

// Through the tool and the same for a Saturday file with bonus numbers
// after the rule's start: "3 + Zusatzzahl" takes its share of three hits.
TEST_F(Analyse, EvalExpectsTheBonusClassesWhereTheyApply) {
    std::vector<testdata::HistoryDraw> draws = simulated(3, 60);
    DrawImage im = testdata::historyImage(draws);
    for (int year = 92; year <= 93; ++year)
        for (int week = 1; week <= 50; ++week)
            testdata::putDraw(im, drawSlotOffset(year, week), {1 + week % 40, 42, 43, 44, 45, 46}, 47);
    writeImageFile(dir / "SAMSTAG.LOT", im);
    const ToolRun r = run("eval SAMSTAG.LOT 1 2 3 4 5 6");
    ASSERT_EQ(r.status, 0) << r.err;
    const double three = 246820.0 / 13983816, five = 258.0 / 13983816;
    const struct {
        const char* label;
        double expected;
    } rows[] = {
        {"Drei   Treffer", 60 * three + 100 * three * 40 / 43},
        {"3 + Zusatzzahl", 100 * three * 3 / 43},
        {"Fünf   Treffer", 60 * five + 100 * five * 42 / 43},
        {"5 + Zusatzzahl", 100 * five / 43},
        {"Sechs  Treffer", 160 / 13983816.0},  // tiny, still written out in full
    };
    for (const auto& row : rows) {
        std::string line = lineWith(r.out, row.label);
        std::string shown = line.substr(line.find("erwartet ") + 9);
        EXPECT_EQ(shown.find_first_of("eE"), std::string::npos) << line;
        std::replace(shown.begin(), shown.end(), ',', '.');
        EXPECT_NEAR(std::stod(shown), row.expected, 5e-6 * row.expected) << line;
    }
}

#ifdef TIPLUX_HAVE_BOOST_MATH

TEST_F(Analyse, BadFilesGetAMessageAndAStatus) {
    ASSERT_EQ(run("new EMPTY.LOT --kind 0 --first-year 55 --highest 49").status, 0);
    writeDraws("ONE.LOT", simulated(1, 1));
    writeDraws("TWO.LOT", simulated(1, 2));
    ASSERT_EQ(run("new ROWS.LOT --kind 2 --first-year 56 --highest 49").status, 0);
    std::string damaged = testdata::readText((dir / "TWO.LOT").string());
    damaged[7 + drawSlotOffset(60, 3) + 2] = 7;  // a draw with one number twice
    damaged[7 + drawSlotOffset(60, 3) + 3] = 7;
    std::ofstream(dir / "DAMAGED.LOT", std::ios::binary) << damaged;
    std::ofstream(dir / "SHORT.LOT", std::ios::binary) << damaged.substr(0, 300);
    const struct {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"analyse EMPTY.LOT", 1, "keine Ziehung"},
        {"analyse ONE.LOT", 1, "nur eine Ziehung"},
        {"analyse TWO.LOT --last 1", 1, "--last 1"},
        {"analyse DAMAGED.LOT", 1, "keine fehlerfreie Datendatei"},
        {"analyse SHORT.LOT", 1, "SHORT.LOT"},
        {"analyse MISSING.LOT", 1, "MISSING.LOT"},
        {"analyse ROWS.LOT", 1, "Tippreihen"},
        {"analyse", 2, "DATEI fehlt"},
        {"analyse TWO.LOT --last 0", 2, "--last"},
        {"analyse TWO.LOT --last", 2, "--last"},
        {"analyse TWO.LOT --html", 2, "--html"},
        {"analyse TWO.LOT --wrong", 2, "--wrong"},
        {"analyse TWO.LOT TWO.LOT", 2, "genau eine DATEI"},
        {"analyse TWO.LOT --html no/such/folder/page.html", 1, "page.html"},
        {"analyse TWO.LOT --html TWO.LOT", 1, "ausgewertete Datei selbst"},
        {"analyse TWO.LOT --html FOLDER", 1, "FOLDER"},
    };
    fs::create_directory(dir / "FOLDER");
    const std::string two = testdata::readText((dir / "TWO.LOT").string());
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_TRUE(testdata::readText((dir / "TWO.LOT").string()) == two) << "a page took the place of the file";
    EXPECT_TRUE(fs::is_empty(dir / "FOLDER"));
    // A name planted where a careless save puts its temporary file is not
    // followed: the page is written, the link's target never made.
    fs::create_symlink(dir / "planted", dir / "page.html.tmp");
    const ToolRun planted = run("analyse TWO.LOT --html page.html");
    EXPECT_EQ(planted.status, 0) << planted.err;
    EXPECT_FALSE(fs::exists(dir / "planted"));
    EXPECT_NE(testdata::readText((dir / "page.html").string()).find("<html"), std::string::npos);
    // Two draws are enough for a report; the tests that want more say so.
    const ToolRun r = run("analyse TWO.LOT");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(lineWith(r.out, "Häufigkeit der Zahlen  ").find("zu wenige Ziehungen"), std::string::npos) << r.out;
    EXPECT_NE(lineWith(r.out, "Ergebnis:").find("Kein Test"), std::string::npos) << r.out;
}

// The reference values come from tools/analysis/reference_values.py, which
// computes the same tests independently with NumPy and SciPy 1.10.1
// (scipy.stats.chisquare, scipy.stats.chi2.sf, numpy.linalg.lstsq for the
// pair fit, the sum distribution counted over all C(49, 6) draws) from
// ../shared/data/samstag-1955-1999.csv:
//   frequency statistic 54.11380934 df 48 p 0.2524751837
//   pairs statistic 1172.116116 df 1127 p 0.1705761759
//   sum statistic 114.4947485 df 142 p 0.9564645563
TEST_F(Analyse, RealHistoryAgreesWithAnIndependentComputation) {
    if (!makeHistoryFile()) GTEST_SKIP() << "no draw history";
    DrawImage image;
    readImageFile(dir / "SAMSTAG.LOT", image);
    LoadedFileState state;
    state.fileName = "SAMSTAG.LOT";
    readFileParameters(image, state);
    std::vector<Draw> draws;
    for (const FileDraw& d : fileDraws(image, state)) draws.push_back(d.numbers);
    ASSERT_EQ(draws.size(), 2307u);
    const Analysis a = analyseDraws(draws, 49);

    const struct {
        const char* test;
        double statistic, degrees, p;
    } reference[] = {
        {"Häufigkeit der Zahlen", 54.11380934, 48, 0.2524751837},
        {"Paare (über die Häufigkeiten hinaus)", 1172.116116, 1127, 0.1705761759},
        {"Summe der sechs Zahlen", 114.4947485, 142, 0.9564645563},
    };
    const auto sixDigits = [](double x, double ref) { return std::fabs(x - ref) <= 5e-7 * std::fabs(ref); };
    for (const auto& ref : reference) {
        const auto t = std::find_if(a.tests.begin(), a.tests.end(), [&](const TestResult& r) { return r.name == ref.test; });
        ASSERT_NE(t, a.tests.end()) << ref.test;
        ASSERT_TRUE(t->made) << ref.test;
        EXPECT_TRUE(sixDigits(t->statistic, ref.statistic)) << ref.test << ": " << t->statistic;
        EXPECT_EQ(t->degrees, ref.degrees) << ref.test;
        EXPECT_TRUE(sixDigits(t->p, ref.p)) << ref.test << ": " << t->p;
    }
    // The tool's own report of the same file: the verdict is "no".
    const ToolRun r = run("analyse SAMSTAG.LOT");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(lineWith(r.out, "Häufigkeit der Zahlen  ").find("54,11"), std::string::npos) << r.out;
    EXPECT_NE(lineWith(r.out, "Ergebnis:").find("Kein Test spricht gegen eine faire Ziehung"), std::string::npos) << r.out;
    const ToolRun recent = run("analyse SAMSTAG.LOT --last 100");
    ASSERT_EQ(recent.status, 0) << recent.err;
    EXPECT_NE(recent.out.find("die letzten 100 Ziehungen, Woche"), std::string::npos) << recent.out;
    EXPECT_NE(lineWith(recent.out, "Paare (über").find("nicht möglich: zu wenige Ziehungen"), std::string::npos);
}

// One number drawn twice as often as it should be is found; a fair history
// of the same size (fixed seed) raises no alarm. tiplux-false-alarms shows
// the rate of false alarms over many seeds.
TEST_F(Analyse, ALoadedNumberIsFoundAndAFairHistoryIsNot) {
    writeDraws("LOADED.LOT", simulated(20, 2307, 7));
    writeDraws("FAIR.LOT", simulated(20, 2307));
    ToolRun r = run("analyse LOADED.LOT");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(lineWith(r.out, "Häufigkeit der Zahlen  ").find("verworfen"), std::string::npos) << r.out;
    EXPECT_NE(lineWith(r.out, "Heißeste Zahl (7)").find("verworfen"), std::string::npos) << r.out;
    EXPECT_NE(lineWith(r.out, "Ergebnis:").find("gegen eine faire Ziehung"), std::string::npos);
    EXPECT_EQ(lineWith(r.out, "Ergebnis:").find("Kein Test"), std::string::npos) << r.out;
    r = run("analyse FAIR.LOT");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("verworfen"), std::string::npos) << r.out;
    EXPECT_NE(lineWith(r.out, "Ergebnis:").find("Kein Test spricht"), std::string::npos) << r.out;
}

TEST(PoolBins, GroupsUntilFiveAreExpected) {
    const struct {
        std::vector<double> expected;
        std::vector<std::pair<int, int>> groups;  // from, to
    } cases[] = {
        {{5, 6, 7}, {{0, 0}, {1, 1}, {2, 2}}},
        {{1, 2, 3, 6, 1}, {{0, 2}, {3, 4}}},       // a rest expecting too little joins the last group
        {{0, 0, 2, 3, 0, 9, 0}, {{0, 3}, {4, 6}}},  // impossible values join their neighbours
        {{1, 2, 1}, {}},                            // nothing expects five: no group, no test
    };
    for (const auto& c : cases) {
        const std::vector<double> observed(c.expected.size(), 1);
        const std::vector<Bin> bins = poolBins(observed, c.expected, 0);
        ASSERT_EQ(bins.size(), c.groups.size());
        double total = 0;
        for (std::size_t i = 0; i < bins.size(); ++i) {
            EXPECT_EQ(bins[i].from, c.groups[i].first);
            EXPECT_EQ(bins[i].to, c.groups[i].second);
            EXPECT_EQ(bins[i].observed, bins[i].to - bins[i].from + 1);
            total += bins[i].expected;
        }
        if (!bins.empty()) {
            EXPECT_EQ(total, std::accumulate(c.expected.begin(), c.expected.end(), 0.0));
        }
    }
}

TEST(Holm, StepsDownAndKeepsTheOrder) {
    const std::vector<double> adjusted = holmAdjusted({0.04, 0.001, 0.03, 0.5});
    const std::vector<double> expected = {0.09, 0.004, 0.09, 0.5};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-12) << i;
}

// The page in a real browser. Chromium comes with the test packages
// (tools/ensure-deps.sh as root); where it is missing the test skips unless
// TIPLUX_REQUIRE_BROWSER=1. A control page with one outside image shows
// that the browser's network log would catch a page that loads anything.
TEST_F(Analyse, PageRendersInAHeadlessBrowser) {
    const char* require = std::getenv("TIPLUX_REQUIRE_BROWSER");
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        if (require && std::string(require) == "1") {
            FAIL() << "chromium is missing and TIPLUX_REQUIRE_BROWSER=1";
        }
        GTEST_SKIP() << "chromium is not installed (Debian: apt-get install chromium); the page is not rendered";
    }
    writeDraws("SAMSTAG.LOT", simulated(5, 600));
    ToolRun r = run("analyse SAMSTAG.LOT --html page.html");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = testdata::readText((dir / "page.html").string());
    for (const char* outside : {"http:", "https:", "<script", "<link", "url(", "@import", "<img", "<iframe"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    std::ofstream(dir / "control.html") << "<!DOCTYPE html><p>x</p><img src=\"http://tiplux.invalid/x.png\">";

    const fs::path output = fs::path(TIPLUX_BINARY_DIR) / "test-output" / "analyse-page";
    fs::create_directories(output);
    int profile = 0;
    const auto chromium = [&](const std::string& what, const std::string& file, const std::string& out = "/dev/null") {
        const fs::path userData = dir / ("profile-" + std::to_string(++profile));
        std::string cmd = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                          "--disable-background-networking --disable-component-update --disable-sync "
                          "--user-data-dir='" + userData.string() + "' ";
        if (::geteuid() == 0) cmd += "--no-sandbox ";
        cmd += what + " 'file://" + (dir / file).string() + "' >'" + out + "' 2>>'" + (dir / "chromium.log").string() + "'";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(chromium("--log-net-log='" + (dir / "net.json").string() + "' --dump-dom", "page.html", (dir / "dom.html").string()), 0)
        << testdata::readText((dir / "chromium.log").string());
    const std::string dom = testdata::readText((dir / "dom.html").string());
    const auto count = [&](const std::string& pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(dom.begin(), dom.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(count("<rect class=\"bar[ \"]"), 49);
    EXPECT_EQ(count("<rect class=\"cell\""), 49 * 48 / 2);
    EXPECT_EQ(count("<table id=\"test-table\""), 1);
    EXPECT_EQ(count("<tr class=\"test[ \"]"), 15);
    EXPECT_GT(count("<rect class=\"gap\""), 10);
    EXPECT_NE(dom.find("Ergebnis:"), std::string::npos);
    EXPECT_NE(dom.find("<html lang=\"de\">"), std::string::npos);

    // Requests a page makes carry its file:// origin in the network log.
    const std::string pageRequest = "\"network_isolation_key\":\"file://";
    EXPECT_EQ(testdata::readText((dir / "net.json").string()).find(pageRequest), std::string::npos)
        << "the page loaded something from the network";
    ASSERT_EQ(chromium("--log-net-log='" + (dir / "control.json").string() + "' --dump-dom", "control.html"), 0);
    EXPECT_NE(testdata::readText((dir / "control.json").string()).find(pageRequest), std::string::npos)
        << "the network log no longer shows what a page loads";

    // Printed, and screenshots as a desktop and as a phone see it.
    fs::remove(output / "page.pdf");
    EXPECT_EQ(chromium("--no-pdf-header-footer --print-to-pdf='" + (output / "page.pdf").string() + "'", "page.html"), 0);
    EXPECT_EQ(testdata::readText((output / "page.pdf").string()).substr(0, 5), "%PDF-");
    for (const auto& [name, size] : {std::pair<std::string, std::string>{"desktop.png", "1280,2600"}, {"phone.png", "390,3200"}}) {
        fs::remove(output / name);
        EXPECT_EQ(chromium("--hide-scrollbars --window-size=" + size + " --screenshot='" + (output / name).string() + "'",
                           "page.html"),
                  0);
        const std::string png = testdata::readText((output / name).string());
        EXPECT_GT(png.size(), 10000u) << name;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
    }
}

#else

// A build without Boost.Math has no analysis, and says so.
TEST_F(Analyse, SaysItIsMissingWithoutBoost) {
    writeDraws("SAMSTAG.LOT", simulated(1, 50));
    const ToolRun r = run("analyse SAMSTAG.LOT");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("in diesem Build nicht"), std::string::npos) << r.err;
}

#endif
