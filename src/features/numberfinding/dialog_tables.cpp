// The dialog tables of the number finding commands:
// each its title and window size, then its controls in table order:
// text, type, flag, x, y, width, height.
#include <iterator>

#include "features/numberfinding/dialog_tables.h"

namespace tiplux {

namespace {

// The enumerators in the header count from 1, so kCheckList is row 0 here, and the separator uses
// up index 2, which is why OK is 3. The list has no text of its own because runCombinationCheck
// sets the caption before it opens the window.
constexpr DialogRow kShortResultListRows[] = {
    {"", ListBox, -1, 2, 2, 23, 12},
    {"─", Separator, 0, 1, 14, 25, 0},
    {"&OK", DefaultButton, 0, 10, 15, 6, 0},
    {"&Drucken", Button, 0, 2, 16, 11, 0},
    {"&Sortiere", Button, 0, 13, 16, 11, 0},
};

// The twelve signs must stay together in zodiac order, since showHoroscope takes the sign as the
// control's distance from kFirstSignControl: Löwe is control 8, so sign 4 and factor 6. The -1 on
// Widder switches it on at the start.
constexpr DialogRow kHoroscopeRows[] = {
    {"&Geburtsstunde", Label, 0, 2, 1, 0, 0},
    {"", InputField, 0, 24, 1, 4, 0},
    {"─", Separator, 0, 1, 2, 28, 0},
    {"&Widder    ", OptionButton, -1, 2, 3, 0, 0},
    {"&Stier     ", OptionButton, 0, 2, 4, 0, 0},
    {"&Zwillinge ", OptionButton, 0, 2, 5, 0, 0},
    {"&Krebs     ", OptionButton, 0, 2, 6, 0, 0},
    {"&Löwe      ", OptionButton, 0, 2, 7, 0, 0},
    {"&Jungfrau  ", OptionButton, 0, 2, 8, 0, 0},
    {"W&aage     ", OptionButton, 0, 2, 9, 0, 0},
    {"Sko&rpion  ", OptionButton, 0, 2, 10, 0, 0},
    {"Sc&hütze   ", OptionButton, 0, 2, 11, 0, 0},
    {"S&teinbock ", OptionButton, 0, 2, 12, 0, 0},
    {"Wasser&mann", OptionButton, 0, 2, 13, 0, 0},
    {"&Fische    ", OptionButton, 0, 2, 14, 0, 0},
    {"─", Separator, 0, 1, 15, 28, 0},
    {"&OK", DefaultButton, 0, 12, 16, 6, 0},
};

// Labels and fields alternate without a gap, because findWinningPattern reads the field of pair i
// at 2 + 2 i: "3+Zusatzzahl" is pair 4, so control 10. The pairs must also follow kOverviewOrder,
// which says where each value goes.
constexpr DialogRow kWinPatternRows[] = {
    {"&0 Treffer", Label, 0, 2, 2, 0, 0},
    {"0", InputField, 2, 18, 2, 6, 0},
    {"&1 Treffer", Label, 0, 2, 3, 0, 0},
    {"0", InputField, 2, 18, 3, 6, 0},
    {"&2 Treffer", Label, 0, 2, 4, 0, 0},
    {"0", InputField, 2, 18, 4, 6, 0},
    {"&3 Treffer", Label, 0, 2, 5, 0, 0},
    {"0", InputField, 2, 18, 5, 6, 0},
    {"3+&Zusatzzahl", Label, 0, 2, 6, 0, 0},
    {"0", InputField, 2, 18, 6, 6, 0},
    {"&4 Treffer", Label, 0, 2, 7, 0, 0},
    {"0", InputField, 2, 18, 7, 6, 0},
    {"&5 Treffer", Label, 0, 2, 8, 0, 0},
    {"0", InputField, 2, 18, 8, 6, 0},
    {"5+Z&usatzzahl", Label, 0, 2, 9, 0, 0},
    {"0", InputField, 2, 18, 9, 6, 0},
    {"&6 Treffer", Label, 0, 2, 10, 0, 0},
    {"0", InputField, 2, 18, 10, 6, 0},
    {"─", Separator, 0, 1, 12, 28, 0},
    {"&OK", DefaultButton, 0, 3, 13, 6, 0},
    {"&Abbrechen", Button, 0, 14, 13, 13, 0},
};

// The names of the controls stand for these rows: a row put in or taken out
// without moving the names does not compile.
static_assert(kShortResultListRows[kCheckList - 1].type == ListBox);
static_assert(kShortResultListRows[kCheckOk - 1].text == "&OK");
static_assert(kShortResultListRows[kCheckPrint - 1].text == "&Drucken");
static_assert(kShortResultListRows[kCheckSort - 1].text == "&Sortiere");
// The size check catches a row added behind the last name, which the checks by position would not
// notice.
static_assert(std::size(kShortResultListRows) == kCheckSort);
static_assert(kHoroscopeRows[kHourControl - 1].type == InputField);
static_assert(kHoroscopeRows[kFirstSignControl - 1].type == OptionButton);
static_assert(kHoroscopeRows[kLastSignControl - 1].type == OptionButton);
static_assert(kHoroscopeRows[kHoroscopeOkControl - 1].text == "&OK");
static_assert(std::size(kHoroscopeRows) == kHoroscopeOkControl);
static_assert(kWinPatternRows[kFirstMinimumField - 1].type == InputField);
static_assert(kWinPatternRows[kPatternOk - 1].text == "&OK");
static_assert(std::size(kWinPatternRows) == kPatternCancel);

}  // namespace

// A const at namespace scope is local to its source file unless declared extern before, so the
// included header is what makes these three tables visible to the commands.
const DialogTable kShortResultListTable{"Trefferanzeige", 27, 18, kShortResultListRows};
const DialogTable kHoroscopeTable{"Horoskop", 30, 18, kHoroscopeRows};
const DialogTable kWinPatternTable{"Treffervorgabe eingeben", 30, 15, kWinPatternRows};

}  // namespace tiplux
