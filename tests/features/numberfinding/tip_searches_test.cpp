#include "app/menu_table.h"
#include "features/numberfinding/tip_searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "app/main_screen.h"
#include "base/text_rules.h"
#include "features/common/app_state.h"
#include "features/common/win_panel.h"
#include "features/numberfinding/random_horoscope.h"
#include "lottery/data_status.h"
#include "lottery/new_image.h"
#include "support/menu_lookup.h"
#include "support/program_support.h"
#include "support/sample_file.h"
#include "testing/scripted.h"
#include "ui/menu.h"

using namespace tiplux;

namespace {

using Draw = tiplux::testing::SampleDraw;
using tiplux::testing::loadSampleFile;

// One run of the program with a loaded file and the main screen drawn, the
// main-screen redraws connected as the program connects them.
struct SearchSession : tiplux::testing::MainScreenSession {
    std::vector<Draw> draws;

    explicit SearchSession(const std::vector<Draw>& history, int highestNumber = 49, const std::string& fileName = "MITTW_A.LOT",
                     LotteryKind kind = LotteryKind::DrawHistory)
        : draws(history) {
        loadProgramMenus(app.tk);
        loadSampleFile(app, fileName, highestNumber, draws, kind);
        drawMainScreen(app);
        p.setClock(10, 20, 30);
    }

    // Hits of the marked numbers in each draw, counted here from the draws.
    int mostHits() const {
        int most = 0;
        for (const Draw& d : draws) {
            int hits = 0;
            for (int n : d.numbers) hits += app.tip.marked[static_cast<std::size_t>(n)] != 0;
            most = std::max(most, hits);
        }
        return most;
    }
    // "[nn]" on the grid for a marked number.
    bool gridShowsMarked(int n) const {
        const std::string cell = "[" + lastTwo(numText(n)) + "]";
        return p.rowUtf8(2 * ((n - 1) / 7 + 1) + 7).find(cell) != std::string::npos;
    }
    // Polls until Esc: a search that should end by itself still ends when
    // it does not. True when it ended by itself (the script was not used up).
    bool endsByItself(const std::function<void(AppState&)>& command, int polls = 20000) {
        for (int i = 0; i < polls; ++i) p.wait(0);
        p.esc();
        EXPECT_TRUE(run(command));
        const bool byItself = !p.scriptDone();
        p.clearScript();
        return byItself;
    }
};

// Eight draws without a common pair of numbers beyond their own: 1-6, 7-12,
// ..., 43-48.
std::vector<Draw> disjointDraws() {
    std::vector<Draw> v;
    for (int k = 0; k < 8; ++k) v.push_back({90, k + 1, {6 * k + 1, 6 * k + 2, 6 * k + 3, 6 * k + 4, 6 * k + 5, 6 * k + 6}});
    return v;
}

std::vector<Draw> randomDraws(int count, int highest, unsigned seed, int firstYear = 92) {
    std::mt19937 rng(seed);
    std::vector<Draw> v;
    for (int i = 0; i < count; ++i) {
        std::vector<int> pool(static_cast<std::size_t>(highest));
        for (int n = 1; n <= highest; ++n) pool[static_cast<std::size_t>(n - 1)] = n;
        std::shuffle(pool.begin(), pool.end(), rng);
        Draw d{firstYear + i / 52, i % 52 + 1, {}};
        std::copy(pool.begin(), pool.begin() + 6, d.numbers.begin());
        std::sort(d.numbers.begin(), d.numbers.end());
        d.bonus = pool[6];
        v.push_back(d);
    }
    return v;
}

// The random tips a search starting at the session's clock draws first.
std::vector<std::vector<int>> firstRandomTips(SearchSession& s, int size, int count) {
    seedFromClock(s.app);
    std::vector<std::vector<int>> tips;
    for (int i = 0; i < count; ++i) {
        markRandomTip(s.app, size);
        tips.push_back(s.marked());
    }
    for (int n = 1; n <= 49; ++n) s.app.tip.marked[static_cast<std::size_t>(n)] = 0;
    return tips;
}

const std::string kUnluckyStatus = "Suche Kombination mit weniger als 6 Treffer │ ESC = Beenden";
const std::string kLuckyStatus = "Suche Glückszahlenkombination mit 4 Zahlen │ ESC = Beenden";
const std::string kPatternStatus = "Suche Gewinnzahlenkombination mit bestimmtem Trefferbild │ ESC = Beenden";

// --- rules ------------------------------------------------------------------

TEST(TipSearchRules, StartThresholdFollowsTheNumberOfDraws) {
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {199, 0}, {200, 1},  {499, 1},
                                                    {500, 2}, {999, 2}, {1000, 3}, {2307, 3}};
    for (const auto& [draws, threshold] : cases) EXPECT_EQ(luckyStartThreshold(draws), threshold) << draws;
}

