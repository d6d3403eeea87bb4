#include "features/numberfinding/tip_searches.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "features/common/main_view.h"
#include "features/common/result_window.h"
#include "features/common/win_panel.h"
#include "features/numberfinding/dialog_tables.h"
#include "features/numberfinding/random_horoscope.h"
#include "lottery/win_overview.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// Where the "Treffervorgabe eingeben" dialog opens.
constexpr int kPatternColumn = 49;
constexpr int kPatternRow = 6;

// No score reaches it: a file holds at most 2432 slots, 500 points each.
constexpr std::int32_t kUnluckyStartBest = 2000000;


bool isMarked(const AppState& app, int n) { return app.tip.marked[static_cast<std::size_t>(n)] != 0; }
void setMark(AppState& app, int n, int flag) { app.tip.marked[static_cast<std::size_t>(n)] = flag; }

// A search runs through candidates far faster than a screen shows them:
// each is evaluated, but the grid and the panel are drawn with the current
// candidate only once a frame: at once for the first, then a little less
// than 60 a second, and for the last when the search ends.
constexpr double kFrameMs = 17.5;

struct SearchRun {
    explicit SearchRun(AppState& app) : lastFrameMs(app.platform.elapsedMs()) {}
    SearchOutcome outcome;
    double lastFrameMs;
    bool shown = true;  // the screen shows the last candidate evaluated
};

void drawCandidate(AppState& app, SearchRun& run) {
    drawAllCells(app);
    showSearchPanel(app);
    ++run.outcome.frames;
    run.shown = true;
}

// The tip as it stands evaluated, and drawn on the grid and the panel when
// a frame is due.
void showCandidate(AppState& app, SearchRun& run) {
    evaluateSearchCandidate(app);
    ++run.outcome.candidates;
    const double now = app.platform.elapsedMs();
    if (run.outcome.frames == 0 || now - run.lastFrameMs >= kFrameMs) {
        run.lastFrameMs = now;
        drawCandidate(app, run);
    } else {
        run.shown = false;
    }
}

// One non-waiting poll: Esc or the right mouse button stops the search.
bool stopRequested(AppState& app, SearchRun& run) {
    pollInput(app.tk);
    run.outcome.stopped = lastKeyCode(app.tk) == kEscKey || app.tk.MouseButtons == kRightButton;
    return run.outcome.stopped;
}

// The end of a search: the last candidate's counts on the panel (they stay
// until the main screen is redrawn), the grid as the tip stands.
SearchOutcome finish(AppState& app, SearchRun& run) {
    if (!run.shown) drawCandidate(app, run);
    return run.outcome;
}

// The grid shows the result: the last candidate drawn may have been taken
// back since (finish draws only one that was not drawn).
SearchOutcome showResult(AppState& app, SearchRun& run) {
    const bool drawnBefore = run.shown;
    finish(app, run);
    if (drawnBefore) drawAllCells(app);
    return run.outcome;
}

// Random triples until one is accepted; false when the search was stopped
// meanwhile (the last triple stays marked).
template <typename Accept>
bool findStartTriple(AppState& app, SearchRun& run, Accept accept) {
    for (;;) {
        clearMarks(app.tip);
        markRandomTip(app, 3);
        showCandidate(app, run);
        if (stopRequested(app, run)) return false;
        if (accept(app.overview)) return true;
    }
}

// One pass over the numbers 1..H: each number not yet in the tip is added,
// shown and evaluated, handed with the counts to consider, and taken back;
// the stop test follows every number. False when the search was stopped.
template <typename Consider>
bool tryEachFreeNumber(AppState& app, SearchRun& run, Consider consider) {
    const int highest = usableHighestNumber(app.file);
    for (int r = 1; r <= highest; ++r) {
        if (!isMarked(app, r)) {
            setMark(app, r, 1);
            showCandidate(app, run);
            consider(r, app.overview);
            setMark(app, r, 0);
        }
        if (stopRequested(app, run)) return false;
    }
    return true;
}

NumberInputSetup searchInput(const std::string& title, const std::string& firstText, const std::string& secondText,
                             const std::string& preset) {
    NumberInputSetup setup;
    setup.title = title;
    setup.flags = 0;
    setup.firstText = firstText;
    setup.secondText = secondText;
    setup.preset = preset;
    return setup;
}

}  // namespace

int luckyStartThreshold(int drawCount) {
    if (drawCount >= 1000) return 3;
    if (drawCount >= 500) return 2;
    if (drawCount >= 200) return 1;
    return 0;
}

std::int32_t unluckyScore(const WinOverview& o) {
    const auto& c = o.hitCounters;
    return static_cast<std::int32_t>(c[3] + 5 * o.threePlusBonusCount + 10 * c[4] + 100 * c[5] + 200 * c[7] +
                                     500 * c[6]);
}

std::int32_t luckyScore(const WinOverview& o) {
    const auto& c = o.hitCounters;
    return static_cast<std::int32_t>(c[3] + 5 * o.threePlusBonusCount + 10 * c[4] + 100 * c[5] + 300 * c[7] +
                                     1000 * c[6]);
}

long drawsWithHits(const WinOverview& o, int hits) {
    if (hits < 0 || hits > 6) return 0;
    long n = o.hitCounters[static_cast<std::size_t>(hits)];
    if (hits == 3) n += o.threePlusBonusCount;
    if (hits == 5) n += o.hitCounters[7];
    return n;
}

