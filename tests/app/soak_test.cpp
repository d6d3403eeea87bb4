// A long seeded stream of random input over the whole program on the
// scripted platform: keys, Alt combinations, menu commands, clicks, presses
// without releases, drags, huge coordinates and wheel notches. The stream is
// made as the program asks for input, so it never runs out; the quit
// question is always answered "no". While it runs, every wait for input is
// checked:
//   - the program still takes input (a loop that polls without ever waiting,
//     or stops polling altogether, is reported with the seed and the last
//     actions), and the main screen comes back within a few thousand
//     actions (no window or question random input cannot leave);
//   - the screen is 80 x 25 cells and no fatal error is shown;
//   - every data file written holds what was in memory when it was saved,
//     no other file is touched, and with no change marked on the main
//     screen the memory holds what the file holds (nothing is lost).
//
// A fixed seed runs briefly in every build; `make soak SEED=n MINUTES=m`
// runs longer, m minutes shared between the streams (TIPLUX_SOAK_SEED,
// TIPLUX_SOAK_MINUTES).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "support/program_support.h"
#include "support/test_history.h"

namespace tiplux::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

struct SoakLength {
    std::uint64_t seed;
    double seconds;  // wall time at most
    long actions;    // random actions at most
};

// One soak stream: its seed and length in every build, and its share of a
// longer run. In every build a stream runs the same count of actions, so
// the same seed covers the same ground however fast the build or the
// machine; the time is only a guard for a machine far slower than ours.
// TIPLUX_SOAK_MINUTES is the whole run: the streams share it by these
// parts, which add up to one.
struct SoakStream {
    std::uint64_t seed;
    long actions;
    double share;
};
constexpr double kGuardSeconds = 120.0;
constexpr SoakStream kOverEmptyFiles{20261223, 20000, 0.25};
constexpr SoakStream kMonochromeWithoutMouse{25, 16000, 0.2};
constexpr SoakStream kMonochrome{80, 16000, 0.2};
constexpr SoakStream kRealSaturdayHistory{49, 24000, 0.35};
constexpr SoakStream kSoakStreams[] = {kOverEmptyFiles, kMonochromeWithoutMouse, kMonochrome, kRealSaturdayHistory};

// The fixed length of a stream, or its share of the run the environment
// asks for.
SoakLength soakLength(const SoakStream& stream) {
    SoakLength l{stream.seed, kGuardSeconds, stream.actions};
    if (const char* s = std::getenv("TIPLUX_SOAK_SEED"); s && *s) l.seed = std::strtoull(s, nullptr, 10);
    if (const char* m = std::getenv("TIPLUX_SOAK_MINUTES"); m && *m) {
        l.seconds = std::strtod(m, nullptr) * 60.0 * stream.share;
        l.actions = 1L << 40;
    }
    return l;
}

// The draw data of an image as a file keeps it: every slot without its
// changed flag and hit class (both change without changing the data).
// It runs at every wait, so it compares the raw bytes a slot at a time
// (the class byte, the last of a slot, is left out either way).
int firstDataDifference(const DrawImage& a, const DrawImage& b) {
    const std::uint8_t* pa = a.rawBytes();
    const std::uint8_t* pb = b.rawBytes();
    for (int off = kSlotAreaOffset; off < kEndSlotOffset; off += kSlotSize) {
        if (((pa[off] ^ pb[off]) & 0x7F) == 0 && std::memcmp(pa + off + 1, pb + off + 1, 8) == 0) continue;
        if ((pa[off] & 0x7F) != (pb[off] & 0x7F)) return off;
        for (int k = 1; k <= 8; ++k)
            if (pa[off + k] != pb[off + k]) return off + k;
    }
    return -1;
}

struct DiskIdentity {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    long long mtimeNs = 0;
    off_t size = 0;
    bool operator==(const DiskIdentity&) const = default;
};

DiskIdentity identityOf(const fs::path& path) {
    struct stat st {};
    DiskIdentity id;
    if (::stat(path.c_str(), &st) != 0) return id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    id.size = st.st_size;
    return id;
}

const char* const kDataFiles[] = {"SAMSTAG.LOT", "AUSWAHL.LOT", "MITTW_A.LOT", "MITTW_B.LOT",
                                  "OESTERR.LOT", "SCHWEIZ.LOT", "PERSON0.LOT"};

