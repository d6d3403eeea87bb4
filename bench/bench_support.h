// A terminal for the benchmarks: it draws into a memory file, so the bytes
// it writes can be counted, and reads from a pipe nobody writes to.
#pragma once

#include <cstdlib>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace tiplux::bench {

struct CountedTerminal {
    int out = ::memfd_create("tiplux-bench-terminal", MFD_CLOEXEC);
    int in[2] = {-1, -1};
    std::unique_ptr<TerminalPlatform> t;

    explicit CountedTerminal(bool mouse = true) {
        if (out < 0 || ::pipe(in) != 0) std::abort();
        TerminalOptions o;
        o.inputFd = in[0];
        o.outputFd = out;
        o.term = "xterm-256color";
        o.columns = kColumns;
        o.rows = kRows;
        o.handleSignals = false;
        o.mouse = mouse;
        t = std::make_unique<TerminalPlatform>(o);
    }
    ~CountedTerminal() {
        t.reset();
        ::close(out);
        ::close(in[0]);
        ::close(in[1]);
    }
    CountedTerminal(const CountedTerminal&) = delete;
    CountedTerminal& operator=(const CountedTerminal&) = delete;

    long written() const { return static_cast<long>(::lseek(out, 0, SEEK_CUR)); }
};

}  // namespace tiplux::bench
