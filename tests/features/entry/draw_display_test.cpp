/*
 * Checks the draw display on two levels. The plain tests build small images and look at the text
 * that sortSix, drawDisplayLine and buildDrawPage make from them. The DrawDisplay tests run the
 * whole command: use() loads an image, the test queues keys, clicks and checks, and only show()
 * runs them, so a check passed to then() sees the screen as it is between two inputs. Everything
 * queued must therefore come before show(), and the queue has to end with an input that closes the
 * display.
 */
#include "app/menu_table.h"
#include "app/startup.h"
#include "features/entry/draw_display.h"
#include "lottery/data_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "app/dispatcher.h"
#include "base/text_rules.h"
#include "features/common/file_status.h"
#include "features/files/file_choice.h"
#include "lottery/new_image.h"
#include "support/program_support.h"
#include "support/window_file.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

using namespace tiplux;
using tiplux::testing::AppFixture;
using tiplux::testing::ProgramFixture;

namespace {

// Writes one slot: the numbers go to bytes 2..7 in the order given, the bonus to byte 8. Bytes 0
// and 1 keep what the image already had there, and byte 0 carries the changed flag beside the
// year. A 50 stands for "no number" and is shown as "--". Pass exactly six numbers: with fewer the
// old bytes stay, and a seventh would land on byte 8 and be overwritten by the bonus.
void setSlot(DrawImage& im, int offset, std::initializer_list<int> numbers, int bonus) {
    int i = 0;
    for (int n : numbers) im[static_cast<std::size_t>(offset + 2 + i++)] = static_cast<std::uint8_t>(n);
    im[static_cast<std::size_t>(offset + 8)] = static_cast<std::uint8_t>(bonus);
}

// 1993: weeks 5 and 52; 1994: weeks 1..53; 1995: weeks 1 and 2.
DrawImage historyImage() {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 93, 49);
    setSlot(im, drawSlotOffset(93, 5), {43, 3, 29, 8, 22, 15}, 50);
    setSlot(im, drawSlotOffset(93, 52), {6, 5, 4, 3, 2, 1}, 7);
    // The first two numbers change with the week so that rows can be told apart, and never meet
    // 44..47: w % 40 + 2 is at most 41 (week 39). Week 40 starts again at 1 and 2. The 53 weeks
    // matter too, since a page holds 54 rows: the page of 1994 is filled up by week 1 of 1995.
    for (int w = 1; w <= 53; ++w)
        setSlot(im, drawSlotOffset(94, w), {w % 40 + 1, w % 40 + 2, 44, 45, 46, 47}, 48);
    setSlot(im, drawSlotOffset(95, 1), {10, 11, 12, 13, 14, 15}, 16);
    setSlot(im, drawSlotOffset(95, 2), {44, 45, 46, 47, 48, 49}, 1);
    return im;
}

// Rows 1..70 of a row file; row 1 has only five numbers.
DrawImage rowImage(LotteryKind kind) {
    DrawImage im = makeEmptyImage(kind, 56, 49);
    // Stored in falling order, with 50 as sixth number and as bonus, so the row also shows that
    // the display sorts and prints "--" twice.
    setSlot(im, tipRowOffset(1), {5, 4, 3, 2, 1, 50}, 50);
    // Row 2 becomes 3, 42..46 with bonus 9. The varying number is at most 40, so it stays below 42
    // and the row is in order already. With 70 rows the file needs two pages: 1..54 and 55..70.
    for (int r = 2; r <= 70; ++r) setSlot(im, tipRowOffset(r), {r % 40 + 1, 42, 43, 44, 45, 46}, 9);
    return im;
}

// The display window lies at column 4, row 6: list text from screen column
// 8, list rows 9..18, headers on rows 8 and 19, buttons on row 21.
constexpr int kDisplayTextColumn = 8;
// Screen columns and rows count from 1. Ten list lines are visible at once, so the last visible
// one is kDisplayFirstListRow + 9.
constexpr int kDisplayFirstListRow = 9;
constexpr int kButtonRow = 21;
// Columns inside each button on kButtonRow, used as click targets; they need not be where a label
// starts.
constexpr int kDisplayOkColumn = 9, kDisplayPrintColumn = 18, kBackColumn = 31, kForwardColumn = 42, kViewColumn = 55;

// Fixture for tests of the whole command. A test loads a file with use(), queues its input and
// calls show(), which also checks that the command cleans up after itself.
class DrawDisplay : public ::testing::Test, protected AppFixture {
protected:
    // Makes the image the open file. lastYear is set after readFileParameters so that 99 stands
    // whatever that call stores, and refreshDataStatus comes last so that it works from the final
    // image and parameters. The 99 lets a test type a year well past the draws.
    void use(const DrawImage& im) {
        app.image = im;
        app.file.fileName = "TEST.LOT";
        readFileParameters(app.image, app.file);
        app.file.lastYear = 99;
        refreshDataStatus(app);
    }

