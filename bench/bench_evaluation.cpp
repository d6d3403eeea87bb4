// Evaluation of a six-number tip against a full 1955-1999 Saturday history
// (2307 draws), next to a plain one-pass loop over the slots with a
// membership table, on the same data in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "lottery/draw_image.h"
#include "lottery/evaluation.h"
#include "lottery/new_image.h"

using namespace tiplux;

namespace {

// The straightforward way: one pass over the slots, a table of the tipped
// numbers, six lookups per slot.
void referenceEvaluation(DrawImage& im) {
    std::array<bool, 256> member{};
    for (int i = kTipListOffset; im[i] != 0 && i < kTipListOffset + kTipListBytes; ++i)
        if (im[i] != kNoNumber) member[im[i]] = true;
    std::array<unsigned, 8> counts{};
    for (int off = kSlotAreaOffset; off + kSlotSize <= kImageBufferSize && im[off + 2] != 0; off += kSlotSize) {
        unsigned hits = 0;
        for (int b = 2; b <= 7; ++b) hits += member[im[off + b]];
        unsigned cls = hits == 5 && member[im[off + 8]] ? 7 : hits;
        im[off + 9] = static_cast<std::uint8_t>(cls);
        ++counts[cls];
    }
    for (int k = 0; k < 8; ++k) im.setCounter(k, counts[k]);
}

void BM_EvaluateFullFile(benchmark::State& state) {
    DrawImage im = bench::historyImage();
    for (auto _ : state) {
        runEvaluation(im);
        benchmark::DoNotOptimize(im.data());
        benchmark::ClobberMemory();
    }
    state.counters["slots"] = static_cast<double>((slotAreaEnd(im) - kSlotAreaOffset) / kSlotSize);
}
BENCHMARK(BM_EvaluateFullFile);

void BM_EvaluateReferenceLoop(benchmark::State& state) {
    DrawImage im = bench::historyImage();
    for (auto _ : state) {
        referenceEvaluation(im);
        benchmark::DoNotOptimize(im.data());
        benchmark::ClobberMemory();
    }
    // Both must give the same result.
    DrawImage fast = bench::historyImage();
    runEvaluation(fast);
    if (fast.bytes() != im.bytes()) state.SkipWithError("reference and evaluation disagree");
}
BENCHMARK(BM_EvaluateReferenceLoop);

}  // namespace
