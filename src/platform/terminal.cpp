#include "platform/terminal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "base/text_rules.h"
#include "platform/locale_charset.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_input.h"
#include "platform/terminal_output.h"

// Last, and without its function-like macros, so that curses cannot rename
// anything above.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
// term.h names its capabilities by macros; these clash with ours.
#undef columns
#undef lines
#undef buttons

namespace tiplux {

namespace {

// Long enough to join the bytes of a sequence split in transit, short
// enough that Esc, the one key a user waits for, answers at once.
constexpr double kEscDelayMs = 25.0;
constexpr double kQuietPollMs = 0.25;
constexpr double kNeverPolled = -1e9;
constexpr const char* kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l";

// The signals whose default action ends a process (SIGKILL aside, which
// cannot be caught, and SIGPIPE, which the platform ignores). An end signal
// is only noted by its handler: the program then ends in its normal flow,
// rescuing unsaved data and giving the terminal back. After a crash signal
// nothing of the program can be trusted: the handler restores the terminal
// and the signal takes its course. The real-time signals end a process too
// and are added where the handlers go in.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                               SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
#ifdef SIGPWR
                               SIGPWR,
#endif
#ifdef SIGSTKFLT
                               SIGSTKFLT,
#endif
};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kMaxSignal = 65;

std::vector<int> endSignals() {
    std::vector<int> all(std::begin(kEndSignals), std::end(kEndSignals));
    for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kMaxSignal; ++sig) all.push_back(sig);
    return all;
}

sigset_t endSignalMask() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : endSignals()) sigaddset(&set, sig);
    return set;
}

// The keys that leave the program from the notice of a too small terminal.
bool isNoticeQuitKey(const Key& key) {
    return key == Key::of('\x1b') || key == Key::of('q') || key == Key::of('Q') || key == Key::of('\x03');
}
constexpr Key kSuspendKey = Key::of('\x1a');  // Ctrl+Z

bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

// True when the terminal reports the mouse as an xterm does: its terminfo
// entry names the xterm mouse sequence, or it is an xterm by name.
bool hasXtermMouse(const std::string& term) {
    const std::string kmous = capability("kmous");
    return kmous.rfind("\x1b[M", 0) == 0 || kmous.rfind("\x1b[<", 0) == 0 || term.rfind("xterm", 0) == 0;
}

// The terminal type asked for, else $TERM, else xterm.
std::string terminalType(const std::string& given) {
    if (!given.empty()) return given;
    const char* env = std::getenv("TERM");
    return env && *env ? env : "xterm";
}

}  // namespace

std::string terminalRefusal(int inputFd, int outputFd, const std::string& termName) {
    if (!::isatty(inputFd))
        return "tiplux: Die Standardeingabe ist kein Terminal. TIPLUX ist ein Vollbildprogramm und "
               "läuft nur in einem Terminal (Eingaben aus Dateien oder Pipes nimmt es nicht an).";
    if (!::isatty(outputFd))
        return "tiplux: Die Standardausgabe ist kein Terminal. TIPLUX ist ein Vollbildprogramm und "
               "läuft nur in einem Terminal (Ausgaben in Dateien oder Pipes gibt es nicht).";
    const std::string term = terminalType(termName);
    // The entry is looked at without sending anything to the terminal.
    TERMINAL* before = cur_term;
    int err = 0;
    bool usable = true;
    if (setupterm(term.c_str(), outputFd, &err) == OK) {
        const std::string cup = capability("cup");
        usable = !cup.empty() && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
        del_curterm(cur_term);
    }
    // An unknown type is taken for an xterm, as the start does.
    set_curterm(before);
    if (!usable)
        return "tiplux: Das Terminal „" + term + "“ kann den Cursor nicht frei setzen. TIPLUX braucht ein "
               "Vollbild-Terminal (zum Beispiel TERM=xterm-256color).";
    return {};
}

struct TerminalPlatform::Impl {
    TerminalOptions opts;
    SCREEN* screen = nullptr;
    FILE* outFile = nullptr;
    FILE* inFile = nullptr;
    bool cursesMode = false;  // the terminal is ours right now
    bool shut = false;
    bool unicode = false;
    ColorMode mode = ColorMode::Monochrome;

