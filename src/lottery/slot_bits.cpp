/*
 * Turns the slots of an image into one bit set per number and counts win classes by adding those
 * sets column by column instead of reading slot after slot. rebuildSlotBits fills the sets;
 * countClasses and countHoldingAll then pick the sets of the listed numbers, settle the path and
 * run its loop over them. Slots that hold a number twice stay out of the number sets and are
 * counted from their bytes afterwards, so both functions need the very bytes the sets were built
 * from. When those bytes change, the sets must be rebuilt before the next count.
 */
#include "lottery/slot_bits.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TIPLUX_X86 1
#endif

namespace tiplux::detail {

// Slot i of the area becomes bit i % 64 of word i / 64, so slot 70 is bit 6 of word 1. Without a
// single slot, slots and words end as 0 and the counting loops do nothing.
void rebuildSlotBits(const std::uint8_t* b, SlotBits& bits) {
    // Only the words of the last build are cleared, so the words beyond them must already be zero.
    // The vector loops read past bits.words to fill a vector and would count leftover bits there.
    const int oldWords = bits.words;
    for (auto& s : bits.number) std::memset(s.data(), 0, sizeof(std::uint64_t) * oldWords);
    for (auto& s : bits.bonus) std::memset(s.data(), 0, sizeof(std::uint64_t) * oldWords);
    std::memset(bits.irregular.data(), 0, sizeof(std::uint64_t) * oldWords);
    bits.anyIrregular = false;
    int i = 0;
    for (int off = kSlotAreaOffset; slotInBuffer(off) && b[off + 2] != 0; off += kSlotSize, ++i) {
        const std::uint8_t* s = b + off;
        const int w = i >> 6;
        const std::uint64_t bit = std::uint64_t{1} << (i & 63);
        std::uint64_t seen = 0;
        bool twice = false;
        for (int p = 2; p <= 7; ++p) {
            const std::uint8_t v = s[p];
            // Values outside 1..49 have no set; an empty slot with 50 in its bytes gets no number
            // bit and so falls into class 0.
            if (v < 1 || v > 49) continue;
            const std::uint64_t m = std::uint64_t{1} << v;
            twice |= (seen & m) != 0;
            seen |= m;
        }
        // A set can say only once that a slot holds a number, while slotHits counts every byte. A
        // slot 7, 7, 8, 9, 10, 11 has two hits for a list with just the 7, where the sets would
        // give one.
        if (twice) {
            bits.irregular[w] |= bit;
            bits.anyIrregular = true;
        } else {
            for (; seen != 0; seen &= seen - 1) bits.number[std::countr_zero(seen)][w] |= bit;
        }
        // Irregular slots get their bonus bit too. That changes no count, as the bonus sets only
        // qualify slots the number sets have already matched.
        if (s[8] >= 1 && s[8] <= 49) bits.bonus[s[8]][w] |= bit;
    }
    bits.slots = i;
    // Rounded up: 64 slots take 1 word, 65 take 2. The unused high bits of the last word stay
    // zero.
    bits.words = (i + 63) / 64;
}

namespace {

// Only the first n entries of each array are filled. The pointers lead into the SlotBits they were
// taken from, which must stay alive and unchanged while they are used.
struct ListSets {
    const std::uint64_t* number[49];
    const std::uint64_t* bonus[49];
    int n = 0;
};

ListSets listSets(const SlotBits& bits, std::uint64_t list) {
    ListSets l;
    // Bit 0 is dropped because there is no number 0. Each turn takes the lowest bit left, so the
    // numbers come in ascending order and the first above 49 can end the loop.
    for (std::uint64_t m = list & ~std::uint64_t{1}; m != 0; m &= m - 1) {
        const int v = std::countr_zero(m);
        if (v > 49) break;
        l.number[l.n] = bits.number[v].data();
        l.bonus[l.n] = bits.bonus[v].data();
        ++l.n;
    }
    return l;
}

// Ones from slot `from` on.
void fromMask(int from, int words, std::uint64_t* mask) {
    // For from = 70, word 0 becomes 0, word 1 loses its low 6 bits and word 2 is all ones. The
    // first two cases also keep the shift below 64, where shifting a 64-bit value would be
    // undefined.
    for (int w = 0; w < words; ++w) {
        const int first = w * 64;
        mask[w] = from <= first ? ~std::uint64_t{0} : from >= first + 64 ? 0 : ~std::uint64_t{0} << (from - first);
    }
}

// Counts of the regular slots, classes 1..7 (class 0 is what is left).
struct RegularCounts {
    std::uint64_t c[8] = {};
    std::uint64_t threeWithBonus = 0;
};

// The plain 64-bit way. Always inlined, so that the copy for processors
// with a popcount instruction uses it.
[[gnu::always_inline]] inline void countWords(const SlotBits& bits, const ListSets& l, const std::uint64_t* from,
                                              RegularCounts& r) {
    // Adds the sets as 64 small counters at once: b0, b1 and b2 hold the ones, twos and fours of
    // each slot's hits. Five hits leave b0 and b2 set and b1 clear, 4 + 1. Nothing can carry out
    // of b2, because a regular slot has at most six different numbers.
    for (int w = 0; w < bits.words; ++w) {
        std::uint64_t b0 = 0, b1 = 0, b2 = 0, bh = 0;
        for (int j = 0; j < l.n; ++j) {
            const std::uint64_t x = l.number[j][w];
            // The carry must be taken before b0 is flipped, as it needs the old value.
            const std::uint64_t c0 = b0 & x;
            b0 ^= x;
            const std::uint64_t c1 = b1 & c0;
            b1 ^= c0;
            b2 |= c1;
            bh |= l.bonus[j][w];
        }
        const std::uint64_t e3 = b0 & b1 & ~b2;
        const std::uint64_t e5 = b0 & ~b1 & b2;
        r.c[1] += std::popcount(b0 & ~b1 & ~b2);
        r.c[2] += std::popcount(~b0 & b1 & ~b2);
        r.c[3] += std::popcount(e3);
        r.c[4] += std::popcount(~b0 & ~b1 & b2);
        // Five hits are split by the bonus number: class 5 without it, class 7 with it. Six hits
        // stay class 6 either way.
        r.c[5] += std::popcount(e5 & ~bh);
        r.c[6] += std::popcount(~b0 & b1 & b2);
        r.c[7] += std::popcount(e5 & bh);
        // These slots remain in c[3] as well; threeWithBonus is an extra count, not a class taken
        // out of it.
        if (from) r.threeWithBonus += std::popcount(e3 & bh & from[w]);
    }
}

// Intersecting the sets leaves the slots that hold every listed number. The first set is read
// unchecked, so the list must have at least one number.
[[gnu::always_inline]] inline std::uint64_t holdingAllWords(const SlotBits& bits, const ListSets& l, bool noBonus) {
    std::uint64_t total = 0;
    for (int w = 0; w < bits.words; ++w) {
        std::uint64_t a = l.number[0][w], bh = 0;
        for (int j = 1; j < l.n; ++j) a &= l.number[j][w];
        if (noBonus)
            for (int j = 0; j < l.n; ++j) bh |= l.bonus[j][w];
        total += std::popcount(a & ~bh);
    }
    return total;
}

void countPlain(const SlotBits& bits, const ListSets& l, const std::uint64_t* from, RegularCounts& r) {
    countWords(bits, l, from, r);
}
std::uint64_t holdingAllPlain(const SlotBits& bits, const ListSets& l, bool noBonus) {
    return holdingAllWords(bits, l, noBonus);
}

#ifdef TIPLUX_X86

// The attribute lets the popcounts of the inlined loop become the processor's own instruction, so
// this may run only where havePopcount is true.
__attribute__((target("popcnt"))) void countPopcnt(const SlotBits& bits, const ListSets& l, const std::uint64_t* from,
                                                   RegularCounts& r) {
    countWords(bits, l, from, r);
}
__attribute__((target("popcnt"))) std::uint64_t holdingAllPopcnt(const SlotBits& bits, const ListSets& l,
                                                                 bool noBonus) {
    return holdingAllWords(bits, l, noBonus);
}

// AVX2: four words a vector. It has no popcount of its own: each byte is
// counted with two table shuffles, the byte counts added up over the whole
// set (at most 12 vectors of 8 per byte) and summed at the end.
__attribute__((target("avx2"))) inline __m256i load4(const std::uint64_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline __m256i bytePopcount(__m256i v) {
    // The table of ones per half byte stands here twice because the shuffle works in each 128-bit
    // half separately. 0xB7 gives 3 for the 7 and 3 for the B, together 6.
    const __m256i table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,  //
                                           0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    // The mask also removes the bits that the 16-bit shift brings in from the neighbouring byte.
    const __m256i low = _mm256_set1_epi8(0x0F);
    return _mm256_add_epi8(_mm256_shuffle_epi8(table, _mm256_and_si256(v, low)),
                           _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(v, 4), low)));
}
__attribute__((target("avx2"))) inline std::uint64_t sumBytes(__m256i v) {
    // Differences against zero add up each group of eight bytes in a 64-bit lane, leaving four
    // partial sums.
    const __m256i s = _mm256_sad_epu8(v, _mm256_setzero_si256());
    return static_cast<std::uint64_t>(_mm256_extract_epi64(s, 0)) + static_cast<std::uint64_t>(_mm256_extract_epi64(s, 1)) +
           static_cast<std::uint64_t>(_mm256_extract_epi64(s, 2)) + static_cast<std::uint64_t>(_mm256_extract_epi64(s, 3));
}

// The same adder as countWords, 256 slots a step. A vector adds at most 8 to each byte of an
// accumulator, so 12 vectors reach 96; beyond 31 vectors a byte could overflow and the sums would
// have to be taken in between.
__attribute__((target("avx2"))) void countAvx2(const SlotBits& bits, const ListSets& l, const std::uint64_t* from,
                                               RegularCounts& r) {
    const __m256i ones = _mm256_set1_epi8(-1);
    __m256i acc[9];
    for (auto& a : acc) a = _mm256_setzero_si256();
    // The last step may read three words past bits.words. They must exist in every set and be
    // zero.
    for (int w = 0; w < bits.words; w += 4) {
        __m256i b0 = _mm256_setzero_si256(), b1 = b0, b2 = b0, bh = b0;
        for (int j = 0; j < l.n; ++j) {
            const __m256i x = load4(l.number[j] + w);
            const __m256i c0 = _mm256_and_si256(b0, x);
            b0 = _mm256_xor_si256(b0, x);
            // Unlike in countWords there is no c1, so b2 must take its carry here, before b1
            // changes.
            b2 = _mm256_or_si256(b2, _mm256_and_si256(b1, c0));
            b1 = _mm256_xor_si256(b1, c0);
            bh = _mm256_or_si256(bh, load4(l.bonus[j] + w));
        }
        const __m256i n0 = _mm256_xor_si256(b0, ones);
        const __m256i n1 = _mm256_xor_si256(b1, ones);
        const __m256i n2 = _mm256_xor_si256(b2, ones);
        const __m256i e3 = _mm256_and_si256(_mm256_and_si256(b0, b1), n2);
        const __m256i e5 = _mm256_and_si256(_mm256_and_si256(b0, n1), b2);
        acc[1] = _mm256_add_epi8(acc[1], bytePopcount(_mm256_and_si256(_mm256_and_si256(b0, n1), n2)));
        acc[2] = _mm256_add_epi8(acc[2], bytePopcount(_mm256_and_si256(_mm256_and_si256(n0, b1), n2)));
        acc[3] = _mm256_add_epi8(acc[3], bytePopcount(e3));
        acc[4] = _mm256_add_epi8(acc[4], bytePopcount(_mm256_and_si256(_mm256_and_si256(n0, n1), b2)));
        acc[5] = _mm256_add_epi8(acc[5], bytePopcount(_mm256_andnot_si256(bh, e5)));
        acc[6] = _mm256_add_epi8(acc[6], bytePopcount(_mm256_and_si256(_mm256_and_si256(n0, b1), b2)));
        acc[7] = _mm256_add_epi8(acc[7], bytePopcount(_mm256_and_si256(e5, bh)));
        if (from) acc[8] = _mm256_add_epi8(acc[8], bytePopcount(_mm256_and_si256(_mm256_and_si256(e3, bh), load4(from + w))));
    }
    for (int k = 1; k <= 7; ++k) r.c[k] += sumBytes(acc[k]);
    r.threeWithBonus += sumBytes(acc[8]);
}

__attribute__((target("avx2"))) std::uint64_t holdingAllAvx2(const SlotBits& bits, const ListSets& l, bool noBonus) {
    __m256i acc = _mm256_setzero_si256();
    for (int w = 0; w < bits.words; w += 4) {
        __m256i a = load4(l.number[0] + w), bh = _mm256_setzero_si256();
        for (int j = 1; j < l.n; ++j) a = _mm256_and_si256(a, load4(l.number[j] + w));
        if (noBonus)
            for (int j = 0; j < l.n; ++j) bh = _mm256_or_si256(bh, load4(l.bonus[j] + w));
        // andnot inverts its first operand: the result is a without the slots in bh. When noBonus
        // is false, bh stays zero and takes nothing away.
        acc = _mm256_add_epi8(acc, bytePopcount(_mm256_andnot_si256(bh, a)));
    }
    return sumBytes(acc);
}

// AVX-512 with its own popcount: eight words a vector, the classes picked
// out of the three sum planes with one ternary logic step each.
#define TIPLUX_AVX512 __attribute__((target("avx512f,avx512vpopcntdq")))
// GCC 12 takes the undefined vectors inside some AVX-512 intrinsics for
// uninitialised variables.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

TIPLUX_AVX512 inline __m512i load8(const std::uint64_t* p) { return _mm512_loadu_si512(p); }

TIPLUX_AVX512 void countAvx512(const SlotBits& bits, const ListSets& l, const std::uint64_t* from, RegularCounts& r) {
    __m512i acc[9];
    for (auto& a : acc) a = _mm512_setzero_si512();
    // Steps of 512 slots, so up to seven words past bits.words are read and must be zero. The
    // counts go into 64-bit lanes, which need no limit on the number of steps.
    for (int w = 0; w < bits.words; w += 8) {
        __m512i b0 = _mm512_setzero_si512(), b1 = b0, b2 = b0, bh = b0;
        for (int j = 0; j < l.n; ++j) {
            const __m512i x = load8(l.number[j] + w);
            const __m512i c0 = _mm512_and_si512(b0, x);
            b0 = _mm512_xor_si512(b0, x);
            b2 = _mm512_or_si512(b2, _mm512_and_si512(b1, c0));
            b1 = _mm512_xor_si512(b1, c0);
            bh = _mm512_or_si512(bh, load8(l.bonus[j] + w));
        }
        // Truth tables over (b2, b1, b0): bit 4 b2 + 2 b1 + b0 is set for
        // the one sum the class stands for.
        const __m512i e3 = _mm512_ternarylogic_epi64(b2, b1, b0, 0x08);
        // 0x20 has only bit 5 set, the sum 5 from b2 = 1, b1 = 0, b0 = 1.
        const __m512i e5 = _mm512_ternarylogic_epi64(b2, b1, b0, 0x20);
        acc[1] = _mm512_add_epi64(acc[1], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(b2, b1, b0, 0x02)));
        acc[2] = _mm512_add_epi64(acc[2], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(b2, b1, b0, 0x04)));
        acc[3] = _mm512_add_epi64(acc[3], _mm512_popcnt_epi64(e3));
        acc[4] = _mm512_add_epi64(acc[4], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(b2, b1, b0, 0x10)));
        acc[5] = _mm512_add_epi64(acc[5], _mm512_popcnt_epi64(_mm512_andnot_si512(bh, e5)));
        acc[6] = _mm512_add_epi64(acc[6], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(b2, b1, b0, 0x40)));
        acc[7] = _mm512_add_epi64(acc[7], _mm512_popcnt_epi64(_mm512_and_si512(e5, bh)));
        // 0x80 is bit 7, where all three inputs are one: a three-way AND in one step.
        if (from)
            acc[8] = _mm512_add_epi64(
                acc[8], _mm512_popcnt_epi64(_mm512_ternarylogic_epi64(e3, bh, load8(from + w), 0x80)));
    }
    for (int k = 1; k <= 7; ++k) r.c[k] += static_cast<std::uint64_t>(_mm512_reduce_add_epi64(acc[k]));
    r.threeWithBonus += static_cast<std::uint64_t>(_mm512_reduce_add_epi64(acc[8]));
}

