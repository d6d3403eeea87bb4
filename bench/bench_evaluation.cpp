// Evaluation of a six-number tip against a full 1955-1999 Saturday history
// (2307 draws), next to a plain one-pass loop over the slots with a
// membership table and a bit-sliced count written here on its own, on the
// same data in the same run.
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
#include "lottery/slot_bits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The evaluation as the program runs it: the counters of the list at
// offset 32 (the class bytes wait for the next look at the slot area). The
// path is the widest the processor has, or TIPLUX_EVALUATION_PATH's.
void BM_EvaluateFullFile(benchmark::State& state) {
    DrawImage im = bench::historyImage();
    for (auto _ : state) {
        runEvaluation(im);
        benchmark::DoNotOptimize(im.counter(0));
        benchmark::ClobberMemory();
    }
    state.counters["slots"] = static_cast<double>((slotAreaEnd(im) - kSlotAreaOffset) / kSlotSize);
    state.counters["real_history"] = bench::haveHistory() ? 1 : 0;
    state.counters["path"] = static_cast<double>(detail::resolvePath(im.evaluationPath));
}
BENCHMARK(BM_EvaluateFullFile);

// The same on each path (0 AVX-512, 1 AVX2, 2 plain 64-bit words).
void BM_EvaluatePath(benchmark::State& state) {
    const EvaluationPath path = static_cast<EvaluationPath>(state.range(0) + 1);
    if (detail::resolvePath(path) != path) {
        state.SkipWithError("this processor lacks the unit");
        return;
    }
    DrawImage im = bench::historyImage();
    im.evaluationPath = path;
    for (auto _ : state) {
        runEvaluation(im);
        benchmark::DoNotOptimize(im.counter(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EvaluatePath)->ArgName("path")->DenseRange(0, 2);

// The evaluation followed by a read of a class byte, which writes them all:
// what the hit listing, a printout or a save pay once.
void BM_EvaluateWithClassBytes(benchmark::State& state) {
    DrawImage im = bench::historyImage();
    const DrawImage& view = im;
    for (auto _ : state) {
        runEvaluation(im);
        benchmark::DoNotOptimize(view[kSlotAreaOffset + 9]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EvaluateWithClassBytes);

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

// The yardstick of a bit-sliced count, written here on its own: one bit set
// of the draws per number, the six sets of a tip added bit-sliced into
// three bit planes, the planes turned into the seven class counts. No
// bonus numbers, no odd slots, no dispatch: what such a count costs at the
// least, in portable 64-bit words and with AVX-512.
struct Yardstick {
    static constexpr int kWords = 40;  // 2560 bits: the 2430 slots
    std::array<std::array<std::uint64_t, kWords>, 50> sets{};
    std::array<int, 6> tip{3, 12, 17, 24, 38, 49};

    explicit Yardstick(const DrawImage& im) {
        for (int i = 0, off = kSlotAreaOffset; im[off + 2] != 0; ++i, off += kSlotSize)
            for (int p = 2; p <= 7; ++p)
                if (im[off + p] >= 1 && im[off + p] <= 49)
                    sets[im[off + p]][static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (i % 64);
    }
};

[[gnu::always_inline]] inline std::array<std::uint64_t, 7> yardstickPlain(const Yardstick& y) {
    std::array<std::uint64_t, 7> c{};
    for (int w = 0; w < Yardstick::kWords; ++w) {
        std::uint64_t p0 = 0, p1 = 0, p2 = 0;
        for (int n : y.tip) {
            const std::uint64_t x = y.sets[static_cast<std::size_t>(n)][static_cast<std::size_t>(w)];
            const std::uint64_t k0 = p0 & x, k1 = p1 & k0;
            p0 ^= x;
            p1 ^= k0;
            p2 |= k1;
        }
        for (int k = 1; k <= 6; ++k) {
            const std::uint64_t m = (k & 1 ? p0 : ~p0) & (k & 2 ? p1 : ~p1) & (k & 4 ? p2 : ~p2);
            c[static_cast<std::size_t>(k)] += static_cast<std::uint64_t>(__builtin_popcountll(m));
        }
    }
    return c;
}

#if defined(__x86_64__)
__attribute__((target("popcnt"))) std::array<std::uint64_t, 7> yardstickPopcnt(const Yardstick& y) {
    return yardstickPlain(y);
}

__attribute__((target("avx512f,avx512vpopcntdq"))) std::array<std::uint64_t, 7> yardstickAvx512(const Yardstick& y) {
    __m512i c[7];
    for (auto& v : c) v = _mm512_setzero_si512();
    for (int w = 0; w < Yardstick::kWords; w += 8) {
        __m512i p0 = _mm512_setzero_si512(), p1 = p0, p2 = p0;
        for (int n : y.tip) {
            const __m512i x = _mm512_loadu_si512(y.sets[static_cast<std::size_t>(n)].data() + w);
            const __m512i k0 = _mm512_and_si512(p0, x);
            p2 = _mm512_or_si512(p2, _mm512_and_si512(p1, k0));
            p0 = _mm512_xor_si512(p0, x);
            p1 = _mm512_xor_si512(p1, k0);
        }
        c[1] = _mm512_add_epi64(c[1], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(p2, p1, p0, 0x02)));
        c[2] = _mm512_add_epi64(c[2], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(p2, p1, p0, 0x04)));
        c[3] = _mm512_add_epi64(c[3], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(p2, p1, p0, 0x08)));
        c[4] = _mm512_add_epi64(c[4], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(p2, p1, p0, 0x10)));
        c[5] = _mm512_add_epi64(c[5], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(p2, p1, p0, 0x20)));
        c[6] = _mm512_add_epi64(c[6], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(p2, p1, p0, 0x40)));
    }
    alignas(64) std::uint64_t lanes[8];
    std::array<std::uint64_t, 7> out{};
    for (int k = 1; k <= 6; ++k) {
        _mm512_store_si512(lanes, c[k]);
        for (std::uint64_t v : lanes) out[static_cast<std::size_t>(k)] += v;
    }
    return out;
}
#endif

// 0: portable 64-bit words; 1: AVX-512.
void BM_BitSlicedYardstick(benchmark::State& state) {
    const DrawImage im = bench::historyImage();
    const Yardstick y(im);
    auto count = &yardstickPlain;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("popcnt")) count = &yardstickPopcnt;
    if (state.range(0) == 1) {
        if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512vpopcntdq")) {
            state.SkipWithError("this processor lacks AVX-512");
            return;
        }
        count = &yardstickAvx512;
    }
#else
    if (state.range(0) == 1) {
        state.SkipWithError("no AVX-512 here");
        return;
    }
#endif
    std::array<std::uint64_t, 7> c{};
    for (auto _ : state) {
        c = count(y);
        benchmark::DoNotOptimize(c);
    }
    // It counts what the evaluation counts.
    DrawImage check = bench::historyImage();
    runEvaluation(check);
    for (int k = 1; k <= 6; ++k)
        if (c[static_cast<std::size_t>(k)] != check.counter(k) + (k == 5 ? check.counter(7) : 0))
            state.SkipWithError("the yardstick counts differently");
}
BENCHMARK(BM_BitSlicedYardstick)->ArgName("avx512")->DenseRange(0, 1);

}  // namespace