    // What the terminal shows.
    std::array<std::uint8_t, kPageBytes> shown{};
    bool repaintAll = true;
    bool cursorKnown = false;
    int shownRow = -1, shownCol = -1;
    bool shownVisible = false;
    CursorShape shownShape = CursorShape::Underline;
    std::string setShape;  // Ss: cursor shape by number, when the terminal has it
    std::string resetShape;
    std::string hideCursor, showCursor, strongCursor, bellString;
    // Cells are written by this platform itself: curses only takes and
    // gives back the terminal and shows the notice of a too small one.
    CellOutput cells;
    int termColumns = 0, termRows = 0;
    bool small = false;
    std::vector<std::string> notice;  // a question in place of the size notice

    // Input.
    TerminalInputDecoder decoder;
    std::deque<TerminalEvent> pending;
    double lastByteMs = 0;
    double lastQuietPollMs = kNeverPolled;  // the last non-waiting read that found nothing
    bool inputClosed = false;

    // Signals: a pipe the handlers write to (so a blocked poll wakes up)
    // and the flags they set. The handlers only record; the program acts
    // on them at its next flush, read or wait.
    int wake[2] = {-1, -1};
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t continued = 0;
    volatile std::sig_atomic_t stopRequested = 0;
    volatile std::sig_atomic_t endSignal = 0;  // the first end signal that arrived
    bool mouseOn = false;  // mouse reporting: asked for, and the terminal has an xterm mouse
    bool signalsInstalled = false;
    std::array<struct sigaction, kMaxSignal> oldActions{};
    std::array<bool, kMaxSignal> haveOld{};
    std::terminate_handler oldTerminate = nullptr;

    // Restoring from a signal handler can only write bytes and set the
    // terminal modes: both are prepared while the terminal is taken.
    termios savedModes{};
    bool haveModes = false;
    std::array<char, 256> emergency{};
    std::size_t emergencyLength = 0;

    double monotonic() const {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }
    void writeRaw(const std::string& s) const {
        if (!s.empty()) writeAll(opts.outputFd, s.data(), s.size());
    }
    void emergencyRestore() const {
        writeAll(opts.outputFd, emergency.data(), emergencyLength);
        if (haveModes) ::tcsetattr(opts.outputFd, TCSADRAIN, &savedModes);
    }
};

namespace {

// The terminal a signal handler restores. The only global of the platform.
std::atomic<TerminalPlatform::Impl*> gActive{nullptr};

void onEndOrCrash(int sig, siginfo_t* info, void*) {
    int savedErrno = errno;
    TerminalPlatform::Impl* t = gActive.exchange(nullptr);
    bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info && info->si_code > 0;
    if (t) {
        if (t->cursesMode) t->emergencyRestore();
        if (sig < kMaxSignal && t->haveOld[sig]) ::sigaction(sig, &t->oldActions[sig], nullptr);
        else ::signal(sig, SIG_DFL);
    } else {
        ::signal(sig, SIG_DFL);
    }
    errno = savedErrno;
    // A fault repeats when the instruction runs again, now reaching the
    // former handler; any other signal is sent again.
    if (!fault) ::raise(sig);
}

// What the three signal handlers below have in common: note the signal in
// the running terminal's flag and wake its wait through the pipe, leaving
// errno as it was.
void noteSignal(volatile std::sig_atomic_t TerminalPlatform::Impl::*flag, char wakeByte) {
    int savedErrno = errno;
    if (TerminalPlatform::Impl* t = gActive.load()) {
        t->*flag = 1;
        [[maybe_unused]] ssize_t n = ::write(t->wake[1], &wakeByte, 1);
    }
    errno = savedErrno;
}

void onWindowChange(int) { noteSignal(&TerminalPlatform::Impl::resized, 'w'); }

// An end signal: noted with its number (the first one counts; a second,
// such as the hang-up the shell passes on after the terminal's own, adds
// nothing), and the wait woken.
void onEndSignal(int sig) {
    int savedErrno = errno;
    if (TerminalPlatform::Impl* t = gActive.load()) {
        if (t->endSignal == 0) t->endSignal = sig;
        [[maybe_unused]] ssize_t n = ::write(t->wake[1], "e", 1);
    }
    errno = savedErrno;
}

// A stop request (the shell's kill -TSTP, or Ctrl+Z where the terminal
// sends it as a signal): the program itself hands the terminal back and
// stops (stopNow), outside the handler, at its next read, wait or flush.
void onStop(int) { noteSignal(&TerminalPlatform::Impl::stopRequested, 's'); }

// Continued after a stop the program did not see coming (SIGSTOP): whoever
// had the terminal meanwhile may have changed its modes and screen.
void onContinue(int) { noteSignal(&TerminalPlatform::Impl::continued, 'c'); }

void restoreAtExit() {
    if (TerminalPlatform::Impl* t = gActive.exchange(nullptr))
        if (t->cursesMode) t->emergencyRestore();
}

void onTerminate() {
    TerminalPlatform::Impl* t = gActive.exchange(nullptr);
    std::terminate_handler next = t ? t->oldTerminate : nullptr;
    if (t && t->cursesMode) t->emergencyRestore();
    if (next) next();
    std::abort();
}

// Curses puts a stop handler of its own in place, or ignores the signal
// while the terminal is given back, whenever it finds one it does not know;
// after curses has taken the terminal, ours goes in again.
void installStopHandler(TerminalPlatform::Impl& t) {
    if (!t.signalsInstalled) return;
    struct sigaction sa{};
    sa.sa_handler = onStop;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTSTP, &sa, nullptr);
}

