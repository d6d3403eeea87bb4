// Data files whose 45 year blocks mean a later window of calendar years:
// making them, the Saturday bonus rule in calendar years, CSV in and out,
// the check, moving the window, and the real history 1982-2026.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lottery/data_status.h"
#include "lottery/draw_csv.h"
#include "lottery/image_check.h"
#include "lottery/image_file.h"
#include "lottery/new_image.h"
#include "lottery/win_overview.h"
#include "lottery/year_window.h"
#include "support/test_history.h"

using namespace tiplux;
using testdata::putDraw;

namespace {

// The slot of a calendar year and week in a window.
int slotOf(int year, int week, int windowStart) {
    // Codes run from 55 for the window's first year to 99 for its last, so with start 1982 the
    // year 2026 gives 55 + 44 = 99.
    const std::optional<int> code = codeForCalendarYear(year, windowStart);
    // A year outside the window fails the test here but does not end it: value_or then supplies
    // kFirstFileYear, so the caller still gets a slot offset to work with.
    EXPECT_TRUE(code.has_value()) << year << " in " << windowStart;
    return drawSlotOffset(code.value_or(kFirstFileYear), week);
}

// The default name is a Saturday file because the rule for three hits plus bonus number depends on
// the file name. A test that needs another kind of file overwrites fileName afterwards.
LoadedFileState loaded(const DrawImage& im, const std::string& name = "SAMSTAG.LOT") {
    LoadedFileState file;
    file.fileName = name;
    // This has to run before latestDrawOf, which needs the kind and first year it fills in. It
    // also sets windowStart. The state is a snapshot, so draws must be put into the image before
    // loaded() is called.
    readFileParameters(im, file);
    file.latestDraw = latestDrawOf(im, file.kind, file.firstYear);
    return file;
}

// The check works on the bytes of a whole file, so the image is turned into file bytes first. An
// empty list means nothing was reported.
std::vector<std::string> checkProblems(const DrawImage& im) { return checkImageFile(imageFileBytes(im)).problems; }

}  // namespace

// The start is stored as a pair of bytes: 923 holds the year minus 1905 and 924 holds 255 minus
// that. For 1982 this is 77 and 255 - 77 = 178.
TEST(WindowFile, NewWindowFileCarriesItsStartAndIsSound) {
    const DrawImage w = makeWindowImage(1982, 49);
    EXPECT_EQ(w[923], 77);
    EXPECT_EQ(w[924], 178);
    EXPECT_EQ(windowStartYear(w), 1982);
    EXPECT_EQ(w.firstYear(), 55);
    EXPECT_EQ(w.kind(), LotteryKind::DrawHistory);
    EXPECT_EQ(w.highestNumber(), 49);
    EXPECT_TRUE(checkProblems(w).empty());
    // Apart from the two bytes of the start, the layout of every empty file.
    DrawImage classic = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // Start 1955 leaves no pair behind: the result is byte for byte the ordinary empty file, so a
    // window from 1955 and a classic file are the same thing.
    EXPECT_EQ(makeWindowImage(1955, 49).bytes(), classic.bytes());
    classic[923] = 77;
    classic[924] = 178;
    EXPECT_EQ(w.bytes(), classic.bytes());

    // The upper end of the range: 2110 - 1905 = 205 and 255 - 205 = 50. Such a window covers 2110
    // to 2154.
    const DrawImage last = makeWindowImage(kLatestWindowStart, 45);
    EXPECT_EQ(windowStartYear(last), 2110);
    EXPECT_EQ(last[923], 205);
    EXPECT_EQ(last[924], 50);
    EXPECT_TRUE(checkProblems(last).empty());
    EXPECT_EQ(windowText(1982), "1982\u20132026");

    DrawImage kept = w;
    // The setter has no error result. It ignores a bad start silently and leaves the pair already
    // stored, here that of 1982, as it was.
    for (int bad : {1954, 2111, 0, -5}) setWindowStartYear(kept, bad);
    EXPECT_EQ(kept.bytes(), w.bytes()) << "a start outside 1955..2110 changes nothing";

    const LoadedFileState file = loaded(w);
    EXPECT_EQ(file.windowStart, 1982);
    // The first year takes draws only from week 41 on, so the week before the first draw is week
    // 40 of 1982.
    EXPECT_EQ(dataStatusText(file), "Stand: 40 / 82") << "an empty window proposes the week before its first draw";
}