TEST(TipSearchRules, ScoresWeighTheHighHits) {
    WinOverview o;
    o.hitCounters = {900, 800, 700, 3, 4, 5, 6, 7};  // 0..6 hits, 7 = 5 + bonus
    o.threePlusBonusCount = 2;
    EXPECT_EQ(unluckyScore(o), 3 + 5 * 2 + 10 * 4 + 100 * 5 + 200 * 7 + 500 * 6);
    EXPECT_EQ(luckyScore(o), 3 + 5 * 2 + 10 * 4 + 100 * 5 + 300 * 7 + 1000 * 6);
    // The largest counters a file can hold stay inside 32 bits.
    o.hitCounters = {0, 0, 0, 65535, 65535, 65535, 65535, 65535};
    o.threePlusBonusCount = 65535;
    EXPECT_EQ(luckyScore(o), 65535 * 1416);
}

TEST(TipSearchRules, DrawsWithHitsCountTheBonusClassesOfThreeAndFive) {
    WinOverview o;
    o.hitCounters = {10, 20, 30, 3, 4, 5, 6, 7};
    o.threePlusBonusCount = 2;
    EXPECT_EQ(drawsWithHits(o, 3), 5);
    EXPECT_EQ(drawsWithHits(o, 4), 4);
    EXPECT_EQ(drawsWithHits(o, 5), 12);
    EXPECT_EQ(drawsWithHits(o, 6), 6);
}

TEST(TipSearchRules, MinimumsAreMetClassByClassWithTheZeroCountWithoutEmptySlots) {
    WinOverview o;
    o.hitCounters = {110, 20, 30, 3, 4, 5, 6, 7};
    o.threePlusBonusCount = 2;
    const int empty = 100;  // the overview shows 10 draws without a hit
    HitMinimums m{};
    EXPECT_TRUE(meetsMinimums(o, empty, m));
    struct Case { int code; long value; bool met; };
    for (const Case& c : {Case{0, 10, true}, Case{0, 11, false}, Case{1, 20, true}, Case{1, 21, false},
                          Case{3, 4, false}, Case{8, 2, true}, Case{8, 3, false}, Case{7, 7, true},
                          Case{7, 8, false}, Case{6, 7, false}, Case{4, -5, true}}) {
        m = {};
        m[static_cast<std::size_t>(c.code)] = c.value;
        EXPECT_EQ(meetsMinimums(o, empty, m), c.met) << c.code << " " << c.value;
    }
}

// --- Gewinnzahlen -------------------------------------------------------------

TEST(WinningPattern, AllMinimumsZeroAcceptTheFirstTip) {
    SearchSession s(randomDraws(40, 49, 7));
    const std::vector<int> first = firstRandomTips(s, 6, 1)[0];
    s.p.then([&] { EXPECT_TRUE(s.screenHas("Treffervorgabe eingeben")); }).enter();
    ASSERT_TRUE(s.run(findWinningPattern));
    EXPECT_TRUE(s.p.scriptDone());
    EXPECT_EQ(s.marked(), first);
    // The status line of the search stays until the main screen is redrawn.
    EXPECT_EQ(s.p.rowText(25), padRight(cp(kPatternStatus), 80));
    EXPECT_EQ(s.app.tk.ActiveWindow, 0);  // the input window is closed
}

TEST(WinningPattern, EscOrTheRightButtonStopsAnUnreachablePatternWithSixNumbersMarked) {
    struct Case { int polls; bool rightButton; };
    for (const Case& c : {Case{1, false}, Case{7, false}, Case{300, false}, Case{5, true}}) {
        SCOPED_TRACE(std::to_string(c.polls) + (c.rightButton ? " right" : " esc"));
        SearchSession s(randomDraws(40, 49, 11));
        const std::vector<std::vector<int>> tips = firstRandomTips(s, 6, c.polls);
        s.p.type("9999").enter();  // 0 hits at least 9999 times: never
        bool shown = false;
        s.p.then([&] {
            shown = s.p.rowText(25) == padRight(cp(kPatternStatus), 80) && s.gridShowsMarked(tips[0][0]);
        });
        for (int i = 1; i < c.polls; ++i) s.p.wait(0);
        if (c.rightButton) s.p.click(10, 10, 2).allowUnusedScript();  // the press stops it; the release is left
        else s.p.esc();
        ASSERT_TRUE(s.run(findWinningPattern));
        if (!c.rightButton) {
            EXPECT_TRUE(s.p.scriptDone());  // a click leaves its release
        }
        EXPECT_TRUE(shown);
        // The tip of the poll that stopped the search stays marked.
        EXPECT_EQ(s.marked(), tips.back());
        for (int n : s.marked()) EXPECT_TRUE(s.gridShowsMarked(n)) << n;
    }
}