class SoakPlatform : public ScriptedPlatform {
public:
    void setLength(SoakLength length) {
        length_ = length;
        rng_.seed(length.seed);
        deadline_ = Clock::now() + std::chrono::milliseconds(static_cast<long long>(length.seconds * 1000));
    }

    // Set by the test once the state exists; the checks read it.
    AppState* app = nullptr;
    std::string failure;  // the first fault found, with what led to it
    long actions = 0;
    long saves = 0;
    long waits = 0;
    long longestAway = 0;  // most actions in a row away from the main screen
    std::map<std::string, long> commands;  // dispatched command -> count
    std::atomic<unsigned long> progress{0};

    // Reads the files as they are before the program starts.
    void rememberFiles() {
        for (const char* name : kDataFiles) readDisk(name);
    }

    void fail(const std::string& what) {
        if (!failure.empty()) return;
        failure = what + "\nseed " + std::to_string(length_.seed) + ", action " + std::to_string(actions) +
                  "\nlast actions:";
        for (const std::string& a : recent_) failure += " " + a;
        failure += "\nscreen:\n" + screenUtf8();
    }

    // Checks the files once more after the run.
    void finalCheck() { checkFiles(true); }

    void pump() override {
        ++progress;
        if (scriptDone()) {
            // A computation polls the keyboard: the user gets impatient and
            // presses Esc now and then; a loop that polls on and on without
            // ever waiting for input spins.
            ++pumpsWithoutWait_;
            if (pumpsWithoutWait_ % kImpatientPumps == 0) {
                note("Esc(impatient)");
                esc();
            }
            if (pumpsWithoutWait_ > kSpinPumps) {
                fail("the program polls for input without ever waiting (" + std::to_string(pumpsWithoutWait_) +
                     " polls)");
                throw ScriptEnded();
            }
        }
        // Whatever comes next at the quit question, typed ahead or not, the
        // answer is no: the run goes on.
        if ((!scriptDone() || keyWaiting()) && quitQuestionShown()) {
            clearScript();
            note("n(quit)");
            key('n');
        }
        ScriptedPlatform::pump();
    }

    void waitForInput(int timeoutMs) override {
        ++progress;
        pumpsWithoutWait_ = 0;
        if (scriptDone() && !inputBuffered()) {
            ++waits;
            check();
            if (!failure.empty() || actions >= length_.actions || Clock::now() >= deadline_) throw ScriptEnded();
            if (printed.size() > 20000) printed.clear();
            nextAction();
        }
        ScriptedPlatform::waitForInput(timeoutMs);
    }

private:
    static constexpr unsigned long kImpatientPumps = 20000;
    static constexpr unsigned long kSpinPumps = 4000000;
    static constexpr long kTrappedActions = 3000;

    SoakLength length_{0, 0, 0};
    std::mt19937_64 rng_;
    Clock::time_point deadline_;
    unsigned long pumpsWithoutWait_ = 0;
    long lastMainScreen_ = 0;
    std::deque<std::string> recent_;
    bool buttonHeld_ = false;
    std::string lastChoice_;
    struct DiskFile {
        DiskIdentity id;
        DrawImage image;
        bool readable = false;
    };
    std::map<std::string, DiskFile> disk_;
    DrawImage snapshot_;
    std::string snapshotName_;

    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    void note(std::string a) {
        recent_.push_back(std::move(a));
        if (recent_.size() > 40) recent_.pop_front();
    }

    // Asked at every wait: the rows are searched where they stand.
    bool screenShows(const std::string& cp437) const {
        char row[kColumns];
        for (int r = 1; r <= kRows; ++r) {
            const std::uint8_t* p = page(0) + (r - 1) * kColumns * 2;
            for (int c = 0; c < kColumns; ++c) row[c] = static_cast<char>(p[c * 2]);
            if (std::string_view(row, kColumns).find(cp437) != std::string_view::npos) return true;
        }
        return false;
    }
    bool quitQuestionShown() const {
        static const std::string question = cp("wirklich beenden");
        return screenShows(question);
    }