bool querySize(const TerminalOptions& o, int& rows, int& columns) {
    if (o.columns > 0 && o.rows > 0) {
        rows = o.rows;
        columns = o.columns;
        return true;
    }
    winsize ws{};
    if (::ioctl(o.outputFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        columns = ws.ws_col;
        return true;
    }
    return false;
}

// Curses writes to the terminal next (it believes it to be in normal
// attributes); afterwards neither the attribute nor the cursor position is
// known.
void beforeCurses(TerminalPlatform::Impl& t) {
    std::string out;
    t.cells.resetAttributes(out);
    t.writeRaw(out);
}

// Curses clears the screen, so that everything it has buffered since it
// started or since the terminal was given back (the alternate screen, the
// modes) reaches the terminal.
void takeScreen(TerminalPlatform::Impl& t) {
    beforeCurses(t);
    werase(stdscr);
    clearok(curscr, TRUE);
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    t.cells.forget();
}

// The terminal's modes kept, the wake-up pipe, and the terminal's own
// streams for curses (duplicates, so that curses may close them).
void openStreams(TerminalPlatform::Impl& t, const TerminalOptions& options) {
    if (::tcgetattr(options.outputFd, &t.savedModes) == 0) t.haveModes = true;
    if (::pipe2(t.wake, O_CLOEXEC | O_NONBLOCK) != 0) throw ProgramError(ErrorCode::TooManyFiles, "pipe");

    int outFd = ::fcntl(options.outputFd, F_DUPFD_CLOEXEC, 3);
    int inFd = ::fcntl(options.inputFd, F_DUPFD_CLOEXEC, 3);
    t.outFile = outFd >= 0 ? ::fdopen(outFd, "w") : nullptr;
    t.inFile = inFd >= 0 ? ::fdopen(inFd, "r") : nullptr;
    if (!t.outFile || !t.inFile) {
        if (t.outFile) std::fclose(t.outFile); else if (outFd >= 0) ::close(outFd);
        if (t.inFile) std::fclose(t.inFile); else if (inFd >= 0) ::close(inFd);
        ::close(t.wake[0]);
        ::close(t.wake[1]);
        throw ProgramError(ErrorCode::DeviceIoError, "Terminal nicht verfügbar");
    }
}

// The handlers of the end signals, the crash signals, SIGWINCH, SIGTSTP,
// SIGCONT and SIGPIPE, and the terminate handler.
void installSignalHandlers(TerminalPlatform::Impl& t) {
    gActive.store(&t);
    // While one end signal is noted the others wait: signals that come
    // together are then noted in the order they are delivered, not the
    // last one first.
    const sigset_t endMask = endSignalMask();
    for (int sig : endSignals()) {
        struct sigaction old{};
        ::sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;  // e.g. started with nohup
        struct sigaction sa{};
        sa.sa_handler = onEndSignal;
        sa.sa_flags = SA_RESTART;
        sa.sa_mask = endMask;
        ::sigaction(sig, &sa, &t.oldActions[sig]);
        t.haveOld[sig] = true;
    }
    for (int sig : kCrashSignals) {
        struct sigaction sa{};
        sa.sa_sigaction = onEndOrCrash;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, &t.oldActions[sig]);
        t.haveOld[sig] = true;
    }
    struct sigaction sa{};
    sa.sa_handler = onWindowChange;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGWINCH, &sa, &t.oldActions[SIGWINCH]);
    t.haveOld[SIGWINCH] = true;
    sa.sa_handler = onStop;
    ::sigaction(SIGTSTP, &sa, &t.oldActions[SIGTSTP]);
    t.haveOld[SIGTSTP] = true;
    sa.sa_handler = onContinue;
    ::sigaction(SIGCONT, &sa, &t.oldActions[SIGCONT]);
    t.haveOld[SIGCONT] = true;
    // A write to a closed pipe is an ordinary write error of its own
    // operation, never the end of the program.
    sa.sa_handler = SIG_IGN;
    sa.sa_flags = 0;
    ::sigaction(SIGPIPE, &sa, &t.oldActions[SIGPIPE]);
    t.haveOld[SIGPIPE] = true;
    t.oldTerminate = std::set_terminate(onTerminate);
    static const bool atExitRegistered = (std::atexit(restoreAtExit), true);
    (void)atExitRegistered;
    t.signalsInstalled = true;
}

