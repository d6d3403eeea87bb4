// The dialog tables several features share:
// each its title and window size, then its controls in table order:
// text, type, flag, x, y, width, height.
#include <iterator>

#include "features/common/dialog_tables.h"

namespace tiplux {

namespace {

// The order of the rows is the numbering: control n is element n - 1, so the separator takes
// number 2 and OK is 3. The focus count in the header is these six rows less the separator; it is
// a constant of its own that the checks below do not cover.
constexpr DialogRow kResultListRows[] = {
    {"", ListBox, -1, 2, 2, 39, 12},
    {"─", Separator, 0, 1, 14, 41, 0},
    {"&OK", DefaultButton, 0, 4, 15, 6, 0},
    {"&Grafik", Button, 0, 25, 15, 10, 0},
    {"&Drucken", Button, 0, 4, 16, 11, 0},
    {"&Sortiere", Button, 0, 25, 16, 11, 0},
};

// The separator is control 1 and has no name, which is why the named controls start at 2.
constexpr DialogRow kBarChartRows[] = {
    {"─", Separator, 0, 1, 14, 66, 0},
    {"&OK", DefaultButton, 0, 10, 15, 6, 0},
    {"&Drucken", Button, 0, 43, 15, 11, 0},
};

constexpr DialogRow kNumberInputRows[] = {
    {"Bitte vorgeben", Label, 0, 2, 2, 0, 0},
    {"Ihre Zahl", Label, 0, 2, 4, 0, 0},
    {"", InputField, 2, 20, 4, 4, 0},
    {"─", Separator, 0, 1, 6, 28, 0},
    {"&OK", DefaultButton, 0, 12, 7, 6, 0},
};

// Each label stands directly before its field, so the fields are controls 3 and 5, not neighbours.
constexpr DialogRow kPairInputRows[] = {
    {"Bitte vorgeben", Label, 0, 2, 2, 0, 0},
    {"&Erste Zahl", Label, 0, 2, 4, 0, 0},
    {"", InputField, 2, 15, 4, 4, 0},
    {"&Zweite Zahl", Label, 0, 2, 5, 0, 0},
    {"", InputField, 2, 15, 5, 4, 0},
    {"─", Separator, 0, 1, 7, 28, 0},
    {"&OK", DefaultButton, 0, 12, 8, 6, 0},
};

// The names of the controls stand for these rows: a row put in or taken out
// without moving the names does not compile.
static_assert(kResultListRows[kResultListControl - 1].type == ListBox);
static_assert(kResultListRows[kResultOkControl - 1].text == "&OK");
static_assert(kResultListRows[kResultChartControl - 1].text == "&Grafik");
static_assert(kResultListRows[kResultPrintControl - 1].text == "&Drucken");
static_assert(kResultListRows[kResultSortControl - 1].text == "&Sortiere");
// Catches a row appended at the end, which the index checks above would let through: a seventh row
// makes 7 == 6 fail.
static_assert(std::size(kResultListRows) == kResultSortControl);
static_assert(kBarChartRows[kChartOk - 1].text == "&OK");
static_assert(kBarChartRows[kChartPrint - 1].text == "&Drucken");
static_assert(std::size(kBarChartRows) == kChartPrint);
static_assert(kNumberInputRows[kNumberFirstText - 1].text == "Bitte vorgeben");
static_assert(kNumberInputRows[kNumberSecondText - 1].text == "Ihre Zahl");
static_assert(kNumberInputRows[kNumberField - 1].type == InputField);
static_assert(kNumberInputRows[kNumberOk - 1].text == "&OK");
static_assert(std::size(kNumberInputRows) == kNumberOk);
// A field has no text to compare, so only its type is checked; the order of the two fields must be
// kept by hand.
static_assert(kPairInputRows[kPairFirstField - 1].type == InputField);
static_assert(kPairInputRows[kPairSecondField - 1].type == InputField);
static_assert(kPairInputRows[kPairOk - 1].text == "&OK");
static_assert(std::size(kPairInputRows) == kPairOk);

}  // namespace

// A const at namespace scope is local to its file unless declared extern first; the header's
// declarations give these tables external linkage.
const DialogTable kResultListTable{"Trefferanzeige", 43, 18, kResultListRows};
const DialogTable kBarChartTable{"Balkengrafig", 67, 17, kBarChartRows};
const DialogTable kNumberInputTable{"Eingabe", 27, 9, kNumberInputRows};
// One line taller than the single-number window, because the second field moves the separator and
// OK down by one.
const DialogTable kPairInputTable{"Eingabe", 27, 10, kPairInputRows};

}  // namespace tiplux