    // --- the random actions ---------------------------------------------
    void nextAction() {
        ++actions;
        if (buttonHeld_ && chance(30)) {
            buttonHeld_ = false;
            note("Up");
            mouseUp();
            return;
        }
        const int r = pick(1000);
        if (r < 220) randomKey();
        else if (r < 380) randomScan();
        else if (r < 440) randomAlt();
        else if (r < 540) menuCommand();
        else if (r < 580) typeNumber();
        else if (r < 585) recordAndSave();
        else if (r < 590) editAndSave();
        else if (r < 600) {
            note("Save");
            type("dsj");
        }
        else if (r < 800) randomClick();
        else if (r < 840) {
            const auto [c, rw] = randomCell();
            buttonHeld_ = true;
            note("Down" + cell(c, rw));
            mouseDown(c, rw, chance(85) ? 1 : 2);
        } else if (r < 880) {
            const auto [c, rw] = randomCell();
            note("Move" + cell(c, rw));
            mouseMove(c, rw);
        } else if (r < 885) hugeCoordinates();
        else if (r < 900) windowGesture();
        else if (r < 960) {
            const auto [c, rw] = randomCell();
            const int notches = (pick(4) + 1) * (chance(50) ? -1 : 1);
            note("Wheel" + cell(c, rw) + std::to_string(notches));
            wheel(c, rw, notches);
        } else {
            const double s = chance(80) ? 0.05 * (pick(20) + 1) : 60.0 * (pick(90) + 1);
            note("Wait" + std::to_string(s));
            wait(s);
        }
    }

    static std::string cell(int c, int r) { return "(" + std::to_string(c) + "," + std::to_string(r) + ")"; }

    std::pair<int, int> randomCell() {
        const int r = pick(100);
        int row = r < 15 ? 1 : r < 30 ? 24 : r < 35 ? 25 : pick(kRows) + 1;
        return {pick(kColumns) + 1, row};
    }

    void randomKey() {
        static const std::string pool = "0123456789DZISEHdziseh jnJNabcfgklmopqrtuvwxy+-*/.,";
        const int r = pick(100);
        if (r < 18) { note("Enter"); enter(); }
        else if (r < 28) { note("Esc"); esc(); }
        else if (r < 33) { note("Tab"); tab(); }
        else if (r < 37) { note("Bksp"); backspace(); }
        else if (r < 39) {
            const char c = static_cast<char>(pick(255) + 1);
            note("Byte" + std::to_string(static_cast<unsigned char>(c)));
            key(c);
        } else {
            const char c = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
            note(std::string("'") + c + "'");
            key(c);
        }
    }

    void randomScan() {
        // Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins, Del, F1..F10,
        // Shift+Tab, Ctrl+Left/Right, Ctrl+PgUp/PgDn, F11/F12.
        static const int codes[] = {72, 80, 75, 77, 73, 81, 71, 79, 82, 83, 59, 60, 61, 62, 63, 64,
                                    65, 66, 67, 68, 15, 115, 116, 132, 118, 133, 134, 72, 80, 72, 80};
        const int code = chance(4) ? pick(255) + 1 : codes[pick(static_cast<int>(std::size(codes)))];
        note("Scan" + std::to_string(code));
        scan(code);
    }

    void randomAlt() {
        static const std::string pool = "DZISEHDZISEHABCFGJKLMNOPQRTUVWXY0123456789-";
        const char c = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
        note(std::string("Alt+") + c);
        alt(c);
    }

    // A menu opened by its letter on the main screen (or with Alt or F10),
    // an entry chosen by its hot letter or by moving down to it.
    void menuCommand() {
        static const std::string menus = "DZISEH";
        static const std::string hot = "LSRBAHZNED3VF5SOWAEHJZDVFGPUPGIZUAHZDBKFI";
        const char m = menus[static_cast<std::size_t>(pick(6))];
        std::string a = "Menu:";
        const int how = pick(10);
        if (how < 6) { key(static_cast<char>(m + ('a' - 'A'))); a += m; }
        else if (how < 9) { alt(m); a += std::string("Alt+") + m; }
        else { scan(68); a += "F10"; }
        if (chance(50)) {
            const char h = hot[static_cast<std::size_t>(pick(static_cast<int>(hot.size())))];
            key(h);
            a += h;
        } else {
            const int downs = pick(15);
            for (int i = 0; i < downs; ++i) scan(80);
            enter();
            a += "Down" + std::to_string(downs) + "Enter";
        }
        note(a);
    }

    void typeNumber() {
        const int n = chance(90) ? pick(50) + 1 : pick(100000);
        std::string a = std::to_string(n);
        for (char c : a) key(c);
        if (chance(70)) { enter(); a += "Enter"; }
        else if (chance(50)) { tab(); a += "Tab"; }
        note("Type" + a);
    }

