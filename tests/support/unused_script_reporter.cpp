// Makes every scripted platform of the test program report what its test
// left queued and unused as a failure of that test, at the line that queued
// it.
#include <gtest/gtest.h>

#include "testing/scripted.h"

namespace {

const bool kReporterInstalled = [] {
    tiplux::ScriptedPlatform::setUnusedScriptReporter([](const std::string& message, const char* file, int line) {
        // A test stopped by a fatal failure, or skipped, leaves its script
        // unused for that reason alone; the failure itself is the news.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
        if (file) ADD_FAILURE_AT(file, line) << message;
        else ADD_FAILURE() << message;
    });
    return true;
}();

}  // namespace
