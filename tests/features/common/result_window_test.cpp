/*
 * Checks the result window, its line sort, the bar chart and the number input, mostly by playing a
 * scripted user against the real screen code. A dialog test first queues keys, clicks and `then`
 * checks on `p`; nothing happens until `runs` starts the dialog, which consumes the script in
 * order. `runs` yields true when the dialog returned by itself and false when the script ran out
 * first, so the queue has to end with whatever closes the window. The chart tests share the window
 * fixture because `barChartLines` reads its axis settings from `app`. The sort tests need no
 * fixture and call `sortLines` directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/dispatcher.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "features/common/file_status.h"
#include "features/common/result_window.h"
#include "features/files/file_choice.h"
#include "support/program_support.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::AppFixture;
using tiplux::testing::ProgramFixture;

namespace {

using namespace tiplux::testing::result_window;


class ResultWindow : public ::testing::Test, protected AppFixture {
protected:
    std::vector<int> computedWith;  // the sort state of every compute step

    void SetUp() override {
        // The order matters: the name selects the image to load, and the parameters are then read
        // out of that image.
        app.file.fileName = "SAMSTAG.LOT";
        loadImage(app, app.file.fileName);
        readFileParameters(app.image, app.file);
        refreshDataStatus(app);
    }

    // "count Zahl n" for n = 1..49 with count = 50 - n, so the sorted order
    // is the reverse of the natural one.
    ResultWindowSetup numberStatistic() {
        ResultWindowSetup s;
        s.windowTitle = "Wie oft gezogen";
        s.listCaption = "Anz. Zahl";
        s.initialSort = -1;
        // The callback writes to the fixture through `this`, so `computedWith` shows how often and
        // with which state the window asked for lines. A test that runs several windows has to
        // clear it in between.
        s.compute = [this](AppState& a, int sortState) {
            ResultLines r;
            computedWith.push_back(sortState);
            for (int n = 1; n <= 49; ++n) {
                // Entries are 1-based, index 0 stays unused. Chart value and text come from the
                // same n: n = 10 gives the value 40 and the text "  40 mal Zahl 10".
                r.chartAt(n) = static_cast<std::int16_t>(50 - n);
                // The padding makes the text order match the numeric one: "   2" sorts before "
                // 10", whereas unpadded "10" would come before "2". Every line is 4 + 9 + 3 = 16
                // characters long.
                r.line[static_cast<std::size_t>(n)] = padLeft(numText(50 - n), 4) + " mal Zahl" + padLeft(numText(n), 3);
            }
            // The count has to be set before the sort, which takes it as its last index. Only the
            // texts are reordered; the chart values stay at their number, so column n shows number
            // n in either sort state.
            r.count = 49;
            if (sortState == 1) sortLines(r.line, 1, r.count);
            return r;
        };
        s.chartTitle = "Wie oft gezogen";
        s.axisLabel = "Zahl";
        s.printTitle = "Anz. Zahl";
        return s;
    }

    // i counts visible rows from 0, not lines, so after scrolling row 0 holds a later line. Screen
    // columns count from 1, hence the - 1. The cut comes before the conversion because a frame
    // character is one byte on the screen but several in UTF-8.
    std::string listRow(int i) const { return toUtf8(p.rowText(kFirstListRow + i).substr(kListTextColumn - 1, 16)); }
    std::string cells(int r, int column, int n) const { return toUtf8(p.rowText(r).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(n))); }
};

TEST_F(ResultWindow, ShowsTheLinesAndClosesOnEnterInTheList) {
    p.then([&] {
        EXPECT_NE(row(6).find("Wie oft gezogen"), std::string::npos) << row(6);
        EXPECT_NE(row(8).find("Anz. Zahl"), std::string::npos) << row(8);
        EXPECT_EQ(listRow(0), "  49 mal Zahl  1");
        EXPECT_EQ(listRow(9), "  40 mal Zahl 10");
        // `rfind` with position 0 matches only at the start of the row, so this demands the key
        // help as a prefix and allows anything after it.
        EXPECT_EQ(row(25).rfind("ENTER=Auswählen │ PFEIL/BILD auf/ab=Scrollen │ TAB=Nächste Feld │ ESC=Abbrechen", 0), 0u);
        EXPECT_NE(row(21).find("< OK >"), std::string::npos);
        EXPECT_NE(row(21).find("< Grafik >"), std::string::npos);
        EXPECT_NE(row(22).find("< Drucken >"), std::string::npos);
        EXPECT_NE(row(22).find("< Sortiere >"), std::string::npos);
        // The selected line is inverse, the others in window colours.
        EXPECT_EQ(p.attrAt(kListTextColumn, kFirstListRow), attribute(app.tk.colors.screenBack, app.tk.colors.textColor));
        EXPECT_EQ(p.attrAt(kListTextColumn, kFirstListRow + 1), attribute(app.tk.colors.textColor, app.tk.colors.windowBack));
    });
    p.enter();
    EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
    EXPECT_EQ(computedWith, std::vector<int>{-1});
    EXPECT_EQ(app.tk.ActiveWindow, 0);
    EXPECT_EQ(row(kFirstListRow).find("mal Zahl"), std::string::npos);
}

TEST_F(ResultWindow, ScrollingMovesTheSelectionAndTheTop) {
    p.scan(kPageDown).then([&] {
        EXPECT_EQ(listRow(0), "  49 mal Zahl  1");  // line 10 selected, still on the first page
        EXPECT_EQ(p.attrAt(kListTextColumn, kFirstListRow + 9), attribute(app.tk.colors.screenBack, app.tk.colors.textColor));
    });
    p.scan(kDown).scan(kDown).then([&] {
        EXPECT_EQ(listRow(0), "  47 mal Zahl  3");
        EXPECT_EQ(listRow(9), "  38 mal Zahl 12");
    });
    p.esc();
    EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
    EXPECT_EQ(app.tk.ActiveWindow, 0);
}

TEST_F(ResultWindow, TabLeavesTheListAndKeepsTheWindowOpen) {
    p.tab().then([&] {
        EXPECT_EQ(app.tk.ActiveWindow, 1);
        EXPECT_EQ(listRow(0), "  49 mal Zahl  1");
    });
    p.enter();  // on "&OK"
    EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
    EXPECT_EQ(app.tk.ActiveWindow, 0);
    EXPECT_EQ(computedWith.size(), 1u);
}

TEST_F(ResultWindow, SortTwiceComputesAfreshAndReturnsToTheInitialOrder) {
    // The lowest count comes first once sorted: number 49 was drawn 50 - 49 = 1 time.
    p.click(kRightButtonColumn, kButtonRow2).then([&] {
        EXPECT_EQ(listRow(0), "   1 mal Zahl 49");
        EXPECT_EQ(listRow(1), "   2 mal Zahl 48");
    });
    p.click(kRightButtonColumn, kButtonRow2).then([&] { EXPECT_EQ(listRow(0), "  49 mal Zahl  1"); });
    p.esc();
    EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
    // State -1 is the opening order and 1 the sorted one. The second click asks for -1 again
    // instead of undoing the sort on the lines at hand.
    EXPECT_EQ(computedWith, (std::vector<int>{-1, 1, -1}));
}

TEST_F(ResultWindow, SortKeepsTheFocusOnItsButton) {
    p.tab().type("s").then([&] { EXPECT_EQ(listRow(0), "   1 mal Zahl 49"); });
    // No second Tab is queued: the key works here because the focus stayed on the button after the
    // window was refilled.
    p.type("s").then([&] { EXPECT_EQ(listRow(0), "  49 mal Zahl  1"); });
    p.esc();
    EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
    EXPECT_EQ(computedWith, (std::vector<int>{-1, 1, -1}));
}

TEST_F(ResultWindow, EscAndTheRightButtonCloseWithoutSorting) {
    for (bool right : {false, true}) {
        // Both passes share one fixture, so the record of the first pass has to go before the
        // second is checked.
        computedWith.clear();
        p.tab().tab().tab().tab();  // focus on "&Sortiere"
        if (right) p.click(10, 10, 2);
        else p.esc();
        EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
        EXPECT_EQ(computedWith, std::vector<int>{-1}) << right;
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
}

TEST_F(ResultWindow, ChartOpensOverTheListAndReturnsToIt) {
    p.click(kRightButtonColumn, kButtonRow1).then([&] {
        EXPECT_NE(row(6).find("Wie oft gezogen"), std::string::npos);
        // Column 1 (value 49 = max) has a bar in the top row; column 49
        // (value 1 = min) only at the bottom.
        EXPECT_EQ(cells(8, 9, 8), "  Max ┬▌");
        // The chart starts at screen column 9 with a 7-character scale, so chart column c lies at
        // 15 + c, here 64. Its ten value rows are screen rows 8 to 17, followed by the axis in 18
        // and the labels in 19.
        EXPECT_EQ(p.charAt(15 + 49, 8), static_cast<std::uint8_t>(cp("┬")[0]));
        EXPECT_EQ(p.charAt(15 + 49, 17), static_cast<std::uint8_t>(cp("▌")[0]));
        EXPECT_EQ(cells(18, 9, 9), "      └┬─");
        EXPECT_NE(row(19).find("40       49 Zahl"), std::string::npos) << row(19);
        EXPECT_NE(row(21).find("< Drucken >"), std::string::npos);
    });
    p.enter().then([&] {
        EXPECT_EQ(app.tk.ActiveWindow, 1);
        EXPECT_EQ(row(19).find("49 Zahl"), std::string::npos);
        EXPECT_NE(row(21).find("< Grafik >"), std::string::npos);
    });
    p.esc();
    EXPECT_TRUE(runs([&] { runResultWindow(app, numberStatistic()); }));
    // Opening the chart and coming back uses the result already computed; a second entry would
    // mean the list was rebuilt.
    EXPECT_EQ(computedWith.size(), 1u);
}

TEST_F(ResultWindow, PrintingPutsTheLinesIntoTwoColumns) {
    // The "printer ready" notice; a key queued after it would be read by the
    // printing as an interruption, so the run ends with the script.
    p.click(kLeftButtonColumn, kButtonRow2).key(' ');
    // False is the expected outcome: after printing, the window stays open and waits for a key the
    // script no longer has. That is also why window 1 is still active below.
    EXPECT_FALSE(runs([&] { runResultWindow(app, numberStatistic()); }));
    EXPECT_EQ(app.tk.ActiveWindow, 1);
    ASSERT_FALSE(p.printed.empty());
    // The flags collect over all printed lines, so the test does not depend on how many lines
    // precede the header or the first row.
    bool header = false, firstRow = false;
    for (const std::string& l : p.printed) {
        header |= l.find("TIPLUX Auswertung 'Anz. Zahl'") != std::string::npos;
        // half = 25: line 1 beside line 26.
        firstRow |= l == std::string(10, ' ') + "  49 mal Zahl  1" + std::string(15, ' ') + "  24 mal Zahl 26";
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(firstRow);
}

// --- sort ---------------------------------------------------------------------

TEST(SortLines, OrdersByUpperCasedTextWithPrefixesFirst) {
    // Index 0 is outside the sorted range, as in the window's own lines. Blanks rank below digits,
    // which puts "  3 x" ahead of " 12 y". Upper-casing serves the comparison only, so "a" and
    // "Ab" come back in their own spelling. The byte 0x84 must compare as unsigned, since as a
    // negative value it would move to the front.
    std::vector<std::string> lines{"", "b", "Ab", "a", "  3 x", " 12 y", "  3 w", "\x84z", "z", "B"};
    sortLines(lines, 1, static_cast<int>(lines.size()) - 1);
    // Upper-casing makes "b" and "B" equal; their order between them is free.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 1, lines.begin() + 6)),
              (std::vector<std::string>{"  3 w", "  3 x", " 12 y", "a", "Ab"}));
    EXPECT_EQ(upperCase(lines[6]), "B");
    EXPECT_EQ(upperCase(lines[7]), "B");
    EXPECT_EQ(lines[8], "z");
    EXPECT_EQ(lines[9], "\x84z");  // code page 437 bytes above the letters
}

TEST(SortLines, LeavesEverythingOutsideTheRangeAndEmptyRanges) {
    std::vector<std::string> lines{"x", "d", "c", "b", "a"};
    // Both ends belong to the range: "c" and "b" at 2 and 3 change places, while "d" and "a" stay
    // although they are out of order.
    sortLines(lines, 2, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"x", "d", "b", "c", "a"}));
    // A range of one line and one whose last index lies before its first both leave the lines
    // alone.
    sortLines(lines, 3, 3);
    sortLines(lines, 4, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"x", "d", "b", "c", "a"}));
    sortLines(lines, 1, 40);  // a last index past the end is held to it
    EXPECT_EQ(lines, (std::vector<std::string>{"x", "a", "b", "c", "d"}));
}

TEST(SortLines, ManyLinesEndInOrder) {
    std::vector<std::string> lines(1);
    // 7919 shares no factor with 2000, so the remainders run through 0 to 1999 exactly once each
    // in scattered order. Sorted line i must therefore hold i - 1, and a lost or doubled line
    // would show.
    for (int i = 0; i < 2000; ++i) lines.push_back(padLeft(numText((i * 7919) % 2000), 5));
    sortLines(lines, 1, 2000);
    for (int i = 1; i <= 2000; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], padLeft(numText(i - 1), 5));
}

// --- bar chart ------------------------------------------------------------------

class BarChart : public ResultWindow {
protected:
    // Each chart line starts with 7 characters of scale at indexes 0 to 6, so column c, counted
    // from 1, sits at index 6 + c.
    std::string column(const std::vector<std::string>& lines, int c) {
        std::string s;  // rows 0..9 of chart column c, top first
        for (int t = 0; t <= 9; ++t) s += toUtf8(lines[static_cast<std::size_t>(t)].substr(static_cast<std::size_t>(6 + c), 1));
        return s;
    }
};

TEST_F(BarChart, CellsOfTheColumns) {
    struct Case {
        const char* what;
        std::vector<int> values;  // entries 1.. (the rest 0)
        int fill;                 // value of every other entry 1..49 (0: leave 0)
        int baseline;
        int columnNo;
        const char* label;
        const char* cells;
    };
    const Case cases[] = {
        {"all equal: bottom only", {}, 5, 0, 7, "Zahl", "┬┼┼┼┼┼┼┼┼▌"},
        {"all equal, baseline: row 8 shows the end", {}, 5, 1, 7, "Zahl", "┬┼┼┼┼┼┼┼┴▌"},
        {"zero with baseline still gets the bottom cell", {0}, 5, 1, 1, "Zahl", "┬┼┼┼┼┼┼┼┴▌"},
        {"zero at min without baseline: the bottom threshold lies below it", {0}, 5, 0, 1, "Zahl", "┬┼┼┼┼┼┼┼┼┴"},
        {"the maximum reaches the top", {10}, 0, 0, 1, "Zahl", "▌▌▌▌▌▌▌▌▌▌"},
        {"half of the range", {10, 5}, 0, 0, 2, "Zahl", "┬┼┼┼┴▌▌▌▌▌"},
        {"just above the top threshold of row 1", {10, 9}, 0, 0, 2, "Zahl", "─▌▌▌▌▌▌▌▌▌"},
    };
    for (const Case& c : cases) {
        BarChartValues values{};
        // The fill goes in first and the listed values overwrite it from entry 1 on, so {0} with
        // fill 5 makes entry 1 a real zero among fives. Entries above 49 remain 0.
        for (int n = 1; n <= 49; ++n) values[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(c.fill);
        for (std::size_t i = 0; i < c.values.size(); ++i) values[i + 1] = static_cast<std::int16_t>(c.values[i]);
        const auto lines = barChartLines(app, values, c.label, c.baseline);
        EXPECT_EQ(column(lines, c.columnNo), c.cells) << c.what;
    }
}

TEST_F(BarChart, WeekColumnsBeyondTheHighestNumberDoNotSetTheRange) {
    BarChartValues values{};
    // Even numbers get 10 and odd ones 20, which fixes the range at 10 to 20. If the 500 in column
    // 53 counted as well, the scale would stretch far beyond that.
    for (int n = 1; n <= 49; ++n) values[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(10 + n % 2 * 10);
    values[50] = 5;    // below min: bottom cell only, as it is above 0
    values[51] = -3;   // below min and not above 0: nothing
    values[53] = 500;  // above max: all ten rows
    const auto lines = barChartLines(app, values, "Woche", 0);
    EXPECT_EQ(column(lines, 50), "┬┼┼┼┼┼┼┼┼▌");
    EXPECT_EQ(column(lines, 51), "┬┼┼┼┼┼┼┼┼┼");
    EXPECT_EQ(column(lines, 53), "▌▌▌▌▌▌▌▌▌▌");
    EXPECT_EQ(lines[0].size(), 7u + 53u);
    EXPECT_EQ(lines[11], "       1        10        20        30        40        50  Woche");
    EXPECT_EQ(lines[12], "");
}

TEST_F(BarChart, AxesAndScalesByLabel) {
    app.file.highestNumber = 45;
    const auto number = barChartLines(app, {}, "Zahl", 0);
    // Only the value rows end at column 45; the axis and label lines checked below still reach 49.
    EXPECT_EQ(number[0].size(), 7u + 45u);  // 45-number lotteries end at column 45
    EXPECT_EQ(toUtf8(number[0].substr(0, 7)), "  Max ┬");
    EXPECT_EQ(toUtf8(number[5].substr(0, 7)), "      ┼");
    EXPECT_EQ(toUtf8(number[9].substr(0, 7)), "  Min ┼");
    EXPECT_EQ(toUtf8(number[10]), "      └┬───┬────┬────┬────┬────┬────┬────┬────┬────┬───┬");
    EXPECT_EQ(number[11], "       1        10        20        30        40       49 Zahl");
    const auto year = barChartLines(app, {}, "Jahr", 0);
    EXPECT_EQ(toUtf8(year[10]), "      └┬────┬────┬────┬────┬────┬────┬────┬────┬────┬────┬──");
    EXPECT_EQ(year[11], "       55   60        70        80        90       2000     Jahr");
    EXPECT_EQ(year[0].size(), 7u + 53u);
}

TEST_F(BarChart, TheYearAxisOfALaterWindowNamesItsCalendarYears) {
    // Column k is the year code 54 + k; the labels stand at columns 1, 6, 16,
    // 26, 36 and 46, the first of a new century written whole.
    struct Case { int start; const char* labels; } cases[] = {
        {1982, "       82   87        97       2007       17        27      "},
        {1990, "       90   95       2005       15        25        35      "},
        {2000, "       00   05        15        25        35        45      "},
    };
    for (const Case& c : cases) {
        // Column 1 stands for the start year: from 1982, column 6 is 87, 16 is 97 and 26 is 2007,
        // written whole as the first label past the century. A window starting in 2000 crosses no
        // century, so its labels all keep two digits.
        app.file.windowStart = c.start;
        const auto year = barChartLines(app, {}, "Jahr", 0);
        EXPECT_EQ(year[11], std::string(c.labels) + "Jahr") << c.start;
        EXPECT_EQ(toUtf8(year[10]), "      └┬────┬────┬────┬────┬────┬────┬────┬────┬────┬────┬──");
        // The other axes know no years.
        EXPECT_EQ(barChartLines(app, {}, "Woche", 0)[11], "       1        10        20        30        40        50  Woche");
    }
}

TEST_F(BarChart, PrintingTheChartPrintsItsTwelveLines) {
    BarChartValues values{};
    values[1] = 3;
    p.then([&] { EXPECT_NE(row(6).find("Meine Grafik"), std::string::npos); });
    p.tab().enter().key(' ');  // "&Drucken", then the "printer ready" notice
    // No closing key follows the notice, so a true result means that printing also ends the chart,
    // unlike printing from the result window.
    EXPECT_TRUE(runs([&] { showBarChart(app, values, "Meine Grafik", "Zahl", 0, kPrintOneColumn); }));
    EXPECT_EQ(app.tk.ActiveWindow, 0);
    int chartRows = 0;
    for (const std::string& l : p.printed)
        if (l.rfind(std::string(10, ' ') + "  Max ", 0) == 0 || l.rfind(std::string(10, ' ') + "  Min ", 0) == 0) ++chartRows;
    EXPECT_EQ(chartRows, 2);
    // Guards the next index: with fewer than four lines the unsigned subtraction would wrap
    // around.
    ASSERT_GE(p.printed.size(), 4u);
    EXPECT_NE(p.printed[p.printed.size() - 4].find("49 Zahl"), std::string::npos);  // then three empty lines
}

TEST_F(BarChart, EscClosesAndRestoresTheScreen) {
    BarChartValues values;
    // Sets every entry, as the declaration alone leaves the array without defined values.
    values.fill(1);
    const std::string before = p.screenUtf8();
    p.tab().esc();  // Esc with the focus on "&Drucken" prints nothing
    EXPECT_TRUE(runs([&] { showBarChart(app, values, "Grafik", "Zahl", 0, kPrintOneColumn); }));
    EXPECT_TRUE(p.printed.empty());
    EXPECT_EQ(p.screenUtf8(), before);
}

// --- number input ------------------------------------------------------------------

TEST_F(ResultWindow, NumberInputReadsTheFieldAndChecksTheRange) {
    // The field holds two characters: the editor keeps no more of a preset
    // either ("3.5" comes back as "3.").
    struct Case {
        const char* typed;
        const char* preset;
        bool accepted;
        long value;
    } cases[] = {
        {"7", "", true, 7},  {"49", "", true, 49}, {"", "3.5", true, 3}, {"", "12", true, 12},
        {"0", "", false, 0}, {"50", "", false, 0}, {"", "", false, 0},   {"-3", "", false, 0},
        {"", "x7", false, 0}, {"", ".5", false, 0},
    };
    for (const Case& c : cases) {
        p.printed.clear();
        std::optional<long> n;
        bool shownMessage = false;
        p.then([&] {
            EXPECT_NE(row(6).find("Nachfolger"), std::string::npos);
            EXPECT_NE(row(8).find("Bitte vorgeben"), std::string::npos);
            EXPECT_NE(row(10).find("Ihre Zahl"), std::string::npos);
        });
        // Rows without typed text send Enter alone, which submits the preset as the field shows
        // it.
        if (*c.typed) p.type(c.typed);
        p.enter();
        // A rejected entry raises a message that takes a key of its own; without the blank the
        // script would run out while it is showing.
        if (!c.accepted) p.then([&] { shownMessage = screenHas("Eingabe unzulässig"); }).key(' ');
        EXPECT_TRUE(runs([&] {
            NumberInputDialog input(app.tk, {"Nachfolger", 49, Modal, "", "", c.preset});
            n = input.ask(1, 49);
            // An accepted entry leaves the dialog open for its caller, a rejected one closes it.
            // The window count is 0 after the run in both cases because the dialog object ends
            // with the lambda.
            EXPECT_EQ(input.isOpen(), c.accepted) << c.typed;
        })) << c.typed;
        EXPECT_EQ(n.has_value(), c.accepted) << c.typed;
        if (n) {
            EXPECT_EQ(*n, c.value) << c.typed;
        }
        EXPECT_EQ(shownMessage, !c.accepted) << c.typed;
        EXPECT_EQ(app.tk.ActiveWindow, 0);
    }
}

TEST_F(ResultWindow, NumberInputTakesTextsAndPresetAndCancelsQuietly) {
    for (bool right : {false, true}) {
        p.then([&] {
            EXPECT_NE(row(8).find("Anzahl der Treffer"), std::string::npos);
            EXPECT_NE(row(10).find("Eingabe (3-6)"), std::string::npos);
            EXPECT_NE(row(10).find("[ 3]"), std::string::npos) << row(10);
            EXPECT_NE(cells(6, 9, 26).find("Suche"), std::string::npos) << row(6);  // window corner at column 8
        });
        if (right) p.click(3, 3, 2);
        else p.esc();
        // Starts with a value so that the check below proves `ask` really returned an empty result
        // on cancelling.
        std::optional<long> n = 99;
        EXPECT_TRUE(runs([&] {
            NumberInputDialog input(app.tk, {"Suche", 8, 0, cp("Anzahl der Treffer"), "Eingabe (3-6)", " 3"});
            n = input.ask(3, 6);
            EXPECT_FALSE(input.isOpen());
        }));
        EXPECT_FALSE(n.has_value());
        EXPECT_FALSE(screenHas("Eingabe unzulässig"));
    }
    p.enter();  // the preset is taken as it stands
    std::optional<long> n;
    EXPECT_TRUE(runs([&] {
        NumberInputDialog input(app.tk, {"Suche", 8, 0, "", "", " 3"});
        n = input.ask(3, 6);
    }));
    // An empty optional never equals 3, so this covers both acceptance and value; the leading
    // blank of the preset does no harm.
    EXPECT_EQ(n, 3);
}

}  // namespace
