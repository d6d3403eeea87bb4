#include "evaluation/evaluation.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TIPLUX_HAVE_X86_VECTORS 1
#endif

namespace tiplux {

namespace {

struct ListTable {
    std::array<bool, 256> member{};
    std::uint64_t mask = 0;     // bit v for every list value v below 64
    bool onlySmall = true;      // every list value is below 64
};

ListTable readList(const DrawImage& image) {
    ListTable t;
    for (int i = 0; i < kTipListBytes; ++i) {
        const std::uint8_t v = image[kTipListOffset + i];
        if (v == 0) break;
        if (v == kNoNumber) continue;  // "no number" never matches
        t.member[v] = true;
        if (v < 64)
            t.mask |= std::uint64_t{1} << v;
        else
            t.onlySmall = false;
    }
    return t;
}

using Counts = std::array<unsigned, kCounterCount>;

void writeCounters(DrawImage& image, const Counts& counts) {
    for (int k = 0; k < kCounterCount; ++k) image.setCounter(k, counts[k] & 0xFFFF);
}

inline std::uint8_t classOf(unsigned hits, bool bonusHit) {
    return static_cast<std::uint8_t>(hits == 5 && bonusHit ? 7 : hits);
}

// Evaluates the slots from offset on one by one; returns the counts added.
void evaluateFrom(DrawImage& image, const ListTable& t, int offset, Counts& counts) {
    std::uint8_t* b = image.data();
    for (int off = offset; slotInBuffer(off) && b[off + 2] != 0; off += kSlotSize) {
        const std::uint8_t* s = b + off;
        unsigned hits = t.member[s[2]] + t.member[s[3]] + t.member[s[4]] + t.member[s[5]] + t.member[s[6]] +
                        t.member[s[7]];
        const std::uint8_t cls = classOf(hits, t.member[s[8]]);
        b[off + 9] = cls;
        ++counts[cls];
    }
}

#ifdef TIPLUX_HAVE_X86_VECTORS

// Eight slots at a time, four to a vector: each 64-bit lane holds bytes
// 2..9 of one slot (six numbers, bonus, class). Every byte is looked up in
// the bitmap of the list with two table shuffles; a sum of absolute
// differences adds the six number matches of a lane into its hit count; the
// class goes back into byte 9 and is counted as a one-hot byte per lane.
constexpr int kGroupSlots = 8;
constexpr int kGroupBytes = kGroupSlots * kSlotSize;

// Bytes 2..9 of four consecutive slots starting at p, one slot per lane.
// (Only the unaligned 64-bit load and store intrinsics are used: slots lie
// at any byte offset.)
__attribute__((target("avx2"))) inline __m256i loadLanes(const std::uint8_t* p) {
    const __m128i lo = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 2)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 12)));
    const __m128i hi = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 22)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 32)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

__attribute__((target("avx2"))) inline void storeLanes(std::uint8_t* p, __m256i v) {
    const __m128i lo = _mm256_castsi256_si128(v);
    const __m128i hi = _mm256_extracti128_si256(v, 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 2), lo);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 12), _mm_unpackhi_epi64(lo, lo));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 22), hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 32), _mm_unpackhi_epi64(hi, hi));
}

struct Tables {
    __m256i highTable, lowTable, lowMask, highMask, one8, zero, numberBytes, bonusByte, five;
};

// Classes 0..7 of four slots, one per 64-bit lane.
__attribute__((target("avx2"))) inline __m256i classesOf(__m256i x, const Tables& t) {
    // High index (v >> 3) & 15: values 64..127 find 0 in the high table;
    // low index v & 0x87: values from 128 on have bit 7 set, and the shuffle
    // gives 0 for them.
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(x, 3), t.highMask);
    const __m256i lo = _mm256_and_si256(x, t.lowMask);
    const __m256i bit = _mm256_and_si256(_mm256_shuffle_epi8(t.highTable, hi), _mm256_shuffle_epi8(t.lowTable, lo));
    const __m256i match = _mm256_min_epu8(bit, t.one8);  // 1 where the byte is in the list
    const __m256i hits = _mm256_sad_epu8(_mm256_and_si256(match, t.numberBytes), t.zero);
    const __m256i bonus = _mm256_srli_epi64(_mm256_and_si256(match, t.bonusByte), 48);
    const __m256i withBonus = _mm256_and_si256(_mm256_cmpeq_epi64(hits, t.five), bonus);
    return _mm256_add_epi64(hits, _mm256_add_epi64(withBonus, withBonus));
}

