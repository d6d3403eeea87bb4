#include "printing/printing.h"

#include "ui/messages.h"

namespace tiplux {

// The printed overview comes with the printing feature; until then the
// command does nothing.
void printResult(AppState&) {}

bool checkPrinterReady(AppState& app) {
    while (!app.platform.printerReady()) {
        int selected = 1;
        if (askButtons(app.tk, "[Drucker nicht bereit!|Was nun ?][ &Wiederholen | &Abbruch ]", selected) != 1)
            return false;
    }
    return true;
}

void printerLine(AppState& app, const std::string& line) { app.platform.printLine(line); }

}  // namespace tiplux

namespace tiplux {

// Header and lists come next; for now they print nothing.
void writeReportHeader(AppState&, const std::string&, PrintLayout) {}
void printLines(AppState&, const std::string&, const std::vector<std::string>&, PrintLayout) {}
void printBarChart(AppState& app, const std::string& title, const std::vector<std::string>& chartLines,
                   PrintLayout layout) {
    printLines(app, title, chartLines, layout);
}

}  // namespace tiplux
