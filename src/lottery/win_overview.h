// The tip, the win classes and their counters, and the arithmetic around an
// evaluation: handing a number list to the evaluation, reading the counters
// back, the Samstaglotto rule for "3 + Zusatzzahl" and the combination
// number of a six-number tip. The screen panel is drawn elsewhere from the
// values computed here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "lottery/draw_image.h"
#include "lottery/loaded_file.h"

namespace tiplux {

struct TipSet {
    std::array<int, 50> marked{};   // flags of the numbers 1..49 (index 0 unused)
    std::array<int, 50> tipList{};  // ascending numbers, ended by 0
    int markedCount = 0;            // entries before the 0
};

// Unmarks every number (the list follows at the next evaluation).
inline void clearMarks(TipSet& tip) { tip.marked.fill(0); }

// Win class of a slot (byte 9) and of a row of the win overview.
enum class HitClass : int {
    NoHit = 0,
    OneHit = 1,
    TwoHits = 2,
    ThreeHits = 3,
    FourHits = 4,
    FiveHits = 5,
    SixHits = 6,
    FivePlusBonus = 7,
    ThreePlusBonus = 8,  // Samstaglotto only, derived after the evaluation
};

struct WinOverview {
    std::array<unsigned, 8> hitCounters{};  // classes 0..7, as the evaluation counted them
    unsigned threePlusBonusCount = 0;       // class 8
};

// The nine rows of the overview, top to bottom, as class codes.
inline constexpr std::array<int, 9> kOverviewOrder{0, 1, 2, 3, 8, 4, 5, 7, 6};
// Row label of a class code 0..8 (code page 437), e.g. "Null   Treffer".
std::string hitClassLabel(int code);
// The value a row shows: the counter of its class; for class 0 without the
// empty slots of the file (which can make it negative on odd files).
long overviewValue(const WinOverview& overview, int code, int emptySlotCount);

// marked -> tipList, markedCount and the list at image offset 32. Only the
// numbers 1..highestNumber (at most 49) enter the list.
void buildTipList(TipSet& tip, int highestNumber, DrawImage& image);
// tipList as a feature set it -> image offset 32, up to and including its 0
// (at most 49 numbers; a list without 0 is ended after 49).
void writeTipList(const TipSet& tip, DrawImage& image);
// hitCounters k = counter k of the image; threePlusBonusCount is left alone.
void readHitCounters(const DrawImage& image, WinOverview& overview);
// True for a Saturday file: kind 0 and a name beginning with "SAM".
bool threePlusBonusApplies(const LoadedFileState& file);
// Sets threePlusBonusCount to 0 and, for a Saturday file, turns class 3 into
// class 8 for every slot from week 49 of 1991 (in calendar years of the
// file's window) on whose bonus number is marked, moving the count from
// hitCounters 3.
void applyThreePlusBonus(DrawImage& image, const TipSet& tip, const LoadedFileState& file, WinOverview& overview);
// writeTipList, runEvaluation, readHitCounters; no Saturday rule.
void evaluateList(const TipSet& tip, DrawImage& image, WinOverview& overview);
// The counting half of the main screen's evaluation: buildTipList, then
// runEvaluationWithBonusRule (the counts and the Saturday rule from the slot
// bits), readHitCounters. applyThreePlusBonus stays as the rule on the
// class bytes alone, which the tests and the fuzz target compare against.
void evaluateTipCounts(TipSet& tip, const LoadedFileState& file, DrawImage& image, WinOverview& overview);

// Counter k of an evaluation of the list (what evaluateList would leave in
// hitCounters k), without writing the image. For k distinct numbers 1..49
// it is the number of draws that hold them all, counted from the slot bits.
unsigned evaluationCounter(const DrawImage& image, const TipSet& list, int k);

// n over k: the product of n-k+1 .. n divided by 1 .. k, in double precision,
// rounded to the nearest 32-bit integer.
std::int32_t binomial(int n, int k);
// Rank of a combination in the lexicographic order of all combinations of
// N numbers, counted from 1, as a 12-character text with dots ("   4.142.785").
// A sixth number of 50 means a five-number row.
std::string combinationNumber(int highestNumber, const std::array<int, 6>& numbers);

// Image offset where the Saturday bonus rule starts in a window starting at
// windowStart: week 49 of 1991 for 5.01 files; a window starting after 1991
// lies wholly under the rule, so it starts at the first slot.
constexpr int threePlusBonusFrom(int windowStart) {
    const int code = 1991 - windowStart + kFirstFileYear;
    if (code < kFirstFileYear) return kSlotAreaOffset;
    return drawSlotOffset(code, 49);  // every start is 1955 or later: code is 91 at most
}
static_assert(threePlusBonusFrom(kClassicWindowStart) == 20698);  // week 49 of 1991 in a 5.01 file

}  // namespace tiplux