    // Six numbers typed on the grid, recorded as a draw or tip row, and the
    // file saved: most runs change and save data this way now and then.
    void recordAndSave() {
        std::string a = "Record:";
        for (int k = 0; k < 6; ++k) {
            const std::string n = std::to_string(pick(45) + 1);
            type(n);
            if (n.size() == 1) enter();
            a += n + ",";
        }
        type("zz");
        const int enters = pick(4);
        for (int i = 0; i < enters; ++i) enter();
        type("dsj");
        note(a + "zz" + std::to_string(enters) + "Enter,dsj");
    }

    // A draw or tip row entered through "Hinzufügen/ändern" at the week or
    // row the dialog offers, or at a typed one, and the file saved.
    void editAndSave() {
        std::string a = "Edit:";
        type("zh");
        if (chance(50)) {
            const std::string w = std::to_string(pick(54));
            type(w);
            tab();
            a += "w" + w;
        }
        enter();
        for (int k = 0; k < 6; ++k) {
            const std::string n = std::to_string(chance(90) ? pick(49) + 1 : pick(60));
            type(n);
            tab();
            a += n + ",";
        }
        enter();
        type("dsj");
        note(a + "dsj");
    }

    void randomClick() {
        const auto [c, r] = randomCell();
        const int b = chance(85) ? 1 : chance(70) ? 2 : 3;
        note("Click" + cell(c, r) + std::to_string(b));
        click(c, r, b);
    }

    // A press on a part of the frame of the active window (title line,
    // corners, scroll arrows and bars), dragged somewhere (off the screen
    // too), and ended by a release, by Esc or Enter, or not at all.
    void windowGesture() {
        const Toolkit& tk = app->tk;
        if (tk.ActiveWindow <= 0 || tk.ActiveWindow > 8) {
            randomClick();
            return;
        }
        const WindowRecord& w = tk.WindowTable[static_cast<std::size_t>(tk.ActiveWindow)];
        const int right = w.x + w.width - 1, bottom = w.y + w.height - 1;
        const std::pair<int, int> parts[] = {{w.x + 1 + pick(std::max(1, w.width - 2)), w.y},
                                             {w.x, w.y},
                                             {right, w.y},
                                             {right, bottom},
                                             {right, w.y + 1},
                                             {right, bottom - 1},
                                             {right, w.y + 2 + pick(std::max(1, w.height - 4))},
                                             {w.x + 1, bottom},
                                             {right - 1, bottom}};
        const auto [c, r] = parts[pick(static_cast<int>(std::size(parts)))];
        std::string a = "Frame" + cell(c, r);
        mouseDown(c, r);
        const int moves = pick(4);
        for (int i = 0; i < moves; ++i) {
            const auto [mc, mr] = chance(80) ? randomCell() : std::pair<int, int>{pick(300) + 1, pick(100) + 1};
            mouseMove(mc, mr);
            a += "->" + cell(mc, mr);
        }
        const int end = pick(10);
        if (end < 6) { mouseUp(); a += "Up"; }
        else if (end < 7) { esc(); a += "Esc"; buttonHeld_ = true; }
        else if (end < 8) { enter(); a += "Enter"; buttonHeld_ = true; }
        else { a += "Held"; buttonHeld_ = true; }
        note(a);
    }

    void hugeCoordinates() {
        static const std::pair<int, int> cells[] = {{81, 25}, {80, 26}, {255, 255}, {30000, 20000},
                                                    {2147483, 1}, {1, 2147483}, {1000, 12}};
        const auto [c, r] = cells[pick(static_cast<int>(std::size(cells)))];
        const int k = pick(3);
        note("Huge" + std::to_string(k) + cell(c, r));
        if (k == 0) click(c, r);
        else if (k == 1) { mouseDown(c, r); buttonHeld_ = true; }
        else mouseMove(c, r);
    }

    // --- the checks ------------------------------------------------------
    // Start-up is over once the first file is chosen: the main loop follows.
    bool programStarted() const { return !app->file.fileName.empty(); }

