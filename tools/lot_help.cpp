/*
 * Builds the German help and usage texts from one constant table with a row per command. lotUsage
 * lists all synopses for a wrong call and for --help, where lotCommonHelp follows it;
 * lotCommandHelp joins one row's synopsis and text with the exit status. Nothing is kept between
 * calls. A name without a row gives an empty string, and runCommand takes that as the sign to go
 * on with the command instead of printing help.
 */
#include "lot_help.h"

#include <algorithm>
#include <string_view>

namespace tiplux {

namespace {

// A command's synopsis is the one place its arguments are written: the
// command list of a wrong call and of --help and the first line of the
// command's own help are made from it.
struct CommandHelp {
    // Compared exactly, case included, with the first argument of the call, so it has to be the
    // same word as in runCommand's chain.
    std::string_view command;
    std::string_view synopsis;  // the arguments after the command's name
    // Ends in a line break of its own; lotCommandHelp adds a second one, which makes the blank
    // line before the next block.
    std::string_view text;      // what the command does
};

constexpr std::string_view kKinds =
    "Arten (--kind): 0 Ziehungen nach Woche und Jahr, 1 Tippreihen (nur lesbar),\n"
    "2 Tippreihen des persönlichen Systems (PERSON0.LOT).\n";

// The numbers are those of kOk, kBadInput and kBadUsage written out, so a change there has to be
// made here too.
constexpr std::string_view kStatus =
    "Rückgabewert: 0 Erfolg, 1 falsche Eingabe (Datei, CSV-Zeile, Zahlen; die Datei\n"
    "bleibt dann unverändert), 2 falscher Aufruf.\n";

// The order of the rows is the order of the printed list. Limits in the texts, such as 6..49 or
// 2110, are plain text and have to follow the checks in cmdNew and cmdShift.
constexpr CommandHelp kHelp[] = {
    {"new", "DATEI --kind K --first-year JJ|JJJJ --highest N [--force]",
     "Legt eine leere Datendatei an. --first-year mit zwei Ziffern (55..99) macht\n"
     "eine Datei der Jahre 1955-1999 wie TIPLUX 5.01; mit vier Ziffern (1955..2110)\n"
     "eine Ziehungsdatei, deren 45 Jahre dort beginnen. --highest ist die höchste\n"
     "Zahl (6..49). Eine vorhandene DATEI wird nur mit --force ersetzt.\n"},
    {"import", "DATEI CSV [--replace] [--skip-outside] [--update]",
     "Übernimmt Ziehungen (year,week,n1..n6,bonus oder date,...) oder Reihen\n"
     "(row,n1..n6) aus der CSV-Datei. Erst werden alle Zeilen geprüft; ist eine\n"
     "falsch, nennt das Werkzeug sie und lässt DATEI unverändert. --replace\n"
     "ersetzt belegte Wochen oder Reihen, --skip-outside überspringt Zeilen\n"
     "außerhalb des Jahresfensters der Datei, --update überspringt Zeilen, deren\n"
     "Ziehung schon gespeichert ist, und nimmt nur die neuen auf.\n"},
    {"export", "DATEI",
     "Schreibt die Ziehungen oder Reihen der Datei als CSV auf die Standardausgabe\n"
     "(im Format, das import liest).\n"},
    {"eval", "DATEI ZAHLEN...",
     "Zeigt die Gewinnübersicht des Tipps aus den ZAHLEN: in wie vielen Ziehungen\n"
     "der Datei er welche Gewinnklasse erreicht hätte, und daneben, wie oft eine\n"
     "faire Ziehung das bei so vielen Ziehungen erwarten lässt.\n"},
    {"check", "DATEI",
     "Prüft eine Datendatei und nennt alles, was an ihr falsch ist, und ihr\n"
     "Jahresfenster. Die Datei wird nicht verändert.\n"},
    {"shift", "DATEI --to JJJJ [--drop-older]",
     "Verschiebt das Jahresfenster einer Ziehungsdatei auf den Beginn JJJJ (genau\n"
     "vier Ziffern; nur zu späteren Jahren, spätestens 2110). Jede Ziehung behält\n"
     "Jahr und Woche.\n"
     "Fielen Ziehungen aus dem neuen Fenster, verweigert shift das; --drop-older\n"
     "entfernt sie dann und sagt, wie viele.\n"},
    {"shipped", "ORDNER [--force]",
     "Legt in ORDNER alles an, was TIPLUX braucht, wie es ausgeliefert wird: die\n"
     "sieben Datendateien (SAMSTAG.LOT und MITTW_A.LOT mit ihren Ziehungen),\n"
     "Hilfe, Handbuch und LIESMICH. Fehlt ORDNER, wird er angelegt. Vorhandene\n"
     "Dateien werden nur mit --force ersetzt.\n"},
    {"analyse", "DATEI [--last N] [--html SEITE]",
     "Prüft, ob die Ziehungen einer Ziehungsdatei (oder ihre letzten N) zu einer\n"
     "fairen Ziehung passen: Häufigkeit jeder Zahl, Paare, Positionen in der\n"
     "sortierten Ziehung, ungerade und niedrige Zahlen, Summe, Abstände, Läufe,\n"
     "heiße und kalte Zahlen, jeweils mit p-Wert. Die letzte Zeile sagt, ob ein\n"
     "Test eine faire Ziehung auf dem 1-%-Niveau verwirft (Holm-Korrektur über\n"
     "alle Tests). --html schreibt dazu eine Seite mit Grafiken, die ohne Netz\n"
     "auskommt.\n"},
};

// "tiplux-lot new DATEI ...", without the line's end.
std::string usageLine(const CommandHelp& h) {
    return "tiplux-lot " + std::string(h.command) + " " + std::string(h.synopsis);
}

}  // namespace

std::string lotUsage() {
    std::string text = "Aufruf:\n";
    for (const CommandHelp& h : kHelp) text += "  " + usageLine(h) + "\n";
    return text;
}

std::string lotCommandUsage(std::string_view command) {
    for (const CommandHelp& h : kHelp)
        if (h.command == command) return "Aufruf:\n  " + usageLine(h) + "\n";
    return {};
}

std::string lotCommandHelp(const std::string& command) {
    for (const CommandHelp& h : kHelp)
        if (h.command == command) {
            std::string text = "Aufruf: " + usageLine(h) + "\n\n" + std::string(h.text) + "\n";
            // Only new takes --kind, so the list of kinds would say nothing to users of the other
            // commands.
            if (command == "new") text += std::string(kKinds) + "\n";
            return text + std::string(kStatus);
        }
    return {};
}

std::string lotCommonHelp() {
    // The leading line break gives a blank line, because lotUsage, printed just before, has
    // already ended its last line.
    return "\n'tiplux-lot BEFEHL --help' beschreibt einen Befehl; --version zeigt die Version.\n\n" +
           std::string(kKinds) + "\n" + std::string(kStatus);
}

bool asksForHelp(const std::vector<std::string>& args) {
    // The position does not matter: `import a.lot --help` asks for help as much as `import
    // --help`. A file really named -h has to be given as ./-h.
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace tiplux
