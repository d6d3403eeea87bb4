// The platform on a real terminal, through ncursesw.
//
// The video memory of the program is brought onto the terminal cell by cell
// (only the cells that changed since the last flush), as Unicode where the
// locale allows it and as ASCII stand-ins where it does not. Input is read
// as raw bytes from the terminal and decoded here (terminal_input.h), so
// keys, Alt combinations and xterm mouse reports (drag events, SGR form)
// arrive as the PC keyboard and mouse would deliver them.
//
// The terminal is given back on every way out: shutdown() or the
// destructor, exit(), an uncaught exception, the crash signals (which then
// go on to their former handler or default action), and every other signal
// whose default action ends a process: those are noted, and the next read
// or wait throws EndRequest, so that the program ends in its normal flow.
// SIGTSTP (the shell's stop) and the Ctrl+Z key hand the terminal back and
// stop the process; SIGCONT takes the terminal again and repaints the
// screen. Mouse reporting is switched on only where the terminal has an
// xterm mouse.
// SIGPIPE is ignored while the platform runs: a write to a closed pipe fails
// as an ordinary write error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/print_file.h"

namespace tiplux {

// Why the program cannot run on this terminal, as a German message for
// standard error, or "" when it can: standard input or output is no
// terminal, or the terminal type cannot address the cursor (dumb, hardcopy).
// Sends nothing to the terminal.
std::string terminalRefusal(int inputFd, int outputFd, const std::string& term = {});

struct TerminalOptions {
    int inputFd = 0;   // read raw from here
    int outputFd = 1;  // and draw here
    // Terminal type; empty = $TERM (or "xterm" when that is unset).
    std::string term;
    // Size of the terminal; 0 = ask it (TIOCGWINSZ), for outputs that are
    // no terminal (benchmarks, tests) give it here.
    int columns = 0, rows = 0;
    // Restore the terminal on signals, follow window size changes, stop
    // and continue with the shell's job control, ignore SIGPIPE.
    bool handleSignals = true;
    // ASCII stand-ins even where the locale could show Unicode.
    bool forceAscii = false;
    // Switch on xterm mouse reporting.
    bool mouse = true;
    // How long a printer write may make no progress before it fails.
    int printerStallMs = 15000;
};

class TerminalPlatform : public Platform {
public:
    // The terminal on standard input and output.
    TerminalPlatform();
    explicit TerminalPlatform(const TerminalOptions& options);
    ~TerminalPlatform() override;

    // Gives the terminal back for good (idempotent); afterwards the
    // platform draws nothing and reads no input.
    void shutdown();
    // Gives the terminal back for a while (another program may run on it)
    // and takes it again, redrawing the whole screen.
    void suspend();
    void resume();
    // The next flush repaints every cell.
    void invalidate();

    bool unicode() const;
    // True while the terminal is smaller than 80 x 25 and shows the notice.
    bool tooSmall() const;

    // --- Platform --------------------------------------------------------
    bool monochrome() const override;
    void flush() override;
    void pump() override;
    bool mousePresent() const override;
    void waitForInput(int timeoutMs) override;
    void releaseMouseButtons() override;
    ClockTime now() override;
    void beep() override;
    // The printer is TIPLUX.PRN in the program's folder: a file, or a link
    // to a printer device or a file, or a named pipe. Ready when it is, or
    // can be created as, something that opens for appending without
    // waiting; it then stays open until the printout ends.
    bool printerReady() override;
    // Appends the line, as UTF-8, to TIPLUX.PRN.
    using Platform::printLine;
    bool printLine(const std::string& line, const PrinterWait& whileWaiting) override;
    void endPrintJob() override;
    void holdEndSignals() override;
    int askOnNotice(const std::vector<std::string>& lines, const std::string& keys) override;
    // Gives the terminal back and executes the program file of the folder
    // (name found case-insensitively, no shell, no search path). When that
    // fails, the terminal is taken again and the error number returned.
    int startProgram(const std::string& name) override;

    struct Impl;

protected:
    double monotonicMs() override;

private:
    std::unique_ptr<Impl> impl_;
    PrintFile printer_;
};

}  // namespace tiplux