// The colour pairs of the colour mode the terminal can show.
void setUpColours(TerminalPlatform::Impl& t) {
    if (has_colors()) {
        start_color();
        // Every cell has a pair of its own; the terminal's own colours stay
        // for what lies outside the screen, and restoring them after an
        // update is shorter.
        use_default_colors();
        t.mode = COLORS >= 16 && COLOR_PAIRS > 128 ? ColorMode::Colors16 : ColorMode::Colors8;
        for (int p = 1; p <= colorPairCount(t.mode); ++p) {
            PairColors c = pairColors(p, t.mode);
            init_pair(static_cast<short>(p), static_cast<short>(c.foreground), static_cast<short>(c.background));
        }
    }
}

// The terminal's control strings the output and the cursor use, and what
// is written at an emergency exit.
void readCapabilities(TerminalPlatform::Impl& t) {
    t.setShape = capability("Ss");
    t.resetShape = capability("Se");
    t.hideCursor = withoutPadding(capability("civis"));
    t.showCursor = withoutPadding(capability("cnorm"));
    t.strongCursor = withoutPadding(capability("cvvis"));
    t.bellString = withoutPadding(capability("bel"));
    if (t.bellString.empty()) t.bellString = withoutPadding(capability("flash"));
    TerminalStrings strings;
    strings.cup = capability("cup");
    strings.hpa = capability("hpa");
    strings.cuf = capability("cuf");
    strings.sgr0 = capability("sgr0");
    strings.bold = capability("bold");
    strings.blink = capability("blink");
    strings.rev = capability("rev");
    strings.smul = capability("smul");
    strings.setaf = capability("setaf");
    strings.setab = capability("setab");
    strings.setf = capability("setf");
    strings.setb = capability("setb");
    strings.clear = capability("clear");
    strings.smam = capability("smam");
    strings.rmam = capability("rmam");
    strings.autoMargins = tigetflag("am") > 0;
    strings.eatsNewline = tigetflag("xenl") > 0;
    t.cells = CellOutput(strings, t.mode);
    std::string restore = std::string(kMouseOff) + t.resetShape + capability("sgr0") + capability("cnorm") +
                          capability("rmcup");
    t.emergencyLength = std::min(restore.size(), t.emergency.size());
    std::memcpy(t.emergency.data(), restore.data(), t.emergencyLength);
}

}  // namespace

