/*
 * Checks how calendar dates turn into lottery weeks and how CSV text travels into a draw or row
 * image and back out. The import tests mostly start from an empty image, run importCsv on a small
 * text and then look at the result counters, the error texts and single bytes of the image.
 * Wherever an import has to fail, the usual proof is a comparison of the whole image with a copy
 * taken before. Tests on the real history compare the imported image with one built directly by
 * the test support, and are skipped when no history is there. Each test makes its own images, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "lottery/draw_csv.h"
#include "lottery/new_image.h"
#include "support/test_history.h"

using namespace tiplux;

TEST(LotteryWeek, DatesToWeekAndYear) {
    // The expected weeks follow from (day of the year - 1) / 7 + 1, taken after a late date has
    // been moved back to its draw day. 9 October 1955 is day 282, and 281 / 7 = 40 gives week 41.
    // The last days of a year land in week 53, so the week range is 1 to 53.
    struct Case { int y, m, d, year, week; } cases[] = {
        {1955, 10, 9, 1955, 41},   // the first draw, a Sunday
        {1962, 4, 23, 1962, 16},   // Easter Monday before September 1965: the Sunday before (22 April)
        {1962, 4, 24, 1962, 16},   // a Tuesday too
        {1965, 8, 29, 1965, 35},   // Sunday draws until August 1965 stay
        {1965, 9, 4, 1965, 36},    // Saturday
        {1966, 12, 25, 1966, 52},  // a Sunday from September 1965 on: the Saturday before (24th)
        {1961, 1, 2, 1961, 1},     // a Monday whose Sunday is 1 January
        {1962, 1, 1, 1961, 53},    // a Monday whose Sunday is the last day of the year before
        {1999, 12, 31, 1999, 53},
        {1996, 12, 30, 1996, 53},  // day 365 of a leap year
    };
    for (const Case& c : cases) {
        int year = 0, week = 0;
        ASSERT_TRUE(lotteryWeekOfDate(c.y, c.m, c.d, year, week));
        EXPECT_EQ(year, c.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(week, c.week) << c.y << "-" << c.m << "-" << c.d;
    }
    int y, w;
    // Dates that do not exist are refused by the return value: 1999 is no leap year, and there is
    // no month 13. y and w have no initial value and must not be read here.
    EXPECT_FALSE(lotteryWeekOfDate(1999, 2, 29, y, w));
    EXPECT_FALSE(lotteryWeekOfDate(1999, 13, 1, y, w));
}

TEST(LotteryWeek, EveryRealDrawGetsTheWeekOfTheHistory) {
    auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    std::set<std::pair<int, int>> slots;
    for (const auto& d : draws) {
        int y, w;
        // Cuts a date of the form YYYY-MM-DD at fixed positions; std::stoi would throw on anything
        // that does not begin with a number there.
        ASSERT_TRUE(lotteryWeekOfDate(std::stoi(d.date.substr(0, 4)), std::stoi(d.date.substr(5, 2)),
                                      std::stoi(d.date.substr(8, 2)), y, w));
        // The history keeps years as years since 1900, while lotteryWeekOfDate gives all four
        // digits.
        EXPECT_EQ(y - 1900, d.year) << d.date;
        EXPECT_EQ(w, d.week) << d.date;
        // A set drops duplicates, so two draws falling into one week would make it smaller than
        // the list of draws.
        slots.insert({y, w});
    }
    EXPECT_EQ(slots.size(), draws.size()) << "every draw has its own slot";
}

TEST(CsvImport, RealHistoryRoundTrip) {
    auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    // The tests further down expect this same number of added rows, so a longer history means
    // changing it in all these places.
    ASSERT_EQ(draws.size(), 2307u);
    const std::string csv = testdata::readText(testdata::historyCsvPath());

    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    ImportResult r = importCsv(im, csv, false);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.added, 2307);
    // Comparing all bytes also catches a draw in a wrong slot or a stray write, which the count of
    // added rows would miss.
    EXPECT_TRUE(im.bytes() == testdata::historyImage(draws).bytes());

    // The export is the history's columns without the date.
    std::string expected = "year,week,n1,n2,n3,n4,n5,n6,bonus\n";
    for (const auto& d : draws) {
        expected += std::to_string(d.year) + "," + std::to_string(d.week);
        for (int n : d.numbers) expected += "," + std::to_string(n);
        // The comma before the line end leaves the ninth field, the bonus number, empty.
        expected += ",\n";
    }
    const std::string out = exportCsv(im);
    EXPECT_EQ(out, expected);

    // Importing the export into a fresh image shows that it loses nothing: the second image has to
    // equal the first byte for byte.
    DrawImage again = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    ASSERT_TRUE(importCsv(again, out, false).ok);
    EXPECT_TRUE(again.bytes() == im.bytes());
}

TEST(CsvImport, DatesOnlyAndBonusNumbers) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // One input with a UTF-8 byte order mark, semicolons, CR LF and an empty last line. The
    // literal is split after the mark because a \x escape takes in every hex digit that follows,
    // and the "da" of "date" would count as such.
    ImportResult r = importCsv(im, "\xEF\xBB\xBF" "date;n1;n2;n3;n4;n5;n6;bonus\r\n1995-12-23;49;3;12;17;24;38;7\r\n\r\n", false);
    ASSERT_TRUE(r.ok) << r.errors[0];
    // 23 December 1995 is day 357, and 356 / 7 = 50 gives week 51. In a slot, bytes 2 to 7 hold
    // the six numbers and byte 8 the bonus number.
    const int off = drawSlotOffset(95, 51);
    EXPECT_EQ(im[off + 2], 3);  // stored ascending
    EXPECT_EQ(im[off + 7], 49);
    EXPECT_EQ(im[off + 8], 7);
    // The export does not repeat the form of the input: it writes commas, plain LF, and year and
    // week in place of the date.
    EXPECT_EQ(exportCsv(im), "year,week,n1,n2,n3,n4,n5,n6,bonus\n95,51,3,12,17,24,38,49,7\n");
}

TEST(CsvImport, WithoutAHeaderLineTheColumnsGoInOrder) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // Years of four and of two digits may stand in one file; both rows go to the year 90.
    ASSERT_TRUE(importCsv(im, "1990,5,1,2,3,4,5,6,\n90,6,1,2,3,4,5,7,8\n", false).ok);
    EXPECT_EQ(im[drawSlotOffset(90, 5) + 2], 1);
    EXPECT_EQ(im[drawSlotOffset(90, 6) + 8], 8);
}

// Every bad row is refused with its line and reason, and nothing at all is
// stored.
TEST(CsvImport, BadRowsLeaveTheImageUnchanged) {
    // The header sets nine fields, and a comma at the end opens one more, empty field:
    // "90,5,1,2,3,4,5,6," has nine, with a second comma it has ten. The last two rows clash with a
    // draw, one already in the image and one earlier in the same text.
    struct Case { const char* row; const char* reason; } cases[] = {
        {"90,5,1,2,3,4,5,50,", "nicht in 1 bis 45"},
        {"90,5,0,2,3,4,5,6,", "nicht in 1 bis 45"},
        {"90,5,1,2,3,4,5,46,", "nicht in 1 bis 45"},
        {"90,5,1,2,3,4,5,5,", "doppelt"},
        {"90,5,1,2,3,4,5,6,6", "schon eine der sechs"},
        {"90,5,1,2,3,4,5,6,46", "Zusatzzahl 46"},
        {"90,0,1,2,3,4,5,6,", "Woche 0"},
        {"90,54,1,2,3,4,5,6,", "Woche 54"},
        // The file's years in four digits, and for a later year the shift
        // that makes room for it.
        {"69,5,1,2,3,4,5,6,", "Jahr 1969 liegt nicht in den Jahren 1970 bis 1999 der Datei"},
        {"1969,5,1,2,3,4,5,6,", "Jahr 1969 liegt nicht in den Jahren 1970 bis 1999 der Datei"},
        {"2000,5,1,2,3,4,5,6,",
         "Jahr 2000 liegt nicht in den Jahren 1970 bis 1999 der Datei (tiplux-lot shift DATEI --to 1956 macht Platz)"},
        {"026,5,1,2,3,4,5,6,", "Jahr \"026\": ein Jahr hat zwei oder vier Ziffern"},
        {"9,5,1,2,3,4,5,6,", "zwei oder vier Ziffern"},
        {"01990,5,1,2,3,4,5,6,", "zwei oder vier Ziffern"},
        {"90,x,1,2,3,4,5,6,", "keine Zahl"},
        {"90,5,1,2,3,4,5,6.0,", "keine Zahl"},
        {"90,5,1,2,3,4", "6 Felder statt 9"},
        {"90", "1 Feld statt 9"},
        {"90,5,1,2,3,4,5,6,7,8", "10 Felder statt 9"},
        {"90,5,1,2,3,4,5,6,,", "10 Felder statt 9"},
        {"90,5,,2,3,4,5,,7", "nur eine der sechs Zahlen"},
        {"90,5,,,,,,,", "nur eine der sechs Zahlen"},
        {"90,5,1,2,3,4,5,,", "Zusatzzahl"},
        {"90,,1,2,3,4,5,6,", "Woche fehlt"},
        {",5,1,2,3,4,5,6,", "Jahr fehlt"},
        {"80,1,1,2,3,4,5,6,", "schon belegt"},
        {"91,1,1,2,3,4,5,6,", "schon in Zeile 2"},
    };
    // First year 70 and highest number 45 set the limits the rows break: 69 lies before the file,
    // 46 above the numbers. The draw in week 1 of 80 is the occupied slot.
    DrawImage start = makeEmptyImage(LotteryKind::DrawHistory, 70, 45);
    testdata::putDraw(start, drawSlotOffset(80, 1), {7, 8, 9, 10, 11, 12});
    for (const Case& c : cases) {
        DrawImage im = start;
        const std::string csv = std::string("year,week,n1,n2,n3,n4,n5,n6,bonus\n91,1,1,2,3,4,5,6,\n") + c.row + "\n";
        ImportResult r = importCsv(im, csv, false);
        EXPECT_FALSE(r.ok) << c.row;
        ASSERT_EQ(r.errors.size(), 1u) << c.row;
        EXPECT_EQ(r.errors[0].rfind("Zeile 3: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.reason), std::string::npos) << r.errors[0];
        EXPECT_TRUE(im.bytes() == start.bytes()) << c.row;
    }
    DrawImage im55 = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // The table of 1955 opens with week 41, the week of the first draw, so week 40 is refused.
    EXPECT_FALSE(importCsv(im55, "55,40,1,2,3,4,5,6,\n", false).ok);
    EXPECT_TRUE(importCsv(im55, "55,41,1,2,3,4,5,6,\n", false).ok);
    EXPECT_FALSE(importCsv(im55, "foo,bar\n1,2\n", false).ok) << "a header without the needed columns";
}

TEST(CsvImport, ReplaceOnlyWhenAsked) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // The old draw has the bonus number 13, so the last check also shows that replacing does not
    // leave the old bonus number behind.
    testdata::putDraw(im, drawSlotOffset(80, 1), {7, 8, 9, 10, 11, 12}, 13);
    EXPECT_FALSE(importCsv(im, "80,1,1,2,3,4,5,6,\n", false).ok);
    ImportResult r = importCsv(im, "80,1,1,2,3,4,5,6,\n80,2,1,2,3,4,5,6,\n", true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.replaced, 1);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(im[drawSlotOffset(80, 1) + 2], 1);
    EXPECT_EQ(im[drawSlotOffset(80, 1) + 8], 50) << "an empty bonus field means no bonus number";
}

TEST(CsvImport, RowFiles) {
    DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    // The rows come out of order, and the export below lists them by row number. 2024 is the
    // highest row taken; 0 and 2025 are refused further down.
    ImportResult r = importCsv(im, "row,n1,n2,n3,n4,n5,n6\n1,1,2,3,4,5,6\n2024,44,45,46,47,48,49\n12,1,2,3,4,5,\n", false);
    ASSERT_TRUE(r.ok) << r.errors[0];
    EXPECT_EQ(im[tipRowOffset(1) + 2], 1);
    EXPECT_EQ(im[tipRowOffset(2024) + 7], 49);
    EXPECT_EQ(im[tipRowOffset(12) + 7], 50) << "five-number row";
    EXPECT_EQ(exportCsv(im), "row,n1,n2,n3,n4,n5,n6\n1,1,2,3,4,5,6\n12,1,2,3,4,5,\n2024,44,45,46,47,48,49\n");
    for (const char* bad : {"0,1,2,3,4,5,6\n", "2025,1,2,3,4,5,6\n"}) {
        DrawImage copy = im;
        EXPECT_FALSE(importCsv(copy, bad, false).ok) << bad;
        EXPECT_TRUE(copy.bytes() == im.bytes());
    }
}

// An empty number field is "no number" exactly where the entry dialogs take
// 50: in place of one of the six numbers (which are stored ascending, the
// gap last) or as the bonus number, but not both.
TEST(CsvImport, EmptyNumberFields) {
    // stored lists bytes 2 to 8 of the slot: six numbers, then the bonus number. In the second
    // case 9, 2, 3, empty, 5, 6 becomes 2, 3, 5, 6, 9, 50, followed by the bonus number 7.
    struct Case { LotteryKind kind; const char* csv; std::array<int, 7> stored; } good[] = {
        {LotteryKind::DrawHistory, "90,5,,2,3,4,5,6,7\n", {2, 3, 4, 5, 6, 50, 7}},
        {LotteryKind::DrawHistory, "90,5,9,2,3,,5,6,7\n", {2, 3, 5, 6, 9, 50, 7}},
        {LotteryKind::DrawHistory, "90,5,1,2,3,4,5,6,\n", {1, 2, 3, 4, 5, 6, 50}},
        {LotteryKind::PersonalRows, "3,,1,2,3,4,5\n", {1, 2, 3, 4, 5, 50, 50}},
        {LotteryKind::PersonalRows, "row,n1,n2,n3,n4,n5,n6,bonus\n3,1,2,3,4,5,6,\n", {1, 2, 3, 4, 5, 6, 50}},
    };
    for (const Case& c : good) {
        DrawImage im = makeEmptyImage(c.kind, 56, 49);
        ImportResult r = importCsv(im, c.csv, false);
        ASSERT_TRUE(r.ok) << c.csv << r.errors[0];
        const int off = c.kind == LotteryKind::DrawHistory ? drawSlotOffset(90, 5) : tipRowOffset(3);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(im[off + 2 + k], c.stored[k]) << c.csv << " byte " << k + 2;
    }
    // A row may have one gap among its six numbers, and a draw with a gap needs its bonus number.
    // Personal rows accept a bonus column only while its field is empty, and a draw file accepts
    // no row column.
    struct Bad { LotteryKind kind; const char* csv; const char* reason; } bad[] = {
        {LotteryKind::DrawHistory, "90,5,1,2,3,4,,,7\n", "nur eine der sechs Zahlen"},
        {LotteryKind::DrawHistory, "90,5,1,2,3,4,5,,\n", "Zusatzzahl"},
        {LotteryKind::PersonalRows, "3,1,,2,3,,4\n", "nur eine der sechs Zahlen"},
        {LotteryKind::PersonalRows, ",1,2,3,4,5,6\n", "Reihe fehlt"},
        {LotteryKind::PersonalRows, "row,n1,n2,n3,n4,n5,n6,bonus\n3,1,2,3,4,5,6,7\n", "Zusatzzahl"},
        {LotteryKind::DrawHistory, "row,year,week,n1,n2,n3,n4,n5,n6\n4,90,5,1,2,3,4,5,6\n", "Spalte row"},
    };
    for (const Bad& c : bad) {
        DrawImage im = makeEmptyImage(c.kind, 56, 49);
        const DrawImage before = im;
        ImportResult r = importCsv(im, c.csv, false);
        EXPECT_FALSE(r.ok) << c.csv;
        ASSERT_EQ(r.errors.size(), 1u) << c.csv;
        EXPECT_NE(r.errors[0].find(c.reason), std::string::npos) << c.csv << r.errors[0];
        EXPECT_TRUE(im.bytes() == before.bytes()) << c.csv;
    }
}

// With both a date and year/week, they have to name the same week.
TEST(CsvImport, DateAndWeekMustAgree) {
    // A null reason marks a row that has to be accepted. Either the date or year and week may be
    // missing, but a year without its week is refused even beside a valid date. 30 February is
    // refused as a date, although counting it as day 61 would give the very week 9 named in the
    // row.
    struct Case { const char* line; const char* reason; } cases[] = {
        {"1995-01-07,95,1,1,2,3,4,5,6,", nullptr},
        {"1995-01-07,1995,1,1,2,3,4,5,6,", nullptr},
        {",95,1,1,2,3,4,5,6,", nullptr},
        {"07.01.1995,,,1,2,3,4,5,6,", nullptr},
        {"1995-01-07,95,2,1,2,3,4,5,6,", "Datum 1995-01-07 ist Woche 1 / 95"},
        {"1995-01-07,94,1,1,2,3,4,5,6,", "Datum 1995-01-07 ist Woche 1 / 95"},
        {"1995-02-30,95,9,1,2,3,4,5,6,", "Datum \"1995-02-30\" ist ungültig"},
        {"1995-01-07,95,,1,2,3,4,5,6,", "Woche fehlt"},
        {",,,1,2,3,4,5,6,", "Datum fehlt"},
    };
    for (const Case& c : cases) {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        const DrawImage before = im;
        ImportResult r = importCsv(im, std::string("date,year,week,n1,n2,n3,n4,n5,n6,bonus\n") + c.line + "\n", false);
        if (!c.reason) {
            ASSERT_TRUE(r.ok) << c.line << r.errors[0];
            EXPECT_EQ(im[drawSlotOffset(95, 1) + 2], 1) << c.line;
            continue;
        }
        EXPECT_FALSE(r.ok) << c.line;
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        EXPECT_EQ(r.errors[0].rfind("Zeile 2: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.reason), std::string::npos) << c.line << ": " << r.errors[0];
        EXPECT_TRUE(im.bytes() == before.bytes()) << c.line;
    }
}

// LF, CR LF and a lone CR all end a line, also mixed in one file; line
// numbers in errors count them the same way.
TEST(CsvImport, AnyLineEnd) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        // The doubled line end makes an empty line, which is skipped, and the last row has no line
        // end at all.
        ImportResult r = importCsv(im, "year,week,n1,n2,n3,n4,n5,n6,bonus" + e + "90,5,1,2,3,4,5,6," + e +
                                           "90,6,1,2,3,4,5,7,8" + e + e + "90,7,1,2,3,4,5,9,",
                                   false);
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
        EXPECT_EQ(r.added, 3);
        EXPECT_EQ(im[drawSlotOffset(90, 6) + 8], 8);
        EXPECT_EQ(im[drawSlotOffset(90, 7) + 7], 9);

        r = importCsv(im, "year,week,n1,n2,n3,n4,n5,n6,bonus" + e + "91,5,1,2,3,4,5,6," + e + e + "91,6,1,2,3,4,5,5,",
                      false);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].rfind("Zeile 4: ", 0), 0u) << r.errors[0];
    }
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    ImportResult r = importCsv(im, "90,5,1,2,3,4,5,6,\r90,6,1,2,3,4,5,7,\n90,7,1,2,3,4,5,8,\r\n90,8,1,2,3,4,5,9,", false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.added, 4);

    auto draws = testdata::readHistory();
    // The checks above have already run at this point; only the part with the real history is
    // skipped.
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    std::string csv = testdata::readText(testdata::historyCsvPath());
    for (char& c : csv)
        if (c == '\n') c = '\r';
    DrawImage real = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    r = importCsv(real, csv, false);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.added, 2307);
    EXPECT_TRUE(real.bytes() == testdata::historyImage(draws).bytes());
}

TEST(CsvImport, NothingToImportIsAnError) {
    // Lines that are empty or hold only spaces are no rows. The kind of the image decides whether
    // the message speaks of a draw or of a row.
    struct Case { LotteryKind kind; const char* csv; const char* reason; } cases[] = {
        {LotteryKind::DrawHistory, "year,week,n1,n2,n3,n4,n5,n6,bonus\n", "keine Ziehung"},
        {LotteryKind::DrawHistory, "year,week,n1,n2,n3,n4,n5,n6,bonus\r\r\n  \n", "keine Ziehung"},
        {LotteryKind::DrawHistory, "", "keine Ziehung"},
        {LotteryKind::PersonalRows, "row,n1,n2,n3,n4,n5,n6\n", "keine Reihe"},
    };
    for (const Case& c : cases) {
        DrawImage im = makeEmptyImage(c.kind, 56, 49);
        ImportResult r = importCsv(im, c.csv, false);
        EXPECT_FALSE(r.ok) << c.csv;
        ASSERT_EQ(r.errors.size(), 1u) << c.csv;
        EXPECT_NE(r.errors[0].find(c.reason), std::string::npos) << r.errors[0];
    }
}

// A field quoted in an error shows at most 40 characters (whole UTF-8
// characters) and control characters as "?".
TEST(CsvImport, ErrorsQuoteAShortExcerptOfTheField) {
    std::string umlauts;  // 50 times "ä", two bytes each
    for (int i = 0; i < 50; ++i) umlauts += "\xC3\xA4";
    // Exactly 40 characters are shown whole, without dots. Of the 50 umlauts 40 remain, which is
    // 80 bytes, so the limit counts characters and does not cut one in half.
    struct Case { std::string field, shown; } cases[] = {
        {std::string(1 << 20, 'x'), "\"" + std::string(40, 'x') + "...\""},
        {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
        {umlauts, "\"" + umlauts.substr(0, 80) + "...\""},
        {"\x1b[2J", "\"?[2J\""},
    };
    for (const Case& c : cases) {
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        ImportResult r = importCsv(im, "year,week,n1,n2,n3,n4,n5,n6,bonus\n90,5,1,2," + c.field + ",4,5,6,\n", false);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0], "Zeile 2: Zahl n3 " + c.shown + " ist keine Zahl");
    }
}

// Input of any size gives a bounded answer: the first error texts and the
// count of all, and one short error for a line of a million fields.
TEST(CsvImport, HugeInputsGiveBoundedErrors) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    std::string many = "year,week,n1,n2,n3,n4,n5,n6,bonus\n";
    for (int i = 0; i < 10000; ++i) many += ",\n";
    ImportResult r = importCsv(im, many, false);
    EXPECT_EQ(r.errorCount, 10000);
    ASSERT_EQ(r.errors.size(), static_cast<std::size_t>(kMostImportErrors));
    EXPECT_EQ(r.errors.back().rfind("Zeile 101: 2 Felder statt 9", 0), 0u) << r.errors.back();

    // A million separators make 1000001 fields. The first text splits at semicolons although its
    // header uses commas; the second has no header before it and is refused as too wide for one.
    struct Case { std::string csv, error; } cases[] = {
        {"year,week,n1,n2,n3,n4,n5,n6,bonus\n" + std::string(1000000, ';'), "Zeile 2: 1000001 Felder statt 9"},
        {std::string(1000000, ','), "Zeile 1: 1000001 Felder, mehr als eine Kopfzeile haben kann"},
    };
    for (const Case& c : cases) {
        r = importCsv(im, c.csv, false);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errorCount, 1);
        EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u) << r.errors[0];
        EXPECT_LT(r.errors[0].size(), 200u);
    }
}
