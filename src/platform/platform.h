// The machine TIPLUX runs on, reduced to what the program needs: text video
// memory with three pages, a keyboard that is read without waiting, a mouse,
// the clock, random numbers, the beeper, the printer, the files of the
// current folder and the start of another program.
//
// The program's implementation is the real terminal (terminal.h); the tests
// bring their own, which plays keys and clicks from a list. Everything above
// this layer sees only this interface, so the program behaves the same on
// both.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/error_codes.h"
#include "platform/file_faults.h"
#include "platform/key.h"

namespace tiplux {

// A failure of a file, device or memory operation with its classic error
// number (53 file not found, 61 disk full, 62 input past end, 70 permission
// denied, 76 path not found, 57 device I/O error, 71 drive not ready, ...).
// The error handlers of the program work with these numbers.
class ProgramError : public std::runtime_error {
public:
    explicit ProgramError(int code, const std::string& what = {});
    explicit ProgramError(ErrorCode code, const std::string& what = {})
        : ProgramError(errorNumber(code), what) {}
    int code;
};

// The error number for an errno value of a failed file operation.
int errorCodeFromErrno(int err);

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kPageBytes = kColumns * kRows * 2;
inline constexpr int kPages = 3;

// Keyboard shift flags as the BIOS reports them.
enum ShiftFlags : int { kRightShift = 1, kLeftShift = 2, kCtrl = 4, kAlt = 8 };

// Thrown by a platform that has no input left to give (a test script that
// has run out). The program does not treat it as an error: it passes every
// handler and ends the run where it was started.
struct InputExhausted : std::exception {
    const char* what() const noexcept override { return "no input left"; }
};

// Thrown by a platform whose program is to end at once, without the
// user's quit command: a signal whose default action ends a process has
// arrived (its number), or the user chose to leave on the notice of a
// terminal too small for the screen (0). No more input comes, so it passes
// every handler like InputExhausted; the outermost run saves what can be
// saved of unsaved data and ends.
struct EndRequest : InputExhausted {
    explicit EndRequest(int sig) : signal(sig) {}
    const char* what() const noexcept override { return "end requested"; }
    int signal = 0;
};

struct MouseState {
    int buttons = 0;  // 1 left, 2 right, 3 both
    int column = 1;   // 1-based text cell
    int row = 1;
    // A wheel notch carried by the last event read: -1 up, +1 down, 0 none.
    // The next read clears it.
    int wheel = 0;
};

struct ClockTime {
    int hour = 0, minute = 0, second = 0;
    double secondsSinceMidnight = 0;  // with fractions
};

enum class CursorShape { Underline, Block };

class Platform {
public:
    Platform();
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // --- video memory ----------------------------------------------------
    // Page n (0..2) as 80 x 25 cells of two bytes, character then attribute.
    std::uint8_t* page(int n) { return video_.data() + n * kPageBytes; }
    const std::uint8_t* page(int n) const { return video_.data() + n * kPageBytes; }
    std::uint8_t* video() { return page(0); }
    void copyPage(int from, int to);
    // True on a monochrome adapter (no colours, no extra pages).
    virtual bool monochrome() const { return false; }

    // Text cursor of the display (zero-based), its visibility and shape.
    void setCursorPosition(int row0, int col0) { cursorRow_ = row0; cursorCol_ = col0; }
    void setCursorVisible(bool on) { cursorVisible_ = on; }
    void setCursorShape(CursorShape s) { cursorShape_ = s; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorCol_; }
    bool cursorVisible() const { return cursorVisible_; }
    CursorShape cursorShape() const { return cursorShape_; }

    // Brings what the video memory holds onto the display. flush() always
    // does; flushSoon() only when the last flush is older than a frame, so
    // computations that poll the keyboard often are not slowed down.
    virtual void flush() {}
    void flushSoon();
    // Milliseconds of a clock that only goes forward (for frame pacing).
    double elapsedMs() { return monotonicMs(); }

