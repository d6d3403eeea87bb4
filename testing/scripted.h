// The platform for tests: the same video memory as the terminal, with input
// taken from a script of keys, mouse actions and clock steps, a settable
// clock, a seeded random generator, a captured printer and a temporary
// working folder. When the script is used up while the program waits for
// input, the run ends with ScriptEnded, which the test catches before it
// reads the screen.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace tiplux {

struct ScriptEnded : InputExhausted {
    const char* what() const noexcept override { return "script used up"; }
};

class ScriptedPlatform : public Platform {
public:
    // Works in a new temporary folder that is removed again afterwards,
    // or in the given folder, which is left alone.
    ScriptedPlatform();
    explicit ScriptedPlatform(std::filesystem::path folder);
    ~ScriptedPlatform() override;

    // --- the script ------------------------------------------------------
    // Ordinary keys; the text is UTF-8 and converted to code page 437.
    ScriptedPlatform& type(std::string_view utf8);
    ScriptedPlatform& key(char c);  // one code page 437 character
    ScriptedPlatform& enter() { return key(13); }
    ScriptedPlatform& esc() { return key(27); }
    ScriptedPlatform& tab() { return key(9); }
    ScriptedPlatform& backspace() { return key(8); }
    // An extended key by its scan code (72 Up, 80 Down, 59 F1, 68 F10, ...).
    ScriptedPlatform& scan(int code);
    // Alt with a letter or digit, as the keyboard reports it.
    ScriptedPlatform& alt(char letterOrDigit);
    // Alt pressed and released alone.
    ScriptedPlatform& altDown();
    ScriptedPlatform& altUp();
    // Mouse at a 1-based cell; button 1 left, 2 right.
    ScriptedPlatform& mouseDown(int column, int row, int button = 1);
    ScriptedPlatform& mouseMove(int column, int row);
    ScriptedPlatform& mouseUp();
    // Wheel notches with the mouse at a 1-based cell: negative up, positive
    // down, one input event per notch.
    ScriptedPlatform& wheel(int column, int row, int notches);
    ScriptedPlatform& click(int column, int row, int button = 1) {
        return mouseDown(column, row, button).mouseUp();
    }
    // Time passes while the program waits.
    ScriptedPlatform& wait(double seconds);
    // Runs a check in the middle of the script, when the program next takes
    // input.
    ScriptedPlatform& then(std::function<void()> check);
    bool scriptDone() const { return script_.empty(); }
    void clearScript() { script_.clear(); keys_.clear(); }

    // --- settings --------------------------------------------------------
    void setClock(int hour, int minute, int second);
    void setMonochrome(bool mono) { mono_ = mono; }
    void setMousePresent(bool present) { mousePresent_ = present; }
    void setPrinterReady(bool ready) { printerReady_ = ready; }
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
    void printLine(const std::string& line) override;
    void endPrintJob() override { ++printJobsEnded; }
    int startProgram(const std::string& name) override;
    void flush() override { ++flushes; }

protected:
    double monotonicMs() override { return clockSeconds_ * 1000.0; }

private:
    struct KeyEvent { std::string key; };
    struct MouseEvent { int buttons; int column; int row; bool move; int wheel = 0; };
    struct ShiftEvent { int flags; };
    struct WaitEvent { double seconds; };
    struct CheckEvent { std::function<void()> check; };
    using Event = std::variant<KeyEvent, MouseEvent, ShiftEvent, WaitEvent, CheckEvent>;
    std::deque<Event> script_;
    double clockSeconds_ = 12 * 3600.0;
    bool mono_ = false, mousePresent_ = true, printerReady_ = true;
    bool ownsFolder_ = false;
};

}  // namespace tiplux
