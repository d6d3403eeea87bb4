// The file choice and the save: loading a file with its status, counts and
// menu groups, the list of changed slots and the save on "Ja", and what a
// failed save keeps.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "app/menu_table.h"
#include "base/text_rules.h"
#include "features/common/main_view.h"
#include "features/files/file_choice.h"
#include "lottery/data_status.h"
#include "lottery/new_image.h"
#include "support/menu_lookup.h"
#include "support/program_support.h"
#include "support/window_file.h"
#include "ui/keys.h"
#include "ui/menu.h"

using namespace tiplux;
using tiplux::testing::AppFixture;
using tiplux::testing::loadFile;

namespace {

// A test first queues keys and callbacks in p; runs then starts the program code, which works
// through that script. A then-block stands at its place among the keys, so it sees the screen
// while the window is still open. Changes are made by hand in app.image: a slot has its flag byte
// at off and its six numbers at off + 2 to off + 7.
class FileChoice : public ::testing::Test, protected AppFixture {
protected:
    void load(const std::string& name) { loadFile(app, name); }
};

// A disabled entry is known by the '<' at the start of its text. Menus and entries are numbered
// from 1, and entries without text are passed over before their first character is looked at.
int disabledEntries(const Toolkit& tk) {
    int n = 0;
    for (int m = 1; m <= tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e)
            if (!tk.MenuItems[m][e].text.empty() && tk.MenuItems[m][e].text[0] == '<') ++n;
    return n;
}

}  // namespace

TEST_F(FileChoice, StatusFindsDrawsOfYear99AndWeek53) {
    struct Case { int year, week; const char* status; } cases[] = {
        {99, 52, "Stand: 52 / 99"}, {98, 53, "Stand: 53 / 98"}, {96, 5, "Stand: 5 / 96"}, {55, 41, "Stand: 41 / 55"},
    };
    for (const Case& c : cases) {
        // A fresh image per case keeps the draw alone in the file, so the status cannot come from
        // a draw of the case before.
        DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        const int off = drawSlotOffset(c.year, c.week);
        // The bonus byte at off + 8 stays as makeEmptyImage left it: the six numbers alone make a
        // draw.
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(k + 1);
        writeImage("SAMSTAG.LOT", im);
        load("SAMSTAG.LOT");
        EXPECT_EQ(dataStatusText(app.file), c.status);
        EXPECT_EQ(app.file.drawCount, 1);
    }
}

// With no draw to report, the status falls back on a start week that depends on the file, 40 / 55
// or 0 / 82. Only drawCount = 0 tells this from a real draw in that week.
TEST_F(FileChoice, EmptyHistoriesProposeTheirFirstWeek) {
    load("SAMSTAG.LOT");
    EXPECT_EQ(dataStatusText(app.file), "Stand: 40 / 55");
    EXPECT_EQ(app.file.drawCount, 0);
    load("MITTW_A.LOT");
    EXPECT_EQ(dataStatusText(app.file), "Stand: 0 / 82");
    load("PERSON0.LOT");
    // Row files have no weeks, so the status is blank, 14 characters wide like "Stand: 52 / 99".
    EXPECT_EQ(dataStatusText(app.file), std::string(14, ' '));
}

TEST_F(FileChoice, KindDecidesWhichEntriesAreDisabled) {
    load("SAMSTAG.LOT");
    // Loading the row file after a draw history forces a change of kind, and this change is what
    // puts the '<' marks into the menu.
    load("PERSON0.LOT");
    int disabled = 0;
    for (int m = 1; m <= app.tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e)
            if (!app.tk.MenuItems[m][e].text.empty() && app.tk.MenuItems[m][e].text[0] == '<') ++disabled;
    EXPECT_EQ(disabled, 16);
    EXPECT_EQ(findMenuItem(app.tk, cp("<Horoskop ...>")).menu, 5);
    // Menu 0 means that no entry has this text: personal rows can be saved, so the save entry
    // carries no mark.
    EXPECT_EQ(findMenuItem(app.tk, cp("<Datei speichern ...>")).menu, 0);
    load("AUSWAHL.LOT");
    // The way back has to remove all marks again. An entry without text gives an empty substr here
    // and passes without a check of its own.
    for (int m = 1; m <= app.tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e)
            EXPECT_NE(app.tk.MenuItems[m][e].text.substr(0, 1), "<");
    // AUSWAHL.LOT goes up to 45: six full rows of seven numbers make 42, and the seventh row holds
    // the remaining 3.
    EXPECT_EQ(app.file.gridRows, 7);
    EXPECT_EQ(app.file.lastRowCount, 3);
}

