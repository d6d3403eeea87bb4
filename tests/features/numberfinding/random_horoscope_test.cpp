/*
 * Checks two ways of filling the tip, random numbers and a horoscope, by playing scripted input to
 * the program and reading the marked numbers afterwards. A test queues its keys, clicks and
 * callbacks first and then calls run(), because the script is consumed while the feature runs;
 * callbacks queued with then() look at the screen in the middle of a run. The helpers randomTip()
 * and horoscope() wrap that order and hand back the tip that is left. The arithmetic behind both
 * features is also tested directly, without a dialog.
 */
#include "app/menu_table.h"
#include "features/numberfinding/random_horoscope.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "base/text_rules.h"
#include "features/common/app_state.h"
#include "lottery/data_status.h"
#include "lottery/new_image.h"
#include "support/sample_file.h"
#include "testing/scripted.h"
#include "ui/menu.h"

using namespace tiplux;

namespace {

using Draw = tiplux::testing::SampleDraw;
using tiplux::testing::loadSampleFile;

// One run of the program with a loaded file, the main screen drawn.
struct HoroscopeSession : tiplux::testing::MainScreenSession {

    // Without explicit draws the file holds one draw, 1 to 6 in week 12 of 95. A test that wants a
    // file with no draw has to pass an empty list.
    explicit HoroscopeSession(int highestNumber, const std::vector<Draw>& draws = {{95, 12, {1, 2, 3, 4, 5, 6}}},
                     LotteryKind kind = LotteryKind::DrawHistory) {
        loadProgramMenus(app.tk);
        // The file name follows the number range: 45 gives AUSWAHL.LOT, any other value
        // MITTW_A.LOT.
        loadSampleFile(app, highestNumber == 45 ? "AUSWAHL.LOT" : "MITTW_A.LOT", highestNumber, draws, kind);
        drawMainScreen(app);
    }

};

// --- Zufallszahlen ------------------------------------------------------------

// The tip that stays after a run at a fixed time: input, then the script
// that ends the changing tips.
std::vector<int> randomTip(int highest, const std::string& count, const std::function<void(ScriptedPlatform&)>& stop,
                           int hour = 10, int minute = 20, int second = 30) {
    // A new session for each call, so the tip depends on the arguments alone and two calls can be
    // compared.
    HoroscopeSession s(highest);
    s.p.setClock(hour, minute, second);
    // Nothing is typed for an empty count, which leaves the dialog's preset of 6 in the field.
    if (!count.empty()) s.p.type(count);
    s.p.enter();
    stop(s.p);
    EXPECT_TRUE(s.run(showRandomNumbers));
    // Input left in the script would mean that the run ended before the stopping key was read.
    EXPECT_TRUE(s.p.scriptDone());
    return s.marked();
}

void pressX(ScriptedPlatform& p) { p.type("x"); }

// The marks are one flag per number, so a number drawn twice would make the tip shorter than
// asked. Asking for 49 of 49 is the hardest case: the size is right only if each number from 1 to
// 49 was hit. The checks of front() and back() bound the whole tip because marked() lists the
// numbers in ascending order.
TEST(RandomNumbers, MarksTheAskedCountOfDistinctNumbersInRange) {
    struct Case { int highest; std::string input; std::size_t count; };
    for (const Case& c : {Case{49, "", 6}, Case{45, "", 6}, Case{49, "1", 1}, Case{45, "1", 1},
                          Case{49, "12", 12}, Case{49, "49", 49}, Case{45, "45", 45}}) {
        SCOPED_TRACE(std::to_string(c.highest) + " '" + c.input + "'");
        const std::vector<int> tip = randomTip(c.highest, c.input, pressX);
        ASSERT_EQ(tip.size(), c.count);  // distinct by construction of the flags
        EXPECT_GE(tip.front(), 1);
        EXPECT_LE(tip.back(), c.highest);
    }
}

// One second of difference in the clock has to be enough for another tip; the two equal runs come
// from separate sessions.
TEST(RandomNumbers, SameClockSameTipOtherClockOtherTip) {
    const std::vector<int> first = randomTip(49, "", pressX);
    EXPECT_EQ(randomTip(49, "", pressX), first);
    EXPECT_NE(randomTip(49, "", pressX, 10, 20, 31), first);
}

// Both runs share one session, so the first has already used up random values. The same tip can
// come again only if the second start seeds anew; the clock is set again so that both starts read
// the same time.
TEST(RandomNumbers, EveryStartSeedsFromTheClockAgain) {
    HoroscopeSession s(49);
    s.p.setClock(8, 0, 0);
    s.p.enter().type("x");
    ASSERT_TRUE(s.run(showRandomNumbers));
    const std::vector<int> first = s.marked();
    s.p.setClock(8, 0, 0);
    s.p.enter().type("x");
    ASSERT_TRUE(s.run(showRandomNumbers));
    EXPECT_EQ(s.marked(), first);
}

// The tip picked by the very first key is the yardstick: input that picks must reproduce it, input
// that does not pick must let later tips replace it.
TEST(RandomNumbers, ExtendedKeysDoNotPickButAnyCharacterKeyOrMouseButtonDoes) {
    const std::vector<int> firstPass = randomTip(49, "", pressX);
    // Another character key picks the same first tip; so does a click.
    EXPECT_EQ(randomTip(49, "", [](ScriptedPlatform& p) { p.key(' '); }), firstPass);
    EXPECT_EQ(randomTip(49, "", [](ScriptedPlatform& p) { p.click(70, 12); }), firstPass);
    EXPECT_EQ(randomTip(49, "", [](ScriptedPlatform& p) { p.click(70, 12, 2); }), firstPass);
    // Arrow and function keys let the tips run on.
    EXPECT_NE(randomTip(49, "", [](ScriptedPlatform& p) { p.scan(72).scan(59).type("x"); }), firstPass);
}

// While the tips change, the program waits for the key in the platform's
// wait (which brings the screen up to date) between two tips, rather than
// polling without a pause.
TEST(RandomNumbers, TheTipsChangeWhileTheProgramWaitsForTheKey) {
    // The counter is read after the first arrow key and again after two more, so at least one
    // flush has to fall to each of those two keys.
    HoroscopeSession s(49);
    int waitsBefore = 0, waitsAfter = 0;
    s.p.enter().scan(72).then([&] { waitsBefore = s.p.flushes; }).scan(72).scan(80).then([&] {
        waitsAfter = s.p.flushes;
    }).type("x");
    ASSERT_TRUE(s.run(showRandomNumbers));
    EXPECT_GE(waitsAfter - waitsBefore, 2);
}

// With 45 of 45 asked only one tip is possible, so the marks can be checked in a running pass
// without knowing the random values.
TEST(RandomNumbers, AllNumbersAskedMarksTheWholeGridInEveryPass) {
    HoroscopeSession s(45);
    s.p.type("45").enter().scan(80).then([&] {
        EXPECT_EQ(s.marked().size(), 45u);
        for (int n : {1, 23, 45}) EXPECT_NE(s.p.rowUtf8(2 * ((n - 1) / 7 + 1) + 7).find("[" + lastTwo(numText(n)) + "]"),
                                            std::string::npos) << n;
    }).type("x");
    ASSERT_TRUE(s.run(showRandomNumbers));
    EXPECT_EQ(s.marked().size(), 45u);
}

// The first callback runs before Enter and sees the open dialog; the second runs after an arrow
// key, which does not pick, and so sees the tips still changing.
TEST(RandomNumbers, ShowsTheDialogAndTheKeyNoteWhileTheTipsChange) {
    HoroscopeSession s(49);
    s.p.then([&] {
        EXPECT_TRUE(s.screenHas("Zufallszahlen"));
        EXPECT_TRUE(s.screenHas("Wieviel Zahlen"));
        EXPECT_TRUE(s.screenHas("[ 6"));
    }).enter().scan(72).then([&] {
        // Padding to 80 columns makes the comparison cover the whole row, so remains of an earlier
        // text behind the note would fail.
        EXPECT_EQ(s.p.rowText(25), padRight("Beliebige Taste zum Auswählen der Zufallszahlen"_cp, 80));
        EXPECT_EQ(s.marked().size(), 6u);
        // The grid shows the marks; the panel is not evaluated meanwhile.
        for (int n : s.marked())
            EXPECT_NE(s.p.rowUtf8(2 * ((n - 1) / 7 + 1) + 7).find("[" + lastTwo(numText(n)) + "]"), std::string::npos);
        EXPECT_NE(s.p.rowUtf8(11).find("....."), std::string::npos);
    }).type("x");
    ASSERT_TRUE(s.run(showRandomNumbers));
    EXPECT_EQ(s.marked().size(), 6u);
}

// Covers the first value outside the range on either side, 0 and 50 or 46, a negative count, and
// both ways of cancelling. The old marks have to survive in each case, so the tip may not be
// cleared before the input is accepted.
TEST(RandomNumbers, RejectedOrCancelledInputLeavesTheTip) {
    struct Case { int highest; std::function<void(ScriptedPlatform&)> input; bool message; };
    const std::vector<Case> cases = {
        {49, [](ScriptedPlatform& p) { p.type("0").enter(); }, true},
        {49, [](ScriptedPlatform& p) { p.type("50").enter(); }, true},
        {45, [](ScriptedPlatform& p) { p.type("46").enter(); }, true},
        {49, [](ScriptedPlatform& p) { p.type("-1").enter(); }, true},
        {49, [](ScriptedPlatform& p) { p.esc(); }, false},
        {49, [](ScriptedPlatform& p) { p.click(10, 10, 2); }, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        HoroscopeSession s(cases[i].highest);
        s.mark({7, 8, 9});
        cases[i].input(s.p);
        bool shown = false;
        // The message needs an Enter of its own. For a cancelled dialog nothing more is queued, so
        // an unexpected message would find no key to close it.
        if (cases[i].message) s.p.then([&] { shown = s.screenHas("Eingabe unzulässig"); }).enter();
        ASSERT_TRUE(s.run(showRandomNumbers));
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_EQ(shown, cases[i].message);
        EXPECT_EQ(s.marked(), (std::vector<int>{7, 8, 9}));
    }
}

// Calls the generator directly, once per seed, to look at many first values without running the
// dialog each time.
TEST(RandomNumbers, ANumberIsNeverAboveTheHighest) {
    // Values just below 1 must not give highest + 1.
    HoroscopeSession s(45);
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        s.p.seedRandom(seed);
        const int n = randomNumber(s.app, 45);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 45);
    }
}

