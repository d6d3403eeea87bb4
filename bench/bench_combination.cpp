// The four-number search over the full 1955-1999 Saturday history: every
// one of the 15 quadruples of each of the 2307 draws evaluated against the
// whole history, its progress text written into the search window on a
// terminal that draws into a memory file. Finds do not stop the scan here.
// Beside it the same number of single evaluations of a four-number list, in
// the same run, as the yardstick.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/text_rules.h"
#include "bench_support.h"
#include "features/common/app_state.h"
#include "features/statistics/combination.h"
#include "lottery/evaluation.h"
#include "lottery/win_overview.h"
#include "ui/windows.h"

namespace tiplux {
namespace {

constexpr int kSearchStart = drawSlotOffset(55, 41);

int draws(const DrawImage& im) {
    int n = 0;
    for (int off = kSearchStart; off < slotAreaEnd(im); off += kSlotSize) n += slotHoldsDraw(im, off);
    return n;
}

void BM_QuadrupleScan(benchmark::State& state) {
    bench::CountedTerminal counted(false);
    auto app = std::make_unique<AppState>(*counted.t);
    app->image = bench::historyImage();
    readFileParameters(app->image, app->file);
    const int w = newWindowNumber(app->tk);
    openWindow(app->tk, w, cp(kQuadrupleSearch.title), 6, 6, 30, 9, 0);
    showWindow(app->tk, w);
    counted.t->flush();

    long finds = 0, scans = 0;
    const long bytesBefore = counted.written();
    for (auto _ : state) {
        const SearchEnd end = scanCombinations(*app, w, kQuadrupleSearch, kSearchStart, [&](int) {
            ++finds;
            return FindAnswer::NextCombination;
        });
        if (end != SearchEnd::EndOfTable) state.SkipWithError("the scan stopped early");
        ++scans;
    }
    const double perScan = scans > 0 ? 1.0 / static_cast<double>(scans) : 0.0;
    state.counters["draws"] = draws(app->image);
    state.counters["evaluations"] = 15.0 * draws(app->image);
    state.counters["finds"] = static_cast<double>(finds) * perScan;
    state.counters["terminalBytes"] = static_cast<double>(counted.written() - bytesBefore) * perScan;
    state.SetItemsProcessed(static_cast<std::int64_t>(scans) * 15 * draws(app->image));
}
BENCHMARK(BM_QuadrupleScan)->Unit(benchmark::kMillisecond);

// 34 605 = 2307 draws x 15 quadruples single evaluations of one list.
void BM_SingleEvaluations34605(benchmark::State& state) {
    DrawImage im = bench::historyImage();
    TipSet list;
    list.tipList = {};
    list.tipList[0] = 3, list.tipList[1] = 12, list.tipList[2] = 17, list.tipList[3] = 24;
    WinOverview o;
    const int count = 15 * draws(im);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) evaluateList(list, im, o);
        benchmark::DoNotOptimize(o.hitCounters.data());
        benchmark::ClobberMemory();
    }
    state.counters["evaluations"] = count;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_SingleEvaluations34605)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiplux
