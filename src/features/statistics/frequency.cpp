/*
 * Builds lists with one line per lottery number, from three different scans of the draw table: one
 * evaluation per number, a walk back from the latest draw, and a forward count of a single slot
 * position. Each command joins a compute function to a prepared window setup and starts the result
 * window. The chart entries are filled first, indexed by the number itself, and the lines are then
 * written from them. Sorting touches the lines alone, so the chart keeps its order by number.
 */
#include "features/statistics/frequency.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/text_rules.h"
#include "lottery/data_status.h"
#include "lottery/win_overview.h"

namespace tiplux {

namespace {

// Counts slots, not draws: an empty slot also uses up one of the steps.
constexpr int kLookBackSlots = 100;

// H as an index into the chart and the result lines.


std::string& lineAt(ResultLines& r, int i) { return r.line[static_cast<std::size_t>(i)]; }

// Lines 1..H of the counts in the chart.
void fillCountLines(AppState& app, ResultLines& result, int sortState) {
    // The chart must be complete before this runs. Entries above the highest number may hold
    // counts, but they get no line.
    const int highest = usableHighestNumber(app.file);
    for (int n = 1; n <= highest; ++n) lineAt(result, n) = countLine(result.chartAt(n), n);
    result.count = highest;
    if (sortState == 1) sortLines(result.line, 1, result.count);
}

}  // namespace

std::string countLine(int count, int number) {
    return padLeft(numText(count), 4) + " mal die  " + lastTwo(numText(number));
}

int frequencyScanStart(const LoadedFileState& file) {
    return file.firstYear == kFirstFileYear ? drawSlotOffset(kFirstFileYear, 40) : drawSlotOffset(file.firstYear, 0);
}

// --- how often drawn --------------------------------------------------------

ResultLines computeHowOftenDrawn(AppState& app, int sortState) {
    ResultLines result;
    const int highest = usableHighestNumber(app.file);
    const int kept0 = app.tip.tipList[0], kept1 = app.tip.tipList[1];
    WinOverview counts;
    for (int n = 1; n <= highest; ++n) {
        app.tip.tipList[0] = n;
        app.tip.tipList[1] = 0;
        // The one object is used for every pass, so the counter has to be read before the next
        // number is evaluated. With a single number in the list, one hit means that the draw holds
        // it.
        evaluateList(app.tip, app.image, counts);
        result.chartAt(n) = static_cast<std::int16_t>(counts.hitCounters[1]);
    }
    app.tip.tipList[0] = kept0;
    app.tip.tipList[1] = kept1;
    fillCountLines(app, result, sortState);
    return result;
}

void howOftenDrawn(AppState& app) {
    ResultWindowSetup s = numberListSetup("Auswertung", " Wie oft gezogen", "Zahlen wie oft gezogen", 0);
    s.compute = computeHowOftenDrawn;
    runResultWindow(app, s);
}

// --- when drawn last --------------------------------------------------------

ResultLines computeWhenLastDrawn(AppState& app, int sortState) {
    ResultLines result;
    const int highest = usableHighestNumber(app.file);
    // -1 stands for "not seen yet", because 0 is a real value: drawn in the latest draw.
    for (int n = 1; n <= highest; ++n) result.chartAt(n) = -1;
    // Only the numbers 1..H take values: a slot byte outside them (no number,
    // a damaged file) has no entry to write to.
    auto mark = [&](int n, int value) {
        // The walk goes from new to old, so the first value written is the most recent one and
        // later finds must not replace it.
        if (n >= 1 && n <= highest && result.chartAt(n) == -1) result.chartAt(n) = static_cast<std::int16_t>(value);
    };

    // Row files and unusable dates give -1 here; the chart then stays at -1 throughout and the
    // list is empty.
    const int latest = latestDrawSlot(app.file);
    if (latest >= kSlotAreaOffset) {
        for (int k = 1; k <= 6; ++k) mark(SlotView(app.image, latest).number(k), 0);
        int drawsBack = 1;
        for (int g = 1; g <= kLookBackSlots; ++g) {
            const int off = latest - g * kSlotSize;
            if (off < kSlotAreaOffset) break;
            // Skipped before drawsBack grows, so the value counts draws and not slots. If the slot
            // before the latest is empty and the one before that holds 7, the step is g = 2 but
            // the line reads "Vor  1 Wo. die  7".
            if (slotIsEmpty(app.image, off)) continue;
            for (int k = 1; k <= 6; ++k) mark(SlotView(app.image, off).number(k), drawsBack);
            ++drawsBack;
        }
    }

    int count = 0;
    for (int n = 1; n <= highest; ++n) {
        const int value = result.chartAt(n);
        if (value < 0) continue;
        // Numbers not found are left out and the lines close up, so a line's index no longer
        // equals its number.
        lineAt(result, ++count) = "Vor " + lastTwo(numText(value)) + " Wo. die " + lastTwo(numText(n));
    }
    result.count = count;
    if (sortState == 1) sortLines(result.line, 1, result.count);
    return result;
}

void whenLastDrawn(AppState& app) {
    ResultWindowSetup s = numberListSetup("Auswertung", " Wann zuletzt", "Zahlen wann zuletzt gezogen", 0);
    s.compute = computeWhenLastDrawn;
    runResultWindow(app, s);
}

// --- counts of one slot byte -------------------------------------------------

ResultLines computeSlotByteCounts(AppState& app, int sortState, int position) {
    ResultLines result;
    // The buffer test comes first, so that the end test doesn't read a slot outside the image. The
    // lower bound keeps an early first year from starting ahead of the slot area.
    for (int off = std::max(frequencyScanStart(app.file), kSlotAreaOffset);
         slotInBuffer(off) && !slotEndsArea(app.image, off); off += kSlotSize) {
        const int value = SlotView(app.image, off).number(position);
        // The "no number" mark and larger bytes are not tallied; a 0 byte lands in entry 0, which
        // has no line.
        if (value < kNoNumber) ++result.chartAt(value);
    }
    fillCountLines(app, result, sortState);
    return result;
}

void howOftenAtPosition(AppState& app) {
    NumberInputSetup in;
    in.title = "Wie oft an Position";
    in.secondText = "Position (1-6)";
    NumberInputDialog input(app.tk, in);
    const std::optional<long> position = input.ask(1, 6);
    if (!position) return;

    const int p = static_cast<int>(*position);
    const std::string title = "Wie oft an Position" + numText(p);
    ResultWindowSetup s = numberListSetup(title, " Wie oft an Position", title, 0);
    // Binds the position, since the window's callback passes just the state and the sort order.
    s.compute = [p](AppState& a, int sortState) { return computeSlotByteCounts(a, sortState, p); };
    runResultWindow(app, s);
}

void howOftenAsBonus(AppState& app) {
    ResultWindowSetup s = numberListSetup("Auswertung", " Wie oft als Zusatzzahl", "Wie oft als Zusatzzahl gezogen", 1);
    s.compute = [](AppState& a, int sortState) { return computeSlotByteCounts(a, sortState, kBonusPosition); };
    runResultWindow(app, s);
}

}  // namespace tiplux