    void check() {
        if (!app) return;
        // A dispatched command leaves its text in MenuChoice until its
        // first wait: counted once as it starts.
        if (!app->tk.MenuChoice.empty() && app->tk.MenuChoice != lastChoice_) ++commands[app->tk.MenuChoice];
        lastChoice_ = app->tk.MenuChoice;
        checkScreen();
        checkFiles(false);
        // Random input leaves every window and dialog again soon (Esc is
        // one key in twenty): a state it cannot leave traps the user.
        if (programStarted() && app->tk.stackCount == 0 && !app->tk.MenuBusy) lastMainScreen_ = actions;
        longestAway = std::max(longestAway, actions - lastMainScreen_);
        if (actions - lastMainScreen_ > kTrappedActions)
            fail("no way back to the main screen for " + std::to_string(kTrappedActions) + " actions");
    }

    void checkScreen() {
        const Toolkit& tk = app->tk;
        if (tk.ScreenLines != kRows) fail("screen lines " + std::to_string(tk.ScreenLines));
        if (cursorRow() < 0 || cursorRow() >= kRows || cursorColumn() < 0 || cursorColumn() >= kColumns)
            fail("cursor outside the screen: " + cell(cursorColumn(), cursorRow()));
        // Every cell holds a character once the desktop is drawn: a NUL
        // is a write from a text that was never filled.
        if (programStarted())
            for (int i = 0; i < kColumns * kRows; ++i)
                if (page(0)[i * 2] == 0) {
                    fail("NUL character at " + cell(i % kColumns + 1, i / kColumns + 1));
                    break;
                }
        static const std::string fatal = cp("Es ist leider Fehler Nr.");
        if (screenShows(fatal)) fail("fatal error shown");
    }

    DiskFile& readDisk(const std::string& name) {
        DiskFile& f = disk_[name];
        f.id = identityOf(folder() / name);
        f.readable = false;
        f.image.clear();
        if (!f.id.exists) return f;
        try {
            readImageFile(folder() / name, f.image);
            f.readable = true;
        } catch (const std::exception&) {
        }
        return f;
    }

    void checkFiles(bool atEnd) {
        const std::string loaded = app->file.fileName;
        for (const char* name : kDataFiles) {
            if (identityOf(folder() / name) == disk_[name].id) continue;
            ++saves;
            DiskFile& f = readDisk(name);
            if (!f.readable) {
                fail(std::string(name) + " on disk is no longer a readable data file");
                continue;
            }
            // The save took what memory held when it was asked for: the
            // image now, or the one of the last wait when another file has
            // been loaded since.
            const bool fromNow = loaded == name && firstDataDifference(app->image, f.image) < 0;
            const bool fromBefore = snapshotName_ == name && firstDataDifference(snapshot_, f.image) < 0;
            if (!fromNow && !fromBefore)
                fail(std::string(name) + " written with other data than memory held (offset " +
                     std::to_string(firstDataDifference(loaded == name ? app->image : snapshot_, f.image)) + ")");
        }
        // On the main screen with nothing marked as changed, memory and
        // the file agree: a change that is not marked would be lost.
        if (app->tk.stackCount == 0 && app->file.dataChanged == 0 && programStarted() && disk_.count(loaded)) {
            const DiskFile& f = disk_[loaded];
            const int diff = firstDataDifference(app->image, f.image);
            if (f.readable && diff >= 0)
                fail("a change of " + loaded + " is not marked for saving (offset " + std::to_string(diff) + ")" +
                     (atEnd ? " at the end" : ""));
        }
        snapshot_ = app->image;
        snapshotName_ = loaded;
    }
};