    // Text of the list line shown on screen row r (code page 437, 65 wide).
    std::string listRow(int r) const { return p.rowText(r).substr(kDisplayTextColumn - 1, 65); }
    // Trims and cuts while one byte is still one column, and converts only then. In the result a
    // "░" or "─" takes three bytes, so substr by column is right only as far as the text before it
    // is plain ASCII, such as the 16-character label at the start of a line.
    std::string listRowUtf8(int r) const { return toUtf8(trimRight(listRow(r))); }

    bool allWindowsClosed() const {
        for (int w = 1; w <= 8; ++w)
            if (app.tk.WindowTable[static_cast<std::size_t>(w)].state != 0) return false;
        return true;
    }

    // Runs the command; expects it to end by itself.
    void show() {
        // Taken before the command runs: the display must put back exactly what its windows
        // covered, so the screen afterwards is compared with this copy. A queue that does not
        // close the display fails at the runs() check, which then prints the screen it was stuck
        // on.
        const std::string before = p.screenUtf8();
        EXPECT_TRUE(runs([&] { showDraws(app); })) << p.screenUtf8();
        EXPECT_TRUE(allWindowsClosed());
        EXPECT_EQ(p.screenUtf8(), before);
    }

    // Types a start year over the preset of the year window.
    void year(const char* yy) { p.type(yy).enter(); }
};

// Each header is 49 characters wide and starts in column 23. In the groups view the six group
// letters stand in columns 58..63, between the two junctions, and the G and U of the header stand
// over the G and U of the counts, in columns 68 and 71. A change to the line layout has to move
// these strings too. They are UTF-8 and need cp() before being compared by column with rowText.
const std::string kGroupsTop = "─────────────────────────────────┬ Gruppe ┬──G──U";
const std::string kGroupsBottom = "─────────────────────────────────┴ Gruppe ┴──G──U";
const std::string kGraphicHeader = " 0 ────── 1 ─────── 2 ─────── 3 ─────── 4 ───────";

}  // namespace

// --- lines and pages ---------------------------------------------------------

