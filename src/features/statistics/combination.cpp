#include "features/statistics/combination.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text_rules.h"
#include "features/common/dialog_tables.h"
#include "features/common/year_text.h"
#include "lottery/position_tables.h"
#include "lottery/win_overview.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// H as an index into the chart, the result lines and the tip list.
// The highest number an input may name: none at all on a file whose N is
// damaged below 1.
long inputHigh(const AppState& app) { return std::min(app.file.highestNumber, 49); }

std::string& lineAt(ResultLines& r, int i) { return r.line[static_cast<std::size_t>(i)]; }

std::string two(long n) { return lastTwo(numText(n)); }
std::string zahl(int n) { return "Zahl" + numText(n); }

// Gives the tip back as it was when the statistic began, however it ends.
class TipKeeper {
public:
    explicit TipKeeper(AppState& app) : app_(app), kept_(app.tip) {}
    ~TipKeeper() { app_.tip = kept_; }
    TipKeeper(const TipKeeper&) = delete;
    TipKeeper& operator=(const TipKeeper&) = delete;

private:
    AppState& app_;
    TipSet kept_;
};

// Counts of one evaluation each: the list goes into the tip list and the
// counter of its size is read back.
unsigned drawsHolding(AppState& app, std::initializer_list<int> numbers) {
    std::size_t k = 0;
    for (int n : numbers) app.tip.tipList[k++] = n;
    app.tip.tipList[k] = 0;
    WinOverview counts;
    evaluateList(app.tip, app.image, counts);
    return counts.hitCounters[numbers.size()];
}

// The count texts of a list: two places each ("last two characters" of the
// number text), or all the width of the largest when one needs more.
class CountColumn {
public:
    void add(long count) { width_ = std::max(width_, trimLeft(numText(count)).size()); }
    std::string text(long count) const {
        return width_ <= 2 ? two(count) : padLeft(trimLeft(numText(count)), width_);
    }

private:
    std::size_t width_ = 2;
};

bool stopRequested(const Toolkit& tk) { return lastKeyCode(tk) == kEscKey || tk.MouseButtons == kRightButton; }

}  // namespace

// --- pairs --------------------------------------------------------------------