TEST_F(FileChoice, SavingWithoutChangesWritesNothing) {
    load("SAMSTAG.LOT");
    // The time stamp also catches a save that writes the same bytes again, which a comparison of
    // the contents would miss.
    const auto before = std::filesystem::last_write_time(path("SAMSTAG.LOT"));
    p.then([&] { EXPECT_TRUE(screenHas("Speichern nicht notwendig. Keine Änderungen!")); }).key(' ');
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(std::filesystem::last_write_time(path("SAMSTAG.LOT")), before);
}

TEST_F(FileChoice, ChangedSlotsAreListedAndSavedOnYes) {
    load("SAMSTAG.LOT");
    const int off = drawSlotOffset(95, 5);
    for (int k = 0; k < 6; ++k) app.image[off + 2 + k] = static_cast<std::uint8_t>(10 + k);
    // Two marks belong to a change: the flag in the slot puts it on the list, and dataChanged
    // tells that the file as a whole needs saving. A test that sets only one of them gets another
    // course of the dialog.
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] {
        EXPECT_TRUE(screenHas("< Geänderte Daten >"));
        EXPECT_TRUE(screenHas("│    5. Woche 1995"));
        EXPECT_TRUE(screenHas("SAMSTAG.LOT"));
        EXPECT_TRUE(screenHas("speichern ?"));
    });
    p.type("j");
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(app.file.dataChanged, 0);
    // Reading from disk proves that the new number arrived and that the flag was cleared before or
    // while writing, so the file itself holds no changed slot.
    DrawImage back = readImage("SAMSTAG.LOT");
    EXPECT_EQ(back[off + 2], 10);
    EXPECT_EQ(back[off] & kChangedFlag, 0);
}

TEST_F(FileChoice, AnsweringNoKeepsTheChangedFlags) {
    load("PERSON0.LOT");
    const int off = tipRowOffset(12);
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    // The row number is right-aligned in six columns, here four blanks and "12".
    p.then([&] { EXPECT_TRUE(screenHas("    12. Systemreihe")); }).type("n");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_TRUE(slotChanged(app.image, off));
}

TEST_F(FileChoice, AFailedSaveKeepsDataAndTheOldFile) {
    load("SAMSTAG.LOT");
    // Kept as raw bytes, so that the comparison after the failed save covers the header as well as
    // the slots.
    const std::string before = readBytes("SAMSTAG.LOT");
    const int off = drawSlotOffset(95, 5);
    app.image[off + 2] = 7;
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    // The file is write-protected (which the super-user could write, too).
    std::filesystem::permissions(path("SAMSTAG.LOT"), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                          std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // The "j" answers the question, and the blank closes the error message that follows. Without
    // the blank the script would end inside the message.
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Fehler Nr. 70: Zugriff verweigert (schreibgeschützt)")); }).key(' ');
    bool ok = true;
    EXPECT_TRUE(runs([&] { ok = saveChangedData(app); }));
    EXPECT_FALSE(ok);
    // The marks may go only after a successful write. If they were cleared before it, the second
    // attempt below would find nothing to save and the 7 would be lost.
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_TRUE(slotChanged(app.image, off));
    EXPECT_EQ(readBytes("SAMSTAG.LOT"), before);
    // Once the obstacle is gone, the same data saves.
    std::filesystem::permissions(path("SAMSTAG.LOT"), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // The question comes again without any new change, because the failed attempt left both marks
    // set.
    p.type("j");
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(readImage("SAMSTAG.LOT")[off + 2], 7);
}

TEST_F(FileChoice, ChoosingWithChangesPendingOffersTheSaveAndLoadsWhateverTheAnswer) {
    load("SAMSTAG.LOT");
    const std::string before = readBytes("SAMSTAG.LOT");
    // The 7 is written to memory only. After the answer "n" it must not reach the disk, which the
    // comparison with the old bytes at the end checks.
    app.image[drawSlotOffset(95, 5) + 2] = 7;
    app.image[drawSlotOffset(95, 5)] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] {
        EXPECT_TRUE(screenHas("< Geänderte Daten >"));
        EXPECT_TRUE(screenHas("    5. Woche 1995"));
    }).type("n");
    // The list of files opens only after the question is answered. One step down from its starting
    // entry is AUSWAHL.LOT.
    p.then([&] { EXPECT_TRUE(screenHas("< Dateiauswahl >")); }).scan(kDown).enter();
    EXPECT_TRUE(runs([&] { chooseLotteryFile(app); }));
    EXPECT_EQ(app.file.fileName, "AUSWAHL.LOT");
    // Loading replaces the image together with its changes, so dataChanged has to fall back to 0;
    // otherwise the next save would ask about slots of a file that is gone.
    EXPECT_EQ(app.file.dataChanged, 0);
    EXPECT_EQ(app.file.highestNumber, 45);
    EXPECT_EQ(readBytes("SAMSTAG.LOT"), before);
}