// Every candidate is evaluated and polled after, but the grid and the panel
// show a candidate only when a frame is due (the first at once, then after
// 17 ms of the clock) and the last one when the search ends.
TEST(WinningPattern, GridAndPanelAreDrawnOnceAFrameAndAtTheEnd) {
    for (bool lastShown : {true, false}) {
        SCOPED_TRACE(lastShown ? "last candidate drawn in its frame" : "last candidate drawn at the end");
        SearchSession s(randomDraws(40, 49, 11));
        HitMinimums unreachable{};
        unreachable[0] = 9999;
        std::vector<int> first;
        bool firstKept = false, frameShowsCandidate = false;
        s.p.then([&] { first = s.marked(); });
        for (int i = 0; i < 30; ++i) s.p.wait(0);
        s.p.then([&] {
            firstKept = s.marked() != first;
            for (int n : first) firstKept = firstKept && s.gridShowsMarked(n);
        });
        s.p.wait(0.02);
        s.p.then([&] {
            frameShowsCandidate = true;
            for (int n : s.marked()) frameShowsCandidate = frameShowsCandidate && s.gridShowsMarked(n);
        });
        if (!lastShown) s.p.wait(0);
        s.p.esc();
        SearchOutcome o;
        ASSERT_TRUE(s.run([&](AppState& app) { o = searchWinningPattern(app, unreachable); }));
        EXPECT_TRUE(firstKept) << "no frame between the first candidate and the clock's step";
        EXPECT_TRUE(frameShowsCandidate);
        EXPECT_EQ(o.candidates, lastShown ? 32 : 33);
        EXPECT_EQ(o.frames, lastShown ? 2 : 3);
        // The end shows the last candidate: grid and panel as its own
        // evaluation draws them.
        for (int n : s.marked()) EXPECT_TRUE(s.gridShowsMarked(n)) << n;
        const std::vector<int> rows{6, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        std::vector<std::string> panel;
        for (int row : rows) panel.push_back(s.p.rowText(row));
        evaluateSearchCandidate(s.app);
        showSearchPanel(s.app);
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(panel[i], s.p.rowText(rows[i])) << "row " << rows[i];
    }
}

TEST(WinningPattern, LoopTriesOneTipPerPollAndMeetsTheMinimumsItStopsAt) {
    SearchSession s(randomDraws(60, 49, 5));
    // At least three draws with exactly two hits: reachable, but not by every tip.
    HitMinimums m{};
    m[2] = 3;
    s.p.seedRandom(42);
    const SearchOutcome o = searchWinningPattern(s.app, m);
    EXPECT_FALSE(o.stopped);
    EXPECT_GE(o.candidates, 1);
    EXPECT_GE(s.app.overview.hitCounters[2], 3u);
    EXPECT_EQ(s.marked().size(), 6u);
}

TEST(WinningPattern, AFileWithoutDrawsRunsUntilStoppedAndKeepsPolling) {
    SearchSession s({});
    HitMinimums m{};
    m[1] = 1;  // no draw, no hit
    for (int i = 0; i < 499; ++i) s.p.wait(0.01);  // the clock goes on meanwhile
    s.p.esc();
    const double before = s.p.now().secondsSinceMidnight;
    const SearchOutcome o = searchWinningPattern(s.app, m);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.candidates, 500);
    EXPECT_NEAR(s.p.now().secondsSinceMidnight - before, 4.99, 1e-6);
    EXPECT_EQ(s.marked().size(), 6u);
}