TEST(DrawDisplayLines, SortSixOrdersAnyArrangement) {
    struct Case { std::array<int, 6> in, out; } cases[] = {
        {{6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6}},
        {{43, 3, 29, 8, 22, 15}, {3, 8, 15, 22, 29, 43}},
        {{50, 4, 3, 2, 1, 5}, {1, 2, 3, 4, 5, 50}},
        {{7, 7, 1, 7, 1, 7}, {1, 1, 7, 7, 7, 7}},
    };
    // The case is copied because sortSix sorts in place. The inputs cover reversed and mixed
    // order, duplicates and a 50, which has to end up last so that "--" closes the row.
    for (Case c : cases) {
        sortSix(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

// Pins the exact text for each kind and view. Groups are blocks of seven numbers, 1..7 = A up to
// 43..49 = G, so 3 8 15 22 29 43 gives ABCDEG; G and U after it count even and odd numbers, here 8
// and 22 against four others. In the strip each drawn number shows its last digit at its own
// place, so 10 appears as 0. Read-only rows have no bonus, groups or combination, hence the same
// line in two views.
TEST(DrawDisplayLines, EveryKindAndView) {
    DrawImage dated = makeEmptyImage(LotteryKind::DrawHistory, 93, 49);
    DrawImage rows = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    const int draw = drawSlotOffset(93, 5), six = drawSlotOffset(95, 52), row = tipRowOffset(300), five = tipRowOffset(7);
    setSlot(dated, draw, {43, 3, 29, 8, 22, 15}, 50);
    setSlot(dated, six, {6, 5, 4, 3, 2, 1}, 7);
    dated[six] |= kChangedFlag;  // the changed flag is not part of the year
    // The highest six numbers give the last combination number, 13.983.816, the count of ways to
    // pick 6 of 49; 1..6 in the slot above gives the first, 1.
    setSlot(rows, row, {49, 48, 47, 46, 45, 44}, 12);
    setSlot(rows, five, {10, 1, 22, 49, 36, 50}, 50);
    rows[row] |= kChangedFlag;
    struct Case { const DrawImage* im; int offset; LotteryKind kind; int view; const char* line; } cases[] = {
        {&dated, draw, LotteryKind::DrawHistory, GroupsView, " 5. Woche 1993:  3  8 15 22 29 43 / -- = Gruppe : ABCDEG : 2G 4U"},
        {&dated, draw, LotteryKind::DrawHistory, GraphicView, " 5. Woche 1993: ░░3░░░░8░░░░░░5░░░░░░2░░░░░░9░░░░░░░░░░░░░3░░░░░░"},
        {&dated, six, LotteryKind::DrawHistory, NumbersView, "52. Woche 1995:  1  2  3  4  5  6 /  7 = Kombination           1"},
        {&dated, six, LotteryKind::DrawHistory, GroupsView, "52. Woche 1995:  1  2  3  4  5  6 /  7 = Gruppe : AAAAAA : 3G 3U"},
        {&rows, row, LotteryKind::PersonalRows, NumbersView, "   300. Reihe:  44 45 46 47 48 49 / 12 = Kombination  13.983.816"},
        {&rows, row, LotteryKind::PersonalRows, GroupsView, "   300. Reihe:  44 45 46 47 48 49 / 12 = Gruppe : GGGGGG : 3G 3U"},
        {&rows, row, LotteryKind::ReadOnlyRows, NumbersView, "   300. Reihe:  44 45 46 47 48 49 "},
        {&rows, row, LotteryKind::ReadOnlyRows, GroupsView, "   300. Reihe:  44 45 46 47 48 49 "},
        {&rows, row, LotteryKind::ReadOnlyRows, GraphicView, "   300. Reihe:  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░456789"},
        {&rows, five, LotteryKind::PersonalRows, GroupsView, "     7. Reihe:   1 10 22 36 49 -- / -- = Gruppe : ABDFG : 3G 2U"},
        // A five-number row has nothing at a place 50 behind the strip.
        {&rows, five, LotteryKind::PersonalRows, GraphicView, "     7. Reihe:  1░░░░░░░░0░░░░░░░░░░░2░░░░░░░░░░░░░6░░░░░░░░░░░░9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(drawDisplayLine(*c.im, c.offset, c.kind, 49, c.view)), c.line)
            << "offset " << c.offset << " view " << c.view;
    // Five numbers are ranked as a five-number row.
    EXPECT_EQ(drawDisplayLine(rows, five, LotteryKind::PersonalRows, 49, NumbersView).substr(34),
              "/ -- = Kombination" + combinationNumber(49, {1, 10, 22, 36, 49, 50}));
}

// A page starts at the first draw of its year and goes on into later years until 54 rows are
// filled. Here 2 draws of 1993 and weeks 1..52 of 1994 fill it, and week 53 is left out. Rows
// begin at lines[1], and count is the index of the line behind the last row: 55 and blank on a
// full page, 3 with the end mark for the two draws of 1995.
TEST(DrawDisplayLines, PagesRunIntoTheNextYearAndEndWithTheMark) {
    const DrawImage im = historyImage();
    const DrawPage p93 = buildDrawPage(im, 93, LotteryKind::DrawHistory, 49, GroupsView);
    ASSERT_EQ(p93.count, 55);
    EXPECT_FALSE(p93.reachedEnd);
    EXPECT_EQ(p93.lines[1].substr(0, 16), " 5. Woche 1993: ");
    EXPECT_EQ(p93.lines[2].substr(0, 16), "52. Woche 1993: ");
    EXPECT_EQ(p93.lines[3].substr(0, 16), " 1. Woche 1994: ");
    EXPECT_EQ(p93.lines[54].substr(0, 16), "52. Woche 1994: ");
    EXPECT_EQ(p93.lines[55], "");

    const DrawPage p95 = buildDrawPage(im, 95, LotteryKind::DrawHistory, 49, GroupsView);
    ASSERT_EQ(p95.count, 3);
    EXPECT_TRUE(p95.reachedEnd);
    EXPECT_EQ(p95.lines[3], " ***** Ende des Datensatzes *****");
    const DrawPage p99 = buildDrawPage(im, 99, LotteryKind::DrawHistory, 49, GroupsView);
    ASSERT_EQ(p99.count, 1);
    EXPECT_EQ(p99.lines[1], " ***** Ende des Datensatzes *****");
}

TEST(DrawDisplayLines, FiftyThreeAndFiftyFourLinesBeforeTheEnd) {
    // 53 rows end with the mark like any shorter page; 54 rows fill the page
    // and leave the mark to the next one.
    for (int rows : {53, 54}) {
        DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
        for (int r = 1; r <= rows; ++r) setSlot(im, tipRowOffset(r), {1, 2, 3, 4, 5, 6}, 7);
        // A first number of 0 marks the end of the data. It is written explicitly so that the
        // boundary lies exactly behind the last row, the case this test is about.
        im[static_cast<std::size_t>(tipRowOffset(rows + 1) + 2)] = 0;  // the end slot right behind
        const DrawPage page = buildDrawPage(im, 56, LotteryKind::PersonalRows, 49, GroupsView);
        EXPECT_EQ(page.count, rows + 1);
        EXPECT_EQ(page.reachedEnd, rows == 53) << rows;
        EXPECT_EQ(page.lines[static_cast<std::size_t>(rows + 1)],
                  rows == 53 ? " ***** Ende des Datensatzes *****" : "");
        // Page 57 starts with row 55. With 54 rows that is the end slot itself, with 53 it lies
        // one row beyond it; both have to give the mark alone and no stray rows.
        const DrawPage next = buildDrawPage(im, 57, LotteryKind::PersonalRows, 49, GroupsView);
        EXPECT_EQ(next.count, 1);
        EXPECT_TRUE(next.reachedEnd);
    }
}

TEST(DrawDisplayLines, AFirstYearOutsideTheImageGivesAnEmptyPage) {
    const DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    // The image starts at year 56, so 0 and -100 lie before it and 200 lies far behind. Such a
    // year must not be turned into a slot offset and read; a count of 1 means that there is no
    // row.
    for (int year : {0, -100, 200}) {
        const DrawPage page = buildDrawPage(im, year, LotteryKind::PersonalRows, 49, GroupsView);
        EXPECT_EQ(page.count, 1) << year;
    }
}

// --- the command ---------------------------------------------------------------

TEST_F(DrawDisplay, YearWindowAsksFromTheLastDrawYear) {
    use(historyImage());
    // The preset of the year window comes from the data status, so this has to hold first;
    // otherwise the "[95]" below would fail for a reason outside the window.
    ASSERT_EQ(lastTwo(dataStatusText(app.file)), "95");
    p.then([&] {
        EXPECT_NE(row(6).find("Ziehung anzeigen"), std::string::npos) << row(6);
        EXPECT_NE(row(8).find("Ab welchem Jahr ?"), std::string::npos) << row(8);
        EXPECT_NE(row(10).find("   19.. "), std::string::npos) << row(10);
        // Checked through rowText, where an index is a column: the field takes columns 30..33.
        EXPECT_EQ(p.rowText(10).substr(29, 4), "[95]") << row(10);
    });
    p.enter();  // the preset: 1995, the last page
    p.then([&] {
        EXPECT_NE(row(6).find("Ziehungen anzeigen"), std::string::npos) << row(6);
        EXPECT_NE(row(8).find("Ziehungen von"), std::string::npos) << row(8);
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow), " 1. Woche 1995: 10 11 12 13 14 15 / 16 = Gruppe : BBBBBC : 3G 3U");
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 1).substr(0, 16), " 2. Woche 1995: ");
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 2), " ***** Ende des Datensatzes *****");
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 3), "");
    });
    p.esc();
    show();
}

