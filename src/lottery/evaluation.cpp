#include "lottery/evaluation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "lottery/slot_bits.h"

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

// The list lies before the slot area: reading it needs no class bytes.
ListTable readList(const std::uint8_t* bytes) {
    ListTable t;
    for (int i = 0; i < kTipListBytes; ++i) {
        const std::uint8_t v = bytes[kTipListOffset + i];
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

// Bits 1..49: the numbers a bonus number can match.
constexpr std::uint64_t kNumberBits = ((std::uint64_t{1} << 50) - 1) & ~std::uint64_t{1};

void writeCounters(DrawImage& image, const Counts& counts) {
    for (int k = 0; k < kCounterCount; ++k) image.setCounter(k, counts[k] & 0xFFFF);
}

inline std::uint8_t classOf(unsigned hits, bool bonusHit) {
    return static_cast<std::uint8_t>(hits == 5 && bonusHit ? 7 : hits);
}

// Evaluates the slots from offset on one by one; returns the counts added.
void evaluateFrom(std::uint8_t* b, const ListTable& t, int offset, Counts& counts) {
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

// Four slots at a time. The group of four slots at p spans 40 bytes; four
// unaligned 32-byte loads at p + 2, p + 4, p + 6 and p + 8 each bring one
// slot's bytes 2..9 to one 64-bit lane (at lane 0, 1, 2 and 3), so three
// blends give a vector with the six numbers, bonus and class byte of each
// slot in its own lane. The load at p + 8 is also the memory of all four
// class bytes (p + 9, 19, 29, 39, bytes 1, 11, 21 and 31 of it): the classes
// go into it and it is stored back, its other bytes as they were loaded.
//
// Every byte of a lane is looked up in the bitmap of the list with two table
// shuffles; a sum of absolute differences adds the matches with weight 1 for
// the six numbers and 8 for the bonus number, and a shuffle maps that sum
// (0..14) to the class. The class is counted as a one-hot byte per lane.
constexpr int kGroupSlots = 4;
constexpr int kGroupBytes = kGroupSlots * kSlotSize;

__attribute__((target("avx2"))) inline __m256i load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The 16 bytes at p in both halves of a vector.
__attribute__((target("avx2"))) inline __m256i halves(const std::uint8_t* p) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

struct Tables {
    __m256i highTable;   // byte h: the bits of the list values 8h..8h+7
    __m256i lowTable;    // byte i: 1 << (i & 7)
    __m256i highMask;    // 15 in every byte
    __m256i weights;     // per lane: 1 for the six numbers, 8 for the bonus, 0 for the class
    __m256i classTable;  // weighted sum -> class
    __m256i shiftTable;  // weighted sum -> 8 * class
    __m256i classPlaces; // moves the sum of lane i to byte 10 i + 1
    __m256i classBytes;  // bytes 1, 11, 21 and 31
    __m256i one64;
};

struct Group {
    __m256i stored;  // the 32 bytes at p + 8
    __m256i lanes;   // bytes 2..9 of the four slots, one per lane
};

__attribute__((target("avx2"))) inline Group loadGroup(const std::uint8_t* p) {
    const __m256i stored = load32(p + 8);
    const __m256i lanes = _mm256_blend_epi32(_mm256_blend_epi32(load32(p + 2), load32(p + 4), 0x0C),
                                             _mm256_blend_epi32(load32(p + 6), stored, 0xC0), 0xF0);
    return {stored, lanes};
}

// Evaluates a loaded group, stores its classes and counts them.
__attribute__((target("avx2"))) inline void finishGroup(std::uint8_t* p, const Group& g, const Tables& t,
                                                         __m256i& bytesCount) {
    const __m256i x = g.lanes;
    // High index (v >> 3) & 15: values 64..127 find 0 in the high table.
    // Low index v itself: the shuffle uses v & 15 (the table repeats after
    // eight entries) and gives 0 for values from 128 on.
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(x, 3), t.highMask);
    const __m256i bit = _mm256_and_si256(_mm256_shuffle_epi8(t.highTable, hi), _mm256_shuffle_epi8(t.lowTable, x));
    const __m256i none = _mm256_cmpeq_epi8(bit, _mm256_setzero_si256());
    const __m256i sums = _mm256_sad_epu8(_mm256_andnot_si256(none, t.weights), _mm256_setzero_si256());
    const __m256i classes = _mm256_shuffle_epi8(t.classTable, _mm256_shuffle_epi8(sums, t.classPlaces));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 8), _mm256_blendv_epi8(g.stored, classes, t.classBytes));
    bytesCount = _mm256_add_epi8(bytesCount, _mm256_sllv_epi64(t.one64, _mm256_shuffle_epi8(t.shiftTable, sums)));
}

