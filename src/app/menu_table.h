// The menu bar of TIPLUX: the commands its entries run, and its table, in
// which every menu text, its help text, its command and its group stand
// once.
#pragma once

#include <vector>

#include "ui/menu.h"
#include "ui/toolkit.h"

namespace tiplux {

// Every command of the menu bar, in the order of the menus.
enum class Command : int {
    None = 0,
    LoadFile,
    SaveFile,
    StartSibling,
    Quit,
    ShowDraws,
    AddOrChange,
    RecordDraw,
    HitsNone,
    HitsOne,
    HitsTwo,
    HitsThree,
    HitsThreeBonus,
    HitsFour,
    HitsFive,
    HitsFiveBonus,
    HitsSix,
    HowOftenDrawn,
    WhenLastDrawn,
    WhenDrawnAgain,
    DrawnAfterwards,
    WeekDistribution,
    YearDistribution,
    PairCombinations,
    TripleCombinations,
    Quadruples,
    Quintuples,
    NumberGroups,
    HowOftenAtPosition,
    HowOftenAsBonus,
    UnluckyNumbers,
    LuckyNumbers,
    WinningPattern,
    RandomNumbers,
    AbsenceForecast,
    BalanceForecast,
    FrequencyForecast,
    DrawSpacing,
    TipPairs,
    TipTriples,
    Horoscope,
    About,
    ShortHelp,
    PrintManual,
    Colours,
};

// The program's menu table (code page 437 texts).
const std::vector<MenuRow>& programMenuRows();

// Fills the toolkit's menus from the program's menu table.
void loadProgramMenus(Toolkit& tk);

}  // namespace tiplux
