/*
 * Checks the statistics that spread one number's draws over calendar weeks and over years, first
 * as computed lines and chart values, then through the commands with scripted input. The compute
 * tests write draws into an image, bring the file status in line with it and pass the app to a
 * compute function, where sort state -1 keeps calendar order and 1 orders by count. Keys, clicks
 * and callbacks are queued on p before runs starts a command, which works through them. The last
 * two tests count CSV histories independently and skip themselves when there are none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/dispatcher.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "features/statistics/distribution.h"
#include "lottery/data_status.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "support/window_file.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testdata::putDraw;
using tiplux::testing::LoadedAppFixture;

namespace {

using namespace tiplux::testing::result_window;


class Distribution : public ::testing::Test, protected LoadedAppFixture {
protected:
    void putSmallHistory() {
        testdata::putSmallSevenHistory(app.image);
        // The draws go straight into the image bytes, so the status has to be refreshed
        // afterwards; the year list ends at the latest draw.
        refreshDataStatus(app);
    }
    // A list line without its trailing blanks.
    std::string listRow(int i) const { return trimRight(toUtf8(p.rowText(kFirstListRow + i).substr(kListTextColumn - 1, 30))); }
};

// Both numbers take two columns: numText(2) starts with a blank, so lastTwo gives " 2" and
// weekLine(2, 12) becomes "  2 mal in der 12. Woche".
std::string weekLine(int count, int week) { return " " + lastTwo(numText(count)) + " mal in der " + lastTwo(numText(week)) + ". Woche"; }

TEST_F(Distribution, WeeksOfTheDrawsHoldingTheNumber) {
    putSmallHistory();
    // The compute functions can write to the whole app, so two tip numbers are planted first.
    // Finding 3, 9 and then 0 afterwards shows that the tip list was left alone.
    app.tip.tipList = {};
    app.tip.tipList[0] = 3;
    app.tip.tipList[1] = 9;
    ResultLines r(56);
    r = computeWeekDistribution(app, 7, -1);
    EXPECT_EQ(app.tip.tipList[0], 3);
    EXPECT_EQ(app.tip.tipList[1], 9);
    EXPECT_EQ(app.tip.tipList[2], 0);
    std::map<int, int> expected{{1, 1}, {12, 2}, {31, 1}};
    // Reading a missing map key inserts 0, which is the expected count of the other weeks. The
    // loop runs to 55, past the 53 listed weeks, so the spare chart places must be 0 too.
    for (int w = 1; w <= 55; ++w) EXPECT_EQ(r.chartAt(w), expected[w]) << w;
    EXPECT_EQ(r.count, 53);
    for (int w = 1; w <= 53; ++w) EXPECT_EQ(r.line[static_cast<std::size_t>(w)], weekLine(expected[w], w)) << w;
    EXPECT_EQ(r.line[12], "  2 mal in der 12. Woche");
    EXPECT_EQ(r.line[53], "  0 mal in der 53. Woche");
    EXPECT_EQ(r.line[54], "");

    r = computeWeekDistribution(app, 7, 1);  // by count, then by week
    EXPECT_EQ(r.line[1], weekLine(0, 2));
    EXPECT_EQ(r.line[50], weekLine(0, 53));
    EXPECT_EQ(r.line[51], weekLine(1, 1));
    EXPECT_EQ(r.line[52], weekLine(1, 31));
    EXPECT_EQ(r.line[53], weekLine(2, 12));
}

TEST_F(Distribution, YearsFromTheFirstYearToTheLatestDraw) {
    putSmallHistory();
    ResultLines r;
    r = computeYearDistribution(app, 7, -1);
    EXPECT_EQ(r.chartAt(90 - 54), 2);
    EXPECT_EQ(r.chartAt(91 - 54), 1);  // the changed record counts for its year
    EXPECT_EQ(r.chartAt(92 - 54), 1);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.line[1], "  2 mal in 1990");
    EXPECT_EQ(r.line[2], "  1 mal in 1991");
    EXPECT_EQ(r.line[3], "  1 mal in 1992");
    EXPECT_EQ(r.line[4], "");
    r = computeYearDistribution(app, 7, 1);
    EXPECT_EQ(r.line[1], "  1 mal in 1991");
    EXPECT_EQ(r.line[2], "  1 mal in 1992");
    EXPECT_EQ(r.line[3], "  2 mal in 1990");

    // A number never drawn: all counts 0.
    r = computeYearDistribution(app, 49, -1);
    for (int k = 1; k <= 53; ++k) EXPECT_EQ(r.chartAt(k), 0) << k;
    EXPECT_EQ(r.chartAt(54), 0);
    // A year without a hit keeps its line; the list follows the span of years, not the hits.
    EXPECT_EQ(r.line[1], "  0 mal in 1990");
}

TEST_F(Distribution, LatestDrawInTheFirstYearGivesOneYear) {
    // With the only draw in the first year the span runs from 1990 to 1990, which must give one
    // line and not none.
    putDraw(app.image, drawSlotOffset(90, 5), {7, 8, 9, 10, 11, 12});
    refreshDataStatus(app);
    ResultLines r;
    r = computeYearDistribution(app, 7, -1);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.line[1], "  1 mal in 1990");
}

TEST_F(Distribution, DamagedWeekAndYearBytesCountNowhere) {
    putSmallHistory();
    putDraw(app.image, drawSlotOffset(93, 5), {7, 8, 9, 10, 11, 12});
    // A record starts with its year byte, followed by its week byte. Each statistic depends on its
    // own byte only: this draw still counts for 1993, and the one with the bad year still counts
    // for week 6.
    app.image[drawSlotOffset(93, 5) + 1] = 200;  // week 200
    putDraw(app.image, drawSlotOffset(93, 6), {7, 8, 9, 10, 11, 12});
    app.image[drawSlotOffset(93, 6)] = 0x7F;  // year 127
    ResultLines weeks(56), years;
    weeks = computeWeekDistribution(app, 7, -1);
    EXPECT_EQ(weeks.chartAt(6), 1);
    EXPECT_EQ(weeks.chartAt(12), 2);
    years = computeYearDistribution(app, 7, -1);
    EXPECT_EQ(years.chartAt(93 - 54), 1);  // the draw of week 200
    // 1999 is index 45, so these are the places behind the last year. Year 127 would give 127 - 54
    // = 73 and must not spill into them.
    for (int k = 46; k <= 55; ++k) EXPECT_EQ(years.chartAt(k), 0) << k;
}

// --- the commands -----------------------------------------------------------------

TEST_F(Distribution, InputOutsideTheNumbersEndsWithTheMessage) {
    const std::function<void(AppState&)> commands[] = {showWeekDistribution, showYearDistribution};
    for (const auto& command : commands) {
        // 0 and 50 lie just outside 1 to 49; the empty text types nothing and sends Enter alone.
        for (const char* typed : {"0", "50", ""}) {
            bool message = false;
            if (*typed) p.type(typed);
            // The message is on screen only while the command runs, so the callback records it
            // before the space key dismisses it.
            p.enter().then([&] { message = screenHas("Eingabe unzulässig"); }).key(' ');
            EXPECT_TRUE(runs([&] { command(app); })) << typed;
            EXPECT_TRUE(message) << typed;
            EXPECT_EQ(app.tk.ActiveWindow, 0);
        }
        p.type("49").enter().then([&] { EXPECT_NE(row(6).find("Zahl 49"), std::string::npos) << row(6); }).esc();
        EXPECT_TRUE(runs([&] { command(app); }));
        // Esc at the input must end the command without the message, unlike an empty Enter.
        p.esc();
        EXPECT_TRUE(runs([&] { command(app); }));
        EXPECT_FALSE(screenHas("Eingabe unzulässig"));
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
}

TEST_F(Distribution, ALaterWindowListsItsCalendarYears) {
    // 7 in 1982, 1999, twice in 2000 and in 2026, the latest draw.
    DrawImage im = testdata::windowImage();
    putDraw(im, testdata::windowSlot(1982, 45), {1, 7, 10, 20, 30, 40});
    putDraw(im, testdata::windowSlot(1999, 52), {7, 8, 9, 10, 11, 12});
    putDraw(im, testdata::windowSlot(2000, 1), {2, 3, 4, 5, 6, 7});
    putDraw(im, testdata::windowSlot(2000, 20), {7, 13, 14, 15, 16, 17});
    putDraw(im, testdata::windowSlot(2026, 29), {5, 7, 33, 35, 39, 47});
    useImage(im);
    ResultLines r;
    r = computeYearDistribution(app, 7, -1);
    ASSERT_EQ(r.count, 45);
    EXPECT_EQ(r.line[1], "  1 mal in 1982");
    EXPECT_EQ(r.line[2], "  0 mal in 1983");
    EXPECT_EQ(r.line[18], "  1 mal in 1999");
    EXPECT_EQ(r.line[19], "  2 mal in 2000");
    EXPECT_EQ(r.line[45], "  1 mal in 2026");
    // The index is again the code minus 54: 73 - 54 = 19. It equals the line number here because
    // the window begins at code 55.
    EXPECT_EQ(r.chartAt(19), 2);  // by year code: 2000 is code 73
    r = computeYearDistribution(app, 7, 1);
    EXPECT_EQ(r.line[1], "  0 mal in 1983");
    EXPECT_EQ(r.line[45], "  2 mal in 2000");

    // On screen, with the chart of the window's years.
    p.type("7").enter();
    // The window opens sorted by count, so 1983 stands above 1982.
    p.then([&] { EXPECT_EQ(listRow(0), "  0 mal in 1983"); });
    p.click(kGrafikColumn, kGrafikRow).then([&] {
        EXPECT_NE(row(19).find("       82   87        97       2007       17        27      Jahr"), std::string::npos)
            << row(19);
    });
    // Enter closes the chart, then Esc closes the result window beneath it.
    p.enter().esc();
    EXPECT_TRUE(runs([&] { showYearDistribution(app); }));
}

// --- the real history -------------------------------------------------------------

TEST_F(Distribution, RealHistoryWeeksAndYears) {
    const auto history = testdata::readHistory();
    if (history.empty()) GTEST_SKIP() << "no history CSV";
    useImage(testdata::historyImage(history));
    // The status text ends in the two-digit year of the latest draw, which fixes how many years
    // from 1955 on the list must have.
    const int latestYear = static_cast<int>(textNumber(lastTwo(dataStatusText(app.file))));
    for (int n : {1, 13, 49}) {
        // Both arrays are indexed like the charts: weeks 1 to 53 directly, years as year minus 54,
        // so place 0 belongs to no year from 1955 on.
        std::array<int, 54> weeks{}, years{};
        for (const auto& d : history) {
            if (std::find(d.numbers.begin(), d.numbers.end(), n) == d.numbers.end()) continue;
            ++weeks[static_cast<std::size_t>(d.week)];
            ++years[static_cast<std::size_t>(d.year - 54)];
        }
        ResultLines w(56);
        w = computeWeekDistribution(app, n, -1);
        for (int k = 1; k <= 53; ++k) {
            EXPECT_EQ(w.chartAt(k), weeks[static_cast<std::size_t>(k)]) << n << " week " << k;
            EXPECT_EQ(w.line[static_cast<std::size_t>(k)], weekLine(weeks[static_cast<std::size_t>(k)], k));
        }
        ResultLines y;
        y = computeYearDistribution(app, n, -1);
        ASSERT_EQ(y.count, latestYear - 55 + 1);
        for (int k = 1; k <= 45; ++k) EXPECT_EQ(y.chartAt(k), years[static_cast<std::size_t>(k)]) << n << " year " << 54 + k;
        // substr(1) drops the leading blank of numText, so 55 follows "19" directly and reads
        // 1955.
        for (int k = 1; k <= y.count; ++k)
            EXPECT_EQ(y.line[static_cast<std::size_t>(k)],
                      " " + lastTwo(numText(years[static_cast<std::size_t>(k)])) + " mal in 19" + numText(54 + k).substr(1));
    }
}

TEST_F(Distribution, RealWindowHistoryYearsAgainstTheCsv) {
    const auto history = testdata::readWindowHistory();
    if (history.empty()) GTEST_SKIP() << "no history CSVs";
    useImage(testdata::windowHistoryImage(history));
    ASSERT_EQ(dataStatusText(app.file), "Stand: 29 / 26");
    for (int n : {6, 49}) {
        // These records carry four-digit years, so the counts are keyed by calendar year, and a
        // year without a hit reads as 0.
        std::map<int, int> years;
        for (const auto& d : history)
            if (std::find(d.numbers.begin(), d.numbers.end(), n) != d.numbers.end()) ++years[d.year];
        ResultLines y;
        y = computeYearDistribution(app, n, -1);
        ASSERT_EQ(y.count, 45);
        for (int k = 1; k <= 45; ++k) {
            const int year = 1981 + k;
            EXPECT_EQ(y.line[static_cast<std::size_t>(k)],
                      " " + lastTwo(numText(years[year])) + " mal in " + std::to_string(year)) << n;
        }
    }
}

}  // namespace