TIPLUX_AVX512 std::uint64_t holdingAllAvx512(const SlotBits& bits, const ListSets& l, bool noBonus) {
    __m512i acc = _mm512_setzero_si512();
    for (int w = 0; w < bits.words; w += 8) {
        __m512i a = load8(l.number[0] + w), bh = _mm512_setzero_si512();
        for (int j = 1; j < l.n; ++j) a = _mm512_and_si512(a, load8(l.number[j] + w));
        if (noBonus)
            for (int j = 0; j < l.n; ++j) bh = _mm512_or_si512(bh, load8(l.bonus[j] + w));
        acc = _mm512_add_epi64(acc, _mm512_popcnt_epi64(_mm512_andnot_si512(bh, a)));
    }
    return static_cast<std::uint64_t>(_mm512_reduce_add_epi64(acc));
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#undef TIPLUX_AVX512

EvaluationPath bestPath() {
    static const EvaluationPath best = [] {
        __builtin_cpu_init();
        // Both features are needed because the AVX-512 functions are compiled for both; a
        // processor with avx512f alone goes on to the AVX2 test.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq"))
            return EvaluationPath::Avx512;
        if (__builtin_cpu_supports("avx2")) return EvaluationPath::Avx2;
        return EvaluationPath::Plain64;
    }();
    return best;
}

// Asked apart from bestPath, since the popcount instruction is no path of its own and only chooses
// between two builds of the plain loop.
bool havePopcount() {
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("popcnt") != 0;
    }();
    return have;
}