// Both ways out must leave no window and an unchanged screen, which show() checks. The click falls
// on the year field itself, so the right button has to cancel there too and not just place the
// cursor.
TEST_F(DrawDisplay, EscOrTheRightButtonInTheYearWindowShowsNothing) {
    use(historyImage());
    p.esc();
    show();
    p.click(30, 10, 2);
    show();
}

TEST_F(DrawDisplay, ListHeadersStatusLineAndColours) {
    use(historyImage());
    year("93");
    p.then([&] {
        EXPECT_NE(row(8).find(kGroupsTop), std::string::npos) << row(8);
        EXPECT_NE(row(19).find(kGroupsBottom), std::string::npos) << row(19);
        // The search above only proves that the header is somewhere in the row; this one fixes it
        // to column 23, where it lines up with the list text.
        EXPECT_EQ(p.rowText(8).substr(22, 49), cp(kGroupsTop));
        EXPECT_EQ(p.rowText(25),
                  padRight(cp("ENTER=Auswählen │ PFEIL/BILD auf/ab=Scrollen │ TAB=Nächste Feld │ ESC=Abbrechen"), 80));
        EXPECT_EQ(p.attrAt(80, 25), screenColours(app.tk));
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow), " 5. Woche 1993:  3  8 15 22 29 43 / -- = Gruppe : ABCDEG : 2G 4U");
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 1), "52. Woche 1993:  1  2  3  4  5  6 /  7 = Gruppe : AAAAAA : 3G 3U");
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 2).substr(0, 16), " 1. Woche 1994: ");
        // The selected line is inverse, the others in window colours.
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), inverseColours(app.tk));
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 1), windowColours(app.tk));
    });
    p.scan(80);  // Down moves the highlight
    p.then([&] {
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), windowColours(app.tk));
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 1), inverseColours(app.tk));
    });
    // Nothing follows this Enter in the queue, so show() succeeds only if the key itself ends the
    // command.
    p.enter();  // Enter on a line leaves the display
    show();
}