TerminalPlatform::TerminalPlatform() : TerminalPlatform(TerminalOptions{}) {}

TerminalPlatform::TerminalPlatform(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>()), printer_(options.printerStallMs) {
    printer_.setFaults(&faults_);
    Impl& t = *impl_;
    t.opts = options;

    // The character set of the terminal is that of the user's locale; only
    // the character type is taken from it, numbers stay as they are.
    std::setlocale(LC_CTYPE, "");
    t.unicode = !options.forceAscii && localeUsesUtf8();
    t.decoder = TerminalInputDecoder(t.unicode, kColumns, kRows);
    openStreams(t, options);

    // Our handlers go in before curses starts, so that curses does not put
    // its own in their place.
    if (options.handleSignals) installSignalHandlers(t);

    const std::string term = terminalType(options.term);
    t.screen = newterm(term.c_str(), t.outFile, t.inFile);
    if (!t.screen && term != "xterm") t.screen = newterm("xterm", t.outFile, t.inFile);
    if (!t.screen) {
        shutdown();
        throw ProgramError(ErrorCode::DeviceIoError, "Unbekannter Terminaltyp " + term);
    }
    set_term(t.screen);
    t.cursesMode = true;
    raw();
    noecho();
    nonl();
    typeahead(-1);  // never cut a screen update short because a key came in
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    setUpColours(t);
    readCapabilities(t);

    t.mouseOn = options.mouse && hasXtermMouse(term);
    if (t.mouseOn) t.writeRaw(kMouseOn);
    int rows, columns;
    if (querySize(options, rows, columns) && (rows != LINES || columns != COLS)) resizeterm(rows, columns);
    t.termRows = LINES;
    t.termColumns = COLS;
    t.cells.setSize(t.termColumns, t.termRows);
    t.small = t.termRows < kRows || t.termColumns < kColumns;
    takeScreen(t);
    installStopHandler(t);
    t.lastByteMs = t.monotonic();
}

TerminalPlatform::~TerminalPlatform() { shutdown(); }

namespace {

void showNotice(TerminalPlatform::Impl& t) {
    beforeCurses(t);
    werase(stdscr);
    clearok(curscr, TRUE);
    std::vector<std::string> lines =
        t.notice.empty() ? tooSmallNotice(t.termColumns, t.termRows, std::max(1, t.termColumns - 2), t.unicode) : t.notice;
    if (!t.notice.empty() && !t.unicode) {
        // A question of the program, spelled in ASCII like the notice.
        for (std::string& line : lines) line = asciiSpelled(line);
    }
    int top = std::max(0, (t.termRows - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < t.termRows; ++i) {
        const int len = static_cast<int>(utf8Columns(lines[i]));
        mvwaddstr(stdscr, top + static_cast<int>(i), std::max(0, (t.termColumns - len) / 2), lines[i].c_str());
    }
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    t.cells.forget();
    t.writeRaw(t.hideCursor);
    t.cursorKnown = false;
}

// Mouse reports off, the cursor shown in the terminal's own shape, and
// curses gives back the screen and the modes.
void giveBack(TerminalPlatform::Impl& t) {
    std::string out;
    t.cells.resetAttributes(out);
    t.writeRaw(out + kMouseOff + t.resetShape + t.showCursor);
    endwin();
    t.cells.forget();
    t.cursesMode = false;
    t.cursorKnown = false;
}

}  // namespace

void TerminalPlatform::shutdown() {
    Impl& t = *impl_;
    if (t.shut) return;
    t.shut = true;
    if (t.cursesMode) {
        giveBack(t);
    }
    if (t.signalsInstalled) {
        gActive.store(nullptr);
        for (int sig = 1; sig < kMaxSignal; ++sig)
            if (t.haveOld[sig]) ::sigaction(sig, &t.oldActions[sig], nullptr);
        std::set_terminate(t.oldTerminate);
        t.signalsInstalled = false;
    }
    if (t.screen) {
        delscreen(t.screen);
        t.screen = nullptr;
    }
    if (t.outFile) std::fclose(t.outFile);
    if (t.inFile) std::fclose(t.inFile);
    t.outFile = t.inFile = nullptr;
    for (int& fd : t.wake)
        if (fd >= 0) ::close(fd), fd = -1;
}

void TerminalPlatform::suspend() {
    Impl& t = *impl_;
    if (!t.cursesMode) return;
    giveBack(t);
}

void TerminalPlatform::resume() {
    Impl& t = *impl_;
    if (t.shut || t.cursesMode) return;
    t.cursesMode = true;
    takeScreen(t);  // curses switches the modes and the alternate screen back on
    installStopHandler(t);
    if (t.mouseOn) t.writeRaw(kMouseOn);
    t.resized = 1;  // the size may have changed meanwhile
    t.cursorKnown = false;
    invalidate();
    flush();
}

void TerminalPlatform::invalidate() { impl_->repaintAll = true; }

bool TerminalPlatform::unicode() const { return impl_->unicode; }
bool TerminalPlatform::tooSmall() const { return impl_->small; }
bool TerminalPlatform::monochrome() const { return impl_->mode == ColorMode::Monochrome; }
bool TerminalPlatform::mousePresent() const { return impl_->mouseOn; }

namespace {

// Hands the terminal back, stops the process as SIGTSTP would by default,
// and when it is continued takes the terminal again and repaints it.
void stopNow(TerminalPlatform& p, TerminalPlatform::Impl& t) {
    t.stopRequested = 0;
    p.suspend();
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, nullptr);
    sigset_t tstp, before;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, &before);
    ::raise(SIGTSTP);  // stops here until SIGCONT
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    t.continued = 0;
    p.resume();  // our handler goes in again there
}

