// The platform for tests: the same video memory as the terminal, with input
// taken from a script of keys, mouse actions and clock steps, a settable
// clock, a seeded random generator, a captured printer and a temporary
// working folder. When the script is used up while the program waits for
// input, the run ends with ScriptEnded, which the test catches before it
// reads the screen.
//
// A script is meant to be used up. Whatever is still queued when the
// platform goes away (keys, mouse actions, clock steps, checks, keys the
// program never read from the key buffer) is reported to the reporter that
// the test program installs, so that a check that never ran cannot pass
// unseen. A test that leaves its script unused on purpose says so with
// allowUnusedScript(). Without an installed reporter (benchmarks, fuzz
// targets) nothing is reported.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"
#include "platform/print_file.h"

namespace tiplux {

struct ScriptEnded : InputExhausted {
    const char* what() const noexcept override { return "script used up"; }
};

// Runs f until it returns (true) or the script is used up while it still
// waits for input (false).
inline bool runsToItsEnd(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const ScriptEnded&) {
        return false;
    }
}

class ScriptedPlatform : public Platform {
public:
    // Works in a new temporary folder that is removed again afterwards,
    // or in the given folder, which is left alone.
    ScriptedPlatform();
    explicit ScriptedPlatform(std::filesystem::path folder);
    ~ScriptedPlatform() override;

    // --- the script ------------------------------------------------------
    // Every item remembers where the test queued it, for the report of what
    // was left unused. (The compiler's builtins in a default argument give
    // the place of the call; std::source_location is not in every compiler
    // the fuzz build may use.)
    struct Where {
        const char* file = "";
        unsigned lineNumber = 0;
        static constexpr Where current(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE()) {
            return {f, l};
        }
        const char* file_name() const { return file; }
        unsigned line() const { return lineNumber; }
    };
    // Ordinary keys; the text is UTF-8 and converted to code page 437.
    ScriptedPlatform& type(std::string_view utf8, Where where = Where::current());
    ScriptedPlatform& key(char c, Where where = Where::current());  // one code page 437 character
    ScriptedPlatform& enter(Where where = Where::current()) { return key(13, where); }
    ScriptedPlatform& esc(Where where = Where::current()) { return key(27, where); }
    ScriptedPlatform& tab(Where where = Where::current()) { return key(9, where); }
    ScriptedPlatform& backspace(Where where = Where::current()) { return key(8, where); }
    // An extended key by its scan code (72 Up, 80 Down, 59 F1, 68 F10, ...).
    ScriptedPlatform& scan(int code, Where where = Where::current());
    // Alt with a letter or digit, as the keyboard reports it.
    ScriptedPlatform& alt(char letterOrDigit, Where where = Where::current());
    // Mouse at a 1-based cell; button 1 left, 2 right.
    ScriptedPlatform& mouseDown(int column, int row, int button = 1, Where where = Where::current());
    ScriptedPlatform& mouseMove(int column, int row, Where where = Where::current());
    ScriptedPlatform& mouseUp(Where where = Where::current());
    // Wheel notches with the mouse at a 1-based cell: negative up, positive
    // down, one input event per notch.
    ScriptedPlatform& wheel(int column, int row, int notches, Where where = Where::current());
    ScriptedPlatform& click(int column, int row, int button = 1, Where where = Where::current()) {
        return mouseDown(column, row, button, where).mouseUp(where);
    }
    // Time passes while the program waits.
    ScriptedPlatform& wait(double seconds, Where where = Where::current());
    // Runs a check in the middle of the script, when the program next takes
    // input.
    ScriptedPlatform& then(std::function<void()> check, Where where = Where::current());
    // A watcher's step: a clock step of no time, then the check. A watcher
    // queues its next step from its check for as long as it waits for
    // something to show, so one step is always left when the program is
    // done; that step is not reported. The test asserts on what the
    // watcher saw.
    ScriptedPlatform& poll(std::function<void()> check, Where where = Where::current());
    bool scriptDone() const { return script_.empty(); }
    // A test that starts the program again on this platform: the end
    // requested in the last run (requestEnd) is forgotten.
    void forgetEndRequest() { pendingEnd_ = -1; }
    // Drops the rest of the script and the unread keys, to start afresh. A
    // check among them never ran: that is reported.
    void clearScript();