TEST_F(DrawDisplay, TheWheelScrollsTheListAndAnArrowClickMovesOneLine) {
    // The list's scroll bar is in column 75, its arrows on rows 9 and 18.
    use(historyImage());
    year("93");
    p.wheel(30, 12, 2).then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 5. Woche 1994: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), inverseColours(app.tk));
    });
    // Press and release as separate events, with polls in between.
    p.mouseDown(75, 18).wait(0.05).wait(0.05).mouseUp().then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 5. Woche 1994: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 1), inverseColours(app.tk));
    });
    p.wheel(30, 12, -1).then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 2. Woche 1994: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 4), inverseColours(app.tk));
    });
    p.scan(79).then([&] {  // End: the page's last line, on the bottom row
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 9), inverseColours(app.tk));
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 8).rfind("52. Woche 1994", 0), 0u) << row(kDisplayFirstListRow + 8);
    });
    p.esc();
    show();
}

TEST_F(DrawDisplay, TheWheelOverTheListScrollsItWhileAButtonHasTheFocus) {
    use(historyImage());
    year("93");
    p.tab().then([&] {  // the focus on "OK": the list shows no highlight
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), windowColours(app.tk));
    });
    p.wheel(40, 10, 1).then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 2. Woche 1994: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), inverseColours(app.tk));
    });
    // A notch beside the list does nothing.
    p.tab().wheel(75, 22, 1).then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 2. Woche 1994: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), windowColours(app.tk));
    });
    p.esc();
    show();
    EXPECT_EQ(p.beeps, 0);
}

TEST_F(DrawDisplay, TheViewButtonStepsThroughGraphicNumbersAndGroups) {
    use(historyImage());
    year("93");
    // Column 38 is where the part that depends on the view begins, behind the label, the six
    // numbers and the bonus. This proves the starting view before the button is pressed.
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(38, 11), " = Gruppe :"); });
    p.click(kViewColumn, kButtonRow);
    p.then([&] {
        EXPECT_NE(row(8).find(kGraphicHeader), std::string::npos) << row(8);
        EXPECT_NE(row(19).find(kGraphicHeader), std::string::npos) << row(19);
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow),
                  " 5. Woche 1993: ░░3░░░░8░░░░░░5░░░░░░2░░░░░░9░░░░░░░░░░░░░3░░░░░░");
        // The digits of the header stand over the places 1, 10, 20, 30, 40.
        EXPECT_EQ(p.charAt(23 + 1, 8), '0');
        // The label takes 16 columns, so place 1 of the strip is column 24 and place n is column
        // 23 + n: 10 is column 33, 40 is column 63. The header starts one column before place 1,
        // which puts its 0 over it.
        EXPECT_EQ(p.charAt(kDisplayTextColumn + 16 + 9, 8), '1');
        EXPECT_EQ(p.charAt(kDisplayTextColumn + 16 + 39, 8), '4');
    });
    p.click(kViewColumn, kButtonRow);
    p.then([&] {
        // The numbers view has no scale: its header is a plain rule, in code page 437 a single
        // byte per column.
        EXPECT_EQ(p.rowText(8).substr(22, 50), std::string(50, cp("─")[0]));
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 1),
                  "52. Woche 1993:  1  2  3  4  5  6 /  7 = Kombination           1");
    });
    p.alt('g');  // the hot key from inside the list
    p.then([&] {
        EXPECT_NE(row(8).find(kGroupsTop), std::string::npos) << row(8);
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 1),
                  "52. Woche 1993:  1  2  3  4  5  6 /  7 = Gruppe : AAAAAA : 3G 3U");
    });
    p.esc();
    show();
    // The next call starts with groups again.
    year("93");
    p.then([&] { EXPECT_NE(row(8).find(kGroupsTop), std::string::npos) << row(8); });
    p.esc();
    show();
}

// The buttons step from year to year, not from page to page of rows. The page of 1993 already
// shows weeks 1..52 of 1994, yet the next page starts again at week 1 of 1994. Back stops at the
// first year of the image, forward as soon as the shown page has reached the end of the data.
TEST_F(DrawDisplay, PagingStopsAtTheFirstAndTheLastPage) {
    use(historyImage());
    auto firstLine = [&](const char* label) {
        p.then([this, label] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), label) << row(kDisplayFirstListRow); });
    };
    year("80");  // before the first year: the first page
    firstLine(" 5. Woche 1993: ");
    p.click(kBackColumn, kButtonRow);
    firstLine(" 5. Woche 1993: ");
    p.click(kForwardColumn, kButtonRow);
    firstLine(" 1. Woche 1994: ");
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 9).substr(0, 16), "10. Woche 1994: "); });
    p.click(kForwardColumn, kButtonRow);
    firstLine(" 1. Woche 1995: ");
    p.click(kForwardColumn, kButtonRow);  // the end page again, not 1996
    firstLine(" 1. Woche 1995: ");
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 2), " ***** Ende des Datensatzes *****"); });
    p.click(kBackColumn, kButtonRow);
    firstLine(" 1. Woche 1994: ");
    p.click(kDisplayOkColumn, kButtonRow);
    show();
}

