// The real program in a real terminal: tiplux runs in a detached tmux pane
// of 80 x 25, its screen is read back with capture-pane, and after it ends
// tmux is asked whether the terminal was given back (alternate screen left,
// mouse reporting off, cursor shown).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/tmux_support.h"

namespace {

using namespace tiplux::tmuxtest;
namespace fs = std::filesystem;

// The tests drive the program through a tmux session: start it, wait with a time limit for a
// screen or state, send keys, sizes or signals, then check the result. The waiting lambdas store
// each captured screen in rows, so a failed assertion dumps the screen that was last examined.
// Modes such as the alternate screen are queried while the program runs, and expectGivenBack
// follows its end, because it judges what was left behind.
TEST(TmuxRun, DesktopAppearsAndTheTerminalIsGivenBack) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* term : {"tmux-256color", "screen-256color", "xterm-256color"}) {
        SCOPED_TRACE(term);
        Tmux t;
        t.start(term, "C.UTF-8");
        std::vector<std::string> rows;
        bool shown = within(std::chrono::seconds(10), [&] {
            rows = t.screen();
            return hasDesktop(rows, "\u2592");
        });
        ASSERT_TRUE(shown) << dump(rows);
        EXPECT_EQ(t.query("#{alternate_on}"), "1");
        // Two flags of 1 or 0 are joined into one string, so "11" needs both; "01" would mean SGR
        // coordinates without the button mode that reports drags.
        EXPECT_EQ(t.query("#{mouse_button_flag}#{mouse_sgr_flag}"), "11") << "drag reports in SGR form";
        endProgram(t);
        ASSERT_TRUE(within(std::chrono::seconds(2), [&] { return t.ended(); }));
        expectGivenBack(t);
    }
}

TEST(TmuxRun, WithoutUnicodeTheDesktopIsDrawnInAscii) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    t.start("tmux-256color", "C");
    std::vector<std::string> rows;
    bool shown = within(std::chrono::seconds(10), [&] {
        rows = t.screen();
        return hasDesktop(rows, ":");
    });
    ASSERT_TRUE(shown) << dump(rows);
    // UTF-8 encodes every character beyond ASCII in bytes of 0x80 and above, so a check byte by
    // byte is enough. The bytes are read as unsigned because a signed char would make 0xE2 into
    // -30, which passes as less than 0x80.
    for (const auto& r : rows)
        for (unsigned char c : r) ASSERT_LT(c, 0x80) << r;
    endProgram(t);
    expectGivenBack(t);
}

TEST(TmuxRun, TooSmallTerminalShowsANoticeUntilItIsLargeEnough) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    t.start("tmux-256color", "C.UTF-8", 70, 20);
    std::vector<std::string> rows;
    auto notice = [&] {
        rows = t.screen();
        std::string all;
        // The rows are joined with a blank, so the notice can match even when it breaks between
        // two words at the end of a row.
        for (const auto& r : rows) all += r + " ";
        return all.find("mindestens 80 \u00d7 25") != std::string::npos;
    };
    ASSERT_TRUE(within(std::chrono::seconds(10), notice)) << dump(rows);
    t.resize(80, 25);
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] {
        rows = t.screen();
        return hasDesktop(rows, "\u2592");
    })) << dump(rows);
    // Only the height is short now, by one row, so the width of 80 cannot be what brings the
    // notice back.
    t.resize(80, 24);
    ASSERT_TRUE(within(std::chrono::seconds(5), notice)) << dump(rows);
    t.resize(100, 30);
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] {
        rows = t.screen();
        // A screen of 80 columns centred in 100 would start at column 10, so an offset below 10
        // rules that out. A missing title fails too, since npos is the largest size_t.
        return hasDesktop(rows, "\u2592") && rows[0].find("Datei") < 10;
    })) << "redrawn at the top left\n" << dump(rows);
    endProgram(t);
    expectGivenBack(t);
}

TEST(TmuxRun, TerminatedProgramGivesBackTheTerminal) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* sig : {"TERM", "HUP", "INT"}) {
        SCOPED_TRACE(sig);
        Tmux t;
        t.start("tmux-256color", "C.UTF-8");
        std::vector<std::string> rows;
        ASSERT_TRUE(within(std::chrono::seconds(10), [&] {
            rows = t.screen();
            return hasDesktop(rows, "\u2592");
        })) << dump(rows);
        std::string pid = t.programPid();
        // Without a process number the kill command below would have no target.
        ASSERT_FALSE(pid.empty());
        std::system(("kill -" + std::string(sig) + " " + pid).c_str());
        ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return t.ended(); }));
        expectGivenBack(t);
    }
}