TEST(WinningPattern, CancelledInputStartsNoSearch) {
    // Focus order: the nine fields, "&OK", "&Abbrechen".
    const std::vector<std::pair<std::string, std::function<void(ScriptedPlatform&)>>> cases = {
        {"Esc", [](ScriptedPlatform& p) { p.esc(); }},
        {"Esc after typing", [](ScriptedPlatform& p) { p.type("12").tab().esc(); }},
        {"right button", [](ScriptedPlatform& p) { p.click(10, 10, 2); }},
        {"Abbrechen by Tab and Enter",
         [](ScriptedPlatform& p) {
             for (int i = 0; i < 10; ++i) p.tab();
             p.enter();
         }},
        {"Abbrechen by Alt+A", [](ScriptedPlatform& p) { p.alt('a'); }},
        {"Abbrechen clicked", [](ScriptedPlatform& p) { p.click(66, 19); }},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        SearchSession s(randomDraws(20, 49, 3));
        s.mark({7, 8, 9});
        input(s.p);
        ASSERT_TRUE(s.run(findWinningPattern));
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_EQ(s.marked(), (std::vector<int>{7, 8, 9}));
        EXPECT_EQ(s.p.rowUtf8(25).find("Suche"), std::string::npos);
        EXPECT_EQ(s.app.tk.ActiveWindow, 0);
    }
}

TEST(WinningPattern, FieldsAreReadAsRoundedNumbersInTheOrderOfTheOverview) {
    // 40 draws of 1..6: a tip has 0 hits in all of them or in none, and
    // never 6 hits in practice.
    struct Case { int field; std::string value; bool reachable; };
    for (const Case& c : {Case{1, "40.4", true}, Case{1, "40.6", false}, Case{2, "40", true},
                          Case{9, "1", false}, Case{8, "1", false}, Case{5, "1", false}}) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.value);
        std::vector<Draw> draws;
        for (int i = 0; i < 40; ++i) draws.push_back({95, i + 1, {1, 2, 3, 4, 5, 6}});
        SearchSession s(draws);
        for (int i = 1; i < c.field; ++i) s.p.tab();
        s.p.type(c.value).enter();
        EXPECT_EQ(s.endsByItself(findWinningPattern, 2000), c.reachable);
        if (c.reachable) { EXPECT_EQ(s.mostHits(), c.field - 1); }
    }
}

// --- Pechzahlen ------------------------------------------------------------------

TEST(UnluckyNumbers, SixHitsOnAShortHistoryGrowUntilTheNextNumberWouldMakeAFullHit) {
    SearchSession s({{95, 12, {1, 2, 3, 4, 5, 6}}});
    s.p.then([&] {
        EXPECT_TRUE(s.screenHas("Pechzahlen"));
        EXPECT_TRUE(s.screenHas("Anzahl der Treffer"));
        EXPECT_TRUE(s.screenHas("Eingabe (3-6)"));
    });
    s.p.type("6").enter().then([&] { EXPECT_EQ(s.p.rowText(25), padRight(cp(kUnluckyStatus), 80)); });
    EXPECT_TRUE(s.endsByItself(findUnluckyNumbers));
    // Every number but one of the drawn six: one more would be a full hit.
    const std::vector<int> tip = s.marked();
    ASSERT_EQ(tip.size(), 48u);
    EXPECT_EQ(s.mostHits(), 5);
    EXPECT_EQ(s.app.tk.ActiveWindow, 0);
}

TEST(UnluckyNumbers, NoDrawReachesTheHitsWithTheGrownTip) {
    // A Saturday file with bonus numbers from 1992 on, where three and five
    // hits with the bonus number are counted apart: they still are hits.
    for (int hits = 3; hits <= 6; ++hits) {
        for (int clock = 0; clock < 3; ++clock) {
            SCOPED_TRACE(std::to_string(hits) + " at " + std::to_string(clock));
            SearchSession s(randomDraws(60, 49, 100 + static_cast<unsigned>(clock)), 49, "SAMSTAG.LOT");
            s.p.setClock(9, 0, clock);
            s.p.type(std::to_string(hits)).enter();
            EXPECT_TRUE(s.endsByItself(findUnluckyNumbers));
            EXPECT_GE(s.marked().size(), 3u);
            EXPECT_LT(s.mostHits(), hits);
        }
    }
}

