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

#include "datafiles/draw_image.h"
#include "datafiles/new_image.h"
#include "evaluation/evaluation.h"

using namespace tiplux;

namespace {

// The real history when the shared data are there, else 2307 random draws
// in the same slots (one per week from week 41 of 1955 on).
DrawImage historyImage() {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    // The shared data lie beside the project folder.
    const std::filesystem::path csv =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared/data/samstag-1955-1999.csv";
    std::ifstream in(csv);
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
    return im;
}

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
    DrawImage im = historyImage();
    for (auto _ : state) {
        runEvaluation(im);
        benchmark::DoNotOptimize(im.bytes.data());
        benchmark::ClobberMemory();
    }
    state.counters["slots"] = static_cast<double>((slotAreaEnd(im) - kSlotAreaOffset) / kSlotSize);
}
BENCHMARK(BM_EvaluateFullFile);

void BM_EvaluateReferenceLoop(benchmark::State& state) {
    DrawImage im = historyImage();
    for (auto _ : state) {
        referenceEvaluation(im);
        benchmark::DoNotOptimize(im.bytes.data());
        benchmark::ClobberMemory();
    }
    // Both must give the same result.
    DrawImage fast = historyImage();
    runEvaluation(fast);
    if (fast.bytes != im.bytes) state.SkipWithError("reference and evaluation disagree");
}
BENCHMARK(BM_EvaluateReferenceLoop);

}  // namespace