// A window spans 45 years, fewer than a century, so two digits match at most one year in it. With
// start 1982, 26 is 2026 and gives code 99, 99 is 1999 and gives 55 + 17 = 72, and 0 is 2000 and
// gives 73. 27 to 81 match no year of the window and give no code.
TEST(WindowFile, TwoDigitYearsMeanTheOneYearOfTheWindow) {
    EXPECT_EQ(codeForTwoDigitYear(26, 1982), 99);
    EXPECT_EQ(codeForTwoDigitYear(82, 1982), 55);
    EXPECT_EQ(codeForTwoDigitYear(99, 1982), 72);
    EXPECT_EQ(codeForTwoDigitYear(0, 1982), 73);
    EXPECT_FALSE(codeForTwoDigitYear(81, 1982).has_value());
    EXPECT_FALSE(codeForTwoDigitYear(27, 1982).has_value());
    // With start 1955 the code and the two-digit year are the same number, which is why classic
    // files can show the code directly.
    EXPECT_EQ(codeForTwoDigitYear(95, 1955), 95);
    EXPECT_FALSE(codeForTwoDigitYear(54, 1955).has_value());
    EXPECT_EQ(calendarYear(99, 1982), 2026);
}

// A matched pair that names no start 1955..2110 is read as 1955 and
// reported by the check; an unmatched pair is a 5.01 file.
TEST(WindowFile, CheckNamesCalendarYearsAndABadStart) {
    DrawImage im = makeWindowImage(1982, 49);
    // putDraw writes straight into the slot without the import's rules. That is how a draw gets
    // into week 10 of the first year, which importCsv would refuse.
    putDraw(im, drawSlotOffset(55, 10), {1, 2, 3, 4, 5, 6});
    std::vector<std::string> p = checkProblems(im);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], "Slot bei Offset 868 (Woche 10 / 1982): Ziehung vor Woche 41 / 1982");

    DrawImage late = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // 210 + 45 = 255, so the pair matches and counts as a window entry, but 1905 + 210 = 2115 lies
    // beyond 2110. Reading falls back to 1955 while the check still reports the year that was
    // found.
    late[923] = 210;
    late[924] = 45;
    EXPECT_EQ(windowStartYear(late), 1955);
    p = checkProblems(late);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], "Fensterangabe (Byte 923/924) nennt das Jahr 2115, erwartet 1955 bis 2110");

    DrawImage odd = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // 77 + 177 = 254, so the two bytes do not belong together. They are taken as ordinary content
    // of a file from 1955 and the check has nothing to report.
    odd[923] = 77;
    odd[924] = 177;
    EXPECT_EQ(windowStartYear(odd), 1955);
    EXPECT_TRUE(checkProblems(odd).empty());
}