// Adds the byte counters into 16-bit counters before they can overflow.
__attribute__((target("avx2"))) inline void widen(__m256i& bytesCount, __m256i& wordsLo, __m256i& wordsHi) {
    const __m256i zero = _mm256_setzero_si256();
    wordsLo = _mm256_add_epi16(wordsLo, _mm256_unpacklo_epi8(bytesCount, zero));
    wordsHi = _mm256_add_epi16(wordsHi, _mm256_unpackhi_epi8(bytesCount, zero));
    bytesCount = zero;
}

// True when one of the slots of the lanes ends the area (byte 2, byte 0 of
// its lane, is 0).
__attribute__((target("avx2"))) inline bool endsArea(__m256i lanes) {
    return (_mm256_movemask_epi8(_mm256_cmpeq_epi8(lanes, _mm256_setzero_si256())) & 0x01010101) != 0;
}

__attribute__((target("avx2"))) void evaluateVector(std::uint8_t* b, const ListTable& list, Counts& total) {
    alignas(16) std::uint8_t high[16] = {};
    for (int h = 0; h < 8; ++h) high[h] = static_cast<std::uint8_t>(list.mask >> (8 * h));
    alignas(16) static constexpr std::uint8_t kLow[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    alignas(16) static constexpr std::uint8_t kWeights[16] = {1, 1, 1, 1, 1, 1, 8, 0, 1, 1, 1, 1, 1, 1, 8, 0};
    // Sum s = hits + 8 * bonus hit: 0..6 without the bonus, 8..14 with it;
    // only 13 (five hits and the bonus) differs from the hit count.
    alignas(16) static constexpr std::uint8_t kClass[16] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 1, 2, 3, 4, 7, 6, 0};
    alignas(16) static constexpr std::uint8_t kShift[16] = {0, 8, 16, 24, 32, 40, 48, 0, 0, 8, 16, 24, 32, 56, 48, 0};
    // The sum of lane i (its byte 0) goes to byte 10 i + 1, the class byte
    // of slot i; every other byte looks up entry 0, which is 0.
    constexpr char z = static_cast<char>(0x80);
    const __m256i places = _mm256_setr_epi8(z, 0, z, z, z, z, z, z, z, z, z, 8, z, z, z, z,  //
                                            z, z, z, z, z, 0, z, z, z, z, z, z, z, z, z, 8);
    const __m256i placeMask = _mm256_setr_epi8(0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0,  //
                                               0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    const Tables t{halves(high),   halves(kLow), _mm256_set1_epi8(15), halves(kWeights), halves(kClass),
                   halves(kShift), places,       placeMask,            _mm256_set1_epi64x(1)};

    const __m256i zero = _mm256_setzero_si256();
    __m256i bytesCount = zero;               // one-hot class counts, bytes per lane
    __m256i wordsLo = zero, wordsHi = zero;  // the same, widened now and then
    int off = kSlotAreaOffset;
    // Two groups (eight slots) per round; the end test comes before anything
    // of the round is stored. A round adds at most 2 to a byte counter, so
    // they are widened after at most 127 rounds.
    constexpr int kRoundBytes = 2 * kGroupBytes;
    constexpr int kRoundsPerWiden = 127;
    bool ended = false;
    while (!ended && off + kRoundBytes <= kImageBufferSize) {
        const int rounds = std::min(kRoundsPerWiden, (kImageBufferSize - off) / kRoundBytes);
        const int stop = off + rounds * kRoundBytes;
        for (; off < stop; off += kRoundBytes) {
            std::uint8_t* p = b + off;
            const Group g0 = loadGroup(p);
            const Group g1 = loadGroup(p + kGroupBytes);
            if (endsArea(_mm256_min_epu8(g0.lanes, g1.lanes))) {
                ended = true;
                break;
            }
            finishGroup(p, g0, t, bytesCount);
            finishGroup(p + kGroupBytes, g1, t, bytesCount);
        }
        widen(bytesCount, wordsLo, wordsHi);
    }
    // At most one more whole group before the plain loop takes over.
    if (off + kGroupBytes <= kImageBufferSize) {
        const Group g = loadGroup(b + off);
        if (!endsArea(g.lanes)) {
            finishGroup(b + off, g, t, bytesCount);
            off += kGroupBytes;
        }
    }
    widen(bytesCount, wordsLo, wordsHi);

    alignas(32) std::uint16_t words[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(words), _mm256_add_epi16(wordsLo, wordsHi));
    for (int k = 0; k < kCounterCount; ++k) total[k] = static_cast<unsigned>(words[k]) + words[8 + k];
    // The rest of the area, up to its end or the end of the buffer.
    evaluateFrom(b, list, off, total);
}

#endif

// The classes of every scanned slot for the list, written into the bytes.
void writeListClasses(std::uint8_t* b, const ListTable& t, Counts& counts) {
#ifdef TIPLUX_HAVE_X86_VECTORS
    if (t.onlySmall && __builtin_cpu_supports("avx2")) {
        evaluateVector(b, t, counts);
        return;
    }
#endif
    evaluateFrom(b, t, kSlotAreaOffset, counts);
}

// The list as a set of the numbers 1..49, when it holds nothing else but
// the no-number value; a list with other values is evaluated byte by byte.
std::optional<std::uint64_t> numberSet(const ListTable& t) {
    if (!t.onlySmall || (t.mask & ~kNumberBits) != 0) return std::nullopt;
    return t.mask;
}

// The Saturday rule on the class bytes: from the slot at offset from on, a
// slot of class 3 whose bonus number is in bonusNumbers becomes class 8.
// Returns how many did.
unsigned bonusRuleOnBytes(std::uint8_t* b, int from, std::uint64_t bonusNumbers) {
    unsigned n = 0;
    for (int off = from; slotInBuffer(off) && b[off + 2] != 0; off += kSlotSize) {
        if (b[off + 9] != 3 || !detail::inList(b[off + 8], bonusNumbers)) continue;
        b[off + 9] = 8;
        ++n;
    }
    return n;
}

}  // namespace