#else

EvaluationPath bestPath() { return EvaluationPath::Plain64; }

#endif

// Expects a path from resolvePath: the AVX cases run without another look at the processor, and an
// unresolved Best would end in the plain loop.
void countRegular(const SlotBits& bits, const ListSets& l, const std::uint64_t* from, EvaluationPath path,
                  RegularCounts& r) {
    switch (path) {
#ifdef TIPLUX_X86
        case EvaluationPath::Avx512: return countAvx512(bits, l, from, r);
        case EvaluationPath::Avx2: return countAvx2(bits, l, from, r);
        default: return havePopcount() ? countPopcnt(bits, l, from, r) : countPlain(bits, l, from, r);
#else
        default: return countPlain(bits, l, from, r);
#endif
    }
}

std::uint64_t holdingAll(const SlotBits& bits, const ListSets& l, bool noBonus, EvaluationPath path) {
    switch (path) {
#ifdef TIPLUX_X86
        case EvaluationPath::Avx512: return holdingAllAvx512(bits, l, noBonus);
        case EvaluationPath::Avx2: return holdingAllAvx2(bits, l, noBonus);
        default: return havePopcount() ? holdingAllPopcnt(bits, l, noBonus) : holdingAllPlain(bits, l, noBonus);
#else
        default: return holdingAllPlain(bits, l, noBonus);
#endif
    }
}