TEST_F(FileChoice, AFailedSaveBeforeChoosingKeepsTheLoadedData) {
    load("SAMSTAG.LOT");
    const int off = drawSlotOffset(95, 5);
    app.image[off + 2] = 7;
    app.image[off] |= kChangedFlag;
    app.file.dataChanged = 1;
    std::filesystem::permissions(path("SAMSTAG.LOT"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);  // write-protected
    // saveChangedData returns false here, unlike after "n" or Esc, and that stops the choice
    // before the loaded data is replaced.
    p.type("j").then([&] { EXPECT_TRUE(screenHas("Fehler Nr.")); }).key(' ');
    // No list follows: the script ends with the explanation.
    EXPECT_TRUE(runs([&] { chooseLotteryFile(app); }));
    EXPECT_EQ(app.file.fileName, "SAMSTAG.LOT");
    EXPECT_EQ(app.file.dataChanged, 1);
    EXPECT_EQ(app.image[off + 2], 7);
    EXPECT_TRUE(slotChanged(app.image, off));
}

TEST_F(FileChoice, TheSaveWindowShowsKeineWhenNothingChanged) {
    load("SAMSTAG.LOT");
    // The main screen is drawn first so that the window covers real contents, and the comparison
    // at the end can notice a background that was not restored.
    drawMainScreen(app);
    const std::string screen = p.screenUtf8();
    p.then([&] {
        // Window 3, 6, 23 x 18: corners at columns 3 and 25, rows 6 and 23.
        EXPECT_EQ(p.charAt(3, 6), 0xDA);
        EXPECT_EQ(p.charAt(25, 6), 0xBF);
        EXPECT_EQ(p.charAt(3, 23), 0xC0);
        EXPECT_EQ(p.charAt(25, 23), 0xD9);
        EXPECT_NE(row(6).find("< Geänderte Daten >"), std::string::npos);
        // charAt counts columns from 1, but substr counts from 0: index 3 is column 4, the first
        // one inside the frame.
        EXPECT_EQ(p.rowText(7).substr(3, 12), "      keine ");
    }).key(' ');
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
    EXPECT_EQ(p.screenUtf8(), screen);  // the screen is back
}

TEST_F(FileChoice, TheSaveListShowsEveryChangedSlotInFileOrder) {
    load("SAMSTAG.LOT");
    // The flags are set with 96/1 first, yet the list must start with 95/5: the order comes from
    // the position in the file, not from the order of the changes.
    for (auto [year, week] : {std::pair{96, 1}, std::pair{95, 5}, std::pair{95, 53}})
        app.image[drawSlotOffset(year, week)] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] {
        EXPECT_EQ(p.rowText(7).substr(3, 17), "    5. Woche 1995");
        EXPECT_EQ(p.rowText(8).substr(3, 17), "   53. Woche 1995");
        EXPECT_EQ(p.rowText(9).substr(3, 17), "    1. Woche 1996");
        EXPECT_FALSE(screenHas("keine"));
        // The file name on the first line of the question, "speichern ?" on the second.
        bool asked = false;
        // The loop ends at row 24 because each step also reads the row below, and the screen has
        // 25.
        for (int r = 1; r < 25; ++r)
            asked = asked || (row(r).find("SAMSTAG.LOT") != std::string::npos &&
                              row(r + 1).find("speichern ?") != std::string::npos);
        EXPECT_TRUE(asked);
    }).esc();
    // Esc counts as "no" and not as a failure: the result is true, while the flags stay for the
    // next attempt.
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(app.file.dataChanged, 1);  // Esc: nothing changes
    EXPECT_TRUE(slotChanged(app.image, drawSlotOffset(96, 1)));
    p.enter();  // "Ja" is preselected
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    EXPECT_EQ(app.file.dataChanged, 0);
    EXPECT_FALSE(slotChanged(app.image, drawSlotOffset(96, 1)));
    const std::string bytes = readBytes("SAMSTAG.LOT");
    // A header of 7 bytes stands before the 25087 bytes of data, which makes 25094. The ASSERT
    // protects the accesses to single bytes below.
    ASSERT_EQ(bytes.size(), 25094u);
    EXPECT_EQ(bytes[0], '\xFD');
    // The length is stored low byte first: FF 61 is 0x61 * 256 + 0xFF = 24832 + 255 = 25087. The
    // explicit 4 is needed because the literal starts with zero bytes, which would otherwise end
    // the string at once.
    EXPECT_EQ(bytes.substr(3, 4), std::string("\0\0\xFF\x61", 4));  // offset 0, length 25087
}