    // --- keyboard and mouse ----------------------------------------------
    // Takes at most one pending input event from the device: a key goes
    // into the key buffer, a mouse event changes the mouse state. A wheel
    // notch read here shows in mouse().wheel until the next pump.
    virtual void pump() = 0;
    // One key without waiting, nullopt when none.
    std::optional<Key> readKey();
    // BIOS shift flags. A terminal cannot see Alt held alone: while an Alt
    // combination waits at the head of the key buffer, Alt counts as held,
    // and the first read of it returns nothing, so that the program sees
    // "Alt down" first and the combination next, as it would on a PC.
    int shiftFlags() const;
    virtual bool mousePresent() const { return true; }
    // True for the scan codes of Alt+letter, Alt+digit, Alt+Backspace and
    // Alt+F1..F10.
    static bool isAltScanCode(int code);
    MouseState mouse() const { return mouse_; }
    virtual void mouseMoveTo(int column, int row) { mouse_.column = column; mouse_.row = row; }
    // Counts the input events pump() has taken from the device so far: an
    // unchanged count after a pump means nothing new arrived.
    unsigned long inputEventCount() const { return inputEvents_; }
    // True when a key waits in the key buffer (read or not yet announced),
    // and that key, left in the buffer (nullopt when none).
    bool keyWaiting() const { return !keys_.empty(); }
    std::optional<Key> waitingKey() const {
        return keys_.empty() ? std::nullopt : std::optional<Key>(keys_.front());
    }
    // Takes the mouse buttons for released: their release is not coming
    // (a key ended the press).
    virtual void releaseMouseButtons() { mouse_.buttons = 0; }
    // Blocks until input may be there or timeoutMs have passed. Flushes the
    // display first. Returns at once when inputBuffered() is true. A
    // platform with no input left throws InputExhausted here.
    virtual void waitForInput(int timeoutMs) = 0;
    // True when a key waits in the buffer that the last read held back (an
    // Alt combination shown as "Alt down" first): the next read returns it.
    bool inputBuffered() const { return altAnnounced_ && !keys_.empty(); }
    // Milliseconds to the next change of the clock's second.
    int msToNextSecond();

    // --- ending from outside ---------------------------------------------
    // Notes that the program is to end (see EndRequest); the next pump or
    // wait throws it. A second request before that changes nothing.
    // A signal outweighs a quit key.
    void requestEnd(int signal) {
        if (pendingEnd_ < 0 || (pendingEnd_ == 0 && signal > 0)) pendingEnd_ = signal;
    }
    // -1 when no end was requested, else the signal (0: a quit key).
    int endRequested() const { return pendingEnd_; }
    // Takes back a quit key's request (the user chose to go on); a signal
    // stays.
    void withdrawQuitRequest() {
        if (pendingEnd_ == 0) pendingEnd_ = -1;
    }
    // Throws the noted EndRequest, if any.
    void endIfRequested() const {
        if (pendingEnd_ >= 0) throw EndRequest(pendingEnd_);
    }
    // From now on the signals that end the program wait until it has ended
    // (a rescue of unsaved data is not cut short).
    virtual void holdEndSignals() {}
    // Asks on the notice of a terminal too small for the screen: shows the
    // lines (UTF-8) and waits for one of the keys; returns the index of the
    // key pressed, or -1 when there is no such notice or the program is to
    // end at once.
    virtual int askOnNotice(const std::vector<std::string>& lines, const std::string& keys) { return -1; }

    // --- clock, random numbers, beeper -----------------------------------
    virtual ClockTime now() = 0;
    // Uniform values in [0, 1) from a seedable generator.
    void seedRandom(std::uint64_t seed);
    double random();
    virtual void beep() {}

