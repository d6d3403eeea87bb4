// The real program at the edges of the terminal: no terminal at all, a
// terminal that cannot address the cursor, one without an xterm mouse, a
// window too small for the screen and the ways out of its notice, Ctrl+Z
// from the shell, and a hang-up with unsaved data.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lottery/data_status.h"
#include "lottery/image_file.h"
#include "platform/tmux_support.h"

namespace {

using namespace tiplux::tmuxtest;
namespace fs = std::filesystem;
using std::chrono::seconds;

// From the start of the program in the shipped files: SAMSTAG.LOT chosen,
// the tip 1..6 marked and recorded as week 30 of 2026 with bonus 7.
::testing::AssertionResult recordADraw(const Tmux& t, std::vector<std::string>& rows) {
    const struct {
        const char* keys;  // typed once the screen shows what the step before waits for
        const char* then;
    } steps[] = {{"", "< Dateiauswahl >"},
                 {"Enter", "Aktive Datei: SAMSTAG.LOT"},
                 {"Enter Enter Enter Enter Enter Enter z z", "< Ziehung aufnehmen >"},
                 {"Enter", "Zusatzzahl"},
                 {"7 Enter", "Stand: 30 / 26"}};
    for (const auto& step : steps) {
        if (*step.keys) t.keys(step.keys);
        if (!waitFor(t, step.then, rows)) return ::testing::AssertionFailure() << "no \"" << step.then << "\"\n" << dump(rows);
    }
    return ::testing::AssertionSuccess();
}

std::string joined(const std::vector<std::string>& rows) {
    std::string all;
    for (const auto& r : rows) all += r + " ";
    return all;
}

}  // namespace

TEST(TmuxEdges, WithoutATerminalTheProgramSaysSoAndLeavesTheModesAlone) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* name;
        const char* run;  // "$TIPLUX" with its redirections; the status goes to "status"
        const char* message;
    } cases[] = {
        {"input from /dev/null", "\"$TIPLUX\" < /dev/null 2>err; echo $? > status", "Standardeingabe ist kein Terminal"},
        {"output into a pipe", "{ \"$TIPLUX\" 2>err; echo $? > status; } | cat > piped",
         "Standardausgabe ist kein Terminal"},
        {"output into a file", "\"$TIPLUX\" > out.txt 2>err; echo $? > status", "Standardausgabe ist kein Terminal"},
        {"TERM=dumb", "TERM=dumb \"$TIPLUX\" 2>err; echo $? > status", "kann den Cursor nicht frei setzen"},
        {"a file where the data folder would be",
         "mkdir xd && : > xd/tiplux && XDG_DATA_HOME=\"$PWD/xd\" \"$TIPLUX\" 2>err; echo $? > status",
         "/xd/tiplux ist kein Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tmux t;
        t.startScript(std::string("stty -g > stty-before\n") + c.run + "\nstty -g > stty-after\nsleep 60\n");
        ASSERT_TRUE(written(t.folder() / "stty-after", seconds(10))) << dump(t.screen());
        EXPECT_EQ(fileText(t.folder() / "status"), "1\n");
        EXPECT_NE(fileText(t.folder() / "err").find(c.message), std::string::npos) << fileText(t.folder() / "err");
        EXPECT_EQ(fileText(t.folder() / "stty-after"), fileText(t.folder() / "stty-before"));
        EXPECT_EQ(t.query("#{alternate_on}"), "0");
        EXPECT_EQ(t.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
        EXPECT_TRUE(fileText(t.folder() / "piped").empty() && fileText(t.folder() / "out.txt").empty())
            << "nothing drawn into the pipe or file";
        EXPECT_FALSE(fs::exists(t.home() / ".local")) << "no data folder made";
    }
}

TEST(TmuxEdges, MouseReportingOnlyWhereTheTerminalHasAnXtermMouse) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* term;
        const char* flags;  // button and SGR reporting
    } cases[] = {{"vt100", "00"}, {"tmux-256color", "11"}, {"xterm-256color", "11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Tmux t;
        t.start(c.term, "C.UTF-8");
        std::vector<std::string> rows;
        ASSERT_TRUE(waitFor(t, "Datei", rows)) << dump(rows);
        EXPECT_EQ(t.query("#{mouse_button_flag}#{mouse_sgr_flag}"), c.flags);
        endProgram(t);
        expectGivenBack(t);
    }
}

// Most terminals open at 80 x 24: the notice names its ways out, and each
// of them ends the program with the terminal given back.
TEST(TmuxEdges, TheTooSmallNoticeEndsWithEscQOrCtrlC) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* key : {"q", "Escape", "C-c"}) {
        SCOPED_TRACE(key);
        Tmux t;
        t.start("tmux-256color", "C.UTF-8", 80, 24);
        std::vector<std::string> rows;
        ASSERT_TRUE(within(seconds(10), [&] {
            rows = t.screen();
            return joined(rows).find("Esc oder q beendet das Programm") != std::string::npos;
        })) << dump(rows);
        t.keys(key);
        ASSERT_TRUE(within(seconds(5), [&] { return t.ended(); })) << dump(t.screen());
        EXPECT_TRUE(screenHas(t.screen(), "TIPLUX-ENDED 0")) << dump(t.screen());
        expectGivenBack(t);
    }
}

