// A save killed at any moment: the data tool's import is run under the
// tracing interface of the system, stopped before and after each call that
// touches a file, and killed at one such stop after the other. Whatever the
// moment, the data file on disk is the complete old or the complete new
// file, and what the killed save left behind is cleared away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/test_history.h"
#include "testing/scripted.h"

namespace fs = std::filesystem;
using namespace tiplux;

namespace {

constexpr const char* kTool = TIPLUX_BINARY_DIR "/tiplux-lot";
constexpr int kCannotTrace = 77;

// The calls that open, write, flush, close, rename or remove files.
bool touchesFiles(long nr) {
    switch (nr) {
#ifdef SYS_open
        case SYS_open:
#endif
#ifdef SYS_creat
        case SYS_creat:
#endif
#ifdef SYS_rename
        case SYS_rename:
#endif
#ifdef SYS_unlink
        case SYS_unlink:
#endif
        case SYS_openat:
        case SYS_write:
        case SYS_pwrite64:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_close:
        case SYS_renameat:
#ifdef SYS_renameat2
        case SYS_renameat2:
#endif
        case SYS_unlinkat:
        case SYS_fchmod:
        case SYS_fchown:
            return true;
        default:
            return false;
    }
}

struct TracedRun {
    bool traced = true;  // false: the system refuses tracing here
    int stops = 0;       // stops at calls that touch files
    bool killed = false;
};

// How the tool is stopped at its file calls. With a filter in the kernel
// only those calls stop it; without (a system that refuses the filter)
// every call stops it and the test looks at which call it is.
enum class StopMode { Unknown, Filter, EveryCall };
StopMode stopMode = StopMode::Unknown;
constexpr int kNoFilter = 76;

// A kernel filter that hands every file call to the tracer and lets all
// others pass.
struct FileCallFilter {
    std::vector<sock_filter> prog;
    sock_fprog fprog{};
};

const FileCallFilter& fileCallFilter() {
    static const FileCallFilter filter = [] {
    static const long calls[] = {
#ifdef SYS_open
        SYS_open,
#endif
#ifdef SYS_creat
        SYS_creat,
#endif
#ifdef SYS_rename
        SYS_rename,
#endif
#ifdef SYS_unlink
        SYS_unlink,
#endif
#ifdef SYS_renameat2
        SYS_renameat2,
#endif
        SYS_openat, SYS_write, SYS_pwrite64, SYS_fsync, SYS_fdatasync, SYS_close,
        SYS_renameat, SYS_unlinkat, SYS_fchmod, SYS_fchown,
    };
        FileCallFilter f;
        f.prog.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        for (long nr : calls) {
            f.prog.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1));
            f.prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
        }
        f.prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        return f;
    }();
    return filter;
}

TracedRun runTracedIn(StopMode mode, const fs::path& dir, const std::vector<std::string>& args, int killAt) {
    TracedRun result;
    std::vector<std::string> all{"tiplux-lot"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment as it is, except that a sanitized tool must not look
    // for leaks: it cannot while it is traced.
    std::vector<std::string> env{"ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const FileCallFilter& filter = fileCallFilter();
    sock_fprog fprog{static_cast<unsigned short>(filter.prog.size()), const_cast<sock_filter*>(filter.prog.data())};
    const std::string folder = dir.string();
    // The child only makes system calls up to the start of the tool, so
    // it may share the memory of the test (a copy of a sanitized test
    // process would cost far more than the run itself).
    const pid_t pid = ::vfork();
    if (pid < 0) {
        ADD_FAILURE() << "vfork";
        return result;
    }
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(78);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kCannotTrace);
        if (mode == StopMode::Filter && (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
                                         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) != 0))
            ::_exit(kNoFilter);
        // Stops at once when the tool has started (the tracer's first stop).
        ::execve(kTool, argv.data(), envp.data());
        ::_exit(79);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (WIFEXITED(st) && WEXITSTATUS(st) == kNoFilter) {
        stopMode = StopMode::EveryCall;
        return result;
    }
    if (WIFEXITED(st)) {
        result.traced = WEXITSTATUS(st) != kCannotTrace;
        return result;
    }
    long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC;
    if (mode == StopMode::Filter) options |= PTRACE_O_TRACESECCOMP;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, options);
    long lastCall = -1;
    int pass = 0;  // a signal of the tool's own, handed on
    // With the filter the tool runs freely up to a file call, and is then
    // let on to that call's end.
    bool toCallEnd = false;
    for (;;) {
        const bool everyCall = mode == StopMode::EveryCall || toCallEnd;
        if (::ptrace(everyCall ? PTRACE_SYSCALL : PTRACE_CONT, pid, nullptr, pass) != 0) break;
        pass = 0;
        if (::waitpid(pid, &st, 0) < 0) break;
        if (WIFEXITED(st) || WIFSIGNALED(st)) break;
        if (!WIFSTOPPED(st)) continue;
        const int sig = WSTOPSIG(st);
        bool counted = false;
        if (mode == StopMode::Filter && st >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            counted = true;  // a file call begins
            toCallEnd = true;
        } else if (sig == (SIGTRAP | 0x80)) {
            if (mode == StopMode::Filter) {
                counted = toCallEnd;  // the file call has ended
                toCallEnd = false;
            } else {
                __ptrace_syscall_info info{};
                counted = true;  // without the call's number every call counts
                if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0) {
                    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) lastCall = static_cast<long>(info.entry.nr);
                    counted = (info.op == PTRACE_SYSCALL_INFO_ENTRY || info.op == PTRACE_SYSCALL_INFO_EXIT) &&
                              touchesFiles(lastCall);
                }
            }
        } else if (sig != SIGTRAP && sig != SIGSTOP) {
            pass = sig;
        }
        if (counted && ++result.stops == killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            result.killed = true;
            break;
        }
    }
    return result;
}