// Stop, resize and continue requests of the signal handlers.
void serviceSignals(TerminalPlatform& p, TerminalPlatform::Impl& t) {
    if (!t.resized && !t.continued && !t.stopRequested) return;
    char buf[64];
    while (::read(t.wake[0], buf, sizeof buf) > 0) {
    }
    if (t.stopRequested && t.cursesMode) stopNow(p, t);
    t.stopRequested = 0;
    if (t.continued) {
        // The terminal was handed back while stopped; take it anew.
        t.continued = 0;
        p.suspend();
        p.resume();
    }
    if (!t.resized) return;
    t.resized = 0;
    int rows, columns;
    if (querySize(t.opts, rows, columns)) {
        if (rows != LINES || columns != COLS) resizeterm(rows, columns);
        t.termRows = rows;
        t.termColumns = columns;
        t.cells.setSize(columns, rows);
        t.cells.forget();
    }
    bool small = t.termRows < kRows || t.termColumns < kColumns;
    if (small) {
        t.small = true;
        showNotice(t);
        return;
    }
    t.small = false;
    p.invalidate();
}

}  // namespace

void TerminalPlatform::flush() {
    Impl& t = *impl_;
    if (!t.cursesMode) return;
    serviceSignals(*this, t);
    if (t.small) {
        if (t.repaintAll) {
            showNotice(t);
            t.repaintAll = false;
        }
        return;
    }
    const std::uint8_t* v = page(0);
    std::string out;
    if (t.repaintAll) t.cells.clearScreen(out);
    if (t.repaintAll || std::memcmp(v, t.shown.data(), kPageBytes) != 0) {
        for (int i = 0; i < kColumns * kRows; ++i) {
            std::uint8_t ch = v[i * 2], at = v[i * 2 + 1];
            if (!t.repaintAll && t.shown[i * 2] == ch && t.shown[i * 2 + 1] == at) continue;
            t.cells.put(out, i / kColumns, i % kColumns, displayChar(ch, t.unicode), cellLook(at, t.mode));
        }
        std::memcpy(t.shown.data(), v, kPageBytes);
        t.repaintAll = false;
    }
    int row = std::clamp(cursorRow(), 0, kRows - 1);
    int col = std::clamp(cursorColumn(), 0, kColumns - 1);
    bool visible = cursorVisible();
    CursorShape shape = cursorShape();
    // A hidden cursor need not be brought back after drawing.
    if (visible) t.cells.moveTo(out, row, col);
    if (!t.cursorKnown || visible != t.shownVisible || (visible && shape != t.shownShape)) {
        if (!visible) {
            out += t.hideCursor;
        } else {
            out += t.showCursor;
            if (!t.setShape.empty()) {
                // Blinking underline for inserting, blinking block for overwriting.
                out += expandCapability(t.setShape, shape == CursorShape::Block ? 1 : 3);
            } else if (shape == CursorShape::Block) {
                out += t.strongCursor;
            }
        }
    }
    t.writeRaw(out);
    t.cursorKnown = true;
    t.shownVisible = visible;
    t.shownShape = shape;
    t.shownRow = row;
    t.shownCol = col;
}