// Three hits and the marked bonus number count as "3 + Zusatzzahl" from week
// 49 of 1991 on, in calendar years: the code of that week moves with the
// window, and a window starting after 1991 is under the rule throughout.
TEST(WindowFile, ThreePlusBonusFollowsCalendarYears) {
    struct Case {
        int start, year, week;
        bool counts;
    };
    // The cases sit on both sides of week 49 of 1991 for several starts, and add the first week a
    // window can hold and weeks near its end. Starts 1992 and 2000 have no week before the rule,
    // so even their week 41 counts.
    const Case cases[] = {
        {1955, 1991, 48, false}, {1955, 1991, 49, true},  {1955, 1999, 53, true},
        {1970, 1991, 48, false}, {1970, 1991, 49, true},  {1970, 1970, 41, false},
        {1982, 1982, 41, false}, {1982, 1991, 48, false}, {1982, 1991, 49, true}, {1982, 2026, 29, true},
        {1991, 1991, 41, false}, {1991, 1991, 49, true},
        {1992, 1992, 41, true},  {2000, 2000, 41, true},  {2000, 2044, 53, true},
    };
    // The tip marks 1, 2, 3, 4, 5 and 7. The first draw below shares 1, 2 and 3 with it, and its
    // bonus number 7 is marked too, so only the date decides whether it is three hits or three
    // plus bonus.
    const TipSet tip = [] {
        TipSet t;
        for (int n : {1, 2, 3, 4, 5, 7}) t.marked[n] = 1;
        return t;
    }();
    for (const Case& c : cases) {
        DrawImage im = makeWindowImage(c.start, 49);
        const int off = slotOf(c.year, c.week, c.start);
        putDraw(im, off, {1, 2, 3, 40, 41, 42}, 7);
        // Week 45 of the first year is not used by any case, so this draw never overwrites the one
        // under test. Its bonus number 7 is also marked, yet the hits 1, 2, 3 and 4 must be
        // counted as plain four.
        putDraw(im, slotOf(c.start, 45, c.start), {1, 2, 3, 4, 41, 42}, 7);  // four hits stay four
        LoadedFileState file = loaded(im);
        TipSet t = tip;
        WinOverview o;
        evaluateTipCounts(t, file, im, o);
        const std::string what = std::to_string(c.start) + ": " + std::to_string(c.week) + "/" + std::to_string(c.year);
        // The evaluation writes its result into byte 9 of the draw's slot: the number of hits, or
        // 8 for three plus bonus. A draw counted that way is left out of hitCounters[3], so the
        // two counters never both hold it.
        EXPECT_EQ(im[off + 9], c.counts ? 8 : 3) << what;
        EXPECT_EQ(o.threePlusBonusCount, c.counts ? 1u : 0u) << what;
        EXPECT_EQ(o.hitCounters[3], c.counts ? 0u : 1u) << what;
        EXPECT_EQ(o.hitCounters[4], 1u) << what;

        file.fileName = "MITTW_A.LOT";  // only the Saturday files
        t = tip;
        // The same overview object is passed again. Where the first run counted one draw with
        // bonus, the 0 expected here also shows that an evaluation starts its counters afresh and
        // does not add to old ones.
        evaluateTipCounts(t, file, im, o);
        EXPECT_EQ(o.threePlusBonusCount, 0u) << what;
    }
    EXPECT_EQ(threePlusBonusFrom(1955), drawSlotOffset(91, 49));
    // 1991 is nine years after 1982, so its code is 55 + 9 = 64. For start 1955 it is 91. From
    // start 1992 on, the limit is the beginning of the slot area, so every slot lies behind it.
    EXPECT_EQ(threePlusBonusFrom(1982), drawSlotOffset(64, 49));
    EXPECT_EQ(threePlusBonusFrom(1992), kSlotAreaOffset);
}

