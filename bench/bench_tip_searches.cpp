// The tip searches on the full 1955-1999 Saturday history, run as the
// program runs them: every candidate drawn on the tip grid of the screen
// model, evaluated through the win panel and followed by a poll of the
// terminal (which flushes at most once a frame). The terminal draws into a
// memory file and stops a search with Esc after a given number of polls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_screen.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "bench_support.h"
#include "features/common/app_state.h"
#include "features/files/file_choice.h"
#include "features/numberfinding/random_horoscope.h"
#include "features/numberfinding/tip_searches.h"
#include "lottery/data_status.h"
#include "lottery/draw_csv.h"
#include "lottery/new_image.h"
#include "lottery/win_overview.h"
#include "platform/terminal.h"
#include "ui/menu.h"

namespace tiplux {
namespace {

using bench::benchTerminalOptions;
using bench::historyCsvPath;

// A terminal into a memory file whose keyboard presses Esc at the given
// poll; it counts the polls and the flushes that reached the terminal.
class StoppingTerminal : public TerminalPlatform {
public:
    explicit StoppingTerminal(const TerminalOptions& o) : TerminalPlatform(o) {}
    long escAtPoll = -1;
    long polls = 0;
    long flushes = 0;
    void pump() override {
        if (++polls == escAtPoll) pushKey(Key::of('\x1b'));
        else TerminalPlatform::pump();
    }
    void flush() override {
        ++flushes;
        TerminalPlatform::flush();
    }
    void resetCounts() {
        polls = 0;
        flushes = 0;
    }
};

struct SearchBench {
    int out = ::memfd_create("tiplux-bench-search", MFD_CLOEXEC);
    int in[2] = {-1, -1};
    std::unique_ptr<StoppingTerminal> terminal;
    std::unique_ptr<AppState> app;
    bool realHistory = false;

    SearchBench() {
        if (out < 0 || ::pipe(in) != 0) std::abort();
        terminal = std::make_unique<StoppingTerminal>(benchTerminalOptions(in[0], out, false));
        app = std::make_unique<AppState>(*terminal);
        loadProgramMenus(app->tk);
        loadHistory();
        drawMainScreen(*app);
        terminal->flush();
    }
    ~SearchBench() {
        app.reset();
        terminal.reset();
        ::close(out);
        ::close(in[0]);
        ::close(in[1]);
    }
    SearchBench(const SearchBench&) = delete;
    SearchBench& operator=(const SearchBench&) = delete;

    void loadHistory() {
        DrawImage& im = app->image;
        im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
        std::ifstream f(historyCsvPath());
        std::stringstream text;
        text << f.rdbuf();
        realHistory = importCsv(im, text.str(), false).ok && !text.str().empty();
        im.evaluationPath = bench::evaluationPathFromEnvironment();
        LoadedFileState& s = app->file;
        s.fileName = "SAMSTAG.LOT";
        readLoadedFileState(im, s);
    }

    long written() const { return static_cast<long>(::lseek(out, 0, SEEK_CUR)); }
};

// "Gewinnzahlen" with minimums no tip reaches: the loop runs until Esc.
// One iteration = one search stopped after 5 million candidates, long
// enough for the frames drawn a second to be those of a running search.
void BM_WinningPatternSearch(benchmark::State& state) {
    SearchBench b;
    if (!b.realHistory) {
        state.SkipWithError("shared/data/samstag-1955-1999.csv not found");
        return;
    }
    constexpr long kCandidates = 5000000;
    HitMinimums unreachable{};
    unreachable[6] = 1000000;
    long candidates = 0, frames = 0;
    const long bytesBefore = b.written();
    b.terminal->resetCounts();
    b.app->platform.seedRandom(1999);
    for (auto _ : state) {
        b.terminal->polls = 0;
        b.terminal->escAtPoll = kCandidates;
        const SearchOutcome o = searchWinningPattern(*b.app, unreachable);
        if (!o.stopped) state.SkipWithError("search ended without Esc");
        candidates += o.candidates;
        frames += o.frames;
    }
    state.SetItemsProcessed(candidates);
    state.counters["candidates_per_s"] = benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["flushes_per_s"] =
        benchmark::Counter(static_cast<double>(b.terminal->flushes), benchmark::Counter::kIsRate);
    // Grid and panel drawn (each search also draws its first and its last
    // candidate, whenever they come).
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["terminal_bytes_per_candidate"] =
        static_cast<double>(b.written() - bytesBefore) / static_cast<double>(std::max(candidates, 1L));
    state.counters["draws"] = b.app->file.drawCount;
}
// Wall time: the frames follow the clock on the wall.
BENCHMARK(BM_WinningPatternSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The evaluation of the same random six-number tips on the same history
// alone (no grid, no panel, no poll): what the search could reach at most.
void BM_WinningPatternEvaluationOnly(benchmark::State& state) {
    SearchBench b;
    if (!b.realHistory) {
        state.SkipWithError("shared/data/samstag-1955-1999.csv not found");
        return;
    }
    b.app->platform.seedRandom(1999);
    long evaluations = 0;
    for (auto _ : state) {
        markRandomTip(*b.app, 6);
        evaluateTipCounts(b.app->tip, b.app->file, b.app->image, b.app->overview);
        benchmark::DoNotOptimize(b.app->overview);
        ++evaluations;
    }
    state.counters["evaluations_per_s"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WinningPatternEvaluationOnly);

// One "Glückszahlen" search for 6 numbers, from the random start triple to
// the end, seeded differently in every iteration.
void BM_LuckyNumbers(benchmark::State& state) {
    SearchBench b;
    if (!b.realHistory) {
        state.SkipWithError("shared/data/samstag-1955-1999.csv not found");
        return;
    }
    std::uint64_t seed = 1;
    long candidates = 0, searches = 0;
    b.terminal->resetCounts();
    for (auto _ : state) {
        b.app->platform.seedRandom(seed++);
        const SearchOutcome o = searchLuckyNumbers(*b.app, 6);
        if (o.stopped) state.SkipWithError("search stopped");
        candidates += o.candidates;
        ++searches;
    }
    state.counters["candidates_per_search"] =
        static_cast<double>(candidates) / static_cast<double>(std::max(searches, 1L));
    state.counters["flushes_per_s"] =
        benchmark::Counter(static_cast<double>(b.terminal->flushes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LuckyNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiplux
