#include "platform/print_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include "platform/platform.h"

namespace tiplux {

namespace {

// Holds SIGPIPE (the reader of a pipe went away) and SIGXFSZ (the file
// size limit was reached) back while the printer is written to, so that the
// write fails with EPIPE or EFBIG instead of ending the program. Only the
// writes are covered: the caller asked while the printer waits works on
// the terminal with the signals as they are. A signal the
// writes raised is taken away afterwards; one that was pending before is
// left for the program.
class QuietWrites {
public:
    QuietWrites() {
        sigemptyset(&set_);
        for (int sig : kSignals) sigaddset(&set_, sig);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        for (std::size_t i = 0; i < kSignals.size(); ++i) pendingBefore_[i] = sigismember(&pending, kSignals[i]) == 1;
        pthread_sigmask(SIG_BLOCK, &set_, &old_);
    }
    ~QuietWrites() {
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            if (pendingBefore_[i] || sigismember(&pending, kSignals[i]) != 1) continue;
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, kSignals[i]);
            const timespec noWait{0, 0};
            while (sigtimedwait(&one, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    QuietWrites(const QuietWrites&) = delete;
    QuietWrites& operator=(const QuietWrites&) = delete;

private:
    static constexpr std::array<int, 2> kSignals{SIGPIPE, SIGXFSZ};
    sigset_t set_{}, old_{};
    std::array<bool, 2> pendingBefore_{};
};

// A planted failure of a test for the call op: 0 to go ahead. The printer
// holds the terminal's faults for good, so it asks only while a test
// watches them.
int planted(FileFaults* faults, FileOp op) { return faults && faults->watching() ? faults->next(op) : 0; }

ssize_t writeSome(FileFaults* faults, int fd, const char* data, std::size_t size) {
    if (const int e = planted(faults, FileOp::Write)) {
        if (e == FileFaults::kTakesNothing) return 0;
        errno = e;
        return -1;
    }
    QuietWrites quiet;
    return ::write(fd, data, size);
}

// Writes all of data to a descriptor opened without blocking. While the
// device takes nothing, waits for it, up to stallLimitMs since the last
// progress, asking whileWaiting before every step of the wait. Returns 0,
// ECANCELED when whileWaiting gave up, or the errno of the failure; done
// counts the bytes that got through either way.
int writeWithin(int fd, const char* data, std::size_t size, std::size_t& done, int stallLimitMs, FileFaults* faults,
                const std::function<bool()>& whileWaiting) {
    using Clock = std::chrono::steady_clock;
    done = 0;
    Clock::time_point lastProgress = Clock::now();
    bool saidWritable = false;
    while (done < size) {
        const ssize_t w = writeSome(faults, fd, data + done, size - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            lastProgress = Clock::now();
            saidWritable = false;
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress).count();
        const int left = stallLimitMs - static_cast<int>(waited);
        if (left <= 0) return ETIMEDOUT;
        if (whileWaiting && !whileWaiting()) return ECANCELED;
        // A device that cannot be polled says "writable" at once; a short
        // sleep then keeps the wait from spinning.
        if (saidWritable) ::poll(nullptr, 0, std::min(left, 10));
        pollfd p{fd, POLLOUT, 0};
        saidWritable = ::poll(&p, 1, std::min(left, PrintFile::kWaitStepMs)) > 0;
    }
    return 0;
}

}  // namespace

PrintFile::PrintFile(int stallLimitMs) : stallLimitMs_(stallLimitMs) {}

PrintFile::~PrintFile() { close(); }

int PrintFile::errorCode(int err) {
    switch (err) {
        case EPIPE:
        case EIO:
        case ETIMEDOUT:
        case EAGAIN:
            return 57;
        case ENXIO:
        case ENODEV:
        case ENOENT:
            return 68;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return 61;
        default:
            return errorCodeFromErrno(err);
    }
}

int PrintFile::open(const std::filesystem::path& path) {
    close();
    if (path != openPath_) lineCut_ = false;  // a cut line belongs to its file
    openPath_ = path;
    // Without blocking: a named pipe without a reader fails at once (ENXIO)
    // instead of holding the program until someone reads.
    if (const int e = planted(faults_, FileOp::Open)) return e > 0 ? e : EIO;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    fd_ = fd;
    return 0;
}

bool PrintFile::ready(const std::filesystem::path& path) {
    if (fd_ >= 0 && path == openPath_) {
        // Held open since an earlier check: still fine unless the device
        // reports an error (a pipe whose reader went away).
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 0) >= 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0) return true;
    }
    return open(path) == 0;
}

bool PrintFile::writeLine(const std::filesystem::path& path, const std::string& text,
                          const std::function<bool()>& whileWaiting) {
    if (fd_ < 0 || path != openPath_) {
        if (const int err = open(path); err != 0) throw ProgramError(errorCode(err), path.string());
    }
    std::string data = lineCut_ ? "\n" : "";
    data += text;
    data += '\n';
    std::size_t done = 0;
    int err = 0;
    try {
        err = writeWithin(fd_, data.data(), data.size(), done, stallLimitMs_, faults_, whileWaiting);
    } catch (...) {
        // The caller asked while waiting ended the program's run: the line
        // is cut wherever it stood.
        if (done > 0) lineCut_ = data[done - 1] != '\n';
        close();
        throw;
    }
    if (err != 0 && done > 0) {
        lineCut_ = data[done - 1] != '\n';
        // The part that got through is ended where the file still takes
        // a byte; otherwise the next line starts with the line end.
        if (lineCut_ && writeSome(faults_, fd_, "\n", 1) == 1) lineCut_ = false;
    }
    if (err == 0) {
        lineCut_ = false;
        return true;
    }
    close();
    if (err == ECANCELED) return false;
    throw ProgramError(errorCode(err), path.string());
}

void PrintFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace tiplux