namespace {

// Reads what the terminal has sent, waiting at most timeoutMs (0: not at
// all), and decodes it into events.
void readInput(TerminalPlatform::Impl& t, int timeoutMs) {
    pollfd fds[2] = {{t.inputClosed ? -1 : t.opts.inputFd, POLLIN, 0}, {t.wake[0], POLLIN, 0}};
    int n = ::poll(fds, 2, timeoutMs);
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
        char buf[4096];
        ssize_t got = (fds[0].revents & POLLNVAL) ? 0 : ::read(t.opts.inputFd, buf, sizeof buf);
        if (got > 0) {
            t.decoder.feed(std::string_view(buf, static_cast<std::size_t>(got)));
            t.lastByteMs = t.monotonic();
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            // The terminal is gone. Waiting must not turn into spinning on
            // an input that reports the end again and again.
            t.inputClosed = true;
        }
    }
    bool timedOut = t.monotonic() - t.lastByteMs >= kEscDelayMs;
    while (auto ev = t.decoder.next(timedOut)) t.pending.push_back(std::move(*ev));
}

}  // namespace

void TerminalPlatform::pump() {
    Impl& t = *impl_;
    mouse_.wheel = 0;
    if (t.endSignal) requestEnd(t.endSignal);
    endIfRequested();
    if (!t.cursesMode) return;
    serviceSignals(*this, t);
    // Loops that only poll (the stop test of a search after every
    // candidate) would spend a system call on every candidate; an input
    // found quiet is asked again only after a fraction of a millisecond,
    // which no key press can tell.
    if (t.pending.empty()) {
        const double now = t.monotonic();
        if (t.decoder.hasPartial() || now - t.lastQuietPollMs >= kQuietPollMs) {
            readInput(t, 0);
            t.lastQuietPollMs = t.pending.empty() && !t.decoder.hasPartial() ? now : kNeverPolled;
        }
    }
    // A lone Esc looks like the start of a sequence until its short delay
    // is over. The loops that only poll (the stop checks of searches and of
    // printing) would find the delay never over before they finish and
    // leave the Esc to the next wait; so the rest of the delay is waited
    // for here, once per prefix.
    while (t.pending.empty() && t.decoder.hasPartial()) {
        double left = kEscDelayMs - (t.monotonic() - t.lastByteMs);
        readInput(t, left > 0 ? static_cast<int>(left) + 1 : 0);
        if (left <= 0) break;
    }
    if (t.pending.empty()) return;
    TerminalEvent ev = std::move(t.pending.front());
    t.pending.pop_front();
    ++inputEvents_;
    // Ctrl+Z reaches the program as a key (the terminal is in raw mode):
    // it stops the program as the shell's stop signal does.
    if (ev.kind == TerminalEvent::Kind::Key && ev.key == kSuspendKey) {
        stopNow(*this, t);
        return;
    }
    if (t.small) {
        // What cannot be seen is not acted on; only the ways out the
        // notice names are taken.
        if (ev.kind == TerminalEvent::Kind::Key && isNoticeQuitKey(ev.key)) {
            requestEnd(0);
            endIfRequested();
        }
        return;
    }
    if (ev.kind == TerminalEvent::Kind::Key) {
        pushKey(ev.key);
    } else {
        mouse_.buttons = ev.buttons;
        mouse_.column = ev.column;
        mouse_.row = ev.row;
        mouse_.wheel = ev.wheel;
    }
}