TEST_F(FileChoice, SystemRowsAreListedByRowNumberAndReadOnlyRowsAsEmptyLines) {
    load("PERSON0.LOT");
    app.image[tipRowOffset(300)] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] { EXPECT_EQ(p.rowText(7).substr(3, 19), "   300. Systemreihe"); }).type("n");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));

    DrawImage ro = makeEmptyImage(LotteryKind::ReadOnlyRows, 56, 49);
    ro[tipRowOffset(4)] |= kChangedFlag;
    writeImage("OESTERR.LOT", ro);
    load("OESTERR.LOT");
    // The rest only makes sense for this kind, so the test stops here if the file was recognised
    // as another one.
    ASSERT_EQ(app.file.kind, LotteryKind::ReadOnlyRows);
    app.image[tipRowOffset(4)] |= kChangedFlag;
    app.file.dataChanged = 1;
    p.then([&] {
        // The empty line does not cover "keine", but the question comes.
        EXPECT_TRUE(screenHas("speichern ?"));
        EXPECT_EQ(p.rowText(7).substr(3, 11), "      keine");
    }).type("n");
    EXPECT_TRUE(runs([&] { saveChangedData(app); }));
}

TEST_F(FileChoice, OnlyTheGroupsWhoseStateDiffersAreTouched) {
    using K = LotteryKind;
    // The second argument is the new kind, the third the kind the menu shows at present. Each
    // later call names the kind set just before as the old one; a wrong old kind would leave
    // groups in a state that does not fit.
    applyKindToMenu(app, K::ReadOnlyRows, K::DrawHistory);
    // 18 are the 16 entries that need draws plus "Hinzufügen/ändern" and "Datei speichern", which
    // are disabled for read-only rows only.
    EXPECT_EQ(disabledEntries(app.tk), 18);
    EXPECT_EQ(findMenuItem(app.tk, cp("<Hinzufügen/ändern ...>")).menu, 2);
    EXPECT_EQ(findMenuItem(app.tk, "<Datei speichern ...>").menu, 1);
    EXPECT_EQ(findMenuItem(app.tk, "<Ziehung aufnehmen").menu, 0);
    applyKindToMenu(app, K::PersonalRows, K::ReadOnlyRows);
    EXPECT_EQ(disabledEntries(app.tk), 16);
    EXPECT_EQ(findMenuItem(app.tk, "<Datei speichern ...>").menu, 0);
    applyKindToMenu(app, K::PersonalRows, K::PersonalRows);  // same kind: nothing
    EXPECT_EQ(disabledEntries(app.tk), 16);
    applyKindToMenu(app, K::ReadOnlyRows, K::PersonalRows);
    EXPECT_EQ(disabledEntries(app.tk), 18);
    applyKindToMenu(app, K::DrawHistory, K::ReadOnlyRows);
    EXPECT_EQ(disabledEntries(app.tk), 0);
    applyKindToMenu(app, K::PersonalRows, K::DrawHistory);
    EXPECT_EQ(disabledEntries(app.tk), 16);
    // These are 16 texts for a count of 16, so together with the count they fix the whole set of
    // disabled entries, not just its size.
    for (const char* item : {"<3 + Zusatzzahl>", "<5 + Zusatzzahl>", "<Wann zuletzt gezogen>", "<Wann wieder gezogen ...>",
                             "<Wie oft danach gezogen ...>", "<Viererkombination ...>", "<Fünferkombination ...>",
                             "<Glückszahlen ...>", "<Pechzahlen ...>", "<Horoskop ...>", "<Jahresverteilung ...>",
                             "<Ausbleiberprognose>", "<Ausgleichsprognose>", "<Häufigkeitsprognose>",
                             "<Wochenverteilung ...>", "<Wie oft als Zusatzzahl>"})
        EXPECT_NE(findMenuItem(app.tk, cp(item)).menu, 0) << item;
    applyKindToMenu(app, K::DrawHistory, K::PersonalRows);
    EXPECT_EQ(disabledEntries(app.tk), 0);
}