    // --- what is left unused ---------------------------------------------
    // This platform's test leaves script unused on purpose, for example
    // keys after the one that ends the program, or a check that must not
    // be reached: nothing left is reported, from now on.
    void allowUnusedScript() { unusedAllowed_ = true; }
    // What is still queued (a watcher's step aside): the first maxItems
    // items described, each with the place that queued it, and how many
    // there are in all; "" when nothing is left. onlyChecks leaves the
    // input out.
    std::string unusedScript(bool onlyChecks = false, std::size_t maxItems = 5) const;
    // Told of what a platform left unused: a message naming it, and the
    // file and line that queued the first item of it (file null when the
    // item came from no known place, such as an unread key). Installed once
    // by the test program; without one, nothing is reported. Returns the
    // reporter it replaces.
    using UnusedScriptReporter = std::function<void(const std::string& message, const char* file, int line)>;
    static UnusedScriptReporter setUnusedScriptReporter(UnusedScriptReporter reporter);

    // --- settings --------------------------------------------------------
    void setClock(int hour, int minute, int second);
    void setMonochrome(bool mono) { mono_ = mono; }
    void setMousePresent(bool present) { mousePresent_ = present; }
    void setPrinterReady(bool ready) { printerReady_ = ready; }
    // Prints into a real print file from now on, a named pipe for example,
    // as the terminal does (UTF-8, lines given up while it waits), in place
    // of the captured lines; its readiness is the print file's.
    void printInto(const std::filesystem::path& path);
    // Failures to plant in the file operations of the folder's files and of
    // the printer: a planted open makes the printer report "not ready", a
    // planted write fails the printed line as the print file would.
    FileFaults& fileFaults() { return faults_; }

    // --- what the program did --------------------------------------------
    // A screen row (1-based) as code page 437 bytes or as UTF-8.
    std::string rowText(int row) const;
    std::string rowUtf8(int row) const;
    // All 25 rows as UTF-8, one line each.
    std::string screenUtf8() const;
    std::uint8_t charAt(int column, int row) const;
    std::uint8_t attrAt(int column, int row) const;
    // The printed lines, as code page 437.
    std::vector<std::string> printed;
    int printJobsEnded = 0;  // calls of endPrintJob
    int beeps = 0;
    int flushes = 0;
    std::string startedProgram;  // the last program asked to start
    int startProgramResult = 53; // what startProgram returns

    // --- Platform --------------------------------------------------------
    bool monochrome() const override { return mono_; }
    void pump() override;
    bool mousePresent() const override { return mousePresent_; }
    void waitForInput(int timeoutMs) override;
    ClockTime now() override;
    void beep() override { ++beeps; }
    bool printerReady() override;
    using Platform::printLine;
    bool printLine(const std::string& line, const PrinterWait& whileWaiting) override;
    void endPrintJob() override;
    int startProgram(const std::string& name) override;
    void flush() override { ++flushes; }

protected:
    double monotonicMs() override { return clockSeconds_ * 1000.0; }

private:
    struct KeyEvent { Key key; };
    struct MouseEvent { int buttons; int column; int row; bool move; int wheel = 0; };
    struct WaitEvent { double seconds; };
    struct CheckEvent { std::function<void()> check; };
    struct Item {
        std::variant<KeyEvent, MouseEvent, WaitEvent, CheckEvent> event;
        Where where;
        bool watcherStep = false;  // not reported when left
    };
    void queue(Item item) { script_.push_back(std::move(item)); }
    bool frontIsCheck() const;
    // The items that count as left unused (all of them, or only the checks).
    std::vector<const Item*> unusedItems(bool onlyChecks) const;
    // Reports what is left under the heading, when a reporter is installed
    // and the test has not allowed it.
    void reportUnused(const std::string& heading, bool onlyChecks) const;
    std::deque<Item> script_;
    bool unusedAllowed_ = false;
    double clockSeconds_ = 12 * 3600.0;
    bool mono_ = false, mousePresent_ = true, printerReady_ = true;
    bool ownsFolder_ = false;
    std::unique_ptr<PrintFile> printFile_;  // with printInto
    std::filesystem::path printPath_;
};

}  // namespace tiplux