    // --- printer ---------------------------------------------------------
    virtual bool printerReady() { return true; }
    // Asked again and again while the printer takes nothing of a line (a
    // few times a second, the device is not waited on for longer between
    // two asks): true to go on waiting, false to give the line up. It may
    // look at the keyboard and the mouse and draw on the screen.
    using PrinterWait = std::function<bool()>;
    // One plain text line (code page 437) to the printer. False when
    // whileWaiting gave it up; the part that got through is ended before
    // the next line. Failures (a device that takes nothing within its stall
    // limit among them) as ProgramError.
    virtual bool printLine(const std::string& line, const PrinterWait& whileWaiting) = 0;
    // The same with nobody to ask: waits up to the device's stall limit.
    void printLine(const std::string& line) { printLine(line, PrinterWait()); }
    // A printout is over (finished or given up): the printer may let go of
    // what it held for it.
    virtual void endPrintJob() {}

    // --- files of the current folder ------------------------------------
    // The folder all files of the program lie in.
    const std::filesystem::path& folder() const { return folder_; }
    void setFolder(std::filesystem::path p) { folder_ = std::move(p); }
    // The folder of the installed files and the names of those among them
    // that the program only reads: a file of these names that the folder
    // above lacks is looked at and read from there (fileExists, readFile,
    // readLines, readLinesUntil). Writing and removing never go there.
    void setSharedFolder(std::filesystem::path p, std::vector<std::string> readOnlyNames);
    // The path of a file of the folder. File names are case-insensitive as
    // on DOS: an existing file whose name differs only in case is found.
    // Names with a folder part are refused (error 64).
    std::filesystem::path resolve(const std::string& name) const;
    // Removes a file of the folder (errors as ProgramError).
    void removeFile(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    // True when anything at all lies under the name: a file, a folder, a
    // link, one that leads nowhere too (never followed).
    bool nameTaken(const std::string& name) const;
    // A whole file, byte for byte (errors as ProgramError).
    std::vector<std::uint8_t> readFile(const std::string& name) const;
    // Writes a whole file safely: into a temporary file of the same folder,
    // flushed to disk, then renamed over the old one. When anything fails,
    // the old file is left as it was.
    void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    std::vector<std::string> readLines(const std::string& name) const;
    // A text file line by line, stopping when onLine returns false; lines
    // longer than maxLineBytes are passed cut. Holds one line at a time.
    void readLinesUntil(const std::string& name, std::size_t maxLineBytes,
                        const std::function<bool(const std::string&)>& onLine) const;
    // Removes what saves that were interrupted (the program killed during a
    // save) left behind: the temporary files of the data files and of the
    // ini file.
    void removeLeftoverTemporaryFiles() const;
    void writeLines(const std::string& name, const std::vector<std::string>& lines) const;

    // --- program start ---------------------------------------------------
    // Ends this program and starts the program file of the folder in its
    // place. Returns only when that is not possible, with an error number.
    virtual int startProgram(const std::string& name) = 0;

protected:
    void pushKey(Key key) { keys_.push_back(key); }
    unsigned long inputEvents_ = 0;  // implementations count what pump() takes
    int pendingEnd_ = -1;            // requestEnd: -1 none, else the signal (0: a quit key)
    MouseState mouse_;
    std::deque<Key> keys_;
    virtual double monotonicMs() = 0;
    // Failures that tests plant in the file operations above; the file
    // layer sees them only while they are watched.
    FileFaults* activeFaults() const { return faults_.watching() ? &faults_ : nullptr; }
    mutable FileFaults faults_;

private:
    std::vector<std::uint8_t> video_;
    int cursorRow_ = 0, cursorCol_ = 0;
    bool cursorVisible_ = true;
    CursorShape cursorShape_ = CursorShape::Underline;
    double lastFlushMs_ = -1e9;
    bool altAnnounced_ = false;
    std::uint64_t rng_ = 0x853c49e6748fea9bULL;
    // The file of the folder under the name (exact first, else in any
    // case), or an empty path when there is none.
    std::filesystem::path findInFolder(const std::string& name) const;
    // resolve, with the installed copy of a read-only name standing in for
    // a missing file.
    std::filesystem::path resolveForReading(const std::string& name) const;
    std::filesystem::path folder_;
    std::filesystem::path shared_;
    std::vector<std::string> sharedNames_;  // in small letters
};

}  // namespace tiplux
