/*
 * Checks how reading a draw history treats a file that is absent or has a header but no draws: the
 * result is empty, and with TIPLUX_REQUIRE_HISTORY=1 the same read also records a test failure.
 * Small CSV files are written to a folder named after the process, and a guard object holds the
 * environment variable at the wanted value for its scope.
 */
#include "support/test_history.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Sets TIPLUX_REQUIRE_HISTORY for the scope, or removes it; restores what
// was there before.
class RequireHistory {
public:
    explicit RequireHistory(const char* value) {
        // The old value is copied before setenv runs, since that call may invalidate the pointer
        // from getenv. An empty old_ means the variable was not set, so the destructor removes it.
        if (const char* old = std::getenv(kName)) old_ = old;
        if (value) ::setenv(kName, value, 1);
        else ::unsetenv(kName);
    }
    ~RequireHistory() {
        if (old_) ::setenv(kName, old_->c_str(), 1);
        else ::unsetenv(kName);
    }

private:
    static constexpr const char* kName = "TIPLUX_REQUIRE_HISTORY";
    std::optional<std::string> old_;
};

TEST(TestHistory, AMissingHistorySkipsUnlessItIsRequired) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("tiplux-history-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string absent = (folder / "absent.csv").string();
    const std::string headerOnly = (folder / "header.csv").string();
    std::ofstream(headerOnly) << "date,year,week,n1,n2,n3,n4,n5,n6,bonus\n";
    const std::string good = (folder / "good.csv").string();
    std::ofstream(good) << "date,year,week,n1,n2,n3,n4,n5,n6,bonus\n1955-10-09,55,41,3,12,13,16,23,41,\n";

    for (const char* value : {static_cast<const char*>(nullptr), "0", ""}) {
        SCOPED_TRACE(value ? value : "unset");
        RequireHistory env(value);
        EXPECT_FALSE(tiplux::testdata::historyRequired());
        EXPECT_TRUE(tiplux::testdata::readHistory(absent).empty());
        EXPECT_TRUE(tiplux::testdata::readHistory(headerOnly).empty());
    }
    // By now the guards of the loop have put the outer value back, and this one holds to the end
    // of the test.
    RequireHistory env("1");
    EXPECT_TRUE(tiplux::testdata::historyRequired());
    for (const std::string& path : {absent, headerOnly}) {
        EXPECT_NONFATAL_FAILURE(tiplux::testdata::readHistory(path), "TIPLUX_REQUIRE_HISTORY=1 requires it");
    }
    const auto draws = tiplux::testdata::readHistory(good);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].year, 55);
    EXPECT_EQ(draws[0].week, 41);
    EXPECT_EQ(draws[0].numbers[5], 41);
    std::filesystem::remove_all(folder);
}

}  // namespace