ResultLines computePairStatistic(AppState& app, int a, int sortState) {
    ResultLines r;
    const int h = usableHighestNumber(app.file);
    std::vector<long> counts(static_cast<std::size_t>(h) + 1, 0);
    CountColumn column;
    {
        TipKeeper keep(app);
        for (int m = 1; m <= h; ++m) {
            if (m == a) continue;
            counts[static_cast<std::size_t>(m)] = drawsHolding(app, {m, a});
            column.add(counts[static_cast<std::size_t>(m)]);
        }
    }
    for (int m = 1; m <= h; ++m) {
        const long c = counts[static_cast<std::size_t>(m)];
        r.chartAt(m) = static_cast<std::int16_t>(c);
        lineAt(r, m) = m == a ? "entfällt   "_cp + two(a) + " + " + two(m)
                              : column.text(c) + " mal die " + two(a) + " + " + two(m);
    }
    r.count = h;
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

void showPairCombinations(AppState& app) {
    NumberInputDialog input(app.tk, {"Zweierkombination", 49, Modal, "", "", ""});
    const std::optional<long> chosen = input.ask(1, inputHigh(app));
    if (!chosen) return;
    const int a = static_cast<int>(*chosen);
    ResultWindowSetup s = numberListSetup(zahl(a) + " +", " Zweierkombination", "Zweierkombination " + zahl(a) + " mit");
    s.compute = [a](AppState& ap, int sortState) { return computePairStatistic(ap, a, sortState); };
    runResultWindow(app, s);
}

// --- triples ------------------------------------------------------------------

ResultLines computeTripleStatistic(AppState& app, int a, int b, int sortState) {
    ResultLines r;
    const int h = usableHighestNumber(app.file);
    std::vector<long> counts(static_cast<std::size_t>(h) + 1, 0);
    CountColumn column;
    {
        TipKeeper keep(app);
        for (int m = 1; m <= h; ++m) {
            if (m == a || m == b) continue;
            counts[static_cast<std::size_t>(m)] = drawsHolding(app, {m, a, b});
            column.add(counts[static_cast<std::size_t>(m)]);
        }
    }
    const std::string pair = two(a) + " " + two(b) + " ";
    for (int m = 1; m <= h; ++m) {
        const long c = counts[static_cast<std::size_t>(m)];
        r.chartAt(m) = static_cast<std::int16_t>(c);
        lineAt(r, m) = m == a || m == b ? "entfällt "_cp + pair + two(m) : column.text(c) + " mal   " + pair + two(m);
    }
    r.count = h;
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

void showTripleCombinations(AppState& app) {
    PairInputDialog input(app.tk, "Dreierkombination");
    const std::optional<std::pair<long, long>> chosen = input.run();
    if (!chosen) return;
    const long a = chosen->first, b = chosen->second;
    const long high = inputHigh(app);
    if (a < 1 || a > high || b < 1 || b > high || a == b) {
        showMessage(app.tk, "Eingabe unzulässig"_cp, kMessageWaitsCleared);
        input.close();
        return;
    }
    const int x = static_cast<int>(a), y = static_cast<int>(b);
    ResultWindowSetup s = numberListSetup(zahl(x) + " +" + numText(y) + " +", " Dreierkombination",
                                  "Dreierkombination" + numText(x) + " +" + numText(y) + " mit");
    s.compute = [x, y](AppState& ap, int sortState) { return computeTripleStatistic(ap, x, y, sortState); };
    runResultWindow(app, s);
}

// --- groups of adjacent numbers -------------------------------------------------

ResultLines computeGroupStatistic(AppState& app, int g, int sortState) {
    ResultLines r;
    const int h = usableHighestNumber(app.file);
    if (g < 1 || g > 6 || g > h) return r;  // the counters only go to six hits
    const int groups = h - g + 1;
    std::vector<long> counts(static_cast<std::size_t>(groups) + 1, 0);
    CountColumn column;
    {
        TipKeeper keep(app);
        for (int s = 1; s <= groups; ++s) {
            for (int k = 0; k < g; ++k) app.tip.tipList[static_cast<std::size_t>(k)] = s + k;
            app.tip.tipList[static_cast<std::size_t>(g)] = 0;
            WinOverview o;
            evaluateList(app.tip, app.image, o);
            counts[static_cast<std::size_t>(s)] = o.hitCounters[static_cast<std::size_t>(g)];
            column.add(counts[static_cast<std::size_t>(s)]);
        }
    }
    for (int s = 1; s <= groups; ++s) {
        const long c = counts[static_cast<std::size_t>(s)];
        r.chartAt(s) = static_cast<std::int16_t>(c);
        std::string line = column.text(c) + " mal die ";
        for (int k = 0; k < g; ++k) line += " " + two(s + k);
        lineAt(r, s) = line;
    }
    r.count = groups;
    if (sortState == 1) sortLines(r.line, 1, r.count);
    return r;
}

void showNumberGroups(AppState& app) {
    NumberInputDialog input(app.tk, {"Zahlengruppen", 49, Modal, "", "Gruppe (2-5)", ""});
    const std::optional<long> chosen = input.ask(2, 5);
    if (!chosen) return;
    const int g = static_cast<int>(*chosen);
    const std::string title = numText(g) + "er Zahlengruppen";
    ResultWindowSetup s = numberListSetup(title, " Zahlengruppen", title);
    s.compute = [g](AppState& ap, int sortState) { return computeGroupStatistic(ap, g, sortState); };
    runResultWindow(app, s);
}

// --- the four- and five-number search --------------------------------------------

const CombinationSearch kQuadrupleSearch{4, 2, "Suche Viererkombination", "Viererkombination"};
const CombinationSearch kQuintupleSearch{5, 1, "Suche Fünferkombination", "Fünferkombination"};

int combinationSearchStart(const LoadedFileState& file, long year) {
    // A damaged first year must not lead outside the year blocks.
    const int first = std::clamp(file.firstYear, kFirstFileYear, kLastFileYear);
    const int y = static_cast<int>(std::clamp<long>(startYearCode(year, file.windowStart), first, kLastFileYear));
    return y == kFirstFileYear ? drawSlotOffset(kFirstFileYear, 41) : drawSlotOffset(y, 1);
}

namespace {

// Runs the combinations of one draw through tryOne, in table order, until it
// answers other than NextCombination.
template <std::size_t Size, std::size_t Count, typename Try>
FindAnswer eachCombination(const std::array<std::array<int, Size>, Count>& table, Try&& tryOne) {
    for (const auto& positions : table) {
        const FindAnswer a = tryOne(positions.data(), Size);
        if (a != FindAnswer::NextCombination) return a;
    }
    return FindAnswer::NextCombination;
}

}  // namespace

SearchEnd scanCombinations(AppState& app, int window, const CombinationSearch& search, int startOffset,
                           const std::function<FindAnswer(int offset)>& onFind) {
    Toolkit& tk = app.tk;
    // The scan only reads the draws, so the slot bits the counts come from
    // are built once for the whole scan.
    const DrawImage& im = app.image;
    const std::size_t size = search.size == 5 ? 5 : 4;
    // The last combination tried is evaluated in full, as a find is, so the
    // image and the counters are left as that evaluation leaves them.
    bool lastEvaluated = true;
    SearchEnd end = SearchEnd::EndOfTable;
    int off = startOffset;
    while (slotInBuffer(off) && off >= kSlotAreaOffset && !slotEndsArea(im, off)) {
        // "\c" puts the window's text cursor back to its first line, each
        // "\n" goes a line down: the text stands on the fourth line. Every
        // combination of the draw shows the same text: it is written once,
        // and again after a find has shown its numbers there.
        const std::string progress =
            "\\c\\n\\n\\n Auswertung " + two(slotWeek(im, off)) + ". Woche " +
            yearWithCentury(slotYear(im, off), app.file.windowStart);
        bool progressShown = false;
        auto tryOne = [&](const int* positions, std::size_t count) {
            // Whatever a damaged slot holds goes into the list as a byte: a
            // 0 only ends the list early, other values just match nothing.
            for (std::size_t k = 0; k < count; ++k)
                app.tip.tipList[k] = SlotView(im, off).number(positions[k]);
            app.tip.tipList[count] = 0;
            if (!progressShown) windowPrint(tk, window, progress, false);
            progressShown = true;
            lastEvaluated = false;
            if (evaluationCounter(im, app.tip, static_cast<int>(size)) <= search.moreThan)
                return FindAnswer::NextCombination;
            evaluateList(app.tip, app.image, app.overview);
            lastEvaluated = true;
            progressShown = false;
            return onFind ? onFind(off) : FindAnswer::NextCombination;
        };
        const FindAnswer a =
            size == 5 ? eachCombination(kQuintuplePositions, tryOne) : eachCombination(kQuadruplePositions, tryOne);
        if (a == FindAnswer::StopSearch) {
            end = SearchEnd::Stopped;
            break;
        }

        off += kSlotSize;
        while (slotInBuffer(off) && slotIsEmpty(im, off)) off += kSlotSize;

        pollInput(tk);
        if (stopRequested(tk)) {
            end = SearchEnd::Stopped;
            break;
        }
    }
    if (!lastEvaluated) evaluateList(app.tip, app.image, app.overview);
    return end;
}

void runCombinationSearch(AppState& app, const CombinationSearch& search, const HitListingCommand& showHits) {
    Toolkit& tk = app.tk;
    // The menu offers the searches for draw histories only; the slots of a
    // row file have no weeks and years to start from.
    if (app.file.kind != LotteryKind::DrawHistory) return;
    std::optional<long> year;
    {
        NumberInputDialog input(tk, {cp(search.inputTitle), 8, Modal, "Ab welchem Jahr ?",
                                     startYearCaption(app.file.windowStart), ""});
        year = input.run();
        // An empty field starts at the first year, as 0 always did.
        if (year && !holdsDigit(input.text())) year = -1;
    }
    if (!year) return;

    TipKeeper keep(app);
    const int w = newWindowNumber(tk);
    openWindow(tk, w, cp(search.title), 6, 6, 30, 9, PlainWindow);
    showWindow(tk, w);

    const SearchEnd end =
        scanCombinations(app, w, search, combinationSearchStart(app.file, *year), [&](int) {
            std::string numbers;
            for (int k = 0; k < search.size; ++k) numbers += two(app.tip.tipList[static_cast<std::size_t>(k)]) + " ";
            windowPrint(tk, w, "\\c\\n\\n\\n       " + numbers + "       ", false);
            int hitClass = search.size;
            if (showHits) showHits(app, hitClass);
            return hitClass == 0 ? FindAnswer::StopSearch : FindAnswer::NextDraw;
        });
    if (end == SearchEnd::EndOfTable)
        showMessage(tk, "Ende des Datensatzes erreicht!|  Beliebige Taste für weiter"_cp, kMessageWaitsCleared);
    closeWindow(tk, w);
}

void searchQuadruples(AppState& app, const HitListingCommand& showHits) {
    runCombinationSearch(app, kQuadrupleSearch, showHits);
}
void searchQuintuples(AppState& app, const HitListingCommand& showHits) {
    runCombinationSearch(app, kQuintupleSearch, showHits);
}

// --- the two-number input ----------------------------------------------------------

PairInputDialog::PairInputDialog(Toolkit& tk, const std::string& title) : InputWindow(tk, kPairInputTable) {
    open(title, 49, Modal);
}

std::optional<std::pair<long, long>> PairInputDialog::run() {
    if (!runUntilOk(kPairOk)) return std::nullopt;
    return std::make_pair(textNumber(controls_[kPairFirstField].str()), textNumber(controls_[kPairSecondField].str()));
}

}  // namespace tiplux
