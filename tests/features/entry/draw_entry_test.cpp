/*
 * Drives the dialogs that enter, change and delete lottery draws and tip rows, and checks both
 * what the screen shows and what ends up in the loaded file image. A test loads a data file,
 * queues keys and screen checks on the scripted platform p, and only then starts the dialog
 * function inside runs, so the order of the queued calls is the order in which the dialogs must
 * appear. Afterwards it reads slot bytes, change marks and counters from app. The later tests
 * cover files whose 45 years start after 1955, the move of that window by one year and the saving
 * that follows. Since app and p live through a whole test, loop passes that need a fresh file load
 * it again and queue just the keys their own dialogs use up.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "app/startup.h"
#include "features/common/file_status.h"
#include "features/common/win_panel.h"
#include "features/entry/draw_entry.h"
#include "features/files/file_choice.h"
#include "lottery/data_status.h"
#include "support/program_support.h"
#include "support/window_file.h"
#include "ui/help.h"
#include "ui/menu.h"

using namespace tiplux;

namespace {

using Seven = std::array<int, 7>;

// An AppState on the scripted platform, in a folder with the seven data
// files, loaded the way "Datei laden ..." loads after the file choice.
class DrawEntry : public ::testing::Test, protected tiplux::testing::AppFixture {
protected:
    // Clears the pending-change flag before loading, because many loops load again right after a
    // pass that stored something; the checks on dataChanged then speak of the current pass only.
    void load(const std::string& name) {
        app.file.dataChanged = 0;
        tiplux::testing::loadFile(app, name);
    }
    // Writes a file with the given slots filled and loads it.
    void loadWith(const std::string& name, LotteryKind kind, int firstYear, int n,
                  const std::vector<std::pair<int, Seven>>& slots) {
        // Builds the file on disk and loads it from there, so the counters and the status date
        // come from the normal loading path. An offset is the start of a slot, as drawSlotOffset
        // or tipRowOffset gives it.
        DrawImage im = makeEmptyImage(kind, firstYear, n);
        // The seven numbers start two bytes into a slot: off + 2 to off + 7 hold the six numbers
        // and off + 8 the bonus number. The two bytes before them stay as makeEmptyImage set them.
        for (const auto& [off, v] : slots)
            for (int k = 0; k < 7; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(v[k]);
        writeImage(name, im);
        load(name);
    }
    // Replaces the marked tip. The array is indexed by the number itself, so 44 is marked at index
    // 44, and the tip is evaluated again because marking here bypasses the user interface.
    void mark(std::initializer_list<int> numbers) {
        app.tip.marked.fill(0);
        for (int n : numbers) app.tip.marked[n] = 1;
        evaluateTip(app);
    }
    // Reads the seven numbers back in stored order, the bonus number last. Comparing a whole Seven
    // therefore checks the sorting of the six as well as their values.
    Seven slot(int off) const {
        Seven v{};
        for (int k = 0; k < 7; ++k) v[k] = app.image[off + 2 + k];
        return v;
    }
    // The mark of a single slot, kept in the image. It differs from app.file.dataChanged, which
    // speaks for the whole file.
    bool changed(int off) const { return slotChanged(app.image, off); }
    // Types texts into consecutive fields, Tab between them.
    void fill(const std::vector<std::string>& texts) {
        // Tab goes only between texts, so the focus stays in the last field and the caller decides
        // what follows, mostly Enter. An empty text types nothing and leaves that field as the
        // dialog filled it.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) p.tab();
            p.type(texts[i]);
        }
    }
    // Expects a message box with the text and dismisses it.
    void expectMessage(const std::string& text) {
        // The text is captured by value: the check runs later, inside runs, when the parameter of
        // this function no longer exists. The space that closes the box is queued behind the
        // check, so the box is still on the screen when it is looked at.
        p.then([this, text] { EXPECT_TRUE(screenHas(text)) << text << "\n" << p.screenUtf8(); }).key(' ');
    }
};

// What an empty slot reads as: 50 stands in all seven places. The case tables below also use it as
// the expected result of a refused entry into an empty slot.
const Seven kEmpty{50, 50, 50, 50, 50, 50, 50};

}  // namespace

// --- taking up the marked tip ------------------------------------------------

TEST_F(DrawEntry, TakingUpNeedsExactlySixMarkedNumbers) {
    // Five and seven marks enclose the required six from both sides. The message must come instead
    // of the first dialog, which is why the dialog title is checked for absence while the box is
    // open.
    load("SAMSTAG.LOT");
    for (auto numbers : {std::initializer_list<int>{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}}) {
        mark(numbers);
        p.then([&] {
            EXPECT_TRUE(screenHas("Erst müssen genau sechs Zahlen markiert werden!"));
            EXPECT_FALSE(screenHas("Ziehung aufnehmen"));
        }).key(' ');
        EXPECT_TRUE(runs([&] { recordDraw(app); }));
        EXPECT_EQ(app.file.dataChanged, 0);
    }
}

// The latest draw in the file is 52 / 95, so week 53 of the same year is proposed and Enter takes
// it. The tip is marked out of order on purpose: the number dialog already shows it sorted, with 3
// first, 28 fourth and 44 last.
TEST_F(DrawEntry, TakingUpProposesTheNextWeekAndStoresTheTipWithTheBonus) {
    loadWith("SAMSTAG.LOT", LotteryKind::DrawHistory, 55, 49, {{drawSlotOffset(95, 52), {1, 2, 3, 4, 5, 6, 7}}});
    mark({44, 3, 17, 9, 36, 28});
    p.then([&] {
        EXPECT_TRUE(screenHas("< Ziehung aufnehmen >"));
        EXPECT_TRUE(screenHas("Bitte eingeben"));
        EXPECT_TRUE(screenHas("Woche        [53]"));
        EXPECT_TRUE(screenHas("Jahr 19..    [95]"));
    }).enter();
    p.then([&] {
        EXPECT_NE(row(6).find("< Ziehung  53 / 95 >"), std::string::npos) << row(6);
        EXPECT_TRUE(screenHas("1. Zahl      [ 3]"));
        EXPECT_TRUE(screenHas("4. Zahl      [28]"));
        EXPECT_TRUE(screenHas("6. Zahl      [44]"));
    });
    // The focus starts in the bonus field, as the six numbers are given by the tip. The 12 typed
    // here therefore ends up as the seventh number of the slot.
    p.type("12").enter();
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    const int off = drawSlotOffset(95, 53);
    EXPECT_EQ(slot(off), (Seven{3, 9, 17, 28, 36, 44, 12}));
    EXPECT_TRUE(changed(off));
    EXPECT_EQ(slotYear(app.image, off), 95);
    EXPECT_EQ(slotWeek(app.image, off), 53);
    // The neighbouring week was filled before loading and not touched since, so its mark must stay
    // clear; only the slot just written carries one.
    EXPECT_FALSE(changed(drawSlotOffset(95, 52)));
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_EQ(dataStatusText(app.file), "Stand: 53 / 95");
    EXPECT_EQ(app.file.drawCount, 2);
}

TEST_F(DrawEntry, TakingUpWantsABonusNumberOr50) {
    // The tip is 5, 11, 17, 23, 29, 35. An empty field is refused, 17 is refused because it is
    // already among the six, 45 is an ordinary bonus number, and 50 is accepted as the entry for
    // no bonus number.
    struct Case { const char* bonus; bool stored; } cases[] = {{"", false}, {"50", true}, {"17", false}, {"45", true}};
    for (const Case& c : cases) {
        load("SAMSTAG.LOT");
        mark({5, 11, 17, 23, 29, 35});
        // Accepts the proposed week. Without any draw in the file that is week 41 of 1955, hence
        // the slot checked below.
        p.enter();
        if (*c.bonus) p.type(c.bonus);
        p.enter();
        if (!c.stored) expectMessage("Eingabe ist fehlerhaft!");
        EXPECT_TRUE(runs([&] { recordDraw(app); })) << c.bonus;
        const int off = drawSlotOffset(55, 41);
        if (c.stored) {
            EXPECT_EQ(slot(off), (Seven{5, 11, 17, 23, 29, 35, std::stoi(c.bonus)}));
            EXPECT_EQ(app.file.dataChanged, 1);
        } else {
            EXPECT_EQ(slot(off), kEmpty) << c.bonus;
            EXPECT_EQ(app.file.dataChanged, 0);
        }
    }
}

// Cancelling while taking up shows no message, unlike the cancelled changes further down, which
// report that nothing was changed. Alt+L belongs to the silent endings here, whereas in the dialog
// for changing a draw it starts the deletion.
TEST_F(DrawEntry, TakingUpEndsSilentlyOnEscOrTheRightButtonWhereverTheFocusIs) {
    // Esc with the focus on OK cancels as well; it does not store.
    const std::vector<std::function<void()>> endings = {
        [&] { p.esc(); },
        [&] { p.tab().esc(); },
        [&] { p.type("12").tab().esc(); },
        [&] { p.click(60, 10, 2); },
        [&] { p.alt('a'); },
        [&] { p.alt('l'); },
    };
    for (std::size_t i = 0; i < endings.size(); ++i) {
        load("SAMSTAG.LOT");
        mark({5, 11, 17, 23, 29, 35});
        // Gets past the week and year dialog, so that the endings act on the number dialog behind
        // it.
        p.enter();
        endings[i]();
        EXPECT_TRUE(runs([&] { recordDraw(app); })) << i;  // no message waits
        EXPECT_EQ(slot(drawSlotOffset(55, 41)), kEmpty) << i;
        EXPECT_EQ(app.file.dataChanged, 0) << i;
    }
    // The same for Esc in the first dialog, before a slot has been chosen at all.
    load("SAMSTAG.LOT");
    mark({5, 11, 17, 23, 29, 35});
    p.esc();
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    EXPECT_EQ(app.file.dataChanged, 0);
}

// In a file of personal rows one question for the row number replaces the week, year and bonus
// dialogs. Rows 1 and 2 are filled, so row 3 is proposed, and the bonus place is stored as 50
// because a row has no bonus number.
TEST_F(DrawEntry, TakingUpIntoAPersonalSystemProposesTheNextRowAndStoresAtOnce) {
    loadWith("PERSON0.LOT", LotteryKind::PersonalRows, 56, 49,
             {{tipRowOffset(1), {1, 2, 3, 4, 5, 6, 50}}, {tipRowOffset(2), {7, 8, 9, 10, 11, 12, 50}}});
    mark({40, 41, 42, 43, 44, 45});
    p.then([&] {
        EXPECT_TRUE(screenHas("< Eingabe >"));
        EXPECT_TRUE(screenHas("Welche Systemreihe"));
        EXPECT_TRUE(screenHas("Systemreihe       [3___]"));
    }).enter();
    EXPECT_TRUE(runs([&] { recordDraw(app); }));  // no question
    EXPECT_EQ(slot(tipRowOffset(3)), (Seven{40, 41, 42, 43, 44, 45, 50}));
    EXPECT_TRUE(changed(tipRowOffset(3)));
    EXPECT_EQ(slotRowNumber(app.image, tipRowOffset(3)), 3);
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_EQ(app.file.drawCount, 3);
    // Numbered rows have no date, so the status text is blank, padded to 14 characters.
    EXPECT_EQ(dataStatusText(app.file), std::string(14, ' '));

    // Over an existing row, again without asking.
    mark({13, 14, 15, 16, 17, 18});
    // The typed 1 replaces the proposed number instead of being appended to it. Row 1 already held
    // a row, so the count stays at 3 after it is overwritten.
    p.type("1").enter();
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    EXPECT_EQ(slot(tipRowOffset(1)), (Seven{13, 14, 15, 16, 17, 18, 50}));
    EXPECT_EQ(app.file.drawCount, 3);
}

TEST_F(DrawEntry, TakingUpIntoARowFileStaysInsideItsRows) {
    // A file of numbered rows ends after row 2024; week and year address a
    // slot, and slots behind the end of the rows are refused.
    writeImage("SCHWEIZ.LOT", makeEmptyImage(LotteryKind::ReadOnlyRows, 56, 45));
    // Loaded once, outside the loop: the three cases work on the same image, so the refused ones
    // must leave nothing behind that the stored one or the final checks would meet.
    load("SCHWEIZ.LOT");
    // Remembers where the rows end. The assertion makes sure that this file really ends before the
    // last slot of a full draw file; otherwise the refused cases below would prove nothing.
    const int end = slotAreaEnd(app.image);
    ASSERT_LT(end, kEndSlotOffset);
    struct Case { const char* week; const char* year; bool stored; } cases[] = {
        {"10", "98", false}, {"53", "99", false}, {"1", "60", true}};
    for (const Case& c : cases) {
        mark({1, 2, 3, 4, 5, 6});
        fill({c.week, c.year});
        p.enter();
        if (c.stored) {
            p.then([&] { EXPECT_TRUE(screenHas("< Ziehung  1 / 60 >")); }).type("50").enter();
        } else {
            expectMessage("Fehlerhafte Eingabe");
        }
        EXPECT_TRUE(runs([&] { recordDraw(app); })) << c.week << "/" << c.year;
        // Checked after the refusals and after the stored draw alike: taking up a draw must not
        // move the end of the rows.
        EXPECT_EQ(slotAreaEnd(app.image), end);
    }
    EXPECT_EQ(slot(drawSlotOffset(60, 1)), (Seven{1, 2, 3, 4, 5, 6, 50}));
    EXPECT_EQ(app.file.dataChanged, 1);
}

// --- week and year -------------------------------------------------------------

TEST_F(DrawEntry, TheWeekAndYearDialogProposesTheWeekAfterTheStatusDate) {
    // A year of 0 means a file without any draw. After week 53 the proposal goes on to week 1 of
    // the next year, so 95/53 gives 01 and 96. The file of numbered rows has no status date and
    // gets week 1 with an empty year.
    struct Case { const char* file; LotteryKind kind; int year, week; const char* weekField, *yearField; } cases[] = {
        {"SAMSTAG.LOT", LotteryKind::DrawHistory, 95, 52, "[53]", "[95]"},
        {"SAMSTAG.LOT", LotteryKind::DrawHistory, 95, 53, "[01]", "[96]"},
        {"SAMSTAG.LOT", LotteryKind::DrawHistory, 96, 5, "[ 6]", "[96]"},
        {"SAMSTAG.LOT", LotteryKind::DrawHistory, 0, 0, "[41]", "[55]"},  // no draw yet: "Stand: 40 / 55"
        {"SCHWEIZ.LOT", LotteryKind::ReadOnlyRows, 0, 0, "[ 1]", "[  ]"},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, Seven>> slots;
        // The proposal follows from the draw found while loading, so the draw has to be in the
        // file before it is loaded.
        if (c.year) slots.push_back({drawSlotOffset(c.year, c.week), {1, 2, 3, 4, 5, 6, 7}});
        loadWith(c.file, c.kind, 55, 49, slots);
        p.then([&] {
            EXPECT_TRUE(screenHas("< Ziehung Hinzufügen >"));
            EXPECT_TRUE(screenHas(std::string("Woche        ") + c.weekField)) << p.screenUtf8();
            EXPECT_TRUE(screenHas(std::string("Jahr 19..    ") + c.yearField)) << p.screenUtf8();
        }).esc();
        EXPECT_TRUE(runs([&] { editDraw(app); }));  // Esc: no message
        EXPECT_EQ(app.file.dataChanged, 0);
    }
}

// A title means the entry is accepted, and reaching the number dialog under that title is the
// proof. The cases stand at the borders: 41/55 is the first week a file from 1955 takes and 40/55
// is refused, 1/56 is the first of AUSWAHL.LOT, and 1/82 that of MITTW_A.LOT while 52/81 is
// refused.
TEST_F(DrawEntry, WeeksAndYearsOutsideTheFileAreRefused) {
    struct Case { const char* file; const char* week; const char* year; const char* title; } cases[] = {
        {"SAMSTAG.LOT", "41", "55", "< Ziehung  41 / 55 >"},
        {"SAMSTAG.LOT", "40", "55", nullptr},
        {"SAMSTAG.LOT", "1", "55", nullptr},
        {"SAMSTAG.LOT", "1", "56", "< Ziehung  1 / 56 >"},
        {"SAMSTAG.LOT", "53", "99", "< Ziehung  53 / 99 >"},
        {"SAMSTAG.LOT", "54", "95", nullptr},
        {"SAMSTAG.LOT", "0", "95", nullptr},
        {"SAMSTAG.LOT", "-1", "95", nullptr},
        {"SAMSTAG.LOT", ".5", "95", nullptr},
        {"SAMSTAG.LOT", "10", "54", nullptr},
        {"SAMSTAG.LOT", "10", "", nullptr},
        {"AUSWAHL.LOT", "45", "55", nullptr},  // before the first year of the file
        {"AUSWAHL.LOT", "1", "56", "< Ziehung  1 / 56 >"},
        {"MITTW_A.LOT", "52", "81", nullptr},
        {"MITTW_A.LOT", "1", "82", "< Ziehung  1 / 82 >"},
    };
    for (const Case& c : cases) {
        load(c.file);
        fill({c.week, c.year});
        // Typing an empty text would leave the proposed year standing, so the field has to be
        // edited explicitly for this case.
        if (std::string(c.year).empty()) p.backspace();
        p.enter();
        if (c.title) {
            // Esc leaves the accepted entry without storing. A cancelled change is reported with a
            // message, which has to be dismissed before editDraw can return.
            p.then([&] { EXPECT_TRUE(screenHas(c.title)) << c.file << " " << c.week << "/" << c.year; }).esc();
            expectMessage("Keine Änderungen durchgeführt!");
        } else {
            expectMessage("Fehlerhafte Eingabe");
        }
        EXPECT_TRUE(runs([&] { editDraw(app); })) << c.file << " " << c.week << "/" << c.year;
        EXPECT_EQ(app.file.dataChanged, 0);
    }
}

// --- a later window of years -----------------------------------------------------

TEST_F(DrawEntry, ALaterWindowTakesUpWeek30Of26IntoItsLastYearAndSavesIt) {
    // The window runs from 1982 to 2026 and already holds week 29 of its last year. Week 30 is
    // thus the next proposal, and storing it must work at the very end of the range of years.
    DrawImage im = testdata::windowImage();
    testdata::putDraw(im, testdata::windowSlot(2026, 29), {5, 17, 33, 35, 39, 47});
    writeImage("SAMSTAG.LOT", im);
    load("SAMSTAG.LOT");
    ASSERT_EQ(dataStatusText(app.file), "Stand: 29 / 26");
    mark({2, 11, 19, 25, 31, 44});
    p.then([&] {
        EXPECT_TRUE(screenHas("Woche        [30]")) << p.screenUtf8();
        EXPECT_TRUE(screenHas("Jahr         [26]")) << p.screenUtf8();
    }).enter();
    p.then([&] { EXPECT_TRUE(screenHas("< Ziehung  30 / 26 >")) << p.screenUtf8(); });
    p.type("50").enter();
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    // Slots are addressed by year codes 55 to 99, whatever calendar years the file holds. The code
    // is the year minus the first year of the window plus 55, so 2026 gives 2026 - 1982 + 55 = 99.
    const int off = drawSlotOffset(99, 30);  // 1982 + 44 = 2026
    EXPECT_EQ(off, testdata::windowSlot(2026, 30));
    EXPECT_EQ(slot(off), (Seven{2, 11, 19, 25, 31, 44, 50}));
    // slotYear returns the year code and not the calendar year; the status text checked next shows
    // the 26 of 2026.
    EXPECT_EQ(slotYear(app.image, off), 99);
    EXPECT_EQ(dataStatusText(app.file), "Stand: 30 / 26");

    // The list of changes must name the calendar year. Showing 1999 would mean that the year code
    // 99 had been taken for a year of the last century.
    p.then([&] {
        EXPECT_TRUE(screenHas("│   30. Woche 2026")) << p.screenUtf8();
        EXPECT_FALSE(screenHas("Woche 1999"));
        EXPECT_TRUE(screenHas("SAMSTAG.LOT"));
    }).enter();
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    EXPECT_EQ(app.file.dataChanged, 0);
    const DrawImage saved = readImage("SAMSTAG.LOT");
    EXPECT_EQ(windowStartYear(saved), 1982);
    // Only the seven number bytes are compared with memory. The change mark is checked apart from
    // them, since it must be gone from the saved file.
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(saved[off + k], app.image[off + k]) << k;
    EXPECT_FALSE(slotChanged(saved, off));
}

// The window 1982..2026 spans two centuries: its label names none.
TEST_F(DrawEntry, ALaterWindowProposesItsCalendarYearAndCentury) {
    // The label is a plain "Jahr", without the "19.." of a file from 1955. The step from 1999 to
    // 2000 shows that the year is counted as a full number and only then cut to two digits, giving
    // 00 and not 100.
    struct Case { int year, week; const char* weekField, *yearLabel; } cases[] = {
        {1995, 10, "[11]", "Jahr         [95]"},
        {1999, 53, "[01]", "Jahr         [00]"},  // the next year is 2000
        {2007, 5, "[ 6]", "Jahr         [07]"},
        {0, 0, "[41]", "Jahr         [82]"},  // no draw yet: week 41 of the first year
    };
    for (const Case& c : cases) {
        DrawImage im = testdata::windowImage();
        // The proposal depends on the latest draw in the file, so a pass writes an image with at
        // most this one draw. A year of 0 leaves it empty.
        if (c.year) testdata::putDraw(im, testdata::windowSlot(c.year, c.week), {1, 2, 3, 4, 5, 6}, 7);
        writeImage("SAMSTAG.LOT", im);
        load("SAMSTAG.LOT");
        p.then([&] {
            EXPECT_TRUE(screenHas(std::string("Woche        ") + c.weekField)) << c.year << "\n" << p.screenUtf8();
            EXPECT_TRUE(screenHas(c.yearLabel)) << c.year << "\n" << p.screenUtf8();
        }).esc();
        EXPECT_TRUE(runs([&] { editDraw(app); }));
    }
}

// Two digits are enough because 45 years never contain the same ending twice. 99 can only be 1999,
// with code 1999 - 1982 + 55 = 72, and 00 only 2000, with code 73. An ending that no year of the
// window or the one after it has is refused, as 81 and 28 are.
TEST_F(DrawEntry, ATypedYearOfALaterWindowIsTheWindowYearEndingInItsDigits) {
    // The window 1982..2026: the year codes 55..99.
    struct Case { const char* week; const char* year; int code; const char* title; } cases[] = {
        {"45", "82", 55, "< Ziehung  45 / 82 >"},
        {"3", "99", 72, "< Ziehung  3 / 99 >"},
        {"1", "00", 73, "< Ziehung  1 / 00 >"},
        {"7", "7", 80, "< Ziehung  7 / 07 >"},
        {"29", "26", 99, "< Ziehung  29 / 26 >"},
        {"29", "2026", 99, "< Ziehung  29 / 26 >"},  // a field keeps its last two digits
        {"45", "81", 0, nullptr},  // 1981 lies before the window
        {"1", "28", 0, nullptr},   // 2028 after it (2027 may move it on)
        {"40", "82", 0, nullptr},  // the parameter slots of the first year
        {"10", " ", 0, nullptr},   // no digit: no year, not the year 2000
        {"10", "x", 0, nullptr},
    };
    // Taking up stores the marked tip in the slot; adding or changing shows
    // the draw the slot holds.
    for (const bool takingUp : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = std::string(takingUp ? "take " : "edit ") + c.week + "/" + c.year;
            // A refused case has no slot, and its offset of 0 is not used below.
            const int off = c.title ? drawSlotOffset(c.code, std::stoi(c.week)) : 0;
            DrawImage im = testdata::windowImage();
            // For changing, the slot is filled beforehand. If the typed year led to another slot,
            // the dialog would not show these numbers, so the display proves the address without
            // anything being stored.
            if (!takingUp && c.title) testdata::putDraw(im, off, {4, 8, 15, 16, 23, 42}, 7);
            writeImage("SAMSTAG.LOT", im);
            load("SAMSTAG.LOT");
            mark({4, 8, 15, 16, 23, 42});
            fill({c.week, c.year});
            p.enter();
            if (!c.title) {
                expectMessage("Fehlerhafte Eingabe");
            } else if (takingUp) {
                // The 50 is typed out for every year. Some of these draws start with 50 in the
                // bonus field and others do not, and typing it gives the same stored result for
                // both.
                p.then([&] { EXPECT_TRUE(screenHas(c.title)) << what << "\n" << p.screenUtf8(); }).type("50").enter();
            } else {
                p.then([&] {
                    EXPECT_TRUE(screenHas(c.title)) << what << "\n" << p.screenUtf8();
                    EXPECT_TRUE(screenHas("1. Zahl      [ 4]")) << what;
                    EXPECT_TRUE(screenHas("Zusatzzahl   [ 7]")) << what;
                }).esc();
                expectMessage("Keine Änderungen durchgeführt!");
            }
            EXPECT_TRUE(runs([&] { takingUp ? recordDraw(app) : editDraw(app); })) << what;
            EXPECT_EQ(app.file.dataChanged, takingUp && c.title ? 1 : 0) << what;
            if (takingUp && c.title) {
                EXPECT_EQ(slot(off), (Seven{4, 8, 15, 16, 23, 42, 50})) << what;
            }
        }
    }
}

// --- the six numbers and the bonus number ---------------------------------------

TEST_F(DrawEntry, NumbersAreCheckedSortedAndStored) {
    // The numbers are checked against the highest number of the file, 49 or 45, with 50 allowed
    // besides as the entry for a missing number. No value may occur twice among the seven, so a 50
    // among the six and a 50 as bonus number exclude each other. The six are stored in ascending
    // order, the bonus number stays behind them.
    struct Case {
        const char* file;
        std::vector<std::string> six;
        const char* bonus;
        Seven stored;  // all 50: refused
    } cases[] = {
        {"SAMSTAG.LOT", {"12", "7", "33", "7", "20", "41"}, "5", kEmpty},     // 7 twice
        {"SAMSTAG.LOT", {"12", "7", "33", "3", "20", "41"}, "33", kEmpty},    // bonus among the six
        {"SAMSTAG.LOT", {"33", "7", "12", "41", "20", "3"}, "50", {3, 7, 12, 20, 33, 41, 50}},
        {"SAMSTAG.LOT", {"49", "48", "47", "46", "45", "1"}, "44", {1, 45, 46, 47, 48, 49, 44}},
        {"SAMSTAG.LOT", {"1", "2", "3", "4", "5", "50"}, "6", {1, 2, 3, 4, 5, 50, 6}},
        {"SAMSTAG.LOT", {"1", "2", "3", "4", "5", "50"}, "50", kEmpty},      // bonus equals the 50
        {"SAMSTAG.LOT", {"0", "2", "3", "4", "5", "6"}, "7", kEmpty},
        {"SAMSTAG.LOT", {"", "2", "3", "4", "5", "6"}, "7", kEmpty},         // empty counts as 0
        {"SAMSTAG.LOT", {"-5", "2", "3", "4", "5", "6"}, "7", kEmpty},
        {"SAMSTAG.LOT", {"1", "2", "3", "4", "5", "51"}, "7", kEmpty},
        {"SAMSTAG.LOT", {"1", "2", "3", "4", "5", "6"}, "51", kEmpty},
        {"SAMSTAG.LOT", {"1", "2", "3", "4", "5", "6"}, "", kEmpty},
        {"AUSWAHL.LOT", {"46", "47", "48", "49", "50", "1"}, "2", kEmpty},   // a number above 45
        {"AUSWAHL.LOT", {"46", "47", "48", "49", "50", "45"}, "2", kEmpty},  // smallest above 45
        {"AUSWAHL.LOT", {"1", "2", "3", "4", "5", "50"}, "6", {1, 2, 3, 4, 5, 50, 6}},
        {"AUSWAHL.LOT", {"1", "2", "3", "4", "5", "45"}, "44", {1, 2, 3, 4, 5, 45, 44}},
        {"AUSWAHL.LOT", {"1", "2", "3", "4", "5", "6"}, "46", kEmpty},       // bonus above 45
    };
    for (const Case& c : cases) {
        load(c.file);
        p.enter();  // the proposed week
        std::vector<std::string> fields = c.six;
        fields.push_back(c.bonus);
        fill(fields);
        if (std::string(c.bonus).empty()) p.backspace();
        p.enter();
        // An accepted entry never stores seven times 50, so comparing with kEmpty tells the two
        // outcomes apart without a further column in the table.
        const bool ok = c.stored != kEmpty;
        if (ok) {
            p.then([&] {
                EXPECT_TRUE(screenHas("Sollen die Zahlen"));
                EXPECT_TRUE(screenHas("übernommen werden?"));
                // The fields show the sorted numbers while the question waits.
                EXPECT_TRUE(screenHas("1. Zahl      [" + lastTwo(numText(c.stored[0]))));
                EXPECT_TRUE(screenHas("6. Zahl      [" + lastTwo(numText(c.stored[5]))));
            }).enter();
        } else {
            expectMessage("Eingabe ist fehlerhaft!");
        }
        EXPECT_TRUE(runs([&] { editDraw(app); })) << c.file << " " << c.six[0] << " " << c.bonus;
        // The slot behind the proposed week that was accepted unseen: week 41 of 55 in a file that
        // starts in 55, and week 1 of 56 for AUSWAHL.LOT.
        const int off = app.file.firstYear == 55 ? drawSlotOffset(55, 41) : drawSlotOffset(c.file[0] == 'A' ? 56 : 55, 1);
        EXPECT_EQ(slot(off), c.stored) << c.file << " " << c.six[0] << " " << c.six[5] << " " << c.bonus;
        EXPECT_EQ(changed(off), ok);
        EXPECT_EQ(app.file.dataChanged, ok ? 1 : 0);
    }
}

// --- changing and deleting a draw ------------------------------------------------

TEST_F(DrawEntry, AnExistingDrawIsShownAndChangedOnlyOnYes) {
    // The stored draw appears in the fields, and a changed one replaces it only after the question
    // is answered with yes. Both answers run on a fresh file, so the refused pass cannot lend its
    // state to the accepted one.
    const int off = drawSlotOffset(95, 5);
    for (bool yes : {false, true}) {
        loadWith("SAMSTAG.LOT", LotteryKind::DrawHistory, 55, 49, {{off, {1, 2, 3, 4, 5, 6, 50}}});
        fill({"5", "95"});
        p.enter();
        p.then([&] {
            EXPECT_TRUE(screenHas("< Ziehung  5 / 95 >"));
            EXPECT_TRUE(screenHas("1. Zahl      [ 1]"));
            EXPECT_TRUE(screenHas("6. Zahl      [ 6]"));
            EXPECT_TRUE(screenHas("Zusatzzahl   [50]"));
        });
        // The 10 replaces the 1 in the first field, and six Tabs lead over the other five numbers
        // to the bonus field. 1 is allowed there because it has just left the six; sorted, the
        // result is 2, 3, 4, 5, 6, 10 with bonus number 1.
        p.type("10").tab().tab().tab().tab().tab().tab().type("1").enter();
        if (yes) {
            // Yes is selected when the question opens, so Enter alone confirms it.
            p.enter();
        } else {
            p.type("n");
            expectMessage("Keine Änderungen durchgeführt!");
        }
        EXPECT_TRUE(runs([&] { editDraw(app); }));
        EXPECT_EQ(slot(off), (yes ? Seven{2, 3, 4, 5, 6, 10, 1} : Seven{1, 2, 3, 4, 5, 6, 50}));
        EXPECT_EQ(changed(off), yes);
        EXPECT_EQ(app.file.dataChanged, yes ? 1 : 0);
        // Changing a draw does not add one, so the count is 1 with either answer.
        EXPECT_EQ(app.file.drawCount, 1);
    }
}

// A first number is typed before every ending, so an unwanted store would show in the slot. Seven
// Tabs from the first field reach OK and eight the button behind it; Esc must cancel from there
// too. The right button is the one ending without a message.
TEST_F(DrawEntry, CancellingTheNumberDialogChangesNothing) {
    const int off = drawSlotOffset(95, 5);
    const std::vector<std::function<void()>> endings = {
        [&] { p.type("9").esc(); expectMessage("Keine Änderungen durchgeführt!"); },
        [&] { p.type("9").alt('a'); expectMessage("Keine Änderungen durchgeführt!"); },
        // Esc with the focus on OK cancels too.
        [&] { p.type("9").tab().tab().tab().tab().tab().tab().tab().esc(); expectMessage("Keine Änderungen durchgeführt!"); },
        [&] { p.type("9").tab().tab().tab().tab().tab().tab().tab().tab().esc(); expectMessage("Keine Änderungen durchgeführt!"); },
        [&] { p.type("9").click(70, 12, 2); },  // right button: no message
    };
    for (std::size_t i = 0; i < endings.size(); ++i) {
        loadWith("SAMSTAG.LOT", LotteryKind::DrawHistory, 55, 49, {{off, {1, 2, 3, 4, 5, 6, 7}}});
        fill({"5", "95"});
        p.enter();
        endings[i]();
        EXPECT_TRUE(runs([&] { editDraw(app); })) << i;
        EXPECT_EQ(slot(off), (Seven{1, 2, 3, 4, 5, 6, 7})) << i;
        EXPECT_EQ(app.file.dataChanged, 0) << i;
    }
}

// A deleted draw is a slot full of 50s and not a removed one. Its week and year stay readable, and
// the slot counts as changed so that saving can list it.
TEST_F(DrawEntry, DeletingEmptiesTheSlotAndTheSaveListShowsIt) {
    const int off = drawSlotOffset(95, 5);
    const int other = drawSlotOffset(94, 20);
    for (bool yes : {false, true}) {
        loadWith("SAMSTAG.LOT", LotteryKind::DrawHistory, 55, 49,
                 {{off, {1, 2, 3, 4, 5, 6, 7}}, {other, {8, 9, 10, 11, 12, 13, 14}}});
        ASSERT_EQ(dataStatusText(app.file), "Stand: 5 / 95");
        fill({"5", "95"});
        p.enter();
        p.alt('l');
        // The fields already show 50 while the question is open, but the slot must keep its
        // numbers until yes is given; the pass that answers no checks this.
        p.then([&] {
            EXPECT_TRUE(screenHas("1. Zahl      [50"));
            EXPECT_TRUE(screenHas("Zusatzzahl   [50"));
            EXPECT_TRUE(screenHas("Sollen die Zahlen wirklich"));
            EXPECT_TRUE(screenHas("gelöscht werden?"));
        });
        if (yes) {
            p.enter();
        } else {
            p.type("n");
            expectMessage("Keine Änderungen durchgeführt!");
        }
        EXPECT_TRUE(runs([&] { editDraw(app); }));
        EXPECT_EQ(slot(off), (yes ? kEmpty : Seven{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(changed(off), yes);
        EXPECT_EQ(slotYear(app.image, off), 95);
        EXPECT_EQ(slotWeek(app.image, off), 5);
        EXPECT_EQ(app.file.dataChanged, yes ? 1 : 0);
        EXPECT_EQ(app.file.drawCount, yes ? 1 : 2);
        // The status date is found anew after the deletion. With 5 / 95 gone, the draw 20 / 94 is
        // the latest one left.
        EXPECT_EQ(dataStatusText(app.file), yes ? "Stand: 20 / 94" : "Stand: 5 / 95");
    }
    // The loop ends with the confirmed deletion, so the image still holds that unsaved change
    // here. Declining to save must keep the mark, or the change would be lost for a later save.
    p.then([&] { EXPECT_TRUE(screenHas("│    5. Woche 1995")); }).type("n");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    EXPECT_TRUE(changed(off));
}

// --- tip rows of the personal system ------------------------------------------

TEST_F(DrawEntry, RowNumbersRunFrom1To2024) {
    // A stored value of 0 marks a refused entry. Numbers below 1 and above 2024 get different
    // messages, and a fraction is rounded: 1.5 leads to row 2.
    struct Case { const char* row; int stored; const char* message; } cases[] = {
        {"0", 0, "Fehlerhafte Eingabe"},
        {"-3", 0, "Fehlerhafte Eingabe"},
        {"", 0, "Fehlerhafte Eingabe"},
        {"2025", 0, "Es sind höchstens 2024 Systemreihen möglich!"},
        {"9999", 0, "Es sind höchstens 2024 Systemreihen möglich!"},
        {"2024", 2024, nullptr},
        {"1", 1, nullptr},
        {"1.5", 2, nullptr},
    };
    for (const Case& c : cases) {
        load("PERSON0.LOT");
        p.then([&] { EXPECT_TRUE(screenHas("Systemreihe       [____]")); });
        if (*c.row) p.type(c.row);
        p.enter();
        if (c.message) {
            expectMessage(c.message);
        } else {
            p.then([&] {
                // The title shows the number the entry was understood as, so the rounded case is
                // visible before anything is stored. A row has no bonus field, and its seventh
                // place is filled with 50.
                EXPECT_TRUE(screenHas("< Tippreihe " + std::to_string(c.stored) + " >")) << p.screenUtf8();
                EXPECT_TRUE(screenHas("< Abbrechen >"));
                EXPECT_FALSE(screenHas("Zusatzzahl"));
            });
            fill({"42", "4", "8", "15", "16", "23"});
            // The first Enter confirms the numbers, the second answers the question with its
            // preselected yes.
            p.enter().then([&] { EXPECT_TRUE(screenHas("übernommen werden?")); }).enter();
        }
        EXPECT_TRUE(runs([&] { addOrChangeEntries(app); })) << c.row;
        if (c.stored) {
            const int off = tipRowOffset(c.stored);
            EXPECT_EQ(slot(off), (Seven{4, 8, 15, 16, 23, 42, 50})) << c.row;
            EXPECT_TRUE(changed(off));
            EXPECT_EQ(slotRowNumber(app.image, off), c.stored);
            EXPECT_EQ(app.file.dataChanged, 1);
            EXPECT_EQ(app.file.drawCount, 1);
        } else {
            EXPECT_EQ(app.file.dataChanged, 0) << c.row;
        }
    }
}

// The same limits when a marked tip is taken up: they hold for recordDraw as well as for the
// dialog that changes rows. The refusal must come before anything is written, so the flag is still
// 0 after both attempts.
TEST_F(DrawEntry, TakingUpARowAbove2024IsRefused) {
    loadWith("PERSON0.LOT", LotteryKind::PersonalRows, 56, 49, {});
    mark({1, 2, 3, 4, 5, 6});
    p.type("2025").enter();
    expectMessage("Es sind höchstens 2024 Systemreihen möglich!");
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    // Marks the tip again, so that the second refusal is caused by the row number 0 and not by
    // anything the first run may have left of the marks.
    mark({1, 2, 3, 4, 5, 6});
    p.type("0").enter();
    expectMessage("Fehlerhafte Eingabe");
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    EXPECT_EQ(app.file.dataChanged, 0);
}

// One stored row meets six sequences of keys, and the table pairs them with what the slot must
// hold afterwards. The 18 typed into the first field is refused because it is also the sixth
// number, while the 1 is accepted and leaves the row in order.
TEST_F(DrawEntry, ATipRowIsShownChangedRefusedAndDeleted) {
    const int off = tipRowOffset(12);
    const Seven before{3, 6, 9, 12, 15, 18, 50};
    struct Case {
        std::function<void()> keys;
        Seven after;
    };
    const std::vector<Case> cases = {
        {[this] { p.type("1").enter().enter(); }, {1, 6, 9, 12, 15, 18, 50}},
        {[this] { p.type("18").enter(); expectMessage("Eingabe ist fehlerhaft!"); }, before},
        {[this] { p.alt('a'); expectMessage("Keine Änderungen durchgeführt!"); }, before},
        {[this] { p.esc(); expectMessage("Keine Änderungen durchgeführt!"); }, before},
        {[this] { p.alt('l').type("n"); expectMessage("Keine Änderungen durchgeführt!"); }, before},
        {[this] { p.alt('l').enter(); }, kEmpty},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        loadWith("PERSON0.LOT", LotteryKind::PersonalRows, 56, 49, {{off, before}});
        p.type("12").enter();
        p.then([&] {
            EXPECT_TRUE(screenHas("< Tippreihe 12 >"));
            EXPECT_TRUE(screenHas("1. Zahl      [ 3]"));
            EXPECT_TRUE(screenHas("6. Zahl      [18]"));
        });
        // Queued after the check on the opened dialog, so the check sees the stored row before the
        // keys alter the fields.
        cases[i].keys();
        EXPECT_TRUE(runs([&] { editTipRow(app); })) << i;
        EXPECT_EQ(slot(off), cases[i].after) << i;
        // Tied to the order of the table: entry 0 stores a changed row and entry 5 deletes it.
        // Inserting or moving cases means adjusting these indexes, also in the count of rows
        // below.
        const bool stored = i == 0 || i == 5;
        EXPECT_EQ(changed(off), stored) << i;
        EXPECT_EQ(app.file.dataChanged, stored ? 1 : 0) << i;
        EXPECT_EQ(app.file.drawCount, i == 5 ? 0 : 1) << i;
    }
    // Relies on the deletion being the last case: its unsaved change is what the list shows here,
    // named by row number instead of week and year.
    p.then([&] { EXPECT_TRUE(screenHas("│    12. Systemreihe")); }).type("n");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
}

TEST_F(DrawEntry, ATipRowOfFiveNumbersIsTakenAndConfirmedAgain) {
    // A row has no bonus number: its missing sixth number (50) must not be
    // compared with one.
    const int off = tipRowOffset(3);
    // An after value of kEmpty stands for refusal. In a row of five the sixth place is 50 and so
    // is the unused seventh, which must not count as a repeat; 4 typed twice still does.
    struct Case {
        const char* name;
        Seven before;
        std::vector<std::string> typed;  // empty: confirm what is shown
        Seven after;
    };
    const Case cases[] = {
        {"new row of five", kEmpty, {"4", "8", "15", "16", "23", "50"}, {4, 8, 15, 16, 23, 50, 50}},
        {"stored row of five confirmed", {5, 10, 15, 20, 25, 50, 50}, {}, {5, 10, 15, 20, 25, 50, 50}},
        {"row of six still refuses a repeat", kEmpty, {"4", "8", "15", "16", "23", "4"}, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadWith("PERSON0.LOT", LotteryKind::PersonalRows, 56, 49, {{off, c.before}});
        p.type("3").enter();
        // Without typed numbers the row is confirmed as shown, which proves that a stored row of
        // five passes the same check when it is read back.
        if (!c.typed.empty()) fill(c.typed);
        p.enter();
        const bool ok = c.after != kEmpty;
        if (ok) {
            p.then([&] { EXPECT_TRUE(screenHas("übernommen werden?")) << p.screenUtf8(); }).enter();
        } else {
            expectMessage("Eingabe ist fehlerhaft!");
        }
        EXPECT_TRUE(runs([&] { editTipRow(app); }));
        EXPECT_EQ(slot(off), c.after);
        // A confirmed row counts as changed even when its numbers are the same as before, as the
        // second case shows.
        EXPECT_EQ(changed(off), ok);
    }
}

TEST_F(DrawEntry, AddOrChangeChoosesByKind) {
    // The kind of the loaded file decides: a draw file opens the week and year dialog, a file of
    // personal rows asks for the row. Esc leaves both without a message.
    load("SAMSTAG.LOT");
    p.then([&] { EXPECT_TRUE(screenHas("< Ziehung Hinzufügen >")); }).esc();
    EXPECT_TRUE(runs([&] { addOrChangeEntries(app); }));
    load("PERSON0.LOT");
    p.then([&] { EXPECT_TRUE(screenHas("Welche Systemreihe")); }).esc();
    EXPECT_TRUE(runs([&] { addOrChangeEntries(app); }));
    EXPECT_EQ(app.file.dataChanged, 0);
}

// --- the year after the window -----------------------------------------------------

// A 5.01 file given a draw of 2000: the question names the new window and
// counts what falls out (the draws of 1955 and of weeks 1..40 of 1956);
// "Ja" makes it a window file 1956-2000 in memory, "Nein" (selected) and
// Esc leave every byte as it was.
TEST_F(DrawEntry, A501FileGivenADrawOf2000AsksToMoveItsWindow) {
    // The draws sit on both sides of the new border. The first year of a window takes draws only
    // from week 41 on, so once 1956 is the first year, its week 40 must go along with 1955 while
    // week 41 may stay.
    const std::vector<std::pair<int, Seven>> draws = {
        {drawSlotOffset(55, 41), {1, 2, 3, 4, 5, 6, 7}},   // falls out
        {drawSlotOffset(56, 40), {2, 3, 4, 5, 6, 7, 8}},   // falls out
        {drawSlotOffset(56, 41), {3, 4, 5, 6, 7, 8, 9}},   // the first draw of the new window
        {drawSlotOffset(99, 52), {4, 5, 6, 7, 8, 9, 10}},
    };
    const std::string question[] = {"Die Datei hält die Jahre 1955-1999.", "Soll das Fenster auf 1956-2000 weiterrücken?",
                                    "Dabei fallen 2 Ziehungen heraus:", "die von 1955 und die der Wochen 1-40 von 1956."};
    for (const char* answer : {"\r", "\x1b", "n"}) {
        loadWith("SAMSTAG.LOT", LotteryKind::DrawHistory, 55, 49, draws);
        mark({11, 12, 13, 14, 15, 16});
        // A full copy of the image, compared byte by byte after the refusal. Looking at single
        // slots would miss a window that had been moved and only partly restored.
        const DrawImage before = app.image;
        p.then([&] { EXPECT_TRUE(screenHas("Woche        [53]")) << "a 5.01 file proposes as ever"; });
        fill({"1", "00"});
        p.enter();
        p.then([&] {
            // The question is still open when it is checked, and the answer follows. Enter refuses
            // here, since "Nein" is selected, unlike the questions about storing and deleting,
            // where Enter agrees.
            for (const std::string& line : question) EXPECT_TRUE(screenHas(line)) << line << "\n" << p.screenUtf8();
        }).type(answer);
        expectMessage("Keine Änderungen durchgeführt!");
        EXPECT_TRUE(runs([&] { recordDraw(app); }));
        EXPECT_EQ(app.image.bytes(), before.bytes());
        EXPECT_EQ(app.file.dataChanged, 0);
    }

    loadWith("SAMSTAG.LOT", LotteryKind::DrawHistory, 55, 49, draws);
    mark({11, 12, 13, 14, 15, 16});
    // A single 0 means the year 2000 as well as 00 does.
    fill({"1", "0"});
    p.enter().type("j");
    p.then([&] {
        EXPECT_TRUE(screenHas("< Ziehung  1 / 00 >")) << p.screenUtf8();
        EXPECT_TRUE(screenHas("│ Bitte eingeben")) << "the week and year window stays as it was";
        EXPECT_FALSE(screenHas("Jahr 19..")) << "00 means 2000 now\n" << p.screenUtf8();
        EXPECT_FALSE(screenHas("Zusatzzahl   [50]")) << "no preset before May 2013";
    }).type("17").enter();
    EXPECT_TRUE(runs([&] { recordDraw(app); }));
    EXPECT_EQ(windowStartYear(app.image), 1956);
    EXPECT_EQ(app.file.windowStart, 1956);
    // After the move the year code 99 stands for 2000, so the new draw lies there. The older draws
    // are one code lower: the draw of 56/41 is now found at 55/41, and that of 99/52 at 98/52.
    EXPECT_EQ(slot(drawSlotOffset(99, 1)), (Seven{11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(slot(drawSlotOffset(55, 41)), (Seven{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(slot(drawSlotOffset(98, 52)), (Seven{4, 5, 6, 7, 8, 9, 10}));
    // Four draws, less the two that fell out, plus the new one.
    EXPECT_EQ(app.file.drawCount, 3);
    EXPECT_EQ(dataStatusText(app.file), "Stand: 1 / 00");
    EXPECT_EQ(app.file.dataChanged, 1);

    p.then([&] {
        EXPECT_TRUE(screenHas("│   Fenster 1956-2000")) << p.screenUtf8();
        EXPECT_TRUE(screenHas("│    1. Woche 2000")) << p.screenUtf8();
    }).type("j");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    const DrawImage saved = readImage("SAMSTAG.LOT");
    EXPECT_EQ(windowStartYear(saved), 1956);
    EXPECT_EQ(app.file.dataChanged, 0);
    EXPECT_FALSE(app.file.windowMoved);
}

// "Ja" moves the window even when the draw is then cancelled: the move
// alone is a change the save list names.
TEST_F(DrawEntry, AMovedWindowIsSavedEvenWithoutANewDraw) {
    // The draw of week 45 of 1982 is the one that falls out. The latest draw, week 52 of 2026,
    // makes the dialog propose a week of 2027, so accepting the proposal is enough to raise the
    // question about the window.
    DrawImage im = testdata::windowImage();
    testdata::putDraw(im, testdata::windowSlot(1982, 45), {1, 2, 3, 4, 5, 6});
    testdata::putDraw(im, testdata::windowSlot(2026, 52), {5, 17, 33, 35, 39, 47});
    writeImage("SAMSTAG.LOT", im);
    load("SAMSTAG.LOT");
    p.then([&] {
        // 26 December 2026 is the last Saturday of the year.
        EXPECT_TRUE(screenHas("Woche        [01]")) << p.screenUtf8();
        EXPECT_TRUE(screenHas("[27]")) << p.screenUtf8();
    }).enter();
    p.then([&] { EXPECT_TRUE(screenHas("Dabei fällt 1 Ziehung heraus:")) << p.screenUtf8(); }).type("j");
    p.then([&] { EXPECT_TRUE(screenHas("Zusatzzahl   [50]")) << p.screenUtf8(); }).esc();
    expectMessage("Keine Änderungen durchgeführt!");
    EXPECT_TRUE(runs([&] { editDraw(app); }));
    // The cancelled draw does not undo the move: the window starts in 1983 and the file counts as
    // changed although no draw was entered.
    EXPECT_EQ(app.file.windowStart, 1983);
    EXPECT_EQ(app.file.dataChanged, 1);
    p.then([&] {
        EXPECT_TRUE(screenHas("│   Fenster 1983-2027")) << p.screenUtf8();
        EXPECT_FALSE(screenHas("keine"));
    }).type("j");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    DrawImage saved = readImage("SAMSTAG.LOT");
    EXPECT_EQ(windowStartYear(saved), 1983);
    // The draw of 2026 must have moved along with its year. In the window from 1983 its code is
    // 2026 - 1983 + 55 = 98, and 5 is its first number.
    EXPECT_EQ(saved[drawSlotOffset(98, 52) + 2], 5);
    EXPECT_EQ(countDrawsAndEmptySlots(saved, 49).drawCount, 1);
}

// Years the file cannot take, and a window that cannot move any further:
// "Fehlerhafte Eingabe", and a window file names its years or why the
// first weeks of its first year are refused; a wrong week of a year it
// holds gets no word about its years. A 5.01 file says what it always
// said.
TEST_F(DrawEntry, YearsOutsideTheWindowAreRefusedWithTheWindowNamed) {
    // An empty second text means that no word about the years may appear. In the window 2110 to
    // 2154 the ending 55 would be the year right after it, which elsewhere raises the question
    // about moving; as no later window exists, it is refused instead.
    const std::string window = "Die Datei hält die Jahre 1982-2026.";
    const struct {
        int start;
        const char* week;
        const char* year;
        std::string second;
    } cases[] = {
        {1982, "10", "81", window},
        {1982, "10", "28", window},  // two years after the window
        {1982, "40", "82", "Im Jahr 1982 hält die Datei erst ab Woche 41 Ziehungen."},
        {2110, "1", "55", "Die Datei hält die Jahre 2110-2154."},  // no later window exists
        {1982, "54", "26", ""},      // the year is right, only the week is wrong
        {1982, "54", "81", window},  // both
        {1955, "10", "54", ""},
        {1955, "40", "55", ""},
    };
    for (const auto& c : cases) {
        // 1955 stands for a file in the older form, which has no window of its own and must keep
        // its plain message.
        writeImage("SAMSTAG.LOT", c.start == 1955 ? makeEmptyImage(LotteryKind::DrawHistory, 55, 49)
                                                  : testdata::windowImage(c.start));
        load("SAMSTAG.LOT");
        const DrawImage before = app.image;
        fill({c.week, c.year});
        p.enter();
        p.then([&] {
            EXPECT_TRUE(screenHas("Fehlerhafte Eingabe")) << p.screenUtf8();
            if (c.second.empty()) EXPECT_FALSE(screenHas("Die Datei")) << p.screenUtf8();
            else EXPECT_TRUE(screenHas(c.second)) << c.year << "\n" << p.screenUtf8();
        }).key(' ');
        EXPECT_TRUE(runs([&] { editDraw(app); })) << c.start << " " << c.year;
        // A refused entry must not alter a single byte, in particular not move the window on the
        // way to the refusal.
        EXPECT_EQ(app.image.bytes(), before.bytes());
    }
}

// From the first draw without a bonus number (Saturday, 4 May 2013) the
// bonus field of a 6 aus 49 window file starts with 50; before, in a
// 6 aus 45 file and in a 5.01 file it starts as ever.
TEST_F(DrawEntry, TheBonusFieldStartsWith50ForDrawsFromMay2013) {
    // The cases stand close to the border date for both drawing days. Week 18 of 2013 is 4 May for
    // the Saturday file but 1 May for the Wednesday file, so the Wednesday draws start with 50
    // only from week 19, which is 8 May.
    const struct {
        const char* file;
        int highest;
        int start;
        const char* week;
        const char* year;
        bool preset;
    } cases[] = {
        {"SAMSTAG.LOT", 49, 1982, "17", "13", false},  // 27 April 2013
        {"SAMSTAG.LOT", 49, 1982, "18", "13", true},   // 4 May 2013
        {"SAMSTAG.LOT", 49, 1982, "1", "26", true},
        {"SAMSTAG.LOT", 49, 1982, "52", "12", false},
        {"MITTW_A.LOT", 49, 1982, "18", "13", false},  // Wednesday, 1 May 2013
        {"MITTW_A.LOT", 49, 1982, "19", "13", true},
        {"AUSWAHL.LOT", 45, 1982, "1", "26", false},
        {"SAMSTAG.LOT", 49, 1955, "1", "99", false},
    };
    for (const bool takingUp : {true, false}) {
        for (const auto& c : cases) {
            DrawImage im = c.start == 1955 ? makeEmptyImage(LotteryKind::DrawHistory, 55, c.highest)
                                           : makeWindowImage(c.start, c.highest);
            // The Saturday and Wednesday files get the same image here and still expect different
            // results for week 18, so the drawing day has to follow from the file name.
            writeImage(c.file, im);
            load(c.file);
            mark({1, 2, 3, 4, 5, 6});
            fill({c.week, c.year});
            p.enter();
            p.then([&] {
                EXPECT_EQ(screenHas("Zusatzzahl   [50]"), c.preset)
                    << c.file << " " << c.week << "/" << c.year << "\n" << p.screenUtf8();
            }).esc();
            // Only a cancelled change reports itself; cancelling while taking up stays silent, and
            // waiting for a message there would leave a key unused.
            if (!takingUp) expectMessage("Keine Änderungen durchgeführt!");
            EXPECT_TRUE(runs([&] { takingUp ? recordDraw(app) : editDraw(app); }));
        }
    }
}

// After the last drawing week of a year a window file proposes week 1 of
// the next year; a year whose day 365 or 366 is the drawing day has a
// week 53 (31 December 2022 was a Saturday).
TEST_F(DrawEntry, AWindowFileProposesWeek1AfterTheLastDrawingWeekOfAYear) {
    // The number of weeks depends on the calendar here: 2026 ends its Saturdays with week 52,
    // while 2022 has a week 53. A file from 1955 does not look at the calendar and proposes 53
    // after any week 52, as it does for 95.
    const struct {
        const char* file;
        int year, week;
        const char* weekField;
        const char* yearField;
    } cases[] = {
        {"SAMSTAG.LOT", 2026, 52, "[01]", "[27]"},
        {"SAMSTAG.LOT", 2022, 52, "[53]", "[22]"},
        {"SAMSTAG.LOT", 2022, 53, "[01]", "[23]"},
        {"SAMSTAG.LOT", 2026, 51, "[52]", "[26]"},
        {"MITTW_A.LOT", 2026, 52, "[01]", "[27]"},
        {"MITTW_A.LOT", 2014, 52, "[53]", "[14]"},  // Wednesday, 31 December 2014
    };
    for (const auto& c : cases) {
        // One image serves both drawing days, written under the name of the case. In 2014 it is
        // the Wednesday that has a week 53, so its week 52 is not the last.
        DrawImage im = testdata::windowImage();
        testdata::putDraw(im, testdata::windowSlot(c.year, c.week), {1, 2, 3, 4, 5, 6});
        writeImage(c.file, im);
        load(c.file);
        p.then([&] {
            EXPECT_TRUE(screenHas(std::string("Woche        ") + c.weekField)) << c.file << " " << c.year << "/"
                                                                                << c.week << "\n" << p.screenUtf8();
            EXPECT_TRUE(screenHas(c.yearField)) << c.year << "\n" << p.screenUtf8();
        }).esc();
        EXPECT_TRUE(runs([&] { editDraw(app); }));
    }
}