TEST(UnluckyNumbers, AStopInAPassKeepsTheCompletedPassesAndTakesBackTheNumberUnderTest) {
    // Without draws every triple is accepted and every pass adds the lowest
    // free number; pass 1 polls 49 times after the triple's poll.
    SearchSession s({});
    const std::vector<int> triple = firstRandomTips(s, 3, 1)[0];
    int lowestFree = 1;
    while (std::find(triple.begin(), triple.end(), lowestFree) != triple.end()) ++lowestFree;
    for (int i = 1; i < 1 + 49 + 10; ++i) s.p.wait(0);
    s.p.esc();
    seedFromClock(s.app);
    const SearchOutcome o = searchUnluckyNumbers(s.app, 3);
    EXPECT_TRUE(o.stopped);
    std::vector<int> expected = triple;
    expected.push_back(lowestFree);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(s.marked(), expected);
    // The grid shows the result, not the number that was under test.
    for (int n = 1; n <= 49; ++n)
        EXPECT_EQ(s.gridShowsMarked(n), std::find(expected.begin(), expected.end(), n) != expected.end()) << n;
}

TEST(UnluckyNumbers, WithoutDrawsTheTipEndsWithEveryNumber) {
    for (int highest : {45, 49}) {
        SearchSession s({}, highest, highest == 45 ? "AUSWAHL.LOT" : "MITTW_A.LOT");
        s.p.type("4").enter();
        EXPECT_TRUE(s.endsByItself(findUnluckyNumbers));
        EXPECT_EQ(s.marked().size(), static_cast<std::size_t>(highest));
    }
}

TEST(UnluckyNumbers, InputOutsideThreeToSixIsRefused) {
    const std::vector<std::string> inputs = {"2", "7", "0", "-3", "\x19" /* Ctrl+Y empties the field */};
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in);
        SearchSession s({{95, 12, {1, 2, 3, 4, 5, 6}}});
        s.mark({7, 8, 9});
        bool shown = false;
        s.p.type(in).enter().then([&] { shown = s.screenHas("Eingabe unzulässig"); }).enter();
        ASSERT_TRUE(s.run(findUnluckyNumbers));
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_TRUE(shown);
        EXPECT_EQ(s.marked(), (std::vector<int>{7, 8, 9}));
        EXPECT_EQ(s.p.rowUtf8(25).find("Suche"), std::string::npos);
    }
}

// --- Glückszahlen -----------------------------------------------------------------

TEST(LuckyNumbers, FewerThan200DrawsNeedTheTripleDrawnOnceOnly) {
    // No triple of these draws was drawn twice: a higher threshold would
    // never be met.
    SearchSession s(disjointDraws());
    s.p.then([&] {
        EXPECT_TRUE(s.screenHas("Glückszahlen"));
        EXPECT_TRUE(s.screenHas("Anzahl der Zahlen"));
        EXPECT_TRUE(s.screenHas("Eingabe (4-48)"));
        EXPECT_TRUE(s.screenHas("[ 6"));
    });
    s.p.type("4").enter().then([&] { EXPECT_EQ(s.p.rowText(25), padRight(cp(kLuckyStatus), 80)); });
    EXPECT_TRUE(s.endsByItself(findLuckyNumbers));
    // The triple and the fourth number come from one draw.
    EXPECT_EQ(s.marked().size(), 4u);
    EXPECT_EQ(s.mostHits(), 4);
}