// --- Horoskop -------------------------------------------------------------------

TEST(Horoscope, FieldSumCountsTheBlanksUpToTenCharacters) {
    // The sum adds the character codes and 32 for each place missing up to ten. "12" gives 49 + 50
    // + 8 * 32 = 355 and an empty field 10 * 32 = 320. "7" and "07" name the same hour but differ,
    // 55 + 9 * 32 = 343 against 48 + 55 + 8 * 32 = 359, so the text must not be normalised before
    // it is summed.
    EXPECT_EQ(hourFieldSum("12"), 355);
    EXPECT_EQ(hourFieldSum("7"), 343);
    EXPECT_EQ(hourFieldSum("07"), 359);
    EXPECT_EQ(hourFieldSum(""), 320);
}

// Signs count from 0 for Widder, so the factors run from 2 to 13 without a gap.
TEST(Horoscope, StarSignFactors) {
    for (int sign = 0; sign < 11; ++sign) EXPECT_EQ(starSignFactor(sign), sign + 2) << sign;
    EXPECT_EQ(starSignFactor(11), 13);  // Fische
}

// The arguments are field sum, sign factor, drawn numbers and highest number H. The expected
// values fit M = sum * factor mod H + 1 and then n * M mod H + 1 for each drawn n: 3 * 25 = 75,
// mod 49 is 26, plus 1 is 27.
TEST(Horoscope, MapsEachDrawnNumber) {
    // 12, Widder, 49: M = 710 mod 49 + 1 = 25; a drawn 3 gives 27.
    EXPECT_EQ(horoscopeNumbers(355, 2, {3}, 49), (std::vector<int>{27}));
    // The result is in ascending order, not in draw order: 1 maps to 26, but 2 maps to 2 and comes
    // first.
    EXPECT_EQ(horoscopeNumbers(355, 2, {1, 2, 3, 4, 5, 6}, 49), (std::vector<int>{2, 3, 4, 26, 27, 28}));
    // Coinciding numbers come once: 12, Widder, 45 gives M = 36.
    EXPECT_EQ(horoscopeNumbers(355, 2, {1, 6, 2, 7, 3, 8}, 45), (std::vector<int>{19, 28, 37}));
    // H wraps to 1.
    EXPECT_EQ(horoscopeNumbers(0, 0, {49}, 49), (std::vector<int>{1}));
}

