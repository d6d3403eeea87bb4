/*
 * Tests a tip of exactly six numbers against the draws on file and shows the outcome. All three
 * commands first take the tip through sixMarked and stop with a message if the count is wrong. The
 * spacing check counts matching gaps slot by slot and answers in a message box. The pair and
 * triple checks share runCombinationCheck, which evaluates each part of the tip as a small tip of
 * its own and puts the counts into a list window that can be sorted and printed.
 */
#include "features/numberfinding/tip_checks.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/text_rules.h"
#include "features/common/printing.h"
#include "features/common/result_window.h"
#include "features/numberfinding/dialog_tables.h"
#include "lottery/position_tables.h"
#include "lottery/win_overview.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {


constexpr int kCheckLineCount = 21;         // lines 0..20
constexpr int kFirstSpacingSlot = 928;      // week 16 of 1955

// The marked numbers, brought up to date from the grid flags; true when
// there are exactly six.
bool sixMarked(AppState& app, std::array<int, 6>& tip) {
    // The list and markedCount may lag behind the grid flags, so they are rebuilt before either is
    // read.
    buildTipList(app.tip, app.file.highestNumber, app.image);
    if (app.tip.markedCount != 6) return false;
    for (std::size_t k = 0; k < 6; ++k) tip[k] = app.tip.tipList[k];
    return true;
}

struct CombinationCheck {
    int size;                 // 2 or 3
    const char* message;      // UTF-8
    const char* caption;      // UTF-8
};

void runCombinationCheck(AppState& app, const CombinationCheck& check) {
    Toolkit& tk = app.tk;
    std::array<int, 6> tip{};
    if (!sixMarked(app, tip)) {
        showMessage(tk, cp(check.message), kMessageWaitsCleared);
        return;
    }

    std::vector<DialogControl> controls;
    const DialogHeader h = loadDialog(kShortResultListTable, controls);
    const std::string caption = cp(check.caption);
    controls[kCheckList].setText(caption);
    const std::string printTitle = trimRight(caption);

    const int w = newWindowNumber(tk);
    openWindow(tk, w, "Auswertung", 49, 6, h.width, h.height, Modal);
    showWindow(tk, w);

    int sortState = 1;
    std::vector<std::string> lines;
    int count = 0, selected = 1, top = 0, focus = 1;
    // Captures by reference, so a later call reads the current sortState and refills the same
    // lines, count and selection that runResultButtons was given.
    auto compute = [&] {
        showPleaseWait(tk, w, 3, 8);  // the narrow window
        lines = combinationCheckLines(app, tip, check.size, sortState == 1);
        // Must be taken before the resize: 15 pairs come as 16 lines, so count is 15, while the
        // list is then filled up with blank lines to 21.
        count = static_cast<int>(lines.size()) - 1;
        lines.resize(kCheckLineCount);
        selected = 1;
        top = 0;
    };
    // Fills the list once before the button loop starts to use it.
    compute();

    runResultButtons(app, w, controls, {kCheckList, kCheckOk, kCheckPrint, kCheckSort, 0, kCheckFocusCount}, lines,
                     count, selected, top, focus, sortState, compute,
                     [&] { printLines(app, printTitle, lines, kPrintTwoColumns); });
    closeWindow(tk, w);
}

}  // namespace

// Gaps are compared place by place. Tip gaps 7, 7, 8, 15, 1 against the draw 1, 8, 20, 28, 43, 44
// with gaps 7, 12, 8, 15, 1 agree in four places and raise matches[4].
std::array<long, 6> spacingMatches(const DrawImage& image, const std::array<int, 5>& tipGaps) {
    std::array<long, 6> matches{};
    // The buffer test stands first so that slotEndsArea is not asked about an offset outside the
    // buffer.
    for (int off = kFirstSpacingSlot; slotInBuffer(off) && !slotEndsArea(image, off); off += kSlotSize) {
        int m = 0;
        // An empty slot keeps m at 0 and is counted in matches[0], which is therefore not a count
        // of draws alone.
        if (!slotIsEmpty(image, off)) {
            for (int k = 0; k < 5; ++k) {
                const SlotView slot(image, off);
                // A falling pair in a damaged slot wraps round, 5 - 9 to 252, and so cannot equal
                // a gap of an ascending tip.
                const int gap = static_cast<std::uint8_t>(slot.number(k + 2) - slot.number(k + 1));
                if (gap == tipGaps[static_cast<std::size_t>(k)]) ++m;
            }
        }
        ++matches[static_cast<std::size_t>(m)];
    }
    return matches;
}

