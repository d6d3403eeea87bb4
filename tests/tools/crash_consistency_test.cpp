// A save killed at any moment: the data tool's import is run under the
// tracing interface of the system, stopped before and after each call that
// touches a file, and killed at one such stop after the other. Whatever the
// moment, the data file on disk is the complete old or the complete new
// file, and what the killed save left behind is cleared away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafiles/test_history.h"
#include "platform/file_io.h"
#include "platform/scripted.h"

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

// Runs the tool in dir, stopping at the entry and the exit of every call
// that touches a file; kills it at stop killAt (1-based; 0 never).
TracedRun runTraced(const fs::path& dir, const std::vector<std::string>& args, int killAt) {
    TracedRun result;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork";
        return result;
    }
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(78);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        // A sanitized tool cannot look for leaks while it is traced.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kCannotTrace);
        ::raise(SIGSTOP);
        std::vector<std::string> all{"tiplux-lot"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(kTool, argv.data());
        ::_exit(79);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (WIFEXITED(st)) {
        result.traced = WEXITSTATUS(st) != kCannotTrace;
        return result;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
    long lastCall = -1;
    int pass = 0;  // a signal of the tool's own, handed on
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, pass) != 0) break;
        pass = 0;
        if (::waitpid(pid, &st, 0) < 0 || WIFEXITED(st) || WIFSIGNALED(st)) break;
        if (!WIFSTOPPED(st)) continue;
        const int sig = WSTOPSIG(st);
        if (sig != (SIGTRAP | 0x80)) {
            if (sig != SIGTRAP && sig != SIGSTOP) pass = sig;
            continue;
        }
        __ptrace_syscall_info info{};
        bool counted = true;  // without the call's number every call counts
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0) {
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY) lastCall = static_cast<long>(info.entry.nr);
            counted = (info.op == PTRACE_SYSCALL_INFO_ENTRY || info.op == PTRACE_SYSCALL_INFO_EXIT) &&
                      touchesFiles(lastCall);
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
