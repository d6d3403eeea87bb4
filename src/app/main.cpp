// TIPLUX 5.01: the program on the terminal.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <string>

#include "app/startup.h"
#include "base/text_rules.h"
#include "platform/terminal.h"

namespace {

const char* const kUsage =
    "TIPLUX 5.01 – Auswertung von Lottozahlen (6 aus 49, 6 aus 45)\n"
    "\n"
    "Aufruf: tiplux [--version | --help]\n"
    "\n"
    "Ohne Argument startet das Programm im Terminal (mindestens 80 × 25 Zeichen).\n"
    "Die Lottodateien (SAMSTAG.LOT, AUSWAHL.LOT, ...) liegen im aktuellen Verzeichnis.\n"
    "\n"
    "  --version   zeigt die Programmversion\n"
    "  --help      zeigt diese Hilfe\n";

// A message for outside the screen (standard output or error) as the
// locale can show it: UTF-8, or plain ASCII with the umlauts spelled out.
std::string forTheLocale(const std::string& utf8) {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? utf8 : tiplux::asciiSpelled(utf8);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::puts("TIPLUX 5.01");
            return 0;
        }
        if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            std::fputs(forTheLocale(kUsage).c_str(), stdout);
            return 0;
        }
        const std::string message = std::string("tiplux: unbekanntes Argument „") + argv[1] +
                                    "“. Aufruf: tiplux [--version | --help]\n";
        std::fputs(forTheLocale(message).c_str(), stderr);
        return 2;
    }
    std::string report;
    int status;
    try {
        tiplux::TerminalPlatform terminal;
        status = tiplux::runProgram(terminal, report);
        terminal.shutdown();
    } catch (const std::exception& e) {
        // The terminal itself could not be set up (or given back).
        report = tiplux::startFailureReport(tiplux::errorCodeOf(e));
        status = 1;
    }
    if (!report.empty()) std::fputs(forTheLocale(report + "\n").c_str(), stderr);
    return status;
}