bool meetsMinimums(const WinOverview& overview, int emptySlotCount, const HitMinimums& minimums) {
    for (int code = 0; code < static_cast<int>(minimums.size()); ++code)
        if (overviewValue(overview, code, emptySlotCount) < minimums[static_cast<std::size_t>(code)]) return false;
    return true;
}

SearchOutcome searchUnluckyNumbers(AppState& app, int hits) {
    SearchRun run(app);
    // Three numbers never drawn together.
    if (!findStartTriple(app, run, [](const WinOverview& o) { return o.hitCounters[3] == 0; }))
        return finish(app, run);
    for (;;) {
        // One pass: the number that adds the fewest and lowest hits, the
        // lowest number first on equal scores.
        std::int32_t best = kUnluckyStartBest;
        int candidate = 0;
        long candidateHits = 0;
        const bool passDone = tryEachFreeNumber(app, run, [&](int r, const WinOverview& o) {
            const std::int32_t score = unluckyScore(o);
            if (score < best) {
                candidate = r;
                best = score;
                candidateHits = drawsWithHits(o, hits);
            }
        });
        if (!passDone) break;
        // Every number marked (a file without draws): nothing left to add.
        if (candidate == 0) break;
        setMark(app, candidate, 1);
        if (candidateHits != 0) {
            // With it a draw would reach the hits: the tip ends before it.
            setMark(app, candidate, 0);
            break;
        }
    }
    return showResult(app, run);
}

SearchOutcome searchLuckyNumbers(AppState& app, int size) {
    SearchRun run(app);
    const int threshold = luckyStartThreshold(app.file.drawCount);
    // Three numbers drawn together more often than the threshold.
    if (!findStartTriple(app, run, [threshold](const WinOverview& o) {
            return o.hitCounters[3] > static_cast<unsigned>(threshold);
        }))
        return finish(app, run);
    int count = 3;
    while (count < size) {
        // One pass: the number with the highest score, the lowest number
        // first on equal scores. Every pass adds a number, also when none
        // raises the score any more, so the tip gets the size asked for.
        std::int32_t best = -1;
        int candidate = 0;
        const bool passDone = tryEachFreeNumber(app, run, [&](int r, const WinOverview& o) {
            const std::int32_t score = luckyScore(o);
            if (score > best) {
                candidate = r;
                best = score;
            }
        });
        if (!passDone) break;
        // Every number marked (a size above the numbers of the lottery).
        if (candidate == 0) break;
        setMark(app, candidate, 1);
        ++count;
    }
    return showResult(app, run);
}

SearchOutcome searchWinningPattern(AppState& app, const HitMinimums& minimums) {
    SearchRun run(app);
    for (;;) {
        clearMarks(app.tip);
        markRandomTip(app, 6);
        showCandidate(app, run);
        if (stopRequested(app, run)) break;
        if (meetsMinimums(app.overview, app.file.emptySlotCount, minimums)) break;
    }
    return finish(app, run);
}

void findUnluckyNumbers(AppState& app) {
    NumberInputDialog input(app.tk, searchInput("Pechzahlen", "Anzahl der Treffer", "Eingabe (3-6)", " 3"));
    const std::optional<long> hits = input.ask(3, 6);
    if (!hits) return;
    beginSearch(app, "Suche Kombination mit weniger als" + numText(*hits) + cp(" Treffer │ ESC = Beenden"));
    searchUnluckyNumbers(app, static_cast<int>(*hits));
    input.close();
}

void findLuckyNumbers(AppState& app) {
    NumberInputDialog input(app.tk, searchInput(cp("Glückszahlen"), "Anzahl der Zahlen", "Eingabe (4-48)", " 6"));
    const std::optional<long> size = input.ask(4, 48);
    if (!size) return;
    beginSearch(app, cp("Suche Glückszahlenkombination mit") + numText(*size) + cp(" Zahlen │ ESC = Beenden"));
    searchLuckyNumbers(app, static_cast<int>(*size));
    input.close();
}

void findWinningPattern(AppState& app) {
    Toolkit& tk = app.tk;
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kWinPatternTable, c);
    const int w = newWindowNumber(tk);
    openWindow(tk, w, h.title, kPatternColumn, kPatternRow, h.width, h.height, Modal);
    showWindow(tk, w);
    const DialogResult r = runDialogUntil(tk, w, c, 1, {kPatternOk, kPatternCancel});
    if (r.control == kPatternCancel || r.cancelled()) {
        closeWindow(tk, w);
        return;
    }

    // The fields follow the rows of the win overview; an empty field is 0.
    HitMinimums minimums{};
    for (std::size_t i = 0; i < kOverviewOrder.size(); ++i)
        minimums[static_cast<std::size_t>(kOverviewOrder[i])] =
            textNumber(c[static_cast<std::size_t>(kFirstMinimumField + 2 * static_cast<int>(i))].str());

    beginSearch(app, cp("Suche Gewinnzahlenkombination mit bestimmtem Trefferbild │ ESC = Beenden"));
    searchWinningPattern(app, minimums);
    closeWindow(tk, w);
}

}  // namespace tiplux