// CSV lines for a window file: four-digit years and dates inside the window,
// two-digit years as the one year of the window ending in them; every line
// outside names the window.
TEST(WindowFile, ImportTakesCalendarYearsOfTheWindow) {
    struct Good {
        const char* line;
        int year, week;
    };
    // Year and week may be left empty when a date is given, in ISO or in German day.month.year
    // form: both spellings of 4 May 2013 must land in week 18. The year column may hold two or
    // four digits, so 26 is 2026 and 99 is 1999.
    const Good good[] = {
        {"1982-10-09,1982,41,2,18,34,36,38,44,", 1982, 41},
        {"2026-07-18,2026,29,5,17,33,35,39,47,", 2026, 29},
        {",2000,1,1,2,12,30,40,47,", 2000, 1},
        {",26,28,1,4,6,20,41,48,", 2026, 28},
        {",99,52,1,4,6,20,41,48,9", 1999, 52},
        {"2013-05-04,,,1,4,6,20,41,48,", 2013, 18},
        {"04.05.2013,,,1,4,6,20,41,48,", 2013, 18},
    };
    for (const Good& g : good) {
        DrawImage im = makeWindowImage(1982, 49);
        // Every line gets a new image, so one line cannot profit from a slot filled by another.
        const ImportResult r = importCsv(im, std::string("date,year,week,n1,n2,n3,n4,n5,n6,bonus\n") + g.line + "\n", false);
        ASSERT_TRUE(r.ok) << g.line << ": " << (r.errors.empty() ? "" : r.errors[0]);
        EXPECT_TRUE(slotHoldsDraw(im, slotOf(g.year, g.week, 1982))) << g.line;
    }
    struct Bad {
        const char* line;
        const char* error;
    };
    // The shift hint names the smallest start that reaches the year: 2027 - 44 = 1983. Years
    // before the window get no hint because a window only moves to later starts, and 2155 gets
    // none because it would need start 2111, one past the latest. Week 40 and week 15 of 1982 fail
    // on the week 41 limit, and a date that contradicts the given week is refused for two-digit
    // and four-digit years alike.
    const Bad bad[] = {
        {",1979,5,1,2,3,4,5,6,", "Zeile 2: Jahr 1979 liegt außerhalb des Fensters 1982\u20132026"},
        {",2027,1,1,2,3,4,5,6,",
         "Zeile 2: Jahr 2027 liegt außerhalb des Fensters 1982\u20132026 (tiplux-lot shift DATEI --to 1983 macht Platz)"},
        {",27,1,1,2,3,4,5,6,",
         "Zeile 2: Jahr 27 liegt außerhalb des Fensters 1982\u20132026 (tiplux-lot shift DATEI --to 1983 macht Platz)"},
        {",81,5,1,2,3,4,5,6,", "Zeile 2: Jahr 81 liegt außerhalb des Fensters 1982\u20132026"},
        {",1981,5,1,2,3,4,5,6,", "Zeile 2: Jahr 1981 liegt außerhalb des Fensters 1982\u20132026"},
        {",2155,5,1,2,3,4,5,6,", "Zeile 2: Jahr 2155 liegt außerhalb des Fensters 1982\u20132026"},
        {"2027-01-02,,,1,2,3,4,5,6,",
         "Zeile 2: Datum 2027-01-02 liegt außerhalb des Fensters 1982\u20132026 (tiplux-lot shift DATEI --to 1983 macht Platz)"},
        {",026,5,1,2,3,4,5,6,", "Zeile 2: Jahr \"026\": ein Jahr hat zwei oder vier Ziffern"},
        {",1982,40,1,2,3,4,5,6,",
         "Zeile 2: Woche 40 / 1982: im ersten Jahr des Fensters 1982\u20132026 nimmt die Datei Ziehungen erst ab Woche 41 auf"},
        {",1982,15,1,2,3,4,5,6,",
         "Zeile 2: Woche 15 / 1982: im ersten Jahr des Fensters 1982\u20132026 nimmt die Datei Ziehungen erst ab Woche 41 auf"},
        {"2026-07-18,2026,28,5,17,33,35,39,47,", "Zeile 2: Datum 2026-07-18 ist Woche 29 / 2026, nicht Woche 28 / 2026"},
        {"2026-07-18,26,28,5,17,33,35,39,47,", "Zeile 2: Datum 2026-07-18 ist Woche 29 / 2026, nicht Woche 28 / 2026"},
    };
    for (const Bad& b : bad) {
        DrawImage im = makeWindowImage(1982, 49);
        const DrawImage before = im;
        const ImportResult r = importCsv(im, std::string("date,year,week,n1,n2,n3,n4,n5,n6,bonus\n") + b.line + "\n", false);
        EXPECT_FALSE(r.ok) << b.line;
        // The count is asserted first because the next line reads errors[0]. It also requires that
        // one bad line produces one message and not several.
        ASSERT_EQ(r.errors.size(), 1u) << b.line;
        EXPECT_EQ(r.errors[0], b.error);
        EXPECT_EQ(im.bytes(), before.bytes()) << "the parameter slot and every other slot stay as they were";
    }
}