// Adds the byte counters into 16-bit counters before they can overflow.
__attribute__((target("avx2"))) inline void widen(__m256i& bytesCount, __m256i& wordsLo, __m256i& wordsHi) {
    const __m256i zero = _mm256_setzero_si256();
    wordsLo = _mm256_add_epi16(wordsLo, _mm256_unpacklo_epi8(bytesCount, zero));
    wordsHi = _mm256_add_epi16(wordsHi, _mm256_unpackhi_epi8(bytesCount, zero));
    bytesCount = zero;
}

__attribute__((target("avx2"))) void evaluateVector(DrawImage& image, const ListTable& t, Counts& total) {
    std::uint8_t* b = image.data();
    // Byte h of the high table: the bits of the values 8h..8h+7 in the list.
    alignas(16) std::uint8_t high[16] = {};
    for (int h = 0; h < 8; ++h) high[h] = static_cast<std::uint8_t>(t.mask >> (8 * h));
    alignas(16) const std::uint8_t low[16] = {1, 2, 4, 8, 16, 32, 64, 128, 0, 0, 0, 0, 0, 0, 0, 0};
    const __m256i highTable = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(high)));
    const __m256i lowTable = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(low)));
    const __m256i lowMask = _mm256_set1_epi8(static_cast<char>(0x87));
    const __m256i highMask = _mm256_set1_epi8(15);
    const __m256i one8 = _mm256_set1_epi8(1);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i numberBytes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFLL);
    const __m256i bonusByte = _mm256_set1_epi64x(0x00FF000000000000LL);
    const __m256i keepBytes = _mm256_set1_epi64x(0x00FFFFFFFFFFFFFFLL);  // all but the class byte
    const __m256i five = _mm256_set1_epi64x(5);
    const __m256i one64 = _mm256_set1_epi64x(1);

    __m256i bytesCount = zero;              // one-hot class counts, bytes per lane
    __m256i wordsLo = zero, wordsHi = zero; // the same, widened now and then
    int sinceWiden = 0;
    const Tables tables{highTable, lowTable, lowMask, highMask, one8, zero, numberBytes, bonusByte, five};
    int off = kSlotAreaOffset;
    for (; off + kGroupBytes <= kImageBufferSize; off += kGroupBytes) {
        const __m256i x0 = loadLanes(b + off);
        const __m256i x1 = loadLanes(b + off + 4 * kSlotSize);
        // A slot whose byte 2 (byte 0 of its lane) is 0 ends the area; the
        // slots before it are left to the plain loop.
        const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(x0, zero), _mm256_cmpeq_epi8(x1, zero));
        if (_mm256_movemask_epi8(ends) & 0x01010101) break;
        const __m256i c0 = classesOf(x0, tables);
        const __m256i c1 = classesOf(x1, tables);
        storeLanes(b + off, _mm256_blendv_epi8(_mm256_slli_epi64(c0, 56), x0, keepBytes));
        storeLanes(b + off + 4 * kSlotSize, _mm256_blendv_epi8(_mm256_slli_epi64(c1, 56), x1, keepBytes));
        bytesCount = _mm256_add_epi8(bytesCount, _mm256_sllv_epi64(one64, _mm256_slli_epi64(c0, 3)));
        bytesCount = _mm256_add_epi8(bytesCount, _mm256_sllv_epi64(one64, _mm256_slli_epi64(c1, 3)));
        if (++sinceWiden == 120) {
            widen(bytesCount, wordsLo, wordsHi);
            sinceWiden = 0;
        }
    }
    widen(bytesCount, wordsLo, wordsHi);
    alignas(32) std::uint16_t words[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(words), _mm256_add_epi16(wordsLo, wordsHi));
    for (int k = 0; k < kCounterCount; ++k) total[k] = static_cast<unsigned>(words[k]) + words[8 + k];
    // The rest of the area, up to its end or the end of the buffer.
    evaluateFrom(image, t, off, total);
}

#endif

}  // namespace

namespace detail {

void runEvaluationPlain(DrawImage& image) {
    const ListTable t = readList(image);
    Counts counts{};
    evaluateFrom(image, t, kSlotAreaOffset, counts);
    writeCounters(image, counts);
}

}  // namespace detail

void runEvaluation(DrawImage& image) {
#ifdef TIPLUX_HAVE_X86_VECTORS
    const ListTable t = readList(image);
    if (t.onlySmall && __builtin_cpu_supports("avx2")) {
        Counts counts{};
        evaluateVector(image, t, counts);
        writeCounters(image, counts);
        return;
    }
#endif
    detail::runEvaluationPlain(image);
}

}  // namespace tiplux
