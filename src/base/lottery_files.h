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
    // The lottery in words after the file name on the main screen and in
    // report headers (UTF-8), framed by " *** " and " ***".
    std::string_view headerTitle;
    // The 1-based place in the file name of the letter that names the
    // drawing (MITTW_A.LOT, MITTW_B.LOT); the letter of the loaded name
    // follows the header title. 0: the title stands alone.
    int drawingLetterAt;
};

// In the order of the file choice.
inline constexpr std::array<LotteryFileInfo, 7> kLotteryFiles{{
    {"SAMSTAG.LOT", "Samstaglotto 6 aus 49", LotteryKind::DrawHistory, 55, 49, "Samstag-Lotto 6 aus 49", 0},
    {"AUSWAHL.LOT", "Auswahlwette 6 aus 45", LotteryKind::DrawHistory, 56, 45, "Auswahlwette 6 aus 45", 0},
    {"MITTW_A.LOT", "Mittwochlotto Ziehung A", LotteryKind::DrawHistory, 82, 49, "Mittwoch-Lotto Ziehung", 7},
    {"MITTW_B.LOT", "Mittwochlotto Ziehung B", LotteryKind::DrawHistory, 82, 49, "Mittwoch-Lotto Ziehung", 7},
    {"OESTERR.LOT", "Lotto Österreich 6 aus 45", LotteryKind::DrawHistory, 86, 45, "Lotto Österreich 6 aus 45", 0},
    {"SCHWEIZ.LOT", "Schweizer Lotto  6 aus 45", LotteryKind::DrawHistory, 70, 45, "Schweizer Lotto 6 aus 45", 0},
    {"PERSON0.LOT", "Persönliche System", LotteryKind::PersonalRows, 56, 49, "Persönliches System", 0},
}};

}  // namespace tiplux