void TerminalPlatform::waitForInput(int timeoutMs) {
    Impl& t = *impl_;
    flush();
    if (!t.cursesMode || keyWaiting() || !t.pending.empty()) return;
    int wait = std::max(0, timeoutMs);
    // A lone Esc (or the start of a sequence) waits only for the rest of
    // its delay.
    if (t.decoder.hasPartial()) {
        double left = kEscDelayMs - (t.monotonic() - t.lastByteMs);
        wait = std::min(wait, std::max(0, static_cast<int>(left) + 1));
    }
    readInput(t, wait);
    serviceSignals(*this, t);
    if (t.small) flush();
    if (t.endSignal) requestEnd(t.endSignal);
    endIfRequested();
}

void TerminalPlatform::holdEndSignals() {
    const sigset_t set = endSignalMask();
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

int TerminalPlatform::askOnNotice(const std::vector<std::string>& lines, const std::string& keys) {
    Impl& t = *impl_;
    if (!t.cursesMode || !t.small) return -1;
    t.notice = lines;
    showNotice(t);
    int answer = -1;
    while (answer < 0 && t.small && !t.endSignal && !t.inputClosed) {
        readInput(t, 1000);
        serviceSignals(*this, t);  // a resize shows the question again
        if (t.decoder.hasPartial()) readInput(t, static_cast<int>(kEscDelayMs) + 1);
        while (!t.pending.empty() && answer < 0) {
            TerminalEvent ev = std::move(t.pending.front());
            t.pending.pop_front();
            if (ev.kind != TerminalEvent::Kind::Key || ev.key.extended()) continue;
            const char c = ev.key.character;
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == c || (c >= 'a' && c <= 'z' && keys[i] == c - 'a' + 'A')) answer = static_cast<int>(i);
        }
    }
    t.notice.clear();
    t.repaintAll = true;
    return t.endSignal ? -1 : answer;
}

void TerminalPlatform::releaseMouseButtons() {
    Platform::releaseMouseButtons();
    impl_->decoder.releaseButtons();
}

ClockTime TerminalPlatform::now() {
    using namespace std::chrono;
    auto tp = system_clock::now();
    std::time_t secs = system_clock::to_time_t(tp);
    double frac = duration<double>(tp - system_clock::from_time_t(secs)).count();
    frac = std::clamp(frac, 0.0, 0.999999);
    std::tm tm{};
    localtime_r(&secs, &tm);
    ClockTime c;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    c.secondsSinceMidnight = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
    return c;
}

double TerminalPlatform::monotonicMs() { return impl_->monotonic(); }

void TerminalPlatform::beep() {
    if (impl_->cursesMode) impl_->writeRaw(impl_->bellString);
}

bool TerminalPlatform::printerReady() {
    try {
        return printer_.ready(resolve("TIPLUX.PRN"));
    } catch (const ProgramError&) {
        return false;
    }
}

bool TerminalPlatform::printLine(const std::string& line, const PrinterWait& whileWaiting) {
    return printer_.writeLine(resolve("TIPLUX.PRN"), toUtf8(line), whileWaiting);
}

void TerminalPlatform::endPrintJob() { printer_.close(); }

int TerminalPlatform::startProgram(const std::string& name) {
    std::filesystem::path p;
    try {
        p = resolve(name);
    } catch (const ProgramError& e) {
        return e.code;
    }
    // Checked first, so that a missing program does not make the screen
    // flicker.
    if (::access(p.c_str(), X_OK) != 0) return errorCodeFromErrno(errno);
    flush();
    suspend();
    std::string arg0 = name;
    char* argv[] = {arg0.data(), nullptr};
    // An ignored signal stays ignored across exec: the other program gets
    // SIGPIPE as this one found it.
    Impl& t = *impl_;
    struct sigaction ours{};
    const bool pipeRestored = t.signalsInstalled && t.haveOld[SIGPIPE];
    if (pipeRestored) ::sigaction(SIGPIPE, &t.oldActions[SIGPIPE], &ours);
    ::execv(p.c_str(), argv);
    int err = errno;
    if (pipeRestored) ::sigaction(SIGPIPE, &ours, nullptr);
    resume();
    return errorCodeFromErrno(err);
}

}  // namespace tiplux