// Calls f(offset) for every irregular slot.
template <typename F>
void eachIrregular(const SlotBits& bits, F&& f) {
    if (!bits.anyIrregular) return;
    for (int w = 0; w < bits.words; ++w)
        for (std::uint64_t m = bits.irregular[w]; m != 0; m &= m - 1)
            f(kSlotAreaOffset + (w * 64 + std::countr_zero(m)) * kSlotSize);
}

}  // namespace

// A wider unit has the smaller enumerator, so a wish below best asks for more than the processor
// has and is lowered to it, while Plain64 on an AVX2 machine is kept. Reordering the enumerators
// would break this.
EvaluationPath resolvePath(EvaluationPath wanted) {
    const EvaluationPath best = bestPath();
    if (wanted == EvaluationPath::Best) return best;
    // The paths are listed widest first.
    return static_cast<int>(wanted) < static_cast<int>(best) ? best : wanted;
}

ClassCounts countClasses(const SlotBits& bits, const std::uint8_t* bytes, std::uint64_t list, int bonusFromSlot,
                         EvaluationPath path) {
    const ListSets l = listSets(bits, list);
    SlotSet from;
    // Slot 0 is a valid start and covers the whole history; only a negative value turns the bonus
    // count off.
    const bool withBonus = bonusFromSlot >= 0;
    // Filled over all kSlotWords and not just bits.words, because the vector loops load whole
    // vectors of the mask.
    if (withBonus) fromMask(bonusFromSlot, kSlotWords, from.data());
    RegularCounts r;
    countRegular(bits, l, withBonus ? from.data() : nullptr, resolvePath(path), r);
    ClassCounts out;
    for (int k = 1; k <= 7; ++k) out.classes[k] = static_cast<unsigned>(r.c[k]);
    out.threeWithBonus = static_cast<unsigned>(r.threeWithBonus);
    eachIrregular(bits, [&](int off) {
        const std::uint8_t* s = bytes + off;
        const int hits = slotHits(s, list);
        const bool bonus = inList(s[8], list);
        // Six bytes are compared, so hits is at most 6 and the index stays within the eight
        // classes.
        ++out.classes[hits == 5 && bonus ? 7 : hits];
        if (withBonus && hits == 3 && bonus && (off - kSlotAreaOffset) / kSlotSize >= bonusFromSlot)
            ++out.threeWithBonus;
    });
    unsigned counted = 0;
    for (int k = 1; k <= 7; ++k) counted += out.classes[k];
    // Class 0 is the remainder, replacing whatever the irregular slots added there: of 100 slots
    // with 60 in classes 1..7, 40 are left.
    out.classes[0] = static_cast<unsigned>(bits.slots) - counted;
    return out;
}

unsigned countHoldingAll(const SlotBits& bits, const std::uint8_t* bytes, std::uint64_t list, int size,
                         EvaluationPath path) {
    const ListSets l = listSets(bits, list);
    // An empty list must not reach holdingAll, which reads the first set at once. For size 5,
    // slots whose bonus number is listed are left out, as they are class 7.
    std::uint64_t n = l.n == 0 ? 0 : holdingAll(bits, l, size == 5, resolvePath(path));
    eachIrregular(bits, [&](int off) {
        const std::uint8_t* s = bytes + off;
        const int hits = slotHits(s, list);
        // Here the class decides, not whether all numbers are held: a slot 7, 7, 8, 1, 2, 3 has
        // three hits for the list 7, 8, 9 and counts for size 3 though the 9 is missing.
        n += (hits == 5 && inList(s[8], list) ? 7 : hits) == size;
    });
    return static_cast<unsigned>(n);
}

}  // namespace tiplux::detail
