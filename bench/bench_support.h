// What the benchmarks share: the 1955-1999 Saturday history they work on,
// and a terminal that draws into a memory file, so the bytes it writes can
// be counted, and reads from a pipe nobody writes to.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

#include "lottery/draw_image.h"
#include "lottery/new_image.h"
#include "platform/terminal.h"

namespace tiplux::bench {

// The real terminal code on a pipe for input and a memory file for output,
// without signal handling: the benchmarks count what it writes.
inline TerminalOptions benchTerminalOptions(int inputFd, int outputFd, bool mouse) {
    TerminalOptions o;
    o.inputFd = inputFd;
    o.outputFd = outputFd;
    o.term = "xterm-256color";
    o.columns = kColumns;
    o.rows = kRows;
    o.handleSignals = false;
    o.mouse = mouse;
    return o;
}

// Where the real 1955-1999 history lies: in the shared data beside the
// project folder (named by the build: a compiler cache may compile with
// relative paths).
inline std::filesystem::path historyCsvPath() {
    return std::filesystem::path(TIPLUX_SOURCE_DIR).parent_path() / "shared/data/samstag-1955-1999.csv";
}

struct CountedTerminal {
    int out = ::memfd_create("tiplux-bench-terminal", MFD_CLOEXEC);
    int in[2] = {-1, -1};
    std::unique_ptr<TerminalPlatform> t;

    explicit CountedTerminal(bool mouse = true) {
        if (out < 0 || ::pipe(in) != 0) std::abort();
        t = std::make_unique<TerminalPlatform>(benchTerminalOptions(in[0], out, mouse));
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

// The vector unit the benchmarks count with: TIPLUX_EVALUATION_PATH=plain
// (or avx2, avx512) forces one, for the figures of the narrower ways; the
// program itself always takes the widest the processor has.
inline EvaluationPath evaluationPathFromEnvironment() {
    const char* v = std::getenv("TIPLUX_EVALUATION_PATH");
    const std::string s = v ? v : "";
    if (s == "plain") return EvaluationPath::Plain64;
    if (s == "avx2") return EvaluationPath::Avx2;
    if (s == "avx512") return EvaluationPath::Avx512;
    return EvaluationPath::Best;
}

// True when the real 1955-1999 history is there to be measured.
inline bool haveHistory() {
    std::ifstream in(historyCsvPath());
    std::string header, first;
    return std::getline(in, header) && std::getline(in, first) && !first.empty();
}

// The real history when the shared data are there, else 2307 random draws
// in the same slots (one per week from week 41 of 1955 on). The counts run
// on the path evaluationPathFromEnvironment names.
inline DrawImage historyImage() {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    std::ifstream in(historyCsvPath());
    std::string line;
    int stored = 0;
    if (std::getline(in, line)) {
        while (std::getline(in, line)) {
            std::stringstream ss(line);
            std::string f;
            std::getline(ss, f, ',');  // date
            std::getline(ss, f, ',');
            const int year = std::stoi(f);
            std::getline(ss, f, ',');
            const int week = std::stoi(f);
            const int off = drawSlotOffset(year, week);
            for (int k = 0; k < 6; ++k) {
                std::getline(ss, f, ',');
                im[off + 2 + k] = static_cast<std::uint8_t>(std::stoi(f));
            }
            ++stored;
        }
    }
    if (stored == 0) {
        std::mt19937 rng(1955);
        int year = 55, week = 41;
        for (int i = 0; i < 2307; ++i) {
            std::array<bool, 50> used{};
            std::array<int, 6> z{};
            for (int k = 0; k < 6; ++k) {
                int n;
                do n = std::uniform_int_distribution<int>(1, 49)(rng);
                while (used[n]);
                used[n] = true;
                z[k] = n;
            }
            std::sort(z.begin(), z.end());
            const int off = drawSlotOffset(year, week);
            for (int k = 0; k < 6; ++k) im[off + 2 + k] = static_cast<std::uint8_t>(z[k]);
            im[off + 8] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 49)(rng));
            if (++week > 52) {
                week = 1;
                ++year;
            }
        }
    }
    const std::uint8_t tip[] = {3, 12, 17, 24, 38, 49, 0};
    std::copy(std::begin(tip), std::end(tip), im.data() + kTipListOffset);
    im.evaluationPath = evaluationPathFromEnvironment();
    return im;
}

}  // namespace tiplux::bench