// Export followed by import must give back the same bytes, which only works if the export writes
// years in a form the import reads for the same start. The CSV is in slot order, so it can be
// compared as text.
TEST(WindowFile, ExportWritesCalendarYearsAndReadsBackTheSameFile) {
    const std::string csv =
        "year,week,n1,n2,n3,n4,n5,n6,bonus\n"
        "1982,41,2,18,34,36,38,44,\n"
        "1999,52,1,4,6,20,41,48,9\n"
        "2000,1,1,2,12,30,40,47,\n"
        "2026,29,5,17,33,35,39,47,\n";
    DrawImage im = makeWindowImage(1982, 49);
    ASSERT_TRUE(importCsv(im, csv, false).ok);
    EXPECT_EQ(exportCsv(im), csv);
    DrawImage again = makeWindowImage(1982, 49);
    ASSERT_TRUE(importCsv(again, exportCsv(im), false).ok);
    EXPECT_EQ(again.bytes(), im.bytes());

    // A 5.01 file keeps its two-digit years, and takes four-digit 19xx.
    DrawImage classic = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    ASSERT_TRUE(importCsv(classic, "1999,52,1,4,6,20,41,48,9\n82,41,2,18,34,36,38,44,\n", false).ok);
    EXPECT_EQ(exportCsv(classic), "year,week,n1,n2,n3,n4,n5,n6,bonus\n82,41,2,18,34,36,38,44,\n99,52,1,4,6,20,41,48,9\n");
    const ImportResult r = importCsv(classic, "2000,1,1,2,3,4,5,6,\n", false);
    ASSERT_EQ(r.errors.size(), 1u);
    // 2000 - 44 = 1956, the smallest start whose window includes the year 2000.
    EXPECT_EQ(r.errors[0], "Zeile 1: Jahr 2000 liegt nicht in den Jahren 1955 bis 1999 der Datei "
                           "(tiplux-lot shift DATEI --to 1956 macht Platz)");
}

// With skipOutside the lines the file has no slot for are counted, not
// refused; any other fault still refuses the whole file.
TEST(WindowFile, SkippingLinesOutsideTheFile) {
    const std::string csv =
        "date,year,week,n1,n2,n3,n4,n5,n6,bonus\n"
        "1981-12-26,81,52,1,2,3,4,5,6,\n"
        "1982-01-02,82,1,2,15,21,24,34,37,\n"
        "1982-10-09,82,41,2,18,34,36,38,44,\n"
        "2026-07-18,2026,29,5,17,33,35,39,47,\n";
    ImportOptions skip;
    // Skipping covers more than wrong years: week 1 of 1982 is in the window's first year but
    // before week 41, so there is no place for it either. With week 52 of 1981 that makes two
    // skipped and two added.
    skip.skipOutside = true;
    DrawImage im = makeWindowImage(1982, 49);
    ImportResult r = importCsv(im, csv, skip);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_FALSE(importCsv(im, csv, ImportOptions{}).ok) << "without the option they are errors";

    DrawImage fresh = makeWindowImage(1982, 49);
    r = importCsv(fresh, csv + "2026-07-11,2026,28,1,4,6,20,41,50,\n", skip);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors.at(0), "Zeile 6: Zahl 50 liegt nicht in 1 bis 49");
    // When skipping leaves no draw at all, the import fails instead of reporting success with
    // nothing added. The message gives the number of skipped lines.
    r = importCsv(fresh, "year,week,n1,n2,n3,n4,n5,n6,bonus\n1970,1,1,2,3,4,5,6,\n", skip);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors.at(0), "keine Ziehung nach der Kopfzeile (1 Zeile außerhalb der Jahre der Datei übersprungen)");
    EXPECT_EQ(fresh.bytes(), makeWindowImage(1982, 49).bytes());
}