TEST_F(DrawDisplay, AYearPastTheDataShowsOnlyTheEndMarkAndPagesBack) {
    use(historyImage());
    year("99");
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow), " ***** Ende des Datensatzes *****"); });
    // Going back takes one year off even where there are no draws, so 1998 shows the mark alone as
    // well and does not jump to 1995.
    p.tab().alt('z');
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow), " ***** Ende des Datensatzes *****"); });  // 1998
    p.esc();
    show();
}

TEST_F(DrawDisplay, TheListPositionIsKeptFromPageToPageUntilTheEnd) {
    use(historyImage());
    year("93");
    for (int i = 0; i < 7; ++i) p.scan(81);  // PgDn to the last line
    p.then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 8).substr(0, 16), "52. Woche 1994: ");
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 9), "");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 9), inverseColours(app.tk));
    });
    p.tab().type("v");  // from the list to the buttons, then "&vor"
    p.then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 8).substr(0, 16), " 1. Woche 1995: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow + 9), inverseColours(app.tk));
    });
    p.tab().type("v");  // the end page starts at its first line
    p.then([&] {
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 1. Woche 1995: ");
        EXPECT_EQ(p.attrAt(kDisplayTextColumn, kDisplayFirstListRow), inverseColours(app.tk));
    });
    p.click(kDisplayOkColumn, kButtonRow);
    show();
}

TEST_F(DrawDisplay, EscWithTheFocusOnAButtonOnlyCloses) {
    use(historyImage());
    // Tab from the list puts the focus on OK; more Tabs move it on to
    // "&Drucken" (1), "&zurück" (2), "&vor" (3), the view button (4).
    for (int tabs : {1, 2, 3, 4}) {
        p.clearScript();
        year("94");
        p.tab();
        for (int i = 0; i < tabs; ++i) p.tab();
        p.esc();
        show();
        // With the focus on "&Drucken" an Esc must not count as a press of that button.
        // scriptDone() shows that the display did not close before the last Tab and the Esc were
        // read.
        EXPECT_TRUE(p.printed.empty());
        EXPECT_TRUE(p.scriptDone());
    }
}

TEST_F(DrawDisplay, TheRightButtonCloses) {
    use(historyImage());
    year("93");
    p.click(40, 12, 2);
    show();
    // The release comes after the window has closed: it is the next
    // reader's, not the next display's.
    pollInput(app.tk);
    year("93");
    p.tab().click(40, 12, 2);
    show();
    pollInput(app.tk);
}

// The queue has no input for a year window: if one opened, the first check would find the wrong
// text. Forward goes from page 56 to 57 and then stays, because rows 55..70 and the mark fit on
// it. The second step back finds page 56 already shown and stays there.
TEST_F(DrawDisplay, RowFilesStartAtTheirFirstPageWithoutAsking) {
    struct Case { LotteryKind kind; const char* row1; const char* row2; } cases[] = {
        {LotteryKind::PersonalRows, "     1. Reihe:   1  2  3  4  5 -- / -- = Gruppe : AAAAA : 2G 3U",
         "     2. Reihe:   3 42 43 44 45 46 /  9 = Gruppe : AFGGGG : 3G 3U"},
        {LotteryKind::ReadOnlyRows, "     1. Reihe:   1  2  3  4  5 --", "     2. Reihe:   3 42 43 44 45 46"},
    };
    for (const Case& c : cases) {
        p.clearScript();
        use(rowImage(c.kind));
        p.then([&] {
            EXPECT_NE(row(8).find("Systemreihen"), std::string::npos) << row(8);
            EXPECT_EQ(listRowUtf8(kDisplayFirstListRow), c.row1);
            EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 1), c.row2);
        });
        p.click(kForwardColumn, kButtonRow);  // page 57 starts with row 55
        p.then([&] {
            EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), "    55. Reihe:  ");
            EXPECT_EQ(listRowUtf8(kDisplayFirstListRow + 9).substr(0, 16), "    64. Reihe:  ");
        });
        p.click(kForwardColumn, kButtonRow);  // 55..70 was the last page
        p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), "    55. Reihe:  "); });
        p.click(kBackColumn, kButtonRow);
        p.click(kBackColumn, kButtonRow);
        p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow), c.row1); });
        p.esc();
        show();
    }
}

