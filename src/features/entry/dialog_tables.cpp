// The dialog tables of draw entry and draw display:
// each its title and window size, then its controls in table order:
// text, type, flag, x, y, width, height.
#include <array>
#include <cstddef>
#include <iterator>

#include "features/entry/dialog_tables.h"

namespace tiplux {

namespace {

// The six numbers both entry tables begin with: a label and a field each.
constexpr DialogRow kNumberRows[] = {
    {"&1. Zahl", Label, 0, 2, 2, 0, 0},
    {"", InputField, 2, 15, 2, 4, 0},
    {"&2. Zahl", Label, 0, 2, 3, 0, 0},
    {"", InputField, 2, 15, 3, 4, 0},
    {"&3. Zahl", Label, 0, 2, 4, 0, 0},
    {"", InputField, 2, 15, 4, 4, 0},
    {"&4. Zahl", Label, 0, 2, 5, 0, 0},
    {"", InputField, 2, 15, 5, 4, 0},
    {"&5. Zahl", Label, 0, 2, 6, 0, 0},
    {"", InputField, 2, 15, 6, 4, 0},
    {"&6. Zahl", Label, 0, 2, 7, 0, 0},
    {"", InputField, 2, 15, 7, 4, 0},
};

// The number rows followed by the rows of one table.
template <std::size_t N>
constexpr std::array<DialogRow, std::size(kNumberRows) + N> afterNumberRows(const DialogRow (&rest)[N]) {
    std::array<DialogRow, std::size(kNumberRows) + N> rows{};
    std::size_t i = 0;
    for (const DialogRow& r : kNumberRows) rows[i++] = r;
    for (const DialogRow& r : rest) rows[i++] = r;
    return rows;
}

constexpr DialogRow kDrawEntryOwnRows[] = {
    {"&Zusatzzahl", Label, 0, 2, 9, 0, 0},
    {"", InputField, 2, 15, 9, 4, 0},
    {"─", Separator, 0, 1, 11, 28, 0},
    {"&OK", DefaultButton, 0, 4, 12, 6, 0},
    {"&Abbruch", Button, 0, 14, 12, 11, 0},
    {"&Löschen", Button, 0, 9, 13, 11, 0},
};
constexpr auto kDrawEntryRows = afterNumberRows(kDrawEntryOwnRows);

constexpr DialogRow kRowEntryOwnRows[] = {
    {"─", Separator, 0, 1, 10, 28, 0},
    {"&OK", DefaultButton, 0, 3, 11, 6, 0},
    {"&Abbrechen", Button, 0, 14, 11, 13, 0},
    {"&Löschen", Button, 0, 9, 12, 11, 0},
};
constexpr auto kRowEntryRows = afterNumberRows(kRowEntryOwnRows);

constexpr DialogRow kRowNumberRows[] = {
    {"Welche Systemreihe", Label, 0, 2, 2, 0, 0},
    {"Systemreihe", Label, 0, 2, 4, 0, 0},
    {"", InputField, 2, 20, 4, 6, 0},
    {"─", Separator, 0, 1, 6, 28, 0},
    {"&OK", DefaultButton, 0, 12, 7, 6, 0},
};

constexpr DialogRow kDrawDisplayRows[] = {
    {"", ListBox, -1, 2, 2, 70, 12},
    {"─", Separator, 0, 1, 14, 72, 0},
    {"&OK", DefaultButton, 0, 3, 15, 6, 0},
    {"&Drucken", Button, 0, 11, 15, 11, 0},
    {"&zurück", Button, 0, 24, 15, 10, 0},
    {"&vor", Button, 0, 36, 15, 7, 0},
    {"&Grafik/Zahlen/Gruppen", Button, 0, 46, 15, 24, 0},
};

// The names of the controls stand for these rows: a row put in or taken out
// without moving the names does not compile.
static_assert(kDrawEntryRows[kFirstNumberField - 1].type == InputField);
static_assert(kDrawEntryRows[kBonusField - 1].type == InputField);
static_assert(kDrawEntryRows[kDrawOk - 1].text == "&OK");
static_assert(kDrawEntryRows[kDrawDelete - 1].type == Button);
static_assert(std::size(kDrawEntryRows) == kDrawDelete);
static_assert(kRowEntryRows[kRowTableOk - 1].text == "&OK");
static_assert(kRowEntryRows[kRowTableDelete - 1].type == Button);
static_assert(std::size(kRowEntryRows) == kRowTableDelete);
static_assert(kRowNumberRows[kRowField - 1].type == InputField);
static_assert(kRowNumberRows[kRowOk - 1].text == "&OK");
static_assert(std::size(kRowNumberRows) == kRowOk);
static_assert(kDrawDisplayRows[kDisplayList - 1].type == ListBox);
static_assert(kDrawDisplayRows[kDisplayOk - 1].text == "&OK");
static_assert(std::size(kDrawDisplayRows) == kDisplayView);

}  // namespace

const DialogTable kDrawEntryTable{"Ziehung eingeben", 30, 15, kDrawEntryRows};
const DialogTable kRowEntryTable{"Ziehung eingeben", 30, 14, kRowEntryRows};
const DialogTable kRowNumberTable{"Eingabe", 27, 9, kRowNumberRows};
const DialogTable kDrawDisplayTable{"Ziehungen anzeigen", 74, 17, kDrawDisplayRows};

}  // namespace tiplux