// Ctrl+Z typed in the program (it reads the key raw) and the stop signal
// of the shell's job control: the program stops and hands the terminal
// back; "fg" brings it back with its whole screen, in raw mode again.
TEST(TmuxRun, StopAndContinueWithTheShellsJobControl) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "Ctrl+Z" : "kill -TSTP");
        Tmux t;
        // A shell is started first because "fg" and the "Stopped" message come from its job
        // control.
        t.startShell();
        ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return screenHas(t.screen(), "$"); })) << dump(t.screen());
        t.keys(quote(std::string(TIPLUX_BINARY_DIR) + "/tiplux") + " Enter");
        std::vector<std::string> rows;
        ASSERT_TRUE(within(std::chrono::seconds(10), [&] {
            rows = t.screen();
            return hasDesktop(rows, "\u2592");
        })) << dump(rows);
        const std::string pid = t.programPid();
        ASSERT_FALSE(pid.empty());

        if (typed) t.keys("C-z");
        else std::system(("kill -TSTP " + pid).c_str());
        // 'T' is the state Linux gives a process stopped by a job control signal.
        EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return processState(pid) == 'T'; })) << processState(pid);
        EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return screenHas(t.screen(), "Stopped"); })) << dump(t.screen());
        EXPECT_EQ(t.query("#{alternate_on}"), "0");
        EXPECT_EQ(t.query("#{mouse_button_flag}#{mouse_sgr_flag}"), "00");

        t.keys("fg Enter");
        ASSERT_TRUE(within(std::chrono::seconds(5), [&] {
            rows = t.screen();
            return hasDesktop(rows, "\u2592");
        })) << "the whole screen again\n" << dump(rows);
        EXPECT_EQ(t.query("#{alternate_on}"), "1");
        EXPECT_EQ(t.query("#{mouse_button_flag}#{mouse_sgr_flag}"), "11");
        // Fields 14 and 15 are the user and system time in clock ticks. At the usual 100 ticks a
        // second, a busy loop would gain about 50 in the half second, well over the 10 allowed.
        // The leading "0" turns empty output into 0 instead of making stol throw, and "037" still
        // reads as 37 in base ten.
        const long before = std::stol("0" + capture("awk '{print $14 + $15}' /proc/" + pid + "/stat"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long after = std::stol("0" + capture("awk '{print $14 + $15}' /proc/" + pid + "/stat"));
        EXPECT_LE(after - before, 10) << "waiting, not spinning";
        rows = t.screen();
        t.keys("F1");
        // The result is ignored because this only gives the key time to take effect; the next
        // check decides.
        within(std::chrono::seconds(5), [&] { return t.screen() != rows; });  // the program's answer, or an echo
        // F1 is sent as Escape, O, P, which a terminal left in echo mode would show as "^[OP".
        EXPECT_FALSE(screenHas(t.screen(), "^[OP")) << "keys are not echoed\n" << dump(t.screen());
        std::system(("kill -TERM " + pid).c_str());
        // The process itself is asked for, since the shell that started it lives on.
        EXPECT_TRUE(within(std::chrono::seconds(5), [&] { return processState(pid) == '?'; }));
    }
}

// A whole session as a user has it: the data files and companions of a
// fresh installation, a lottery chosen, numbers marked, a menu opened and
// the program quit through the menu.
TEST(TmuxRun, ChooseMarkOpenAMenuAndQuit) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path data = fs::path(TIPLUX_BINARY_DIR) / "data";
    if (!fs::exists(data / "AUSWAHL.LOT")) GTEST_SKIP() << "the data files are not built";
    Tmux t;
    // The session gets its own copies, so the built data files stay as they are.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".LOT") fs::copy_file(entry.path(), t.folder() / entry.path().filename());
    // Opening for writing and closing at once leaves empty files.
    for (const char* name : {"LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"}) std::fclose(std::fopen((t.folder() / name).c_str(), "w"));
    t.start("tmux-256color", "C.UTF-8");
    std::vector<std::string> rows;
    // Since rows is captured by reference, it still holds the matching screen when the wait
    // returns.
    auto waitFor = [&](const std::string& text) {
        return within(std::chrono::seconds(10), [&] {
            rows = t.screen();
            return screenHas(rows, text);
        });
    };
    ASSERT_TRUE(waitFor("< Dateiauswahl >")) << dump(rows);
    t.keys("Down Enter");
    ASSERT_TRUE(waitFor("Aktive Datei: AUSWAHL.LOT")) << dump(rows);
    // 45 numbers: the last grid row holds 43, 44 and 45.
    EXPECT_NE(rows[20].find("43"), std::string::npos) << dump(rows);
    // Enter completes the single digit 7, while 1 and 2 together give 12 without it.
    t.keys("7 Enter 1 2");
    ASSERT_TRUE(waitFor("[ 7]")) << dump(rows);
    ASSERT_TRUE(waitFor("[12]")) << dump(rows);
    t.keys("F10");
    ASSERT_TRUE(waitFor("Datei laden ...")) << dump(rows);
    t.keys("Escape");
    // Escape is also the byte that begins key sequences, so a "d" sent right behind it could be
    // taken for Alt+d. Waiting until the menu is gone keeps them apart.
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] {
        rows = t.screen();
        return !screenHas(rows, "Datei laden ...");
    })) << dump(rows);
    t.keys("d b");
    ASSERT_TRUE(waitFor("wirklich beenden ?")) << dump(rows);
    t.keys("j");
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return t.ended(); })) << dump(t.screen());
    EXPECT_TRUE(screenHas(t.screen(), "TIPLUX-ENDED 0"));
    expectGivenBack(t);
}

}  // namespace
