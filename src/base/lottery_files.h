// The seven lottery files the program knows: the six draw histories and the
// personal system, with what the file choice, the package check, the report
// headers, the build of the shipped files and the tests need of each.
#pragma once

#include <array>
#include <string_view>

namespace tiplux {

// How the slots of a file are used.
enum class LotteryKind : int {
    DrawHistory = 0,   // draws by year and week
    ReadOnlyRows = 1,  // numbered rows, not to be edited
    PersonalRows = 2,  // numbered tip rows of a personal system
};

struct LotteryFileInfo {
    std::string_view fileName;     // e.g. "SAMSTAG.LOT"
    std::string_view choiceTitle;  // line of the file choice (UTF-8)
    LotteryKind kind;
    int firstYear;                 // two-digit year of its first draw
    int highestNumber;             // N
};

// In the order of the file choice.
inline constexpr std::array<LotteryFileInfo, 7> kLotteryFiles{{
    {"SAMSTAG.LOT", "Samstaglotto 6 aus 49", LotteryKind::DrawHistory, 55, 49},
    {"AUSWAHL.LOT", "Auswahlwette 6 aus 45", LotteryKind::DrawHistory, 56, 45},
    {"MITTW_A.LOT", "Mittwochlotto Ziehung A", LotteryKind::DrawHistory, 82, 49},
    {"MITTW_B.LOT", "Mittwochlotto Ziehung B", LotteryKind::DrawHistory, 82, 49},
    {"OESTERR.LOT", "Lotto Österreich 6 aus 45", LotteryKind::DrawHistory, 86, 45},
    {"SCHWEIZ.LOT", "Schweizer Lotto  6 aus 45", LotteryKind::DrawHistory, 70, 45},
    {"PERSON0.LOT", "Persönliche System", LotteryKind::PersonalRows, 56, 49},
}};

}  // namespace tiplux