namespace detail {

void runEvaluationPlain(DrawImage& image) {
    std::uint8_t* b = image.data();
    const ListTable t = readList(b);
    Counts counts{};
    evaluateFrom(b, t, kSlotAreaOffset, counts);
    writeCounters(image, counts);
}

void writeClasses(std::uint8_t* b, const PendingClasses& pending) {
    ListTable t;
    for (int v = 1; v <= 49; ++v)
        if (inList(static_cast<std::uint8_t>(v), pending.list)) {
            t.member[static_cast<std::size_t>(v)] = true;
            t.mask |= std::uint64_t{1} << v;
        }
    Counts unused{};
    writeListClasses(b, t, unused);
    if (pending.bonusFrom != 0) bonusRuleOnBytes(b, pending.bonusFrom, pending.list);
}

}  // namespace detail

unsigned runEvaluationWithBonusRule(DrawImage& image, int bonusFrom) {
    const ListTable table = readList(image.rawBytes());
    const std::optional<std::uint64_t> set = numberSet(table);
    if (!set) {
        detail::runEvaluationPlain(image);
        return bonusFrom > 0 ? bonusRuleOnBytes(image.data(), bonusFrom, table.mask & kNumberBits) : 0;
    }
    const std::uint64_t list = *set;
    const SlotBits& bits = image.slotBits();
    const int fromSlot = bonusFrom > 0 ? (bonusFrom - kSlotAreaOffset) / kSlotSize : -1;
    // The rule walks from its first slot to the end of the area; when the
    // area ends before that slot, the walk reads slots the evaluation did
    // not score, and only the bytes can say what it finds there.
    const bool bonusOnBits = fromSlot >= 0 && fromSlot < bits.slots;
    const detail::ClassCounts c =
        detail::countClasses(bits, image.rawBytes(), list, bonusOnBits ? fromSlot : -1, image.evaluationPath);
    Counts counts = c.classes;
    writeCounters(image, counts);
    PendingClasses pending;
    pending.active = true;
    pending.list = list;
    if (bonusOnBits) pending.bonusFrom = bonusFrom;
    image.deferClasses(pending);
    if (bonusFrom > 0 && !bonusOnBits) return bonusRuleOnBytes(image.data(), bonusFrom, list);
    return bonusOnBits ? c.threeWithBonus : 0;
}

void runEvaluation(DrawImage& image) { runEvaluationWithBonusRule(image, 0); }

}  // namespace tiplux