TEST_F(DrawDisplay, TheImageIsLeftAsItWas) {
    use(historyImage());
    // A copy taken after use(), so that only changes made by the display count. The input runs
    // through the views and a page change, since each of them builds its lines from the image.
    const DrawImage before = app.image;
    year("93");
    p.click(kViewColumn, kButtonRow).click(kForwardColumn, kButtonRow).click(kViewColumn, kButtonRow).esc();
    show();
    EXPECT_EQ(app.image.bytes(), before.bytes());
}

TEST_F(DrawDisplay, PrintingThePageUnderTheListCaption) {
    use(historyImage());
    year("95");
    p.click(kDisplayPrintColumn, kButtonRow);
    p.then([&] { EXPECT_TRUE(screenHas("Bitte eine Taste drücken wenn der Drucker bereit ist")); });
    p.key(' ');
    // The printout looks for Esc before every row; time passing is all it
    // finds.
    for (int i = 0; i < 20; ++i) p.wait(0.01);
    p.then([&] {
        // Back in the dialog after printing, still on the same page.
        EXPECT_NE(row(6).find("Ziehungen anzeigen"), std::string::npos) << row(6);
        EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 1. Woche 1995: ");
        EXPECT_GT(p.printed.size(), 3u);
    });
    p.esc();
    show();
    // Each printed list line is indented by ten characters, so a 16-character label ends at 26 in
    // the checks below.
    const std::string margin(10, ' ');
    ASSERT_GE(p.printed.size(), 4u);
    EXPECT_NE(p.printed[0].find("TIPLUX Auswertung 'Ziehungen von'"), std::string::npos) << p.printed[0];
    const std::vector<std::string> tail(p.printed.end() - 7, p.printed.end());
    EXPECT_EQ(tail[0], margin);  // line 0 of the list
    EXPECT_EQ(tail[1], margin + " 1. Woche 1995: 10 11 12 13 14 15 / 16 = Gruppe : BBBBBC : 3G 3U");
    EXPECT_EQ(tail[2].substr(0, 26), margin + " 2. Woche 1995: ");
    EXPECT_EQ(tail[3], margin + " ***** Ende des Datensatzes *****");
    EXPECT_EQ(tail[4] + tail[5] + tail[6], "");

    // A row file prints under "Systemreihen", in the view shown.
    p.printed.clear();
    use(rowImage(LotteryKind::ReadOnlyRows));
    p.click(kViewColumn, kButtonRow).click(kDisplayPrintColumn, kButtonRow).key(' ');
    // This page has 54 rows where the one above had two, so the printout looks for Esc far more
    // often and needs more idle steps before the Esc that closes the display. An Esc reached too
    // early would interrupt the printing.
    for (int i = 0; i < 80; ++i) p.wait(0.01);
    p.esc();
    show();
    ASSERT_GE(p.printed.size(), 4u);
    EXPECT_NE(p.printed[0].find("TIPLUX Auswertung 'Systemreihen'"), std::string::npos) << p.printed[0];
    bool stripFound = false;
    // Row 1 holds 1..5 and no sixth number: five digits and 44 empty places make up the 49 of the
    // strip, and the 50 leaves no trace.
    for (const std::string& line : p.printed)
        stripFound = stripFound || line == margin + "     1. Reihe:  12345" + repeatChar(cp("░")[0], 44);
    EXPECT_TRUE(stripFound);
}

TEST_F(DrawDisplay, EnterOnAFocusedButtonPressesItAndStays) {
    use(historyImage());
    year("93");
    // Each press gives the focus back to the list, so every count starts there: one Tab for "&OK",
    // two for "&Drucken", three for "&zurück", four for "&vor", five for the view button.
    p.tab().tab().tab().tab().enter();  // "&vor"
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 1. Woche 1994: "); });
    p.tab().tab().tab().enter();  // "&zurück"
    p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), " 5. Woche 1993: "); });
    p.tab().tab().tab().tab().tab().enter();  // the view button
    p.then([&] { EXPECT_NE(row(8).find(kGraphicHeader), std::string::npos) << row(8); });
    p.tab().enter();  // "&OK"
    show();
}

