// TIPLUX 5.01: the program on the terminal.
#include <pwd.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/package_check.h"
#include "app/startup.h"
#include "app/work_folder.h"
#include "base/error_codes.h"
#include "base/text_rules.h"
#include "platform/locale_charset.h"
#include "platform/terminal.h"

namespace fs = std::filesystem;

namespace {

// Written in UTF-8 and printed through tell, which fits it to the locale. The folder order and the
// return values named here describe what main does, so a change there needs one here too.
const char* const kUsage =
    "TIPLUX 5.01 – Auswertung von Lottozahlen (6 aus 49, 6 aus 45)\n"
    "\n"
    "Aufruf: tiplux [ORDNER]\n"
    "        tiplux --help | --version\n"
    "\n"
    "TIPLUX läuft im Terminal (mindestens 80 × 25 Zeichen; in einem kleineren\n"
    "Fenster erscheint ein Hinweis, Esc oder q beendet dort das Programm).\n"
    "\n"
    "Ordner der Dateien (SAMSTAG.LOT, AUSWAHL.LOT, ..., TIPLUX.INI, TIPLUX.PRN):\n"
    "  tiplux ORDNER   arbeitet in ORDNER (tiplux-lot shipped ORDNER legt die\n"
    "                  mitgelieferten Dateien dort an);\n"
    "  tiplux          im aktuellen Ordner, wenn er eine der sieben Lottodateien\n"
    "                  enthält, sonst im Datenordner $XDG_DATA_HOME/tiplux\n"
    "                  (~/.local/share/tiplux). Der Datenordner wird beim ersten\n"
    "                  Start angelegt und aus share/tiplux gefüllt; eine Datei,\n"
    "                  die dort schon liegt, wird nie ersetzt. Hilfe, Handbuch\n"
    "                  und LIESMICH kommen aus dem Ordner, sonst aus share/tiplux.\n"
    "  Die Dateiauswahl nennt den Ordner, wenn er nicht der aktuelle ist.\n"
    "\n"
    "Endet TIPLUX durch ein Signal (Terminal geschlossen, kill), stehen\n"
    "ungesicherte Änderungen in DATEI.rettung neben der Datei; der nächste Start\n"
    "bietet sie an.\n"
    "\n"
    "  --version   zeigt die Programmversion\n"
    "  --help      zeigt diese Hilfe\n"
    "\n"
    "Rückgabewert: 0 beendet, 1 Fehler (kein Terminal, Terminal ohne\n"
    "Cursorsteuerung, Ordner fehlt, Fehler beim Start oder im Programm),\n"
    "2 falscher Aufruf, 128 + N beendet durch das Signal N.\n";

// Added to both messages about a wrong call, which end with status 2.
const char* const kShortUsage = "Aufruf: tiplux [ORDNER] | --help | --version";

// The folder the program file lies in ("" when it cannot be told).
fs::path programFolder(const char* argv0) {
    // Asks the system for the running file first. The fallback takes argv[0] only if it holds a
    // slash: a bare name was found through PATH, and fs::absolute would wrongly join it to the
    // current folder. A successful fallback clears ec, so the last test covers both ways.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 && std::strchr(argv0, '/')) exe = fs::absolute(argv0, ec);
    return ec ? fs::path() : exe.parent_path();
}

// Resolves links and dots so that two spellings of one folder compare equal; a path that cannot be
// resolved is returned unchanged.
fs::path sameFolder(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::canonical(p, ec);
    return ec ? p : c;
}

// A message for outside the screen (standard output or error) as the
// locale can show it: UTF-8, or plain ASCII with the umlauts spelled out.
std::string forTheLocale(const std::string& utf8) {
    return tiplux::localeUsesUtf8() ? utf8 : tiplux::asciiSpelled(utf8);
}

// Adds no line end; callers bring their own.
void tell(std::FILE* to, const std::string& utf8) { std::fputs(forTheLocale(utf8).c_str(), to); }

// Returns the exit status 1, so that main can report and leave in one statement.
int fail(const std::string& message) {
    tell(stderr, message + "\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The locale first: every message below follows it.
    std::setlocale(LC_ALL, "");
    // An optional, so that an empty argument still counts as given: it is then refused as not
    // being a folder instead of falling through to the default folders.
    std::optional<std::string> folderArgument;
    bool optionsEnded = false;
    // Arguments are judged strictly from left to right, and the first that settles the matter ends
    // the program: "A --version" prints the version, while "A B --version" already fails at B with
    // status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!optionsEnded && a == "--version") {
            std::puts("TIPLUX 5.01");
            return 0;
        }
        if (!optionsEnded && (a == "--help" || a == "-h")) {
            tell(stdout, kUsage);
            return 0;
        }
        // After "--" everything is a folder name, so a folder such as "-x" can still be given.
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        // A single "-" is too short to count as an option and is taken as a folder name.
        if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            tell(stderr, "tiplux: unbekannte Angabe „" + a + "“. " + kShortUsage + "\n");
            return 2;
        }
        if (folderArgument) {
            tell(stderr, std::string("tiplux: nur ein ORDNER. ") + kShortUsage + "\n");
            return 2;
        }
        folderArgument = a;
    }

    // Without a terminal there is nothing to run on: said before the
    // terminal (or any folder) is touched.
    if (std::string why = tiplux::terminalRefusal(STDIN_FILENO, STDOUT_FILENO); !why.empty()) return fail(why);

    // The error-code forms keep the file system calls from throwing here, outside any try block.
    // If the current folder cannot be read, startFolder stays empty, which the tests below allow
    // for.
    std::error_code ec;
    const fs::path startFolder = fs::current_path(ec);
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the user database. The pointer then refers to storage
    // owned by the C library, and without an entry it stays as it was, possibly null.
    if (!home || !*home)
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    const std::optional<fs::path> share =
        tiplux::findShareFolder(programFolder(argv[0]), TIPLUX_SHARE_FROM_BIN, TIPLUX_SHARE_DIR);
    fs::path work;
    // The order decides: a named folder wins, then the current folder if it holds a lottery file,
    // and only then the data folder. Only that last branch creates or fills anything.
    if (folderArgument) {
        if (!fs::is_directory(*folderArgument, ec)) return fail("tiplux: „" + *folderArgument + "“ ist kein Ordner.");
        work = *folderArgument;
    } else if (!startFolder.empty() && tiplux::holdsLotteryFile(startFolder)) {
        work = startFolder;
    } else {
        const std::optional<fs::path> data = tiplux::userDataFolder(std::getenv("XDG_DATA_HOME"), home);
        if (!data) return fail("tiplux: Kein Datenordner, weil kein Heimatordner bekannt ist. Aufruf: tiplux ORDNER");
        // Tested before filling, so that a plain file in the way gets its own message instead of a
        // general error number.
        if (fs::exists(*data, ec) && !fs::is_directory(*data, ec))
            return fail("tiplux: Der Datenordner " + data->string() + " ist kein Ordner. Aufruf: tiplux ORDNER");
        try {
            tiplux::fillDataFolder(*data, share);
        } catch (const tiplux::ProgramError& e) {
            return fail("tiplux: Der Datenordner " + data->string() + " lässt sich nicht anlegen oder füllen: " +
                        tiplux::errorDescription(e.code) + " (Fehler " + std::to_string(e.code) + ").");
        }
        work = *data;
    }
    // Must come before the program runs, since its files are then opened relative to the current
    // folder.
    if (::chdir(work.c_str()) != 0) return fail("tiplux: Der Ordner " + work.string() + " ist nicht zugänglich.");
    const fs::path workFolder = sameFolder(work);
    const std::string note =
        startFolder.empty() || workFolder != sameFolder(startFolder) ? tiplux::folderNoteText(workFolder, home, 30) : "";

    // These live outside the try block because they are used after the terminal object is gone.
    std::string report;
    int status;
    int endSignal = -1;
    try {
        tiplux::TerminalPlatform terminal;
        if (share) terminal.setSharedFolder(*share, tiplux::readOnlyCompanionFiles());
        status = tiplux::runProgram(terminal, report, note);
        endSignal = terminal.endRequested();
        // Called here rather than left to the destructor, so that a failure to give the terminal
        // back is still caught and reported below.
        terminal.shutdown();
    } catch (const std::exception& e) {
        // The terminal itself could not be set up (or given back).
        report = tiplux::startFailureReport(tiplux::errorCodeOf(e));
        // Only the status is replaced. A signal number read before shutdown failed is kept, and
        // the program still ends by that signal.
        status = 1;
    }
    // Printed only now, when the terminal object has been destroyed, so the text does not land on
    // the program's own screen.
    if (!report.empty()) tell(stderr, report + "\n");
    if (endSignal > 0) {
        // Ended by a signal: the parent learns it as from the signal itself.
        std::fflush(nullptr);
        // With the default action back in place, raise ends the process, and a shell sees 128 + N,
        // for example 143 for signal 15. If the signal is blocked it stays pending, and unblocking
        // all signals below delivers it.
        std::signal(endSignal, SIG_DFL);
        ::raise(endSignal);
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    }
    return status;
}
