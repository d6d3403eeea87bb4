// Every way out of the real program leaves the terminal as it found it: the
// quit command, every signal whose default action ends a process (SIGKILL
// aside), and a stop (SIGTSTP) with the continuation after it (SIGCONT). Besides the screen state tmux reports
// (alternate screen left, mouse reporting off, cursor shown), the terminal
// modes ("stty -g") afterwards must equal those before the start. The
// program runs from a plain sh script, which, unlike an interactive shell,
// does not put the modes back itself.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tmux_support.h"

namespace {

using namespace tiplux::tmuxtest;
namespace fs = std::filesystem;
using std::chrono::seconds;

bool desktopShown(const Tmux& t, std::vector<std::string>& rows) {
    return within(seconds(10), [&] {
        rows = t.screen();
        return hasDesktop(rows, "\u2592");
    });
}

// The modes of the pane's terminal now, as stty lists them.
std::string paneModes(const Tmux& t) { return capture("stty -a -F " + quote(t.query("#{pane_tty}"))); }

const char* const kPlainRun =
    "stty -g > stty-before\n"
    "\"$TIPLUX\"\n"
    "echo TIPLUX-ENDED $?\n"
    "stty -g > stty-after\n"
    "sleep 60\n";

void expectModesAsBefore(const Tmux& t) {
    ASSERT_TRUE(written(t.folder() / "stty-after", seconds(5))) << dump(t.screen());
    EXPECT_EQ(fileText(t.folder() / "stty-after"), fileText(t.folder() / "stty-before"))
        << "terminal modes changed\n" << paneModes(t);
    expectGivenBack(t);
}

TEST(TmuxExit, QuitAndEndSignalsLeaveTheTerminalInItsNormalMode) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    struct Way {
        const char* name;
        const char* signal;  // nullptr: the quit command of the menu
        int number;          // the shell reports 128 + number (0 for the quit command)
    };
    const Way ways[] = {
        {"quit", nullptr, 0},
        {"SIGTERM", "TERM", SIGTERM},
        {"SIGHUP", "HUP", SIGHUP},
        {"SIGINT", "INT", SIGINT},
        {"SIGQUIT", "QUIT", SIGQUIT},
        {"SIGUSR1", "USR1", SIGUSR1},
        {"SIGUSR2", "USR2", SIGUSR2},
        {"SIGALRM", "ALRM", SIGALRM},
        {"SIGVTALRM", "VTALRM", SIGVTALRM},
        {"SIGPROF", "PROF", SIGPROF},
        {"SIGXCPU", "XCPU", SIGXCPU},
        {"SIGIO", "IO", SIGIO},
        {"SIGRTMIN", "RTMIN", SIGRTMIN},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Tmux t;
        if (!installData(t)) GTEST_SKIP() << "the data files are not built";
        t.startScript(kPlainRun);
        std::vector<std::string> rows;
        auto waitFor = [&](const std::string& text) {
            return within(seconds(10), [&] {
                rows = t.screen();
                return screenHas(rows, text);
            });
        };
        ASSERT_TRUE(waitFor("< Dateiauswahl >")) << dump(rows);
        t.keys("Enter");
        ASSERT_TRUE(waitFor("Aktive Datei: SAMSTAG.LOT")) << dump(rows);
        EXPECT_NE(paneModes(t).find("-icanon"), std::string::npos) << "the program has the terminal in raw mode";
        if (way.signal) {
            const std::string pid = t.programPid();
            ASSERT_FALSE(pid.empty());
            std::system(("kill -" + std::string(way.signal) + " " + pid).c_str());
        } else {
            t.keys("d b");
            ASSERT_TRUE(waitFor("wirklich beenden ?")) << dump(rows);
            t.keys("j");
        }
        ASSERT_TRUE(within(seconds(5), [&] { return t.ended(); })) << dump(t.screen());
        const std::string status = "TIPLUX-ENDED " + std::to_string(way.number ? 128 + way.number : 0);
        EXPECT_TRUE(screenHas(t.screen(), status)) << dump(t.screen());
        expectModesAsBefore(t);
    }
}

// Stopped with SIGTSTP, the program hands the terminal back in its normal
// mode; continued by the shell's fg (SIGCONT), it takes it again with its
// whole screen, and when it ends later the modes are as before the start.
// The job control here is sh's own ("set -m"), which keeps its hands off
// the terminal modes.
TEST(TmuxExit, StopAndContinueLeaveTheTerminalInItsNormalMode) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    t.startScript(
        "set -m\n"
        "stty -g > stty-before\n"
        "\"$TIPLUX\"\n"
        "stty -g > stty-stopped\n"
        "while [ ! -e go ]; do sleep 0.1; done\n"
        "fg >/dev/null\n"
        "echo TIPLUX-ENDED $?\n"
        "stty -g > stty-after\n"
        "sleep 60\n");
    std::vector<std::string> rows;
    ASSERT_TRUE(desktopShown(t, rows)) << dump(rows);
    const std::string pid = t.programPid();
    ASSERT_FALSE(pid.empty());

    std::system(("kill -TSTP " + pid).c_str());
    ASSERT_TRUE(written(t.folder() / "stty-stopped", seconds(5))) << "the program did not stop\n" << dump(t.screen());
    EXPECT_EQ(processState(pid), 'T');
    EXPECT_EQ(fileText(t.folder() / "stty-stopped"), fileText(t.folder() / "stty-before"))
        << "terminal modes while stopped\n" << paneModes(t);
    EXPECT_EQ(t.query("#{alternate_on}"), "0") << "still on the alternate screen while stopped";
    EXPECT_EQ(t.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000")
        << "mouse reporting left on while stopped";
    EXPECT_EQ(t.query("#{cursor_flag}"), "1") << "cursor left hidden while stopped";

    std::ofstream(t.folder() / "go");
    ASSERT_TRUE(desktopShown(t, rows)) << "the whole screen again\n" << dump(rows);
    EXPECT_EQ(t.query("#{alternate_on}"), "1");
    EXPECT_EQ(t.query("#{mouse_button_flag}#{mouse_sgr_flag}"), "11");
    EXPECT_NE(paneModes(t).find("-icanon"), std::string::npos) << "raw mode again";

    endProgram(t);
    ASSERT_TRUE(within(seconds(5), [&] { return t.ended(); })) << dump(t.screen());
    expectModesAsBefore(t);
}

}  // namespace