std::vector<std::string> combinationCheckLines(AppState& app, const std::array<int, 6>& tip, int size, bool sorted) {
    // The pairs or triples of the tip, in the order of the position tables.
    std::vector<std::vector<int>> combinations;
    // Generic because pairs and triples are held in tables of different position counts; the
    // positions are indices 0..5 into the tip.
    auto take = [&](const auto& positions) {
        std::vector<int> numbers;
        for (int p : positions) numbers.push_back(tip[static_cast<std::size_t>(p)]);
        combinations.push_back(std::move(numbers));
    };
    // Any size other than 2 takes the triples.
    if (size == 2)
        for (const auto& positions : kPairPositions) take(positions);
    else
        for (const auto& positions : kTriplePositions) take(positions);

    std::vector<long> counts;
    for (const std::vector<int>& numbers : combinations) {
        // A separate set for each combination leaves the user's own tip in app.tip untouched.
        TipSet list;
        for (std::size_t k = 0; k < numbers.size(); ++k) list.tipList[k] = numbers[k];
        list.tipList[numbers.size()] = 0;
        list.markedCount = static_cast<int>(numbers.size());
        WinOverview overview;
        evaluateList(list, app.image, overview);
        // A list of size numbers cannot score more than size hits, so this one counter covers the
        // draws that hold the whole combination.
        counts.push_back(static_cast<long>(overview.hitCounters[static_cast<std::size_t>(size)]));
    }

    // Counts take two places; a list with a count of 100 or more gives all
    // its counts the width of the largest, so that no digits are lost and
    // the sort still goes by count.
    std::size_t width = 2;
    for (long c : counts) width = std::max(width, trimLeft(numText(c)).size());

    std::vector<std::string> lines(1);
    for (std::size_t j = 0; j < combinations.size(); ++j) {
        // A count of 7 for 12 and 34 reads " 7 mal   12 34". The right alignment lets a comparison
        // as text put " 9" before "12".
        std::string line = padLeft(trimLeft(numText(counts[j])), width) + " mal   ";
        for (std::size_t k = 0; k < combinations[j].size(); ++k) {
            if (k > 0) line += ' ';
            line += lastTwo(numText(combinations[j][k]));
        }
        lines.push_back(line);
    }
    if (sorted) sortLines(lines, 1, static_cast<int>(lines.size()) - 1);
    return lines;
}

void checkDrawSpacing(AppState& app) {
    Toolkit& tk = app.tk;
    std::array<int, 6> tip{};
    if (!sixMarked(app, tip)) {
        showMessage(tk, "Ziehungsabstandsprüfung ist nur bei genau|    sechs eingegebenen Zahlen möglich"_cp,
                    kMessageWaitsCleared);
        return;
    }

    printInverseAt(tk, 6, 28, "    Auswertung läuft    "_cp);
    std::array<int, 5> gaps{};
    // Relies on the tip being in ascending order, which makes every gap positive.
    for (std::size_t k = 0; k < 5; ++k) gaps[k] = tip[k + 1] - tip[k];
    // The draws are compared gap by gap where they lie; the image is not
    // rewritten, so a damaged slot cannot end the table early or stay
    // changed.
    const std::array<long, 6> matches = spacingMatches(app.image, gaps);
    // Covers the 24 columns of the progress note with the background pattern before the result
    // appears.
    printInverseAt(tk, 6, 28, repeatChar("▒"_cp[0], 24));

    // Slots without any equal gap are left out of the answer, and with them the empty ones.
    const long partial = matches[1] + matches[2] + matches[3] + matches[4];
    showMessage(tk,
                "  Ergebnis der Ziehungsabstandsprüfung|"_cp + numText(partial) + " Teil- und " + numText(matches[5]) +
                    " Vollübereinstimmungen"_cp,
                kMessageWaitsCleared);
}

void checkTipPairs(AppState& app) {
    runCombinationCheck(app, {2, " Zweierprüfung ist nur bei genau|sechs eingegebenen Zahlen möglich",
                              " Zweierprüfung"});
}

void checkTipTriples(AppState& app) {
    runCombinationCheck(app, {3, " Dreierprüfung ist nur bei genau|sechs eingegebenen Zahlen möglich",
                              " Dreierprüfung"});
}

}  // namespace tiplux