// Moving the window to a later start: each draw goes to the code of its
// calendar year in the new window; what would fall out refuses the move
// unless dropping is allowed.
TEST(WindowFile, ShiftMovesDrawsToTheirYearsInTheNewWindow) {
    // Moving the start to 1983 drops two draws: week 41 of 1982 because its year is gone, and week
    // 5 of 1983 because 1983 becomes the first year, which begins at week 41. Week 41 of 1983 and
    // week 29 of 2026 remain.
    DrawImage im = makeWindowImage(1982, 49);
    putDraw(im, slotOf(1982, 41, 1982), {2, 18, 34, 36, 38, 44});
    putDraw(im, slotOf(1983, 5, 1982), {1, 2, 3, 4, 5, 6});
    putDraw(im, slotOf(1983, 41, 1982), {3, 19, 20, 27, 33, 47}, 8);
    putDraw(im, slotOf(2026, 29, 1982), {5, 17, 33, 35, 39, 47});
    // The changed flag shares byte 0 of the slot with the year code, and byte 9 holds the hits.
    // Both are set by hand to show that the move takes them along.
    im[slotOf(2026, 29, 1982)] |= kChangedFlag;
    im[slotOf(2026, 29, 1982) + 9] = 4;
    const DrawImage before = im;

    // A refused move still reports how many draws would be lost, so a caller can ask before trying
    // again with dropping allowed.
    WindowShift r = shiftWindow(im, 1983, false);
    EXPECT_EQ(r.outcome, WindowShift::Outcome::DrawsFallOut);
    EXPECT_EQ(r.dropped, 2);
    EXPECT_EQ(im.bytes(), before.bytes());
    // The preview the program asks with counts the same, and changes nothing.
    const WindowShift preview = previewWindowShift(im, 1983, true);
    EXPECT_EQ(preview.outcome, WindowShift::Outcome::Shifted);
    EXPECT_EQ(preview.moved, 2);
    EXPECT_EQ(preview.dropped, 2);
    EXPECT_EQ(im.bytes(), before.bytes());

    r = shiftWindow(im, 1983, true);
    ASSERT_EQ(r.outcome, WindowShift::Outcome::Shifted);
    EXPECT_EQ(r.moved, 2);
    EXPECT_EQ(r.dropped, 2);
    EXPECT_EQ(windowStartYear(im), 1983);
    // The first year stays at code 55, the lowest there is, although the years behind it now begin
    // at 1983.
    EXPECT_EQ(im.firstYear(), 55);
    // Both codes drop by one with the later start: 1983 goes from 56 to 55 and 2026 from 99 to 98.
    const int at1983 = drawSlotOffset(55, 41), at2026 = drawSlotOffset(98, 29);
    EXPECT_EQ(im[at1983 + 2], 3);
    EXPECT_EQ(im[at1983 + 8], 8);
    EXPECT_EQ(im[at1983], 55) << "year code and week of a slot stay";
    EXPECT_EQ(im[at1983 + 1], 41);
    EXPECT_EQ(im[at2026 + 2], 5);
    EXPECT_EQ(im[at2026], 98 | kChangedFlag) << "the changed flag moves with the draw";
    EXPECT_EQ(im[at2026 + 9], 4);
    EXPECT_EQ(im[drawSlotOffset(99, 29)], 99) << "the old slot is empty and unchanged";
    EXPECT_FALSE(slotHoldsDraw(im, drawSlotOffset(99, 29)));
    EXPECT_EQ(countDrawsAndEmptySlots(im, 49).drawCount, 2);
    // Of the ten bytes of the parameter slot only the two that store the start may change.
    // Everything else describing the file has to survive the move.
    for (int off = kParameterSlotOffset; off < kParameterSlotOffset + 10; ++off) {
        if (off == kWindowStartOffset || off == kWindowCheckOffset) continue;
        EXPECT_EQ(im[off], before[off]) << off;
    }
    // The flag moved along with the 2026 draw, so it is cleared before the file is checked.
    clearChangedFlags(im);
    EXPECT_TRUE(checkProblems(im).empty());
    // The calendar years are the same as before the move, although the draws now sit under other
    // codes.
    EXPECT_EQ(exportCsv(im), "year,week,n1,n2,n3,n4,n5,n6,bonus\n1983,41,3,19,20,27,33,47,8\n2026,29,5,17,33,35,39,47,\n");
}