TEST_F(FileChoice, DrawCountsComeFromTwoEvaluationsAndTheTipIsKept) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    auto put = [&](int year, int week, std::array<int, 6> n) {
        const int off = drawSlotOffset(year, week);
        for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(n[k]);
    };
    put(90, 10, {1, 2, 3, 4, 5, 6});
    put(90, 11, {1, 2, 3, 4, 5, 50});   // five numbers: still a draw
    // 50 is one above the highest number 49 and stands for an empty place.
    put(90, 12, {1, 2, 3, 4, 50, 50});  // four: not counted
    writeImage("SAMSTAG.LOT", im);
    // The tip is marked before loading, because the evaluation at loading must not leave its own
    // marks in it.
    app.tip.marked[4] = app.tip.marked[9] = 1;
    load("SAMSTAG.LOT");
    EXPECT_EQ(app.file.drawCount, 2);
    // The years 55 to 99 with 54 slots each give 2430 slots, less the two counted draws. The slot
    // with four numbers counts as empty.
    EXPECT_EQ(app.file.emptySlotCount, 45 * 54 - 2);
    // The status still names week 12, the slot with only four numbers: it is found by another rule
    // than drawCount.
    EXPECT_EQ(dataStatusText(app.file), "Stand: 12 / 90");
    EXPECT_EQ(app.tip.marked[4], 1);
    EXPECT_EQ(app.tip.marked[9], 1);
    EXPECT_EQ(app.tip.marked[1], 0);
    EXPECT_EQ(app.tip.marked[49], 0);
}

TEST_F(FileChoice, ChangedRowsBehindZeroBytesAreListedAndSaved) {
    load("PERSON0.LOT");
    // Zero is neither a number nor the empty value 50. Rows 10 and 20 lie between the changed
    // rows, so a search that stopped at a zero would list row 5 and miss 300 and 2024.
    app.image[tipRowOffset(10) + 2] = 0;
    app.image[tipRowOffset(10) + 3] = 0;
    app.image[tipRowOffset(20) + 3] = 0;
    for (int row : {5, 300, 2024}) {
        testdata::putDraw(app.image, tipRowOffset(row), {1, 2, 3, 4, 5, 6});
        app.image[tipRowOffset(row)] |= kChangedFlag;
    }
    app.file.dataChanged = 1;
    p.then([&] {
        EXPECT_EQ(p.rowText(7).substr(3, 19), "     5. Systemreihe");
        EXPECT_EQ(p.rowText(8).substr(3, 19), "   300. Systemreihe");
        EXPECT_EQ(p.rowText(9).substr(3, 19), "  2024. Systemreihe");
    }).type("j");
    EXPECT_TRUE(runs([&] { EXPECT_TRUE(saveChangedData(app)); }));
    // Memory and disk are checked separately, since the flag has to be gone from both and the
    // numbers must have been written for the rows behind the zeros too.
    const DrawImage back = readImage("PERSON0.LOT");
    for (int row : {5, 300, 2024}) {
        EXPECT_FALSE(slotChanged(app.image, tipRowOffset(row))) << row;
        EXPECT_FALSE(slotChanged(back, tipRowOffset(row))) << row;
        EXPECT_EQ(back[tipRowOffset(row) + 2], 1) << row;
    }
}

// A FIFO or a link to a device under the name of the data file loaded at
// the start neither holds the program nor is read as data: the start ends
// with the report of a missing file.