// Runs the tool in dir, stopping at the start and the end of every call
// that touches a file; kills it at stop killAt (1-based; 0 never).
TracedRun runTraced(const fs::path& dir, const std::vector<std::string>& args, int killAt) {
    if (stopMode == StopMode::Unknown) {
        stopMode = StopMode::Filter;
        TracedRun r = runTracedIn(StopMode::Filter, dir, args, killAt);
        if (stopMode == StopMode::Filter) return r;
    }
    return runTracedIn(stopMode, dir, args, killAt);
}

std::string readAll(const fs::path& p) { return testdata::readText(p.string()); }

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

int runTool(const fs::path& dir, const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && '" + kTool + "' " + args + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> temporaryFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (!temporaryFileBase(e.path().filename().string()).empty()) found.push_back(e.path().filename().string());
    return found;
}

class KilledSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tiplux-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(KilledSave, LeavesTheCompleteOldOrTheCompleteNewFile) {
    ASSERT_EQ(runTool(dir, "new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49"), 0);
    writeAll(dir / "old.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n90,1,1,2,3,4,5,6,7\n90,2,8,9,10,11,12,13,14\n");
    ASSERT_EQ(runTool(dir, "import SAMSTAG.LOT old.csv"), 0);
    writeAll(dir / "new.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n90,3,15,16,17,18,19,20,21\n95,5,3,12,17,24,38,49,\n");
    const std::string oldFile = readAll(dir / "SAMSTAG.LOT");
    const std::vector<std::string> import{"import", "SAMSTAG.LOT", "new.csv"};

    // Once to the end: the new file, and how many stops the run has.
    const TracedRun whole = runTraced(dir, import, 0);
    if (!whole.traced) GTEST_SKIP() << "this system does not allow tracing a child process";
    ASSERT_FALSE(whole.killed);
    const std::string newFile = readAll(dir / "SAMSTAG.LOT");
    ASSERT_NE(newFile, oldFile);
    ASSERT_EQ(newFile.size(), oldFile.size());
    ASSERT_GT(whole.stops, 10);
    RecordProperty("stops", whole.stops);

    int oldSeen = 0, newSeen = 0, leftovers = 0;
    for (int k = 1; k <= whole.stops; ++k) {
        SCOPED_TRACE("killed at stop " + std::to_string(k) + " of " + std::to_string(whole.stops));
        writeAll(dir / "SAMSTAG.LOT", oldFile);
        const TracedRun r = runTraced(dir, import, k);
        ASSERT_TRUE(r.killed);
        const std::string now = readAll(dir / "SAMSTAG.LOT");
        const bool isOld = now == oldFile, isNew = now == newFile;
        EXPECT_TRUE(isOld || isNew) << "the file has " << now.size() << " bytes and is neither";
        oldSeen += isOld;
        newSeen += isNew;
        if (!temporaryFiles(dir).empty()) {
            ++leftovers;
            // What the killed save left is cleared away when the program
            // starts, and the data file stays as the kill left it.
            ScriptedPlatform p(dir);
            p.removeLeftoverTemporaryFiles();
            EXPECT_TRUE(temporaryFiles(dir).empty());
            EXPECT_EQ(readAll(dir / "SAMSTAG.LOT"), now);
        }
    }
    // The kills fell before, inside and after the save.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
    EXPECT_GT(leftovers, 0);
}

TEST_F(KilledSave, TheNextSaveClearsWhatAKilledOneLeft) {
    ASSERT_EQ(runTool(dir, "new SAMSTAG.LOT --kind 0 --first-year 55 --highest 49"), 0);
    writeAll(dir / "new.csv", "year,week,n1,n2,n3,n4,n5,n6,bonus\n90,3,15,16,17,18,19,20,21\n");
    const std::string oldFile = readAll(dir / "SAMSTAG.LOT");
    const std::vector<std::string> import{"import", "SAMSTAG.LOT", "new.csv"};
    const TracedRun whole = runTraced(dir, import, 0);
    if (!whole.traced) GTEST_SKIP() << "this system does not allow tracing a child process";
    const std::string newFile = readAll(dir / "SAMSTAG.LOT");
    // The last stop that still leaves a temporary file behind.
    int last = 0;
    for (int k = whole.stops; k >= 1 && last == 0; --k) {
        writeAll(dir / "SAMSTAG.LOT", oldFile);
        for (const std::string& t : temporaryFiles(dir)) fs::remove(dir / t);
        runTraced(dir, import, k);
        if (!temporaryFiles(dir).empty()) last = k;
    }
    ASSERT_GT(last, 0);
    EXPECT_EQ(readAll(dir / "SAMSTAG.LOT"), oldFile);
    // The same import again, to its end: the file is new, nothing is left.
    EXPECT_EQ(runTool(dir, "import SAMSTAG.LOT new.csv"), 0);
    EXPECT_EQ(readAll(dir / "SAMSTAG.LOT"), newFile);
    EXPECT_TRUE(temporaryFiles(dir).empty());
}

}  // namespace