// The horoscope over a script: hour text, the number of Tabs from Widder to
// the sign (-1 keeps Widder without moving), then Enter.
std::vector<int> horoscope(HoroscopeSession& s, const std::string& hour, int signSteps) {
    if (!hour.empty()) s.p.type(hour);
    // The first Tab only leaves the hour field for the sign list, each further one moves down a
    // sign, and the blank selects it. One step thus sends two Tabs and ends on Stier.
    if (signSteps >= 0) {
        s.p.tab();
        for (int k = 0; k < signSteps; ++k) s.p.tab();
        s.p.key(' ');
    }
    s.p.enter();
    EXPECT_TRUE(s.run(showHoroscope));
    EXPECT_TRUE(s.p.scriptDone());
    return s.marked();
}

// Runs the whole path from the typed hour to the marks. Factor and sum can be followed in the
// cases: 24 Steinbock is (50 + 52 + 8 * 32) * 11 = 358 * 11 = 3938.
TEST(Horoscope, MarksTheMappedNumbersOfTheLatestDraw) {
    struct Case { int highest; std::string hour; int signSteps; std::vector<int> drawn; std::vector<int> expected; };
    const std::vector<Case> cases = {
        // 12 Widder: M = 25.
        {49, "12", -1, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 26, 27, 28}},
        // 24 Steinbock on 45: S = 358, M = 3938 mod 45 + 1 = 24.
        {45, "24", 9, {1, 2, 3, 4, 5, 6}, {4, 7, 10, 25, 28, 31}},
        // 12 Widder on 45: M = 36, the numbers coincide in pairs.
        {45, "12", -1, {1, 6, 2, 7, 3, 8}, {19, 28, 37}},
        // 1 Stier: S = 49 + 9 * 32 = 337, M = 1011 mod 49 + 1 = 32.
        {49, "1", 1, {10, 20, 30, 40, 45, 49}, {1, 4, 7, 20, 27, 30}},
        // 12 Fische: M = 4615 mod 49 + 1 = 10.
        {49, "12", 11, {1, 2, 3, 4, 5, 6}, {2, 11, 12, 21, 31, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour + " " + std::to_string(c.signSteps) + " " + std::to_string(c.highest));
        std::array<int, 6> drawn{};
        for (std::size_t i = 0; i < 6; ++i) drawn[i] = c.drawn[i];
        // An older draw that must not be used.
        HoroscopeSession s(c.highest, {{95, 11, {40, 41, 42, 43, 44, 45}}, {95, 12, drawn}});
        // Makes sure that week 12 counts as the latest draw before the result is judged.
        ASSERT_EQ(dataStatusText(s.app.file), "Stand: 12 / 95");
        // None of these numbers is in an expected tip, so an old mark that is not cleared shows
        // up.
        s.mark({5, 9, 33, 44});
        EXPECT_EQ(horoscope(s, c.hour, c.signSteps), c.expected);
    }
}

