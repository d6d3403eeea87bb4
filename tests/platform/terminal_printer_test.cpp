// The printer of the real platform: TIPLUX.PRN in the program's folder as a
// plain file, a link, a folder, or a named pipe with or without a reader.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "base/text_rules.h"
#include "platform/terminal.h"
#include "testing/scripted.h"

using namespace tiplux;
namespace fs = std::filesystem;

namespace {

// A terminal platform drawing into memory, working in a temporary folder.
struct PrinterPlatform {
    ScriptedPlatform folderOwner;  // the temporary folder, removed afterwards
    int out = ::memfd_create("tiplux-test-printer", MFD_CLOEXEC);
    int in[2] = {-1, -1};
    std::unique_ptr<TerminalPlatform> t;

    explicit PrinterPlatform(int stallMs = 15000) {
        if (out < 0 || ::pipe(in) != 0) throw std::runtime_error("memfd");
        TerminalOptions o;
        o.inputFd = in[0];
        o.outputFd = out;
        o.term = "xterm-256color";
        o.columns = kColumns;
        o.rows = kRows;
        o.handleSignals = false;
        o.mouse = false;
        o.printerStallMs = stallMs;
        t = std::make_unique<TerminalPlatform>(o);
        t->setFolder(folderOwner.folder());
    }
    ~PrinterPlatform() {
        t.reset();
        ::close(out);
        ::close(in[0]);
        ::close(in[1]);
    }
    fs::path path(const std::string& name) const { return folderOwner.folder() / name; }
    fs::path prn() const { return path("TIPLUX.PRN"); }
};

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The error number of a printLine that fails, 0 when it does not.
int printFails(TerminalPlatform& t, const std::string& line) {
    try {
        t.printLine(line);
        return 0;
    } catch (const ProgramError& e) {
        return e.code;
    }
}

// Everything waiting in a pipe opened without blocking; eof tells whether
// no writer holds it any more.
std::string drain(int fd, bool* eof = nullptr) {
    std::string got;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (eof) *eof = n == 0;
        return got;
    }
}

