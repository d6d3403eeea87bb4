// What one keystroke on the main screen costs on the terminal: the bytes
// written for marking or unmarking one number (cell, win overview, row 6)
// and for moving the cursor, next to a full repaint of the main screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

#include "app/main_screen.h"
#include "app/menu_table.h"
#include "bench_support.h"
#include "features/common/app_state.h"
#include "lottery/data_status.h"
#include "lottery/new_image.h"
#include "platform/terminal.h"
#include "ui/input.h"
#include "ui/menu.h"

namespace tiplux {
namespace {

// The main screen of a Saturday file with 2307 draws (one a week from week
// 41 of 1955 on, random numbers) on a terminal that draws into a memory
// file, so the bytes can be counted.
struct MainScreenOnTerminal {
    bench::CountedTerminal counted{false};
    TerminalPlatform* terminal = counted.t.get();
    std::unique_ptr<AppState> app;

    MainScreenOnTerminal() {
        app = std::make_unique<AppState>(*terminal);
        loadProgramMenus(app->tk);
        fillHistory();
        drawMainScreen(*app);
        terminal->flush();
    }
    ~MainScreenOnTerminal() { app.reset(); }

    void fillHistory() {
        DrawImage& im = app->image;
        im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        std::mt19937 rng(1955);
        int year = 55, week = 41;
        for (int i = 0; i < 2307; ++i) {
            DrawRecord r;
            r.yearOrRowHigh = static_cast<std::uint8_t>(year);
            r.weekOrRowLow = static_cast<std::uint8_t>(week);
            std::array<bool, 50> used{};
            for (int k = 0; k < 7; ++k) {
                int n;
                do n = static_cast<int>(rng() % 49) + 1;
                while (used[n]);
                used[n] = true;
                if (k < 6) r.numbers[k] = static_cast<std::uint8_t>(n);
                else r.bonus = static_cast<std::uint8_t>(n);
            }
            im.setRecord(drawSlotOffset(year, week), r);
            if (++week > 52) {
                week = 1;
                ++year;
            }
        }
        LoadedFileState& f = app->file;
        f.fileName = "SAMSTAG.LOT";
        readLoadedFileState(im, f);
    }

    long written() const { return counted.written(); }

    // One key as the main loop hands it over.
    void key(const std::string& k, int scanCode) {
        Event event;
        event.key = Key{k.size() == 1 ? k[0] : '\0', scanCode};
        handleMainScreenKey(*app, event);
        terminal->flush();
    }
};

// The given keystrokes once more, untimed, with the screen cells (character
// or colour) that each one changes counted, so that the bytes can be put
// against the cells they bring onto the terminal.
template <typename Keystroke>
void countChangedCells(benchmark::State& state, MainScreenOnTerminal& m, Keystroke keystroke) {
    constexpr int kCountedKeys = 200;
    constexpr int kScreenBytes = kColumns * kRows * 2;
    std::array<std::uint8_t, kScreenBytes> shown{};
    long cells = 0;
    const long before = m.written();
    for (int i = 0; i < kCountedKeys; ++i) {
        std::copy_n(m.terminal->video(), kScreenBytes, shown.begin());
        keystroke(m);
        const std::uint8_t* now = m.terminal->video();
        for (int c = 0; c < kColumns * kRows; ++c)
            cells += shown[c * 2] != now[c * 2] || shown[c * 2 + 1] != now[c * 2 + 1];
    }
    state.counters["cells_per_keystroke"] = static_cast<double>(cells) / kCountedKeys;
    state.counters["bytes_per_changed_cell"] =
        cells > 0 ? static_cast<double>(m.written() - before) / static_cast<double>(cells) : 0.0;
}

// Enter on an unmarked cell, Delete on a marked one: every keystroke changes
// one number of the tip and is evaluated against all draws.
void markOrUnmark(MainScreenOnTerminal& m) {
    AppState& app = *m.app;
    if (app.tip.marked[cellNumber(app)] == 1) m.key("", kDelete);
    else m.key("\r", 0);
}

void BM_MarkOneNumber(benchmark::State& state) {
    MainScreenOnTerminal m;
    const long before = m.written();
    long keys = 0;
    for (auto _ : state) {
        markOrUnmark(m);
        ++keys;
    }
    state.counters["bytes_per_keystroke"] = static_cast<double>(m.written() - before) / keys;
    countChangedCells(state, m, markOrUnmark);
}
BENCHMARK(BM_MarkOneNumber);

void cursorRight(MainScreenOnTerminal& m) { m.key("", kRight); }

void BM_CursorRight(benchmark::State& state) {
    MainScreenOnTerminal m;
    const long before = m.written();
    long keys = 0;
    for (auto _ : state) {
        cursorRight(m);
        ++keys;
    }
    state.counters["bytes_per_keystroke"] = static_cast<double>(m.written() - before) / keys;
    countChangedCells(state, m, cursorRight);
}
BENCHMARK(BM_CursorRight);

// The whole main screen drawn and sent again: forced = every cell sent as
// after a terminal resize; otherwise the redraw after a feature, where only
// what changed goes out.
void BM_MainScreenRepaint(benchmark::State& state) {
    MainScreenOnTerminal m;
    const bool forced = state.range(0) != 0;
    const long before = m.written();
    long repaints = 0;
    for (auto _ : state) {
        drawMainScreen(*m.app);
        if (forced) m.terminal->invalidate();
        m.terminal->flush();
        ++repaints;
    }
    state.counters["bytes_per_repaint"] = static_cast<double>(m.written() - before) / repaints;
}
BENCHMARK(BM_MainScreenRepaint)->Arg(1)->Arg(0)->ArgName("forced");

}  // namespace
}  // namespace tiplux