// With unsaved data the notice asks the save question itself: Esc goes
// back to the program, "n" leaves the file as it was, "j" saves it.
TEST(TmuxEdges, TheNoticeAsksBeforeUnsavedDataAreLeft) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "j" : "n");
        Tmux t;
        if (!installData(t)) GTEST_SKIP() << "the data files are not built";
        const std::string before = fileText(t.folder() / "SAMSTAG.LOT");
        t.start("tmux-256color", "C.UTF-8");
        std::vector<std::string> rows;
        ASSERT_TRUE(recordADraw(t, rows));

        t.resize(80, 24);
        ASSERT_TRUE(waitFor(t, "Esc oder q", rows)) << dump(rows);
        t.keys("q");
        ASSERT_TRUE(waitFor(t, "SAMSTAG.LOT wurden", rows)) << dump(rows);
        t.keys("Escape");
        t.resize(80, 25);
        ASSERT_TRUE(waitFor(t, "Stand: 30 / 26", rows)) << "back in the program with the draw\n" << dump(rows);
        t.resize(80, 24);
        ASSERT_TRUE(waitFor(t, "Esc oder q", rows)) << dump(rows);
        t.keys("q");
        ASSERT_TRUE(waitFor(t, "SAMSTAG.LOT wurden", rows)) << dump(rows);
        t.keys(save ? "j" : "n");
        ASSERT_TRUE(within(seconds(5), [&] { return t.ended(); })) << dump(t.screen());
        EXPECT_TRUE(screenHas(t.screen(), "TIPLUX-ENDED 0")) << dump(t.screen());
        expectGivenBack(t);
        tiplux::DrawImage after, original;
        tiplux::readImageFile(t.folder() / "SAMSTAG.LOT", after);
        tiplux::loadImageBytes(reinterpret_cast<const std::uint8_t*>(before.data()), before.size(), original);
        EXPECT_EQ(tiplux::countDrawsAndEmptySlots(after, 49).drawCount,
                  tiplux::countDrawsAndEmptySlots(original, 49).drawCount + (save ? 1 : 0));
        EXPECT_FALSE(fs::exists(t.folder() / "SAMSTAG.LOT.rettung"));
    }
}

// A hang-up (the window closed, ssh dropped) after a draw was recorded:
// the draw goes into a rescue file, the data file stays as it was; the next
// start offers the rescue file, and after "Ja" and a save the draw is part
// of the file.
TEST(TmuxEdges, AHangUpRescuesTheRecordedDrawAndTheNextStartOffersIt) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    if (!installData(t)) GTEST_SKIP() << "the data files are not built";
    const std::string before = fileText(t.folder() / "SAMSTAG.LOT");
    // The first exit status goes into a file: the second start clears the
    // screen at once, so an echo of it may never be seen there.
    t.startScript("\"$TIPLUX\"\necho $? > first-status\n\"$TIPLUX\"\necho TIPLUX-ENDED-AGAIN $?\nsleep 60\n");
    std::vector<std::string> rows;
    ASSERT_TRUE(recordADraw(t, rows));

    const std::string pid = t.programPid();
    ASSERT_FALSE(pid.empty());
    // The terminal's hang-up, the shell's after it, and more signals on
    // top while the rescue is written: they wait until it is complete.
    std::system(("kill -HUP " + pid + "; kill -HUP " + pid + "; kill -TERM " + pid + "; kill -USR1 " + pid).c_str());
    ASSERT_TRUE(written(t.folder() / "first-status", seconds(5))) << dump(t.screen());
    EXPECT_EQ(fileText(t.folder() / "first-status"), std::to_string(128 + SIGHUP) + "\n");
    EXPECT_EQ(fileText(t.folder() / "SAMSTAG.LOT"), before) << "the data file is left as it was";
    tiplux::DrawImage rescued;
    ASSERT_NO_THROW(tiplux::readImageFile(t.folder() / "SAMSTAG.LOT.rettung", rescued));
    tiplux::DrawImage original;
    tiplux::readImageFile(t.folder() / "SAMSTAG.LOT", original);
    EXPECT_EQ(tiplux::countDrawsAndEmptySlots(rescued, 49).drawCount, tiplux::countDrawsAndEmptySlots(original, 49).drawCount + 1)
        << "the rescue holds the one recorded draw more";

    ASSERT_TRUE(waitFor(t, "SAMSTAG.LOT.rettung", rows)) << "the next start offers it\n" << dump(rows);
    t.keys("Enter");
    ASSERT_TRUE(waitFor(t, "Stand: 30 / 26", rows)) << dump(rows);
    t.keys("d s");
    ASSERT_TRUE(waitFor(t, "30. Woche 2026", rows)) << dump(rows);
    t.keys("Enter");
    ASSERT_TRUE(within(seconds(5), [&] { return fileText(t.folder() / "SAMSTAG.LOT") != before; }));
    EXPECT_FALSE(fs::exists(t.folder() / "SAMSTAG.LOT.rettung"));
    tiplux::DrawImage saved;
    tiplux::readImageFile(t.folder() / "SAMSTAG.LOT", saved);
    for (int off = tiplux::kSlotAreaOffset; off + 10 <= tiplux::kImageSize; off += 10)
        for (int k = 2; k <= 8; ++k)
            if (saved[off + k] != rescued[off + k]) ADD_FAILURE() << "slot at " << off << " differs from the rescue";
    t.keys("d b");
    ASSERT_TRUE(waitFor(t, "wirklich beenden ?", rows)) << dump(rows);
    t.keys("j");
    ASSERT_TRUE(waitFor(t, "TIPLUX-ENDED-AGAIN 0", rows, seconds(5))) << dump(rows);
}
