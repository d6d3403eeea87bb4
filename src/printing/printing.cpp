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
