// TIPLUX 5.01: the program on the terminal.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/startup.h"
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

}  // namespace

int main(int argc, char** argv) {
    // Arguments are dealt with before a terminal exists, so version and help go to plain standard
    // output with status 0. Whatever else is given, a second argument included, ends with status
    // 2, and the message names just the first argument.
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::puts("TIPLUX 5.01");
            return 0;
        }
        if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "tiplux: unbekanntes Argument „%s“. Aufruf: tiplux [--version | --help]\n", argv[1]);
        return 2;
    }
    std::setlocale(LC_ALL, "");
    std::string report;
    int status;
    try {
        // The terminal lives inside the try block, so it is destroyed before the handler or the
        // final output runs. An exception from shutdown replaces the report and the status that
        // runProgram left.
        tiplux::TerminalPlatform terminal;
        status = tiplux::runProgram(terminal, report);
        terminal.shutdown();
    } catch (const std::exception& e) {
        // The terminal itself could not be set up (or given back).
        report = tiplux::startFailureReport(tiplux::errorCodeOf(e));
        status = 1;
    }
    // Printed last, when the terminal object is gone.
    if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
    return status;
}
