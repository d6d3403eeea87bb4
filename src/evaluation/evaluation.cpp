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

// Sixteen slots (160 bytes) at a time: every byte is looked up in the list
// bitmap with two table shuffles, the per-byte results become a 160-bit
// mask, and each slot takes its ten bits from that mask.
constexpr int kBlockSlots = 16;
constexpr int kBlockBytes = kBlockSlots * kSlotSize;

// Bit 10i + 2 of a 160-bit block mask: byte 2 of slot i.
constexpr std::array<std::uint32_t, 5> byteTwoBits() {
    std::array<std::uint32_t, 5> m{};
    for (int i = 0; i < kBlockSlots; ++i) {
        const int p = i * kSlotSize + 2;
        m[p >> 5] |= std::uint32_t{1} << (p & 31);
    }
    return m;
}
constexpr std::array<std::uint32_t, 5> kByteTwoBits = byteTwoBits();

__attribute__((target("avx2,popcnt"))) void evaluateVector(DrawImage& image, const ListTable& t, Counts& total) {
    std::uint8_t* b = image.data();
    // Byte h of the high table: the bits of the values 8h..8h+7 in the list.
    alignas(16) std::uint8_t high[16] = {};
    for (int h = 0; h < 8; ++h) high[h] = static_cast<std::uint8_t>(t.mask >> (8 * h));
    alignas(16) const std::uint8_t low[16] = {1, 2, 4, 8, 16, 32, 64, 128, 0, 0, 0, 0, 0, 0, 0, 0};
    const __m256i highTable = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(high)));
    const __m256i lowTable = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(low)));
    const __m256i seven = _mm256_set1_epi8(7);
    const __m256i thirtyOne = _mm256_set1_epi8(31);
    const __m256i bias = _mm256_set1_epi8(0x70);  // 16 and above get bit 7: shuffle gives 0
    const __m256i zero = _mm256_setzero_si256();

    // Four sets of counters, so that consecutive slots of one class do not
    // wait on each other's increments.
    unsigned counts[4][kCounterCount] = {};
    int off = kSlotAreaOffset;
    for (; off + kBlockBytes <= kImageBufferSize; off += kBlockBytes) {
        std::uint32_t hitBits[8] = {};
        std::uint32_t zeroBits[5];
        for (int v = 0; v < 5; ++v) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + off + 32 * v));
            const __m256i hi = _mm256_adds_epu8(_mm256_and_si256(_mm256_srli_epi16(x, 3), thirtyOne), bias);
            const __m256i lo = _mm256_and_si256(x, seven);
            const __m256i bit = _mm256_and_si256(_mm256_shuffle_epi8(highTable, hi), _mm256_shuffle_epi8(lowTable, lo));
            hitBits[v] = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bit, zero)));
            zeroBits[v] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, zero)));
        }
        // A slot whose byte 2 is 0 ends the area.
        int slots = kBlockSlots;
        if ((zeroBits[0] & kByteTwoBits[0]) | (zeroBits[1] & kByteTwoBits[1]) | (zeroBits[2] & kByteTwoBits[2]) |
            (zeroBits[3] & kByteTwoBits[3]) | (zeroBits[4] & kByteTwoBits[4])) {
            for (int i = 0; i < kBlockSlots; ++i) {
                const int bitPos = i * kSlotSize + 2;
                if ((zeroBits[bitPos >> 5] >> (bitPos & 31)) & 1) {
                    slots = i;
                    break;
                }
            }
        }
        const unsigned char* hb = reinterpret_cast<const unsigned char*>(hitBits);
        for (int i = 0; i < slots; ++i) {
            const int bitPos = i * kSlotSize;
            std::uint64_t word;
            std::memcpy(&word, hb + (bitPos >> 3), sizeof word);
            const unsigned f = static_cast<unsigned>(word >> (bitPos & 7)) & 0x3FF;
            const unsigned hits = static_cast<unsigned>(__builtin_popcount(f & 0xFC));
            const std::uint8_t cls = static_cast<std::uint8_t>(hits + ((hits == 5) & (f >> 8)) * 2);
            b[off + bitPos + 9] = cls;
            ++counts[i & 3][cls];
        }
        if (slots < kBlockSlots) {
            off = -1;
            break;
        }
    }
    for (int k = 0; k < kCounterCount; ++k) total[k] = counts[0][k] + counts[1][k] + counts[2][k] + counts[3][k];
    // The last slots of the buffer that do not fill a block.
    if (off >= 0) evaluateFrom(image, t, off, total);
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
    if (t.onlySmall && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
        Counts counts{};
        evaluateVector(image, t, counts);
        writeCounters(image, counts);
        return;
    }
#endif
    detail::runEvaluationPlain(image);
}

}  // namespace tiplux