// A classic file is moved like a window file, with 1955 as its start. Every refusal must leave the
// bytes untouched.
TEST(WindowFile, ShiftOfAnEmptyOrClassicFileAndWhatItRefuses) {
    // An empty 5.01 file moved to 1982 is the new window file.
    DrawImage empty = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    ASSERT_EQ(shiftWindow(empty, 1982, false).outcome, WindowShift::Outcome::Shifted);
    EXPECT_EQ(empty.bytes(), makeWindowImage(1982, 49).bytes());

    // firstYear moves with the years: 1970 is code 70 in 1955, 65 in 1960.
    DrawImage swiss = makeEmptyImage(LotteryKind::DrawHistory, 70, 45);
    // Week 2 is allowed here because the week 41 limit belongs to the window's first year, code
    // 55, and not to the file's own first year. The same draw passes the check after the move,
    // under code 65.
    putDraw(swiss, drawSlotOffset(70, 2), {1, 2, 3, 4, 5, 6});
    WindowShift r = shiftWindow(swiss, 1960, false);
    ASSERT_EQ(r.outcome, WindowShift::Outcome::Shifted);
    EXPECT_EQ(swiss.firstYear(), 65);
    EXPECT_TRUE(slotHoldsDraw(swiss, drawSlotOffset(65, 2)));
    EXPECT_TRUE(checkProblems(swiss).empty());

    DrawImage w = makeWindowImage(1982, 49);
    const DrawImage before = w;
    // Dropping is allowed in all of these calls, so the refusals come from the start year or the
    // kind of file and not from draws that would be lost.
    EXPECT_EQ(shiftWindow(w, 1981, true).outcome, WindowShift::Outcome::EarlierStart);
    EXPECT_EQ(shiftWindow(w, 2111, true).outcome, WindowShift::Outcome::StartTooLate);
    EXPECT_EQ(shiftWindow(w, 1982, true).outcome, WindowShift::Outcome::Unchanged);
    DrawImage rows = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    const DrawImage rowsBefore = rows;
    EXPECT_EQ(shiftWindow(rows, 1982, true).outcome, WindowShift::Outcome::NotADrawFile);
    EXPECT_EQ(w.bytes(), before.bytes());
    EXPECT_EQ(rows.bytes(), rowsBefore.bytes());
    // This comes after the byte comparison because it does change the image. The jump of 128 years
    // is larger than a whole window, and it succeeds because the file holds no draws.
    EXPECT_EQ(shiftWindow(w, 2110, true).outcome, WindowShift::Outcome::Shifted);
    EXPECT_EQ(windowStartYear(w), 2110);
}

// Every date of the 2000-2026 history gives the year and week its line names.
TEST(WindowFile, LotteryWeeksOfTheLaterHistory) {
    const auto draws = testdata::readHistory(testdata::laterHistoryCsvPath());
    // The history files may be absent, in which case readHistory returns an empty list and the
    // test is skipped, not failed.
    if (draws.empty()) GTEST_SKIP() << "no shared history";
    EXPECT_EQ(draws.size(), 1386u);
    for (const auto& d : draws) {
        int year = 0, week = 0;
        // The dates are in ISO form, so year, month and day sit at positions 0, 5 and 8. The
        // result is compared with the year and week columns of the same line.
        ASSERT_TRUE(lotteryWeekOfDate(std::stoi(d.date.substr(0, 4)), std::stoi(d.date.substr(5, 2)),
                                      std::stoi(d.date.substr(8, 2)), year, week));
        EXPECT_EQ(year, d.year) << d.date;
        EXPECT_EQ(week, d.week) << d.date;
    }
}

