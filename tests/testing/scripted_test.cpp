/*
 * Lets scripted platforms live and die while GoogleTest's failures are intercepted, then compares
 * what was caught with the report expected for script items left unused. The reports come through
 * one reporter shared by the platforms of the program; tests/support/unused_script_reporter.cpp
 * installs it before main, and the tests that expect a report depend on it. The last test takes it
 * out for a moment and must put it back.
 */
#include "testing/scripted.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tiplux;

namespace {

// A program in small: takes keys until Esc and returns.
void readUntilEsc(ScriptedPlatform& p) {
    // Stops at the first Esc, so whatever a test queues behind esc() is what stays unused. A
    // script without Esc leaves the loop by the ScriptEnded exception instead.
    for (;;) {
        p.pump();
        const std::optional<Key> key = p.readKey();
        if (key == Key::of('\x1b')) return;
        if (!key) p.waitForInput(100);
    }
}

// Runs a platform's whole life and collects what it reported.
template <typename Body>
std::vector<::testing::TestPartResult> reportsOf(Body body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Declared after the reporter and so destroyed before it: what the platform reports at the
        // end of its life still lands in results. In the other order it would fail the running
        // test.
        ScriptedPlatform p;
        body(p);
    }
    // TestPartResultArray cannot be copied, so the results go out in a vector.
    std::vector<::testing::TestPartResult> list;
    for (int i = 0; i < results.size(); ++i) list.push_back(results.GetTestPartResult(i));
    return list;
}

TEST(ScriptedPlatform, ACheckTheProgramNeverReachesFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform p;
            p.type("a").esc().then([] { FAIL() << "the check ran after all"; });
            readUntilEsc(p);
        },
        "The script was not used up; left: 1 item: check (scripted_test.cpp:");
}

// The nine items are the check, b and c, the scan code, press and release of the click, the wait,
// Tab and Enter. "bc" counts as two but is named once, so the five names shown cover six items.
TEST(ScriptedPlatform, TheReportNamesWhatWasLeftAtTheLineThatQueuedIt) {
    int line = 0;
    const auto results = reportsOf([&](ScriptedPlatform& p) {
        p.type("a").esc();
        // Must stay directly above the line that queues the check, and that chain must stay on one
        // line, since the message repeats this number for each item named.
        line = __LINE__ + 1;
        p.then([] { ADD_FAILURE() << "the check ran after all"; }).type("bc").scan(72).click(3, 4);
        p.wait(2).tab().enter();
        readUntilEsc(p);
    });
    ASSERT_EQ(results.size(), 1u);
    const ::testing::TestPartResult& r = results[0];
    EXPECT_TRUE(r.nonfatally_failed());
    EXPECT_EQ(r.line_number(), line);
    EXPECT_NE(std::string(r.file_name()).find("scripted_test.cpp"), std::string::npos) << r.file_name();
    const std::string at = "(scripted_test.cpp:" + std::to_string(line) + ")";
    // The first five items, the text typed in one call as one.
    EXPECT_NE(std::string(r.message())
                  .find("left: 9 items: check " + at + ", \"bc\" " + at + ", Up " + at +
                        ", mouse press of button 1 at 3,4 " + at + ", mouse release " + at + ", ..."),
              std::string::npos)
        << r.message();
    EXPECT_NE(std::string(r.message()).find("allowUnusedScript()"), std::string::npos) << r.message();
}

TEST(ScriptedPlatform, WhatIsReportedAndWhatIsNot) {
    struct Case {
        const char* name;
        void (*body)(ScriptedPlatform&);
        const char* reported;  // a part of the message, or null for none
    };
    const Case cases[] = {
        {"script used up, its check run",
         [](ScriptedPlatform& p) {
             p.type("ab").then([] {}).esc();
             readUntilEsc(p);
         },
         nullptr},
        {"the end of the script ends the run",
         [](ScriptedPlatform& p) {
             p.type("ab");
             EXPECT_THROW(readUntilEsc(p), ScriptEnded);
         },
         nullptr},
        {"a key taken from the device but never read",
         [](ScriptedPlatform& p) {
             p.key('x');
             // Moves the key out of the script, yet it still counts as left because no readKey()
             // follows.
             p.pump();
         },
         "left: 1 item: unread key \"x\""},
        {"a clock step and a release left",
         [](ScriptedPlatform& p) {
             p.esc().wait(0.5).mouseUp();
             readUntilEsc(p);
         },
         "left: 2 items: wait of 0.5 s"},
        {"input left on purpose",
         [](ScriptedPlatform& p) {
             // Comes last in the chain and still covers the items queued before it.
             p.esc().then([] {}).type("rest").allowUnusedScript();
             readUntilEsc(p);
         },
         nullptr},
        {"a watcher still waiting",
         [](ScriptedPlatform& p) {
             // One watcher is queued before Esc and one behind it; neither counts as unused.
             p.poll([] {}).esc().poll([] {});
             readUntilEsc(p);
         },
         nullptr},
        {"keys dropped to start afresh",
         [](ScriptedPlatform& p) {
             p.type("abc").esc();
             p.pump();
             p.clearScript();
         },
         nullptr},
        {"a check dropped with the script",
         [](ScriptedPlatform& p) {
             // Unlike dropped keys, a dropped check is reported, and the key queued before it is
             // not counted: one item, not two.
             p.key('a').then([] { ADD_FAILURE() << "the check ran after all"; });
             p.clearScript();
         },
         "never ran before the script was cleared; left: 1 item: check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto results = reportsOf(c.body);
        if (!c.reported) {
            for (const auto& r : results) ADD_FAILURE() << "reported: " << r.message();
            continue;
        }
        // Exactly one report, so clearing the script and then destroying the platform must not
        // report the same check twice.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NE(std::string(results[0].message()).find(c.reported), std::string::npos) << results[0].message();
    }
}

TEST(ScriptedPlatform, WithoutAReporterNothingIsReported) {
    // Benchmarks and fuzz targets install none: their scripts may be left
    // as they like.
    auto installed = ScriptedPlatform::setUnusedScriptReporter(nullptr);
    ASSERT_TRUE(installed);  // the test program's own
    const auto results = reportsOf([](ScriptedPlatform& p) { p.esc().then([] {}).type("rest"); });
    // Without this, later tests in the same process would no longer fail for unused scripts.
    ScriptedPlatform::setUnusedScriptReporter(std::move(installed));
    EXPECT_TRUE(results.empty());
}

}  // namespace
