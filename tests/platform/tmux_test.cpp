// The real program in a real terminal: tiplux runs in a detached tmux pane
// of 80 x 25, its screen is read back with capture-pane, and after it ends
// tmux is asked whether the terminal was given back (alternate screen left,
// mouse reporting off, cursor shown).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Output of a shell command (stderr dropped).
std::string capture(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen((cmd + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of its own, killed again at the end whatever happens.
class Tmux {
public:
    Tmux() {
        static int count = 0;
        socket_ = "tiplux-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
        dir_ = fs::temp_directory_path() / socket_;
        fs::create_directories(dir_);
    }
    ~Tmux() {
        std::system((base() + " kill-server >/dev/null 2>&1").c_str());
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string base() const { return "tmux -L " + socket_ + " -f /dev/null"; }
    const fs::path& folder() const { return dir_; }
    // Starts the program in a pane of the given size, in an empty folder,
    // from a shell that reports its end and stays, so that the terminal
    // can be looked at afterwards.
    void start(const std::string& term, const std::string& lang, int columns = 80, int rows = 25) {
        std::string program = "env -u LC_ALL -u LC_CTYPE TERM=" + term + " LANG=" + lang + " " +
                              quote(std::string(TIPLUX_BINARY_DIR) + "/tiplux") + "; echo TIPLUX-ENDED $?; sleep 60";
        std::string cmd = base() + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                          " -c " + quote(dir_.string()) + " " + quote(program);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // An interactive shell with job control in the pane; the program is
    // started from it by typing.
    void startShell(int columns = 80, int rows = 25) {
        std::string shell = "env -i PATH=/usr/bin:/bin TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i";
        std::string cmd = base() + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                          " -c " + quote(dir_.string()) + " " + quote(shell);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // The process id of the program (the child of the pane's shell).
    std::string programPid() const {
        std::string s = capture("pgrep -P " + query("#{pane_pid}"));
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s.find('\n') == std::string::npos ? s : std::string();
    }
    std::vector<std::string> screen() const {
        std::vector<std::string> rows;
        std::istringstream in(capture(base() + " capture-pane -p"));
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        return rows;
    }
    std::string query(const std::string& format) const {
        std::string s = capture(base() + " display-message -p " + quote(format));
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    void keys(const std::string& names) const { std::system((base() + " send-keys " + names).c_str()); }
    void resize(int columns, int rows) const {
        std::system((base() + " resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows)).c_str());
    }
    bool ended() const {
        for (const auto& r : screen())
            if (r.rfind("TIPLUX-ENDED", 0) == 0 || r.find("TIPLUX-ENDED") != std::string::npos) return true;
        return false;
    }

private:
    std::string socket_;
    fs::path dir_;
};

// Polls the condition with short sleeps for at most the given time.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool hasDesktop(const std::vector<std::string>& rows, const std::string& shade) {
    if (rows.size() < 25) return false;
    for (const char* title : {"Datei", "Ziehung", "Zeigen", "Statistik", "Ermittlungen", "Hilfe"})
        if (rows[0].find(title) == std::string::npos) return false;
    // Rows 2 to 23 at least: the first dialog of the start may put its
    // mouse bar on row 24.
    for (int r = 1; r <= 22; ++r)
        if (rows[r].find(shade) == std::string::npos) return false;
    return true;
}

std::string dump(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

// Ends the program from its first screen: a key, and as long as it keeps
// asking, the next one.
void endProgram(const Tmux& t) {
    t.keys("Escape");
    if (within(std::chrono::milliseconds(2000), [&] { return t.ended(); })) return;
    within(std::chrono::milliseconds(6000), [&] {
        if (t.ended()) return true;
        t.keys("Enter");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return t.ended();
    });
}

void expectGivenBack(const Tmux& t) {
    EXPECT_TRUE(t.ended()) << "the program did not end\n" << dump(t.screen());
    EXPECT_EQ(t.query("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(t.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000") << "mouse reporting left on";
    EXPECT_EQ(t.query("#{cursor_flag}"), "1") << "cursor left hidden";
}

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
        for (const auto& r : rows) all += r + " ";
        return all.find("mindestens 80 \u00d7 25") != std::string::npos;
    };
    ASSERT_TRUE(within(std::chrono::seconds(10), notice)) << dump(rows);
    t.resize(80, 25);
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] {
        rows = t.screen();
        return hasDesktop(rows, "\u2592");
    })) << dump(rows);
    t.resize(80, 24);
    ASSERT_TRUE(within(std::chrono::seconds(5), notice)) << dump(rows);
    t.resize(100, 30);
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] {
        rows = t.screen();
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
        ASSERT_FALSE(pid.empty());
        std::system(("kill -" + std::string(sig) + " " + pid).c_str());
        ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return t.ended(); }));
        expectGivenBack(t);
    }
}

bool screenHas(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& r : rows)
        if (r.find(text) != std::string::npos) return true;
    return false;
}

// The state letter of a process (R running, S sleeping, T stopped).
char processState(const std::string& pid) {
    std::string stat = capture("cat /proc/" + pid + "/stat");
    std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// Ctrl+Z from the shell (kill -TSTP as the shell's job control sends it):
// the program stops and hands the terminal back; "fg" brings it back with
// its whole screen, in raw mode again.
TEST(TmuxRun, StopAndContinueWithTheShellsJobControl) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
    Tmux t;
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

    std::system(("kill -TSTP " + pid).c_str());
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
    const long before = std::stol("0" + capture("awk '{print $14 + $15}' /proc/" + pid + "/stat"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long after = std::stol("0" + capture("awk '{print $14 + $15}' /proc/" + pid + "/stat"));
    EXPECT_LE(after - before, 10) << "waiting, not spinning";
    t.keys("F1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(screenHas(t.screen(), "^[OP")) << "keys are not echoed\n" << dump(t.screen());
    std::system(("kill -TERM " + pid).c_str());
    EXPECT_TRUE(within(std::chrono::seconds(5), [&] { return processState(pid) == '?'; }));
}

// A whole session as a user has it: the data files and companions of a
// fresh installation, a lottery chosen, numbers marked, a menu opened and
// the program quit through the menu.
TEST(TmuxRun, ChooseMarkOpenAMenuAndQuit) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path data = fs::path(TIPLUX_BINARY_DIR) / "data";
    if (!fs::exists(data / "AUSWAHL.LOT")) GTEST_SKIP() << "the data files are not built";
    Tmux t;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".LOT") fs::copy_file(entry.path(), t.folder() / entry.path().filename());
    for (const char* name : {"LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"}) std::fclose(std::fopen((t.folder() / name).c_str(), "w"));
    t.start("tmux-256color", "C.UTF-8");
    std::vector<std::string> rows;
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
    t.keys("7 Enter 1 2");
    ASSERT_TRUE(waitFor("[ 7]")) << dump(rows);
    ASSERT_TRUE(waitFor("[12]")) << dump(rows);
    t.keys("F10");
    ASSERT_TRUE(waitFor("Datei laden ...")) << dump(rows);
    t.keys("Escape");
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