// The twelve signs take rows 9 to 20, one each, with Widder selected from the start.
TEST(Horoscope, ShowsTheDialog) {
    HoroscopeSession s(49);
    s.p.then([&] {
        EXPECT_NE(s.p.rowUtf8(6).find("Horoskop"), std::string::npos) << s.p.rowUtf8(6);
        EXPECT_NE(s.p.rowUtf8(7).find("Geburtsstunde"), std::string::npos) << s.p.rowUtf8(7);
        EXPECT_NE(s.p.rowUtf8(9).find("Widder     (X)"), std::string::npos) << s.p.rowUtf8(9);
        EXPECT_NE(s.p.rowUtf8(20).find("Fische     ( )"), std::string::npos) << s.p.rowUtf8(20);
    }).esc();
    ASSERT_TRUE(s.run(showHoroscope));
}

// 0 and 25 are the nearest values outside the range. The empty case types nothing, which shows
// that the hour field has no preset that would be accepted.
TEST(Horoscope, HourOutsideOneToTwentyFourLeavesTheTip) {
    for (const std::string hour : {"0", "25", "", "ab", "-3"}) {
        SCOPED_TRACE("'" + hour + "'");
        HoroscopeSession s(49);
        s.mark({5, 9});
        if (!hour.empty()) s.p.type(hour);
        bool shown = false;
        // The first Enter confirms the dialog, the second closes the message that the callback has
        // seen.
        s.p.enter().then([&] { shown = s.screenHas("Geburtsstunde") && s.screenHas("nur im Bereich 1-24"); }).enter();
        ASSERT_TRUE(s.run(showHoroscope));
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_TRUE(shown);
        EXPECT_EQ(s.marked(), (std::vector<int>{5, 9}));
    }
}

// The hour typed is valid, so the unchanged tip can only come from the cancelling.
TEST(Horoscope, EscOrRightButtonCancelsWithoutMessage) {
    for (int how = 0; how < 2; ++how) {
        HoroscopeSession s(49);
        s.mark({5, 9});
        s.p.type("12");
        if (how == 0) s.p.esc(); else s.p.click(70, 3, 2);
        ASSERT_TRUE(s.run(showHoroscope)) << how;
        EXPECT_TRUE(s.p.scriptDone());
        EXPECT_FALSE(s.screenHas("nur im Bereich"));
        EXPECT_EQ(s.marked(), (std::vector<int>{5, 9})) << how;
    }
}

// Hour and sign are valid here, and horoscope() also expects the run to finish with its script
// used up, so a missing draw must be passed over without a further question.
TEST(Horoscope, WithoutAnyDrawTheTipStays) {
    for (LotteryKind kind : {LotteryKind::DrawHistory, LotteryKind::PersonalRows}) {
        HoroscopeSession s(49, {}, kind);
        s.mark({5, 9});
        EXPECT_EQ(horoscope(s, "12", -1), (std::vector<int>{5, 9}));
    }
}

}  // namespace
