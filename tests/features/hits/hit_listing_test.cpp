/*
 * Checks the hit listing from the list builder up to the window, the chart and the printer. Each
 * test writes an image with known draws or rows, loads it, sets a tip and evaluates it; only then
 * do the hit classes have counts. Some tests read the lines and the chart straight from
 * buildHitList, others queue keys and clicks in p and let showHitListing run through them. The
 * classes 0 to 6 are the number of hits, 7 is "5+Zusatzzahl" and 8 is "3+Zusatzzahl". A sort state
 * of -1 keeps the order of the file, 1 sorts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "app/dispatcher.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "features/common/file_status.h"
#include "features/common/win_panel.h"
#include "features/files/file_choice.h"
#include "features/hits/hit_listing.h"
#include "support/program_support.h"
#include "support/window_file.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

using namespace tiplux;
using tiplux::testing::AppFixture;

namespace {

// The scripted printer, telling the test of every printed line: a new sheet
// is asked for after a carriage-return line.
struct HitsPrinterPlatform : ScriptedPlatform {
    // Called after the line has gone to the scripted printer, so a test can add keys to the script
    // while the printing is still under way. May stay empty.
    std::function<void(const std::string&)> onPrinted;
    using ScriptedPlatform::printLine;
    bool printLine(const std::string& line, const PrinterWait& whileWaiting) override {
        const bool printed = ScriptedPlatform::printLine(line, whileWaiting);
        if (onPrinted) onPrinted(line);
        return printed;
    }
};
using ProgramFixture = tiplux::testing::BasicProgramFixture<HitsPrinterPlatform>;

constexpr int kHitsFirstListRow = 9;
constexpr int kHitsListTextColumn = 42;

// A bonus of 50, one above the highest number, means that the draw has none; the listing shows it
// as "--".
struct HitsDraw {
    int year, week;
    std::array<int, 6> numbers;
    int bonus;
};

// A small Saturday history. With the tip 3 7 12 17 40 41:
//   95/5  three hits and the bonus 7 (after week 49 of 1991): 3+Zusatzzahl
//   95/6  five hits and the bonus 7: 5+Zusatzzahl
//   90/10 three hits and the bonus, before the Saturday rule: 3 Treffer
//   96/1  no hit, no bonus number
//   96/2  six hits
//   96/3  three hits without the bonus: 3 Treffer
const HitsDraw kHistory[] = {
    {90, 10, {3, 12, 17, 20, 21, 22}, 7}, {95, 5, {3, 12, 17, 24, 38, 49}, 7}, {95, 6, {3, 12, 17, 40, 41, 45}, 7},
    {96, 1, {1, 2, 4, 5, 6, 8}, 50},      {96, 2, {3, 7, 12, 17, 40, 41}, 9},  {96, 3, {1, 2, 3, 12, 17, 45}, 30},
};

// Brings its own platform into the fixture so that p offers onPrinted as well as the script.
class HitListing : public ::testing::Test, protected tiplux::testing::BasicAppFixture<HitsPrinterPlatform> {
protected:
    // The order matters: loading keeps the tip that was there, so the old marks are cleared
    // afterwards, and evaluateTip has to run last because the evaluation made while loading did
    // not know the new tip.
    void loadWith(const std::string& name, DrawImage im, const std::vector<int>& tip) {
        writeImage(name, im);
        tiplux::testing::loadFile(app, name);
        app.tip.marked.fill(0);
        for (int n : tip) app.tip.marked[static_cast<std::size_t>(n)] = 1;
        evaluateTip(app);
    }
    // Numbers go to off + 2 to off + 7 and the bonus to off + 8. Row files use the same layout and
    // are given the bonus 50.
    static void put(DrawImage& im, int off, const std::array<int, 6>& numbers, int bonus) {
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(numbers[static_cast<std::size_t>(k)]);
        im[off + 8] = static_cast<std::uint8_t>(bonus);
    }
    void loadSaturday() {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        for (const HitsDraw& d : kHistory) put(im, drawSlotOffset(d.year, d.week), d.numbers, d.bonus);
        loadWith("SAMSTAG.LOT", im, {3, 7, 12, 17, 40, 41});
    }

    // The lines of a listing; its count and chart stay in count and chart.
    ResultLines last;
    // sortState is -1 for the order of the file and 1 for sorted. Every call replaces last, so a
    // chart has to be checked before the next list is built.
    std::vector<std::string> list(int hitClass, int sortState, int& count) {
        last = buildHitList(app, hitClass, sortState);
        count = last.count;
        return last.line;
    }
    // i counts from 0. The column is counted from 1 on the screen but from 0 in the string, hence
    // the - 1. Only 36 characters are visible, so the hit text at the end of a line is cut off.
    std::string listRow(int i) const { return toUtf8(p.rowText(kHitsFirstListRow + i).substr(kHitsListTextColumn - 1, 36)); }
};

TEST_F(HitListing, EachClassListsItsDrawsInTheDrawFormat) {
    loadSaturday();
    struct Case {
        int hitClass;
        const char* caption;
        std::vector<std::string> lines;
    } cases[] = {
        {8, " 1 mal 3+Zusatzzahl", {" 5. Wo. 95   3 12 17 24 38 49 /  7    3+Zusatzzahl"}},
        {7, " 1 mal 5+Zusatzzahl", {" 6. Wo. 95   3 12 17 40 41 45 /  7    5+Zusatzzahl"}},
        {3, " 2 mal 3 Treffer",
         {"10. Wo. 90   3 12 17 20 21 22 /  7     3 Treffer", " 3. Wo. 96   1  2  3 12 17 45 / 30     3 Treffer"}},
        {0, " 1 mal 0 Treffer", {" 1. Wo. 96   1  2  4  5  6  8 / --     0 Treffer"}},
        {6, " 1 mal 6 Treffer", {" 2. Wo. 96   3  7 12 17 40 41 /  9     6 Treffer"}},
        {4, " 0 mal 4 Treffer", {"Keine Treffer"}},
        {1, " 0 mal 1 Treffer", {"Keine Treffer"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitListCaption(app, c.hitClass), c.caption) << c.hitClass;
        int count = 0;
        const auto lines = list(c.hitClass, -1, count);
        EXPECT_EQ(count, static_cast<int>(c.lines.size())) << c.hitClass;
        EXPECT_EQ(lines.size(), 501u);
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i + 1], c.lines[i]) << c.hitClass;
        EXPECT_EQ(lines[c.lines.size() + 1], "") << c.hitClass;
    }
}

TEST_F(HitListing, ChartCountsPerYearInSlotOrderAndPerWeekSorted) {
    loadSaturday();
    int count = 0;
    list(3, -1, count);
    // In the order of the file the chart counts per year, and its index is the year less 54: 1990
    // is entry 36 and 1996 is entry 42.
    EXPECT_EQ(last.chart[90 - 54], 1);
    EXPECT_EQ(last.chart[96 - 54], 1);
    EXPECT_EQ(std::accumulate(last.chart.begin() + 1, last.chart.begin() + 54, 0), 2);
    EXPECT_EQ(last.chart[54], 0);  // entries above 53 are not the listing's

    // Sorting also changes the meaning of the chart: the index is now the week, so the same two
    // draws move to the entries 3 and 10, and entry 36 is empty again.
    const auto sorted = list(3, 1, count);
    EXPECT_EQ(sorted[1], " 3. Wo. 96   1  2  3 12 17 45 / 30     3 Treffer");  // by week first
    EXPECT_EQ(sorted[2], "10. Wo. 90   3 12 17 20 21 22 /  7     3 Treffer");
    EXPECT_EQ(last.chart[3], 1);
    EXPECT_EQ(last.chart[10], 1);
    EXPECT_EQ(last.chart[90 - 54], 0);
}

TEST_F(HitListing, ALaterWindowListsTheCalendarYearsAndChartsThemByYearCode) {
    DrawImage im = testdata::windowImage();
    // The file stores year codes from 55 on, here beginning with 1982. 2007 is 25 years later and
    // has code 80, which the chart puts at 80 - 54 = 26.
    put(im, testdata::windowSlot(1982, 45), {3, 7, 12, 17, 40, 41}, 9);
    put(im, testdata::windowSlot(1999, 52), {1, 2, 3, 7, 12, 20}, 50);
    put(im, testdata::windowSlot(2007, 5), {3, 7, 12, 17, 40, 41}, 50);
    put(im, testdata::windowSlot(2026, 29), {3, 7, 12, 17, 40, 41}, 1);
    loadWith("SAMSTAG.LOT", im, {3, 7, 12, 17, 40, 41});
    int count = 0;
    const auto six = list(6, -1, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(six[1], "45. Wo. 82   3  7 12 17 40 41 /  9     6 Treffer");
    EXPECT_EQ(six[2], " 5. Wo. 07   3  7 12 17 40 41 / --     6 Treffer");
    EXPECT_EQ(six[3], "29. Wo. 26   3  7 12 17 40 41 /  1     6 Treffer");
    EXPECT_EQ(last.chart[1], 1);   // 1982: year code 55
    EXPECT_EQ(last.chart[26], 1);  // 2007: year code 80
    EXPECT_EQ(last.chart[45], 1);  // 2026: year code 99
    EXPECT_EQ(list(3, -1, count)[1], "52. Wo. 99   1  2  3  7 12 20 / --     3 Treffer");

    p.then([&] { EXPECT_EQ(listRow(1).substr(0, 10), " 5. Wo. 07"); });
    // The click opens the chart, whose axis has to show calendar years and not codes. Enter closes
    // the chart, and the last click is "OK" in the listing.
    p.click(65, 21).then([&] {
        EXPECT_NE(row(19).find("97       2007       17        27      Jahr"), std::string::npos) << row(19);
    });
    p.enter().click(44, 21);
    int hitClass = 6;
    EXPECT_TRUE(runs([&] { showHitListing(app, hitClass); }));
}

TEST_F(HitListing, SortedLinesOfAWindowAcross2000GoByCalendarYearOnScreenAndPaper) {
    DrawImage im = testdata::windowImage();
    // The draws are put in mixed order, with both centuries in each of the two weeks. Sorting by
    // the two printed digits would put 04 and 17 before 96 and 99, and 20 before 90.
    for (const auto& [year, week] : {std::pair{2017, 10}, {1990, 14}, {1999, 10}, {2004, 10}, {2020, 14}, {1996, 10}})
        put(im, testdata::windowSlot(year, week), {3, 7, 12, 17, 40, 41}, 50);
    loadWith("SAMSTAG.LOT", im, {3, 7, 12, 17, 40, 41});
    const char* const order[] = {"10. Wo. 96", "10. Wo. 99", "10. Wo. 04", "10. Wo. 17", "14. Wo. 90", "14. Wo. 20"};
    int count = 0;
    const auto lines = list(6, 1, count);
    ASSERT_EQ(count, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i + 1)].substr(0, 10), order[i]) << i;

    p.click(65, 22).then([&] {  // "&Sortiere"
        for (int i = 0; i < 6; ++i) EXPECT_EQ(listRow(i).substr(0, 10), order[i]) << i;
    });
    p.click(44, 22).key(' ');  // "&Drucken", the ready notice
    int hitClass = 6;
    // The script holds no key that would close the listing after the printing, so runs does not
    // report a normal end.
    EXPECT_FALSE(runs([&] { showHitListing(app, hitClass); }));
    std::vector<std::string> printed;
    // Printed lines have a margin of ten blanks, so the week starts at index 10. The search for ".
    // Wo. " drops the header lines.
    for (const std::string& l : p.printed)
        if (l.find(". Wo. ") != std::string::npos) printed.push_back(l.substr(10, 10));
    EXPECT_EQ(printed, std::vector<std::string>(std::begin(order), std::end(order)));
}

TEST_F(HitListing, MoreThan299MatchesKeepTheLastInLine300AndCountAll) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    int n = 0;
    for (int year = 56; year <= 62; ++year)
        for (int week = 1; week <= 50; ++week, ++n) put(im, drawSlotOffset(year, week), {1, 2, 3, 4, 5, 6}, 7);
    ASSERT_EQ(n, 350);
    loadWith("SAMSTAG.LOT", im, {});  // no tip: every draw has no hit
    EXPECT_EQ(hitListCaption(app, 0), " 350 mal 0 Treffer");
    int count = 0;
    const auto lines = list(0, -1, count);
    EXPECT_EQ(count, 299);
    EXPECT_EQ(lines[1].substr(0, 10), " 1. Wo. 56");
    // Five full years, 56 to 60, hold 250 draws; the 49th of 1961 makes 299.
    EXPECT_EQ(lines[299].substr(0, 10), "49. Wo. 61");  // the 299th draw
    EXPECT_EQ(lines[300].substr(0, 10), "50. Wo. 62");  // the 350th
    EXPECT_EQ(lines[301], "");
    EXPECT_EQ(std::accumulate(last.chart.begin() + 1, last.chart.begin() + 54, 0), 350);
    EXPECT_EQ(last.chart[62 - 54], 50);
}

TEST_F(HitListing, RowFilesListRowNumbersAndPutTheNumbersFirstWhenSorted) {
    DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    put(im, tipRowOffset(1), {3, 7, 12, 17, 40, 41}, 50);
    put(im, tipRowOffset(12), {1, 2, 4, 5, 6, 8}, 50);
    // Four of these numbers are in the tip: 3, 7, 12 and 17. Row 12 has none and appears in
    // neither list.
    put(im, tipRowOffset(300), {1, 2, 3, 7, 12, 17}, 50);
    loadWith("PERSON0.LOT", im, {3, 7, 12, 17, 40, 41});
    int count = 0;
    auto lines = list(6, -1, count);
    EXPECT_EQ(lines[1], "    1. Reihe     3  7 12 17 40 41     6 Treffer");
    lines = list(4, -1, count);
    EXPECT_EQ(lines[1], "  300. Reihe     1  2  3  7 12 17     4 Treffer");
    lines = list(4, 1, count);
    // Sorted, the numbers come first and the row number moves behind them, still right-aligned in
    // five columns.
    EXPECT_EQ(lines[1], "     1  2  3  7 12 17  300. Reihe     4 Treffer");
    EXPECT_EQ(last.chart[1], 0);  // row files are not charted
}

TEST_F(HitListing, TheWindowShowsTheLinesAndEnterKeepsTheClass) {
    loadSaturday();
    p.then([&] {
        EXPECT_NE(row(6).find("Trefferanzeige"), std::string::npos);
        EXPECT_NE(row(8).find(" 2 mal 3 Treffer"), std::string::npos) << row(8);
        EXPECT_EQ(listRow(0), "10. Wo. 90   3 12 17 20 21 22 /  7  ");
        EXPECT_EQ(listRow(1), " 3. Wo. 96   1  2  3 12 17 45 / 30  ");
        EXPECT_EQ(p.attrAt(kHitsListTextColumn, kHitsFirstListRow), attribute(app.tk.colors.screenBack, app.tk.colors.textColor));
        EXPECT_NE(row(21).find("< Grafik >"), std::string::npos);
    });
    p.enter();
    // Taken before runs: the steps queued above have not been carried out yet, so this is the
    // screen without the window.
    const std::string before = p.screenUtf8();
    int hitClass = 3;
    EXPECT_TRUE(runs([&] { showHitListing(app, hitClass); }));
    EXPECT_EQ(hitClass, 3);
    EXPECT_EQ(app.tk.ActiveWindow, 0);
    EXPECT_EQ(p.screenUtf8(), before);
}

TEST_F(HitListing, EscTheRightButtonAndAbbruchSetTheClassTo0) {
    loadSaturday();
    for (int way = 0; way < 2; ++way) {
        if (way == 0) p.esc();
        else p.click(5, 5, 2);
        // Starts with a class other than 0, so that the 0 afterwards can only come from the way
        // the window was closed.
        int hitClass = 8;
        EXPECT_TRUE(runs([&] { showHitListing(app, hitClass); }));
        EXPECT_EQ(hitClass, 0) << way;
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
    DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    loadWith("PERSON0.LOT", im, {});
    p.then([&] {
        // Row files have no chart, and "Abbruch" stands where draw histories have "Grafik". The
        // click at 65, 21 therefore leaves the window instead of opening a chart.
        EXPECT_NE(row(21).find("< Abbruch >"), std::string::npos) << row(21);
        EXPECT_EQ(listRow(0).substr(0, 13), "Keine Treffer");
    });
    p.click(65, 21);
    int hitClass = 5;
    EXPECT_TRUE(runs([&] { showHitListing(app, hitClass); }));
    EXPECT_EQ(hitClass, 0);
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

TEST_F(HitListing, SortSwitchesToWeeksAndBackAndTheChartFollows) {
    loadSaturday();
    // The window opens in the order of the file, so the first click on "Sortiere" brings the weeks
    // and the second one, further down, the years.
    p.click(65, 22).then([&] { EXPECT_EQ(listRow(0).substr(0, 10), " 3. Wo. 96"); });
    p.click(65, 21).then([&] {
        EXPECT_NE(row(6).find("Trefferanzeige 2 mal 3 Treffer"), std::string::npos) << row(6);
        EXPECT_NE(row(19).find("50  Woche"), std::string::npos) << row(19);
        // Weeks 3 and 10 have one draw each, the maximum: bars up to the top.
        EXPECT_EQ(p.charAt(15 + 3, 8), static_cast<std::uint8_t>(cp("▌")[0]));
        EXPECT_EQ(p.charAt(15 + 10, 8), static_cast<std::uint8_t>(cp("▌")[0]));
        EXPECT_EQ(p.charAt(15 + 4, 8), static_cast<std::uint8_t>(cp("┬")[0]));
    });
    // ActiveWindow 1 shows that only the chart was closed and the listing below it is still open.
    p.enter().then([&] { EXPECT_EQ(app.tk.ActiveWindow, 1); });
    p.click(65, 22).then([&] { EXPECT_EQ(listRow(0).substr(0, 10), "10. Wo. 90"); });
    p.click(65, 21).then([&] { EXPECT_NE(row(19).find("2000     Jahr"), std::string::npos) << row(19); });
    p.enter().then([&] { EXPECT_EQ(app.tk.ActiveWindow, 1); });
    p.click(44, 21);  // "&OK"
    int hitClass = 3;
    const std::string before = p.screenUtf8();
    EXPECT_TRUE(runs([&] { showHitListing(app, hitClass); }));
    EXPECT_EQ(hitClass, 3);
    // The chart's own screen save does not spoil the listing's.
    EXPECT_EQ(p.screenUtf8(), before);
}

TEST_F(HitListing, SortKeepsTheFocusOnItsButton) {
    loadSaturday();
    // Tab is pressed just once. The second "s" has to reach the button without it, and it does so
    // only if redrawing the sorted list leaves the focus where it was.
    p.tab().type("s").then([&] { EXPECT_EQ(listRow(0).substr(0, 10), " 3. Wo. 96"); });
    p.type("s").then([&] { EXPECT_EQ(listRow(0).substr(0, 10), "10. Wo. 90"); });
    p.esc();
    int hitClass = 3;
    EXPECT_TRUE(runs([&] { showHitListing(app, hitClass); }));
}

TEST_F(HitListing, PrintingListsEveryMatchWithTheTipInTheHeader) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    for (int year = 56; year <= 62; ++year)
        for (int week = 1; week <= 50; ++week) put(im, drawSlotOffset(year, week), {1, 2, 3, 4, 5, 6}, 7);
    loadWith("SAMSTAG.LOT", im, {});
    int sheets = 0;
    // The number of sheets is not known in advance, so the key for each one is queued when its
    // carriage-return line is printed; a fixed script could run dry or leave keys over.
    p.onPrinted = [&](const std::string& line) {
        if (line == "\r") p.then([&] { ++sheets; }).key(' ');
    };
    p.click(44, 22).key(' ');  // "&Drucken", the ready notice
    int hitClass = 0;
    EXPECT_FALSE(runs([&] { showHitListing(app, hitClass); }));
    EXPECT_EQ(sheets, 5);
    ASSERT_GE(p.printed.size(), 4u);
    // The last of the 350 draws is the fourth line from the end, with three closing lines behind
    // it. Paper is not held to the 299 lines of the window.
    EXPECT_EQ(p.printed[p.printed.size() - 4], std::string(10, ' ') + "50. Wo. 62   1  2  3  4  5  6 /  7     0 Treffer");
    bool header = false, tipLine = false;
    for (const std::string& l : p.printed) {
        // The two blanks before 350 are right: one follows the title, and the other is the leading
        // blank of the caption.
        header |= l.find("TIPLUX Auswertung 'Trefferanzeige  350 mal 0 Treffer'") != std::string::npos;
        tipLine |= l.find("Zahlen:  Keine eingegeben") != std::string::npos;
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(tipLine);
}

}  // namespace
