// The print service of the features: the printer-ready question, the
// report header, result lists in one or two columns and bar charts.
//
// Every printed line goes to the first printer as plain text (code page 437,
// no control codes, no form feeds). A printout is one PrintJob, which
// recovers from printer errors on its own (see there); no ProgramError
// leaves the printing operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// How a list is printed. Callers hand the value through unchanged.
using PrintLayout = std::int16_t;
// One column.
inline constexpr PrintLayout kPrintOneColumn = 0;
// One column, and the header also lists the tip numbers (hit listing).
inline constexpr PrintLayout kPrintOneColumnWithTip = 1;
// Two columns (statistics lists).
inline constexpr PrintLayout kPrintTwoColumns = 2;

// The blanks in front of every line of a report.
inline constexpr std::size_t kPrintMarginWidth = 10;

// One printout: its lines go to the printer in order. A line the printer
// does not take is reported once ("Kein Papier im Drucker!", "Geräte I/O
// Fehler Nr. ...", "Laufwerk nicht bereit!"), then printed again as soon as
// the printer is ready. When the same line fails again, the user is asked
// "Drucker nicht bereit!|Was nun ?" with "Wiederholen" and "Abbruch".
// "Abbruch", or Esc at the question or at the message, ends the whole job:
// no later line of it is printed. While the printer takes nothing of a
// line, the status line says so after a second, and Esc or the right
// button end the job the same way. A device fault (25) and error 53 skip
// just the line, without a message. When the job object goes, the platform
// is told that the printout is over.
class PrintJob {
public:
    explicit PrintJob(AppState& app);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Prints one line. False when the job has ended, now or before; the
    // line is then not printed.
    bool line(const std::string& text);
    bool ended() const { return ended_; }
    AppState& app() const { return app_; }

private:
    AppState& app_;
    bool ended_ = false;
};

// True when the printer is ready. Otherwise asks
// "[Drucker nicht bereit!|Was nun ?][ &Wiederholen | &Abbruch ]" until it is
// ready (true) or the user chooses "Abbruch" or Esc (false).
bool checkPrinterReady(AppState& app);

// Prints the report header for title (blanks around it are dropped) and
// writes the status line "Auswertung wird gedruckt - ESC zum Abbrechen".
// With kPrintOneColumnWithTip the header also shows the tip list (and its
// combination number when it holds six numbers). Does not check the
// printer; the callers (printLines, the print commands) do that first.
void writeReportHeader(PrintJob& job, const std::string& title, PrintLayout layout);
// The header as a printout of its own.
void writeReportHeader(AppState& app, const std::string& title, PrintLayout layout);

// Prints a result list: lines[0] up to the last non-empty line, each after
// a margin of 10 blanks, in one column (kPrintOneColumn,
// kPrintOneColumnWithTip) or two (kPrintTwoColumns: lines 1..half on the
// left, half+1..2*half on the right). First asks the user to press a key
// when the printer is ready, then checks it (nothing is printed when the
// user gives up) and prints the header. Esc during printing asks whether to
// go on; after rows 55, 110, 165, 220 and 275 it pauses for a new sheet and
// prints the header again. Ends with three empty lines, unless a printer
// failure ended the job.
// Used by the draw display, the statistics result windows, the hit listing
// and the tip checks.
void printLines(AppState& app, const std::string& title, const std::vector<std::string>& lines,
                PrintLayout layout);

// Prints the lines of a bar chart (lines 0..11 of the chart window) under
// the chart's title: the same as printLines with the layout the chart was
// given (kPrintOneColumn for statistics, kPrintOneColumnWithTip for the hit
// listing).
void printBarChart(AppState& app, const std::string& title, const std::vector<std::string>& chartLines,
                   PrintLayout layout);

}  // namespace tiplux
