// Helpers of the tests that run the real program in tmux: a tmux server of
// the test's own, the pane's screen and state, and waiting with a limit.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tiplux::tmuxtest {

namespace fs = std::filesystem;

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Output of a shell command (stderr dropped).
inline std::string capture(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen((cmd + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

inline bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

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
    // The home folder the program sees (its data folder lies below it).
    fs::path home() const { return dir_ / "home"; }
    // Starts the program in a pane of the given size, in an empty folder,
    // from a shell that reports its end and stays, so that the terminal
    // can be looked at afterwards.
    void start(const std::string& term, const std::string& lang, int columns = 80, int rows = 25) {
        std::string program = "env -u LC_ALL -u LC_CTYPE -u XDG_DATA_HOME HOME=" + quote(home().string()) +
                              " TERM=" + term + " LANG=" + lang + " " +
                              quote(std::string(TIPLUX_BINARY_DIR) + "/tiplux") + "; echo TIPLUX-ENDED $?; sleep 60";
        std::string cmd = base() + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                          " -c " + quote(dir_.string()) + " " + quote(program);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // A script for /bin/sh in the pane, run in the program's folder; the
    // program is "$TIPLUX". Unlike an interactive shell, sh leaves the
    // terminal's modes as the program left them.
    void startScript(const std::string& script, int columns = 80, int rows = 25) {
        const fs::path file = dir_ / "run.sh";
        std::ofstream(file) << "TIPLUX=" << quote(std::string(TIPLUX_BINARY_DIR) + "/tiplux") << "\n"
                            << "export TERM=tmux-256color LANG=C.UTF-8 HOME=" << quote(home().string())
                            << "\nunset LC_ALL LC_CTYPE XDG_DATA_HOME\n"
                            << script;
        std::string cmd = base() + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                          " -c " + quote(dir_.string()) + " " + quote("/bin/sh " + quote(file.string()));
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // An interactive shell with job control in the pane; the program is
    // started from it by typing.
    void startShell(int columns = 80, int rows = 25) {
        std::string shell = "env -i PATH=/usr/bin:/bin HOME=" + quote(home().string()) +
                            " TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i";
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
inline bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

inline bool hasDesktop(const std::vector<std::string>& rows, const std::string& shade) {
    if (rows.size() < 25) return false;
    for (const char* title : {"Datei", "Ziehung", "Zeigen", "Statistik", "Ermittlungen", "Hilfe"})
        if (rows[0].find(title) == std::string::npos) return false;
    // Rows 2 to 23 at least: the first dialog of the start may put its
    // mouse bar on row 24.
    for (int r = 1; r <= 22; ++r)
        if (rows[r].find(shade) == std::string::npos) return false;
    return true;
}

inline std::string dump(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

// Ends the program from its first screen: a key, and as long as it keeps
// asking, the next one.
inline void endProgram(const Tmux& t) {
    t.keys("Escape");
    if (within(std::chrono::milliseconds(2000), [&] { return t.ended(); })) return;
    within(std::chrono::milliseconds(6000), [&] {
        if (t.ended()) return true;
        t.keys("Enter");
        return within(std::chrono::milliseconds(300), [&] { return t.ended(); });
    });
}

inline void expectGivenBack(const Tmux& t) {
    EXPECT_TRUE(t.ended()) << "the program did not end\n" << dump(t.screen());
    EXPECT_EQ(t.query("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(t.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000") << "mouse reporting left on";
    EXPECT_EQ(t.query("#{cursor_flag}"), "1") << "cursor left hidden";
}

inline bool screenHas(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& r : rows)
        if (r.find(text) != std::string::npos) return true;
    return false;
}

// The state letter of a process (R running, S sleeping, T stopped).
inline char processState(const std::string& pid) {
    std::string stat = capture("cat /proc/" + pid + "/stat");
    std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// A file's whole text ("" when it is not there).
inline std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Waits until a script has written the file (a line ending in a newline).
inline bool written(const fs::path& p, std::chrono::milliseconds limit) {
    return within(limit, [&] {
        const std::string s = fileText(p);
        return !s.empty() && s.back() == '\n';
    });
}

// Waits until the screen shows text; rows holds the last screen read.
inline bool waitFor(const Tmux& t, const std::string& text, std::vector<std::string>& rows,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return within(limit, [&] {
        rows = t.screen();
        return screenHas(rows, text);
    });
}

// The shipped data files and companions of a fresh installation, so that
// the program reaches its main screen; false when they are not built.
inline bool installData(const Tmux& t) {
    const fs::path data = fs::path(TIPLUX_BINARY_DIR) / "data";
    if (!fs::exists(data / "SAMSTAG.LOT")) return false;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".LOT") fs::copy_file(entry.path(), t.folder() / entry.path().filename());
    for (const char* name : {"LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"}) std::ofstream(t.folder() / name);
    return true;
}

}  // namespace tiplux::tmuxtest
