// What the terminal costs: bytes written for one changed cell and for a
// whole new screen, and the processor time of waiting for input.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "bench_support.h"
#include "platform/terminal.h"

namespace tiplux {
namespace {

struct CountedTerminal : bench::CountedTerminal {
    // The empty desktop: menu bar, shaded rows, status line.
    void desktop() {
        std::uint8_t* v = t->video();
        for (int i = 0; i < kColumns * kRows; ++i) {
            int row = i / kColumns;
            bool bar = row == 0 || row == kRows - 1;
            v[i * 2] = bar ? ' ' : 0xB1;
            v[i * 2 + 1] = bar ? 0x70 : 0x07;
        }
        t->flush();
    }
};

void BM_OneChangedCell(benchmark::State& state) {
    CountedTerminal ct;
    ct.desktop();
    const bool cursorShown = state.range(0) != 0;
    // With a shown cursor it sits in an input field away from the change.
    ct.t->setCursorVisible(cursorShown);
    ct.t->setCursorPosition(12, 30);
    ct.t->flush();
    std::uint8_t* cell = ct.t->video() + (5 * kColumns + 40) * 2;
    long before = ct.written();
    int changes = 0;
    for (auto _ : state) {
        cell[0] = (changes & 1) ? 'X' : 'O';
        cell[1] = (changes & 1) ? 0x1E : 0x1F;
        ct.t->flush();
        ++changes;
    }
    state.counters["bytes_per_change"] = static_cast<double>(ct.written() - before) / changes;
}
BENCHMARK(BM_OneChangedCell)->Arg(0)->Arg(1)->ArgName("cursor_shown");

void BM_FullRepaint(benchmark::State& state) {
    CountedTerminal ct;
    ct.desktop();
    ct.t->setCursorVisible(false);
    const bool forced = state.range(0) != 0;
    long before = ct.written();
    int repaints = 0;
    for (auto _ : state) {
        std::uint8_t* v = ct.t->video();
        if (forced) {
            ct.t->invalidate();  // same content, everything drawn again
        } else {
            // Every cell changes character and colours.
            for (int i = 0; i < kColumns * kRows; ++i) {
                v[i * 2] = static_cast<std::uint8_t>('A' + (i + repaints) % 26);
                v[i * 2 + 1] = static_cast<std::uint8_t>(((i / kColumns + repaints) % 8) * 16 + (i + repaints) % 16);
            }
        }
        ct.t->flush();
        ++repaints;
    }
    state.counters["bytes_per_repaint"] = static_cast<double>(ct.written() - before) / repaints;
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1)->ArgName("forced");

double cpuSeconds() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// Ten seconds of the main loop with no input: wait up to the next second,
// then write the clock into the status line, as the program does.
void BM_IdleWait(benchmark::State& state) {
    CountedTerminal ct;
    ct.desktop();
    ct.t->setCursorVisible(false);
    for (auto _ : state) {
        double cpu0 = cpuSeconds();
        auto wall0 = std::chrono::steady_clock::now();
        auto end = wall0 + std::chrono::seconds(10);
        long wakeups = 0;
        while (std::chrono::steady_clock::now() < end) {
            ct.t->waitForInput(ct.t->msToNextSecond());
            ct.t->pump();
            ClockTime c = ct.t->now();
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d:%02d Uhr", c.hour, c.minute, c.second);
            std::uint8_t* v = ct.t->video() + ((kRows - 1) * kColumns + 68) * 2;
            for (int i = 0; text[i]; ++i) v[i * 2] = static_cast<std::uint8_t>(text[i]);
            ++wakeups;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        double cpu = cpuSeconds() - cpu0;
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["wakeups"] = static_cast<double>(wakeups);
    }
}
BENCHMARK(BM_IdleWait)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tiplux