TEST_F(DrawDisplay, AnsweringThePrintInterruptionKeepsTheDisplayOpen) {
    // Enter goes on printing, Esc stops it; the display stays either way.
    for (bool goOn : {true, false}) {
        p.clearScript();
        // The check at the end searches all printed lines; an end mark left from the first pass
        // would make the second one fail.
        p.printed.clear();
        use(historyImage());
        year("95");
        // The Esc comes directly behind the key that starts the printer, so the printout finds it
        // at its first look, before the end mark is printed. Whether that mark appears then
        // depends on the answer alone.
        p.click(kDisplayPrintColumn, kButtonRow).key(' ').esc();
        p.then([&] { EXPECT_TRUE(screenHas("Druck wurde unterbrochen")); });
        if (goOn) p.enter();
        else p.esc();
        for (int i = 0; i < 20; ++i) p.wait(0.01);
        p.then([&] {
            EXPECT_FALSE(screenHas("Druck wurde unterbrochen"));
            EXPECT_NE(row(6).find("Ziehungen anzeigen"), std::string::npos) << row(6);
        });
        p.esc();
        show();
        bool endPrinted = false;
        for (const std::string& line : p.printed) endPrinted = endPrinted || line.find("Ende des Datensatzes") != std::string::npos;
        EXPECT_EQ(endPrinted, goOn);
    }
}

// --- a later window of years -----------------------------------------------------

namespace {

// The window 1982..2026 with draws in week 45 of 1982, week 52 of 1999,
// week 1 of 2000 and week 29 of 2026.
DrawImage laterWindowImage() {
    DrawImage im = testdata::windowImage();
    setSlot(im, testdata::windowSlot(1982, 45), {1, 2, 3, 4, 5, 6}, 7);
    setSlot(im, testdata::windowSlot(1999, 52), {7, 8, 9, 10, 11, 12}, 13);
    setSlot(im, testdata::windowSlot(2000, 1), {14, 15, 16, 17, 18, 19}, 20);
    setSlot(im, testdata::windowSlot(2026, 29), {5, 17, 33, 35, 39, 47}, 50);
    return im;
}

}  // namespace

// The 72 is the image's own number for the year 1999, not its last two digits. The three draws
// from 1999 on and the end mark make a count of 4; the draw of 1982 lies before the page. The
// labels must change century within one page.
TEST(DrawDisplayLines, ALaterWindowLabelsTheDrawsWithTheirCalendarYears) {
    const DrawImage im = laterWindowImage();
    const DrawPage page = buildDrawPage(im, 72, LotteryKind::DrawHistory, 49, GroupsView);  // 1999
    ASSERT_EQ(page.count, 4);
    EXPECT_EQ(page.lines[1], "52. Woche 1999:  7  8  9 10 11 12 / 13 = Gruppe : ABBBBB : 3G 3U");
    EXPECT_EQ(page.lines[2].substr(0, 16), " 1. Woche 2000: ");
    EXPECT_EQ(page.lines[3], "29. Woche 2026:  5 17 33 35 39 47 / -- = Gruppe : ACEEFG : 0G 6U");
    EXPECT_EQ(toUtf8(drawDisplayLine(im, testdata::windowSlot(1982, 45), LotteryKind::DrawHistory, 49, GraphicView)),
              "45. Woche 1982: 123456░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░");
}

// Two typed digits fit several centuries. A year inside the window wins; otherwise the nearest one
// is taken and then held to the first or last page. 60 is 1960, 22 years before 1982, while 2060
// is 34 after 2026; 50 is 2050, 24 years after the window against 32 before it for 1950. As the
// window spans two centuries, the caption names none.
TEST_F(DrawDisplay, ALaterWindowStartsAtTheWindowYearEndingInTheTypedDigits) {
    use(laterWindowImage());
    struct Case { const char* typed; const char* firstLabel; } cases[] = {
        {nullptr, "29. Woche 2026: "},  // the preset: the year of the latest draw
        {"99", "52. Woche 1999: "},
        {"00", " 1. Woche 2000: "},
        {"82", "45. Woche 1982: "},
        {"81", "45. Woche 1982: "},  // 1981, before the window: the first page
        {"60", "45. Woche 1982: "},  // 1960 lies nearer than 2060
        {"27", "29. Woche 2026: "},  // 2027, after it: the last page
        {"50", "29. Woche 2026: "},  // 2050 lies nearer than 1950
    };
    for (const Case& c : cases) {
        p.then([&] {
            EXPECT_NE(row(10).find("   Jahr "), std::string::npos) << row(10);
            EXPECT_EQ(row(10).find(".."), std::string::npos) << row(10);
            EXPECT_EQ(p.rowText(10).substr(29, 4), "[26]") << row(10);
        });
        // A null entry means that nothing is typed and Enter accepts the preset, 26.
        if (c.typed) year(c.typed);
        else p.enter();
        p.then([&] { EXPECT_EQ(listRowUtf8(kDisplayFirstListRow).substr(0, 16), c.firstLabel) << (c.typed ? c.typed : "preset"); });
        p.esc();
        show();
    }
}
