// A data file of any bytes, loaded as the program loads it, then evaluated,
// paged through in all three views of the draw display (the pages alone and
// the display itself, driven by keys), saved to a temporary folder and
// checked.
//
// Properties: an unreadable or impossible file is refused with a
// ProgramError and nothing else; the vector and the plain evaluation agree;
// every scanned slot is counted once; evaluating and showing change no
// draw; every page ends in the empty line or the end mark; a save reads
// back as exactly the image, changed flags cleared, and the file check
// finds the saved file loadable; the file check of the input agrees with
// the load about a short file.
#include <algorithm>
#include <cstring>

#include "app/menu_table.h"
#include "features/common/app_state.h"
#include "features/common/file_status.h"
#include "features/common/win_panel.h"
#include "features/entry/draw_display.h"
#include "features/files/file_choice.h"
#include "fuzz_support.h"
#include "lottery/data_status.h"
#include "lottery/evaluation.h"
#include "lottery/image_check.h"
#include "lottery/image_file.h"
#include "testing/scripted.h"
#include "ui/menu.h"

using namespace tiplux;

namespace {

struct Env {
    fuzz::WorkFolder folder{"datafile"};
    ScriptedPlatform p{folder.path()};
    AppState app{p};
    Env() { loadProgramMenus(app.tk); }
};

void checkEvaluation(DrawImage& image, const std::vector<int>& list) {
    std::fill(image.data() + kTipListOffset, image.data() + kTipListOffset + kTipListBytes, 0);
    for (std::size_t i = 0; i < list.size() && i < 49; ++i) image[kTipListOffset + i] = static_cast<std::uint8_t>(list[i]);
    DrawImage plain = image;
    detail::runEvaluationPlain(plain);
    // Every way of counting gives what the byte evaluation writes.
    for (EvaluationPath path : {EvaluationPath::Avx512, EvaluationPath::Avx2, EvaluationPath::Plain64}) {
        DrawImage other = image;
        other.evaluationPath = path;
        runEvaluation(other);
        FUZZ_CHECK(std::memcmp(other.data(), plain.data(), kImageBufferSize) == 0);
    }
    runEvaluation(image);
    FUZZ_CHECK(std::memcmp(image.data(), plain.data(), kImageBufferSize) == 0);
    unsigned sum = 0;
    for (int k = 0; k < kCounterCount; ++k) sum += image.counter(k);
    FUZZ_CHECK((sum & 0xFFFF) == (static_cast<unsigned>((slotAreaEnd(image) - kSlotAreaOffset) / kSlotSize) & 0xFFFF));
}

// The main screen's evaluation with the Saturday rule, as if the file were
// SAMSTAG.LOT, against the byte evaluation and the rule's walk over the
// class bytes.
void checkSaturdayRule(const AppState& app) {
    LoadedFileState file = app.file;
    file.fileName = "SAMSTAG.LOT";
    DrawImage fast = app.image, bytes = app.image;
    TipSet fastTip = app.tip, bytesTip = app.tip;
    WinOverview a, b;
    evaluateTipCounts(fastTip, file, fast, a);
    buildTipList(bytesTip, file.highestNumber, bytes);
    detail::runEvaluationPlain(bytes);
    readHitCounters(bytes, b);
    applyThreePlusBonus(bytes, bytesTip, file, b);
    FUZZ_CHECK(a.hitCounters == b.hitCounters && a.threePlusBonusCount == b.threePlusBonusCount);
    FUZZ_CHECK(std::memcmp(fast.data(), bytes.data(), kImageBufferSize) == 0);
}

void checkPages(const AppState& app) {
    const LoadedFileState& f = app.file;
    for (int view = GroupsView; view <= NumbersView; ++view) {
        for (int year = f.firstYear; year <= f.lastYear; ++year) {
            const DrawPage page = buildDrawPage(app.image, year, f.kind, f.highestNumber, view);
            FUZZ_CHECK(page.count >= 1 && page.count <= kPageDataLines + 1);
            FUZZ_CHECK(static_cast<int>(page.lines.size()) > page.count);
            for (int i = 1; i <= page.count; ++i) FUZZ_CHECK(page.lines[static_cast<std::size_t>(i)].size() <= 80);
            if (page.reachedEnd || f.kind != LotteryKind::DrawHistory) break;
        }
    }
}

// The draw display as the user pages through it: the start year taken as
// offered, forward and back, the other views, the list, and out again.
void runDisplay(Env& env, std::uint8_t choice) {
    ScriptedPlatform& p = env.p;
    p.clearScript();
    if (env.app.file.kind == LotteryKind::DrawHistory) p.enter();
    static constexpr int kKeys[] = {81, 73, 79, 71, 80, 72};  // PgDn PgUp End Home Down Up
    for (int i = 0; i < 4; ++i) {
        p.tab();
        if ((choice >> i) & 1) p.enter();
        else p.scan(kKeys[(choice + i) % 6]);
    }
    p.esc().esc().esc();
    try {
        showDraws(env.app);
    } catch (const ScriptEnded&) {
        // The keys ran out inside a dialog: the display is left as it is.
    }
    p.clearScript();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Env env;
    AppState& app = env.app;
    const std::vector<std::uint8_t> input(data, data + size);
    fuzz::writeBytes(env.folder.path() / "FUZZ.LOT", data, size);

    const ImageCheck inputCheck = checkImageFile(input);
    app.file = LoadedFileState{};
    app.file.fileName = "FUZZ.LOT";
    app.tip = TipSet{};
    try {
        loadImage(app, "FUZZ.LOT");
    } catch (const ProgramError& e) {
        FUZZ_CHECK(e.code != 62 || !inputCheck.loadable);
        return 0;
    }
    FUZZ_CHECK(inputCheck.loadable);
    const LotteryKind old = app.file.kind;
    readFileParameters(app.image, app.file);
    applyKindToMenu(app, app.file.kind, old);
    refreshDataStatus(app);
    FUZZ_CHECK(app.file.drawCount >= 0);

    // The tips: the numbers of the last draw (hits of every class there),
    // the first six numbers, and every number.
    const int n = std::clamp(app.file.highestNumber, 0, 49);
    const int last = findLastDrawSlot(app.image);
    std::vector<int> lastDraw;
    for (int i = 2; i < 8; ++i)
        if (app.image[last + i] >= 1 && app.image[last + i] <= 49) lastDraw.push_back(app.image[last + i]);
    std::sort(lastDraw.begin(), lastDraw.end());
    lastDraw.erase(std::unique(lastDraw.begin(), lastDraw.end()), lastDraw.end());
    std::vector<int> all;
    for (int i = 1; i <= n; ++i) all.push_back(i);
    const DrawImage loaded = app.image;
    for (const std::vector<int>& list : {lastDraw, std::vector<int>{1, 2, 3, 4, 5, 6}, all}) {
        checkEvaluation(app.image, list);
        app.tip = TipSet{};
        for (int x : list)
            if (x <= n) app.tip.marked[static_cast<std::size_t>(x)] = 1;
        checkSaturdayRule(app);
        evaluateTip(app);
    }
    checkPages(app);
    runDisplay(env, size > 0 ? data[size - 1] : 0);

    // Evaluating and showing write only the counters, the list and the
    // classes (byte 9 of a slot): the routine region and every draw stay as
    // they were loaded.
    for (int off = kRoutineOffset; off < kRoutineEnd; ++off) FUZZ_CHECK(app.image[off] == loaded[off]);
    for (int off = kSlotAreaOffset; slotInBuffer(off); off += kSlotSize)
        FUZZ_CHECK(std::memcmp(app.image.data() + off, loaded.data() + off, kSlotSize - 1) == 0);

    // A save writes the image with the changed flags cleared and reads back
    // as it.
    DrawImage expected = app.image;
    clearChangedFlags(expected);
    try {
        writeImageFile(env.p, "SAVED.LOT", app.image);
    } catch (const ProgramError& e) {
        fuzz::fail(__FILE__, __LINE__, "the save to the work folder failed");
    }
    FUZZ_CHECK(std::memcmp(app.image.data(), expected.data(), kImageBufferSize) == 0);
    const std::vector<std::uint8_t> saved = env.p.readFile("SAVED.LOT");
    FUZZ_CHECK(saved.size() == static_cast<std::size_t>(kFileSize));
    DrawImage back;
    readImageFile(env.p, "SAVED.LOT", back);
    FUZZ_CHECK(std::memcmp(back.data(), expected.data(), kImageSize) == 0);
    const ImageCheck savedCheck = checkImageFile(saved);
    FUZZ_CHECK(savedCheck.loadable);
    return 0;
}