// Ends the process when the program stops taking input altogether (a loop
// that neither polls nor waits): no test could report it otherwise.
class Watchdog {
public:
    Watchdog(SoakPlatform& p, std::uint64_t seed, int seconds) : p_(p) {
        thread_ = std::thread([this, seed, seconds] {
            unsigned long last = p_.progress.load();
            auto since = Clock::now();
            std::unique_lock lock(mutex_);
            // Woken at once when the stream ends, so the test does not wait
            // out a look.
            while (!stopped_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
                const unsigned long now = p_.progress.load();
                if (now != last) {
                    last = now;
                    since = Clock::now();
                } else if (Clock::now() - since > std::chrono::seconds(seconds)) {
                    std::fprintf(stderr, "soak: no input taken for %d s (seed %llu, action %ld)\n", seconds,
                                 static_cast<unsigned long long>(seed), p_.actions);
                    std::abort();
                }
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_one();
        thread_.join();
    }

private:
    SoakPlatform& p_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread thread_;
};

struct SoakFixture : BasicProgramFixture<SoakPlatform> {
    explicit SoakFixture(SoakLength l) : length(l) {}
    SoakLength length;

    // A real help file, so that help topics, error explanations and the
    // manual have text.
    void useShippedHelp() {
        const fs::path help = fs::path(TIPLUX_SOURCE_DIR) / "data" / "TIPLUX.HLP";
        if (fs::exists(help)) fs::copy_file(help, path("TIPLUX.HLP"), fs::copy_options::overwrite_existing);
    }

    // A sibling program to start: the scripted platform only notes the
    // start and reports that it failed, so the run goes on.
    void withSibling() { writeText("REIHMAX.EXE", "MZ"); }

    void soak() {
        // The stream stops at its deadline wherever it stands, a key typed
        // ahead or not: its own checks are the soak's assertions.
        p.allowUnusedScript();
        p.setLength(length);
        p.rememberFiles();
        Watchdog dog(p, length.seed, sanitizedBuild() ? 120 : 60);
        AppState app(p);
        p.app = &app;
        try {
            startUp(app);
        } catch (const ScriptEnded&) {
        } catch (const ProgramEnd& end) {
            p.fail("the program ended with status " + std::to_string(end.status));
        } catch (const std::exception& e) {
            p.fail(std::string("the program failed: ") + e.what());
        }
        if (p.failure.empty()) p.finalCheck();
        p.app = nullptr;
        std::string used;
        for (const auto& [c, n] : p.commands) used += "[" + toUtf8(c, true) + "]" + std::to_string(n) + " ";
        std::printf("soak seed %llu: %ld actions, %ld waits, %ld saves, at most %ld actions away from the main "
                    "screen, %zu commands: %s\n",
                    static_cast<unsigned long long>(length.seed), p.actions, p.waits, p.saves, p.longestAway,
                    p.commands.size(), used.c_str());
    }
};

}  // namespace

// make soak MINUTES=m runs for m minutes in all, not m for every stream.
TEST(SoakLength, TheMinutesAskedForAreTheWholeRun) {
    const char* before = std::getenv("TIPLUX_SOAK_MINUTES");
    const std::string kept = before ? before : "";
    ::setenv("TIPLUX_SOAK_MINUTES", "10", 1);
    double seconds = 0;
    for (const SoakStream& stream : kSoakStreams) seconds += soakLength(stream).seconds;
    if (before) ::setenv("TIPLUX_SOAK_MINUTES", kept.c_str(), 1);
    else ::unsetenv("TIPLUX_SOAK_MINUTES");
    EXPECT_NEAR(seconds, 600.0, 1e-6);
}

TEST(Soak, RandomInputOverEmptyFiles) {
    SoakFixture f(soakLength(kOverEmptyFiles));
    f.useShippedHelp();
    f.withSibling();
    f.soak();
    EXPECT_EQ(f.p.failure, "");
}

// A monochrome adapter keeps one screen copy instead of extra pages, and a
// missing mouse leaves every mouse action unseen.
TEST(Soak, RandomInputOnAMonochromeScreenWithoutMouse) {
    SoakFixture f(soakLength(kMonochromeWithoutMouse));
    f.p.setMonochrome(true);
    f.p.setMousePresent(false);
    f.useShippedHelp();
    f.soak();
    EXPECT_EQ(f.p.failure, "");
}

TEST(Soak, RandomInputOnAMonochromeScreen) {
    const auto draws = testdata::readHistory();
    SoakFixture f(soakLength(kMonochrome));
    f.p.setMonochrome(true);
    if (!draws.empty()) f.writeImage("SAMSTAG.LOT", testdata::historyImage(draws));
    f.useShippedHelp();
    f.soak();
    EXPECT_EQ(f.p.failure, "");
}

TEST(Soak, RandomInputOverTheRealSaturdayHistory) {
    const auto draws = testdata::readHistory();
    if (draws.empty()) GTEST_SKIP() << "no real draw history in the shared data folder";
    SoakFixture f(soakLength(kRealSaturdayHistory));
    f.writeImage("SAMSTAG.LOT", testdata::historyImage(draws));
    f.useShippedHelp();
    f.withSibling();
    f.soak();
    EXPECT_EQ(f.p.failure, "");
}

}  // namespace tiplux::testing