// The real Saturday draws of 1982-2026 from both CSVs in one window file:
// the status, the count and the win overview of a few tips against a count
// of their own over the CSV lines.
TEST(WindowFile, RealHistoryFrom1982To2026) {
    const auto older = testdata::readHistory();
    const auto later = testdata::readHistory(testdata::laterHistoryCsvPath());
    if (older.empty() || later.empty()) GTEST_SKIP() << "no shared history";
    DrawImage im = makeWindowImage(1982, 49);
    ImportOptions skip;
    skip.skipOutside = true;
    ImportResult r = importCsv(im, testdata::readText(testdata::historyCsvPath()), skip);
    // GoogleTest evaluates the streamed message only when the assertion fails, so at(0) is not
    // reached on success, when there may be no error to read.
    ASSERT_TRUE(r.ok) << r.errors.at(0);
    // Nothing is skipped here: every draw of the later history must fit into the window from 1982
    // to 2026.
    r = importCsv(im, testdata::readText(testdata::laterHistoryCsvPath()), false);
    ASSERT_TRUE(r.ok) << r.errors.at(0);

    // What a window from 1982 holds: from week 41 of 1982 on.
    std::vector<testdata::HistoryDraw> held;
    for (auto d : older) {
        // The older history has two-digit years, all before 2000, so comparing with 82 is enough.
        // This repeats by hand what the skipping import should have kept.
        if (d.year > 82 || (d.year == 82 && d.week >= 41)) held.push_back(d);
    }
    held.insert(held.end(), later.begin(), later.end());

    const LoadedFileState file = loaded(im);
    EXPECT_EQ(dataStatusText(file), "Stand: 29 / 26");
    const DrawCounts counts = countDrawsAndEmptySlots(im, 49);
    EXPECT_EQ(counts.drawCount, static_cast<int>(held.size()));
    // 1386 of these come from the later history, which leaves 899 from the older one.
    EXPECT_EQ(held.size(), 2285u);

    // Besides two full tips there is one with two numbers, which can reach two hits at most, and
    // an empty one, for which all 2285 draws must land under zero hits.
    const std::vector<std::vector<int>> tips = {{3, 12, 17, 24, 38, 49}, {1, 2, 3, 4, 5, 6}, {7, 21}, {}};
    for (const auto& numbers : tips) {
        std::array<unsigned, 7> byHits{};
        for (const auto& d : held) {
            int hits = 0;
            // Each drawn number adds 0 or 1, so hits stays between 0 and 6 and fits the seven
            // counters. Bonus numbers play no part in this count.
            for (int n : d.numbers) hits += std::count(numbers.begin(), numbers.end(), n) > 0;
            ++byHits[hits];
        }
        TipSet tip;
        for (int n : numbers) tip.marked[n] = 1;
        WinOverview o;
        evaluateTipCounts(tip, file, im, o);
        for (int k = 0; k <= 6; ++k)
            EXPECT_EQ(overviewValue(o, k, counts.emptySlotCount), static_cast<long>(byHits[k])) << k << " hits";
        EXPECT_EQ(o.threePlusBonusCount, 0u) << "the history has no bonus numbers";
        EXPECT_EQ(o.hitCounters[7], 0u);
    }

    // The file the build ships holds exactly these draws.
    DrawImage shippedCsv = makeWindowImage(1982, 49);
    ASSERT_TRUE(importCsv(shippedCsv, testdata::readText(testdata::shippedHistoryCsvPath()), false).ok);
    // The CSV texts are compared and not the bytes, because the evaluations above wrote hits into
    // the slots of im. The CSV has no column for them.
    EXPECT_EQ(exportCsv(shippedCsv), exportCsv(im));
}

// The status shows the last two digits of the calendar year, not the code. Code 80 with start 1982
// is 1982 + 25 = 2007 and appears as 07. The year is padded to two digits, the week is not.
TEST(WindowFile, StatusShowsTheCalendarYearInTwoDigits) {
    LoadedFileState f;
    f.windowStart = 1982;
    const struct {
        LatestDraw latest;
        const char* status;
    } cases[] = {
        {{29, 99}, "Stand: 29 / 26"},  // 2026
        {{5, 80}, "Stand: 5 / 07"},    // 2007 keeps its two digits
        {{41, 55}, "Stand: 41 / 82"},
    };
    for (const auto& c : cases) {
        f.latestDraw = c.latest;
        EXPECT_EQ(dataStatusText(f), c.status);
    }
    DrawImage im = makeWindowImage(1982, 49);
    putDraw(im, drawSlotOffset(80, 5), {1, 2, 3, 4, 5, 6});
    // This overload takes the image itself, so the start and the latest draw have to be found in
    // its bytes. It must agree with the text built from a LoadedFileState above.
    EXPECT_EQ(dataStatusText(im, LotteryKind::DrawHistory), "Stand: 5 / 07");
}
