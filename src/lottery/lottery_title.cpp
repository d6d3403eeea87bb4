#include "lottery/lottery_title.h"

#include "base/text_rules.h"

namespace tiplux {

std::string systemTitle(const std::string& fileName) {
    const std::string prefix = upperCase(leftChars(fileName, 3));
    if (prefix == "SAM") return cp(" *** Samstag-Lotto 6 aus 49 ***");
    if (prefix == "AUS") return cp(" *** Auswahlwette 6 aus 45 ***");
    // The seventh character names the drawing: MITTW_A.LOT, MITTW_B.LOT.
    if (prefix == "MIT") return cp(" *** Mittwoch-Lotto Ziehung ") + midChars(fileName, 7, 1) + cp(" ***");
    if (prefix == "OES") return cp(" *** Lotto Österreich 6 aus 45 ***");
    if (prefix == "SCH") return cp(" *** Schweizer Lotto 6 aus 45 ***");
    if (prefix == "PER") return cp(" *** Persönliches System ***");
    return {};
}

}  // namespace tiplux