TEST(LuckyNumbers, ATipGetsTheSizeAskedForAlsoWhenNoNumberRaisesTheScore) {
    // After 1..6 no number adds a hit; the tip still grows by the lowest
    // free numbers.
    SearchSession s({{95, 12, {1, 2, 3, 4, 5, 6}}});
    s.p.type("10").enter();
    EXPECT_TRUE(s.endsByItself(findLuckyNumbers));
    EXPECT_EQ(s.marked(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(LuckyNumbers, ASizeAboveTheNumbersOfTheLotteryEndsWithAllOfThem) {
    SearchSession s({{95, 12, {1, 2, 3, 4, 5, 6}}}, 45, "AUSWAHL.LOT");
    s.p.type("48").enter();
    EXPECT_TRUE(s.endsByItself(findLuckyNumbers));
    EXPECT_EQ(s.marked().size(), 45u);
}

TEST(LuckyNumbers, EscWhileTheStartTripleIsSoughtKeepsTheLastTriple) {
    // Without draws no triple was ever drawn: the search looks for one
    // until it is stopped.
    for (int polls : {1, 5, 50}) {
        SCOPED_TRACE(polls);
        SearchSession s({});
        const std::vector<std::vector<int>> triples = firstRandomTips(s, 3, polls);
        s.p.type("6").enter();
        for (int i = 1; i < polls; ++i) s.p.wait(0);
        s.p.esc();
        ASSERT_TRUE(s.run(findLuckyNumbers));
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_EQ(s.marked(), triples.back());
        for (int n : triples.back()) EXPECT_TRUE(s.gridShowsMarked(n)) << n;
    }
}

TEST(LuckyNumbers, AStopInAPassKeepsTheNumbersOfTheCompletedPasses) {
    // Every triple tried polls once, every pass once per number 1..49; the
    // first pass tries the 46 free numbers.
    SearchSession s(disjointDraws());
    seedFromClock(s.app);
    const SearchOutcome four = searchLuckyNumbers(s.app, 4);
    ASSERT_FALSE(four.stopped);
    const long triples = four.candidates - 46;
    // The same search for 6 numbers, stopped in its second pass.
    SearchSession t(disjointDraws());
    for (long i = 1; i < triples + 49 + 3; ++i) t.p.wait(0);
    t.p.esc();
    seedFromClock(t.app);
    const SearchOutcome o = searchLuckyNumbers(t.app, 6);
    EXPECT_TRUE(o.stopped);
    EXPECT_GT(o.candidates, four.candidates);
    EXPECT_EQ(t.marked(), s.marked());
}

TEST(LuckyNumbers, InputOutsideFourTo48IsRefusedAndEscCancels) {
    struct Case { std::function<void(ScriptedPlatform&)> input; bool message; };
    const std::vector<Case> cases = {
        {[](ScriptedPlatform& p) { p.type("3").enter(); }, true},
        {[](ScriptedPlatform& p) { p.type("49").enter(); }, true},
        {[](ScriptedPlatform& p) { p.key(25).enter(); }, true},
        {[](ScriptedPlatform& p) { p.esc(); }, false},
        {[](ScriptedPlatform& p) { p.type("12").esc(); }, false},
        {[](ScriptedPlatform& p) { p.click(10, 10, 2); }, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        SearchSession s(disjointDraws());
        s.mark({7, 8, 9});
        cases[i].input(s.p);
        bool shown = false;
        if (cases[i].message) s.p.then([&] { shown = s.screenHas("Eingabe unzulässig"); }).enter();
        ASSERT_TRUE(s.run(findLuckyNumbers));
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_EQ(shown, cases[i].message);
        EXPECT_EQ(s.marked(), (std::vector<int>{7, 8, 9}));
        EXPECT_EQ(s.p.rowUtf8(25).find("Suche"), std::string::npos);
    }
}

// --- the commands in the program -------------------------------------------------

class SearchProgram : public ::testing::Test, protected tiplux::testing::LoadedAppFixture {};

TEST_F(SearchProgram, PechAndGlueckszahlenAreForDrawHistoriesOnly) {
    const MenuPosition unlucky = findMenuItem(app.tk, "pechzahlen ...");
    const MenuPosition lucky = findMenuItem(app.tk, cp("glückszahlen ..."));
    const MenuPosition pattern = findMenuItem(app.tk, "gewinnzahlen ...");
    ASSERT_NE(unlucky.menu, 0);
    ASSERT_NE(lucky.menu, 0);
    ASSERT_NE(pattern.menu, 0);
    auto text = [&](MenuPosition at) {
        return app.tk.MenuItems[static_cast<std::size_t>(at.menu)][static_cast<std::size_t>(at.entry)].text;
    };
    for (const char* file : {"PERSON0.LOT", "SAMSTAG.LOT"}) {
        SCOPED_TRACE(file);
        tiplux::testing::loadFile(app, file);
        const bool history = std::string(file) == "SAMSTAG.LOT";
        EXPECT_EQ(text(unlucky), history ? "Pechzahlen ..." : "<Pechzahlen ...>");
        EXPECT_EQ(text(lucky), cp(history ? "Glückszahlen ..." : "<Glückszahlen ...>"));
        EXPECT_EQ(text(pattern), "Gewinnzahlen ...");
    }
}

TEST_F(SearchProgram, TheDispatcherRunsTheSearchAndShowsTheResultEvaluated) {
    p.setClock(7, 0, 0);
    p.enter();  // all minimums 0
    ASSERT_TRUE(runs([&] { dispatchCommand(app, "Gewinnzahlen ..."); }));
    EXPECT_EQ(app.tip.markedCount, 6);
    EXPECT_NE(row(6).find(" 6  Tippzahlen ausgewählt"), std::string::npos);
    EXPECT_NE(row(6).find("Kombination"), std::string::npos);
    EXPECT_EQ(row(25).find("Suche"), std::string::npos);
}

}  // namespace