// Opens a reader of the pipe after a while, should the program block in
// open() after all, so that a failing test ends instead of hanging.
struct Rescue {
    std::atomic<bool> done{false};
    std::thread thread;
    explicit Rescue(fs::path fifo) {
        thread = std::thread([this, fifo] {
            for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            while (!done) {
                if (fd >= 0) drain(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd >= 0) ::close(fd);
        });
    }
    ~Rescue() {
        done = true;
        thread.join();
    }
};

TEST(TerminalPrinter, ReadyOnlyWhenThePrintFileOpensForAppending) {
    struct Case {
        const char* what;
        std::function<void(PrinterPlatform&)> make;
        bool ready;
        std::string target;  // where the lines land: "" TIPLUX.PRN itself, "-" nowhere to look
        std::string before;  // what the target held already
    } cases[] = {
        {"nothing there yet", [](PrinterPlatform&) {}, true, "", ""},
        {"a file", [](PrinterPlatform& f) { std::ofstream(f.prn()) << "alt\n"; }, true, "", "alt\n"},
        {"a file in other case", [](PrinterPlatform& f) { std::ofstream(f.path("tiplux.prn")) << "alt\n"; }, true,
         "tiplux.prn", "alt\n"},
        {"a link to a file", [](PrinterPlatform& f) { fs::create_symlink(f.path("drucker.txt"), f.prn()); }, true,
         "drucker.txt", ""},
        {"a link to a device", [](PrinterPlatform& f) { fs::create_symlink("/dev/null", f.prn()); }, true, "-", ""},
        {"a folder", [](PrinterPlatform& f) { fs::create_directory(f.prn()); }, false, "", ""},
        {"a link into a missing folder",
         [](PrinterPlatform& f) { fs::create_symlink(f.path("fehlt") / "x", f.prn()); }, false, "", ""},
        {"a pipe without a reader", [](PrinterPlatform& f) { ASSERT_EQ(::mkfifo(f.prn().c_str(), 0600), 0); },
         false, "", ""},
    };
    for (const Case& c : cases) {
        PrinterPlatform f;
        c.make(f);
        Rescue rescue(f.prn());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(f.t->printerReady(), c.ready) << c.what;
        const int code = printFails(*f.t, cp("Gewinnübersicht"));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(ms, 1000.0) << c.what << ": the printer must not wait for anything";
        f.t->endPrintJob();
        if (c.ready) {
            EXPECT_EQ(code, 0) << c.what;
            if (c.target != "-") {
                EXPECT_EQ(contents(c.target.empty() ? f.prn() : f.path(c.target)),
                          c.before + "Gewinn\u00fcbersicht\n")
                    << c.what;
            }
        } else {
            // Not a number that would skip the line without a word.
            EXPECT_NE(code, 0) << c.what;
            EXPECT_NE(code, 25) << c.what;
            EXPECT_NE(code, 53) << c.what;
        }
    }
}

TEST(TerminalPrinter, APipeReaderGetsThePrintoutAsOneStream) {
    PrinterPlatform f;
    ASSERT_EQ(::mkfifo(f.prn().c_str(), 0600), 0);
    const int reader = ::open(f.prn().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(f.t->printerReady());
    f.t->printLine("eins");
    bool eof = true;
    EXPECT_EQ(drain(reader, &eof), "eins\n");
    EXPECT_FALSE(eof) << "the print file stays open between the lines of a printout";
    f.t->printLine("zwei");
    f.t->endPrintJob();
    EXPECT_EQ(drain(reader, &eof), "zwei\n");
    EXPECT_TRUE(eof) << "the end of the printout closes it";
    ::close(reader);
}

TEST(TerminalPrinter, AReaderThatGoesAwayIsADeviceErrorNotTheEndOfTheProgram) {
    // The default action of SIGPIPE ends the process: the printer must not
    // let it come to that.
    struct sigaction dfl {}, old{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGPIPE, &dfl, &old);

    PrinterPlatform f;
    ASSERT_EQ(::mkfifo(f.prn().c_str(), 0600), 0);
    const int reader = ::open(f.prn().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(f.t->printerReady());
    f.t->printLine("eins");
    ::close(reader);
    EXPECT_EQ(printFails(*f.t, "zwei"), 57);
    EXPECT_FALSE(f.t->printerReady()) << "no reader any more";
    EXPECT_EQ(printFails(*f.t, "drei"), 68);

    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no SIGPIPE left behind";
    ::sigaction(SIGPIPE, &old, nullptr);
}

TEST(TerminalPrinter, AStalledReaderIsGivenUpAndTheCutLineEndedBeforeTheNext) {
    PrinterPlatform f(300);
    ASSERT_EQ(::mkfifo(f.prn().c_str(), 0600), 0);
    const int reader = ::open(f.prn().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_TRUE(f.t->printerReady());
    // Lines longer than a pipe writes at once: the one that fills it is cut.
    const std::string line(5000, 'x');
    const auto start = std::chrono::steady_clock::now();
    int code = 0, printed = 0;
    for (; printed < 40 && code == 0; ++printed) code = printFails(*f.t, line);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code, 57) << "a reader that takes nothing is a device error";
    EXPECT_LT(ms, 3000.0);
    // The reader catches up; the next line starts on a line of its own.
    std::string got = drain(reader);
    ASSERT_TRUE(f.t->printerReady());
    f.t->printLine("weiter");
    got += drain(reader);
    ASSERT_GE(got.size(), 8u);
    EXPECT_EQ(got.substr(got.size() - 8), "\nweiter\n");
    EXPECT_EQ(got.find("x\n\n"), std::string::npos) << "no empty line either";
    EXPECT_EQ(got.find_first_not_of("x\n"), got.size() - 7);
    f.t->endPrintJob();
    ::close(reader);
}

TEST(TerminalPrinter, ALineCutByAFullFileIsEndedBeforeTheNext) {
    PrinterPlatform f;
    std::ofstream(f.prn()) << "eins\n";
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 9;  // "eins\n" and four bytes more
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int code = printFails(*f.t, "abcdefgh");
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(code, 61);  // the disk-full number
    EXPECT_EQ(contents(f.prn()), "eins\nabcd");
    f.t->printLine("zwei");
    f.t->endPrintJob();
    EXPECT_EQ(contents(f.prn()), "eins\nabcd\nzwei\n");
}

}  // namespace
