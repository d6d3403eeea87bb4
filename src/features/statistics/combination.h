// Numbers drawn together: "Zweierkombination" (one number with every other
// one), "Dreierkombination" (two numbers with every third one),
// "Zahlengruppen" (groups of adjacent numbers drawn complete), each in the
// shared result window, and the searches "Viererkombination" and
// "Fünferkombination" for four or five numbers of a draw that were drawn
// together in more than two or more than one draw, each find shown in the
// hit listing.
//
// All counting goes through the evaluation: a small list in the tip list,
// one evaluation, the counter of the list's size (the draws that hold the
// whole list). Every command gives the tip back as it found it.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "features/common/app_state.h"
#include "features/common/result_window.h"

namespace tiplux {

// --- the commands -----------------------------------------------------------

// "Zweierkombination ...": asks for a number a (1..H), then how often a was
// drawn together with each other number.
void showPairCombinations(AppState& app);
// "Dreierkombination ...": asks for two different numbers a and b, then how
// often both were drawn together with each third number.
void showTripleCombinations(AppState& app);
// "Zahlengruppen ...": asks for a group size g (2..5), then how often each
// group s, s + 1, ... s + g - 1 was drawn complete.
void showNumberGroups(AppState& app);
// The hit listing a search opens for each find: it shows the draws of a
// class and sets the class to 0 when the user stops. A feature may not
// reach another, so the command is handed in where commands are composed.
using HitListingCommand = std::function<void(AppState&, int& hitClass)>;

// "Viererkombination ..." and "Fünferkombination ...": ask for a start year,
// then search draw by draw, showing each find in the hit listing.
void searchQuadruples(AppState& app, const HitListingCommand& showHits);
void searchQuintuples(AppState& app, const HitListingCommand& showHits);

// --- the compute steps (also used by the tests) -----------------------------
// Each fills the chart entries 1..H and the lines, sets count and sorts the lines
// when sortState is +1. Counts take two places; when one of them has three
// or more digits, all take the width of the largest, so that the sort still
// goes by count and no digit is lost.

// Lines 1..H: "cc mal die aa + mm", and for m = a "entfällt    a +  a" with
// a chart value of 0.
ResultLines computePairStatistic(AppState& app, int a, int sortState);
// Lines 1..H: "cc mal   aa bb mm", and for m = a or b "entfällt aa bb mm".
ResultLines computeTripleStatistic(AppState& app, int a, int b, int sortState);
// Lines 1..H - g + 1: "cc mal die  ss ..." with the g numbers of the group;
// chart entry s is the count of the group starting at s.
ResultLines computeGroupStatistic(AppState& app, int g, int sortState);

// --- the combination search ---------------------------------------------------

// What a search does after a find.
enum class FindAnswer {
    StopSearch,       // the search ends at once
    NextDraw,         // the remaining combinations of this draw are left out
    NextCombination,  // every combination of the draw is tried
};
enum class SearchEnd { EndOfTable, Stopped };

struct CombinationSearch {
    int size;                  // 4 or 5 numbers
    unsigned moreThan;         // a find when more draws than this hold them
    const char* title;         // the search window's title (UTF-8)
    const char* inputTitle;    // the start-year dialog's title (UTF-8)
};
extern const CombinationSearch kQuadrupleSearch;
extern const CombinationSearch kQuintupleSearch;

// The slot the search starts at for the start year typed (0 for an empty
// field): the year, in a later window the calendar year of the window it
// names, is held to the file's first year and its last year code 99; the
// year code 55 starts at week 41, the first draw of the table, every other
// year at week 1.
int combinationSearchStart(const LoadedFileState& file, long year);

// The search loop: from the slot at startOffset to the end of the draw table
// every combination of the search's size of the draw's numbers goes into the
// tip list and is evaluated, its progress text written into window; a
// combination held by more draws than the search asks is handed to onFind
// (with the counters of its evaluation in app.overview and its numbers in the
// tip list). Between two draws a pending key is read without waiting: Esc or
// the right button stop the search. Slots without a draw are passed over.
// The tip list is left as the last combination set it.
SearchEnd scanCombinations(AppState& app, int window, const CombinationSearch& search, int startOffset,
                           const std::function<FindAnswer(int offset)>& onFind);

// The whole search command: the start-year dialog, the search window, the
// scan with the hit listing for each find, the end message.
void runCombinationSearch(AppState& app, const CombinationSearch& search, const HitListingCommand& showHits);

// --- the two-number input -----------------------------------------------------

// The "Eingabe" dialog with "&Erste Zahl" and "&Zweite Zahl", at column 49,
// row 6, modal. It opens when the object is made and closes when it goes.
class PairInputDialog : public InputWindow {
public:
    PairInputDialog(Toolkit& tk, const std::string& title);

    // Runs the dialog until "&OK", a key that ends it, or the right button.
    // Esc or the right button: the window is closed, nullopt. Otherwise both
    // fields as numbers, rounded half to even (no number gives 0).
    std::optional<std::pair<long, long>> run();
};

}  // namespace tiplux
