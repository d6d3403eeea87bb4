#include "base/error_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace tiplux;

// Every error number the program maps a failure to has its own description;
// any other number is called unexpected.
TEST(ErrorCodes, EveryNumberHasItsOwnDescription) {
    const int codes[] = {7, 25, 27, 51, 53, 54, 57, 61, 62, 64, 67, 68, 70, 71, 72, 75, 76};
    std::set<std::string> seen;
    for (int code : codes) {
        const std::string text = errorDescription(code);
        EXPECT_NE(text, "Unerwarteter Fehler") << code;
        EXPECT_TRUE(seen.insert(text).second) << code << ": " << text;
    }
    for (int code : {0, 1, 52, 77, 255, -1}) EXPECT_STREQ(errorDescription(code), "Unerwarteter Fehler") << code;
    EXPECT_STREQ(errorDescription(static_cast<int>(ErrorCode::PermissionDenied)), "Zugriff verweigert (schreibgeschützt)");
}
