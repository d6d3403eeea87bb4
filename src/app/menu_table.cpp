// The menu bar of TIPLUX as data: each menu is its title with the title's
// help text, then its entries (text, help text, command, group) and
// separator lines. "&" marks the hot letter of a title or entry.
#include "app/menu_table.h"

#include "base/text_rules.h"
#include "features/common/menu_groups.h"

namespace tiplux {

namespace {

// A title row opens a menu: the rows after it belong to it until the next title, and the leading
// true is what sets it apart. It runs nothing itself, so its command is 0, the value of
// Command::None.
MenuRow title(const char* text, const char* help) { return {true, cp(text), cp(help), 0, kAlwaysEnabled}; }

// An entry names no menu of its own; it belongs to the last title before it. Without a group it
// gets kAlwaysEnabled, so one that depends on another group must name it as the last argument, as
// the save entry does with kEditingEntries.
MenuRow entry(const char* text, const char* help, Command command, MenuGroup group = kAlwaysEnabled) {
    // In code page 437 each character is one byte, while in UTF-8 the bar of the help texts takes
    // three and an umlaut two, so without cp text sizes would not match screen columns. The cast
    // is needed because an enum class does not convert to int by itself; Command::LoadFile becomes
    // 1.
    return {false, cp(text), cp(help), static_cast<int>(command), group};
}

// The first value is false as for an entry, so the row stays inside the current menu; the text "-"
// with no help and command 0 marks it as a line. The hyphen is the same byte in code page 437 and
// needs no cp.
MenuRow separator() { return {false, "-", "", 0, kAlwaysEnabled}; }

}  // namespace

// The table is one flat list, so moving a row past a title moves it into another menu. Each
// command except None stands in exactly one row, and the numbers rise from 1 to 44 down the table;
// a new command goes to the matching place in the enum to keep that order.
const std::vector<MenuRow>& programMenuRows() {
    // Built at the first call and kept, so the texts are converted once. Hot letters differ within
    // each menu and among the titles: "Zeigen" uses its i because "Ziehung" has the Z, and a new
    // entry needs a free letter too. The blanks in the hit entries line up "Treffer": "Null" with
    // three blanks and "Sechs" with two both fill seven places.
    static const std::vector<MenuRow> rows{
        title("&Datei", "F1=Hilfe │ Daten laden und speichern │ PFEIL ab=Öffnet Menü"),
        entry("Datei &laden ...", "F1=Hilfe │ Laden einer Lottodatei", Command::LoadFile),
        entry("Datei &speichern ...", "F1=Hilfe │ Speichert die aktuelle Lottodatei", Command::SaveFile, kEditingEntries),
        separator(),
        entry("&REIHMAX ...", "F1=Hilfe │ Startet das Programm REIHMAX", Command::StartSibling),
        separator(),
        entry("&Beenden ...", "F1=Hilfe │ Programm beenden", Command::Quit),
        title("&Ziehung", "F1=Hilfe │ Anzeigen/Ergänzen der Lottodatei │ PFEIL ab=Öffnet Menü"),
        entry("Ziehung &anzeigen ...", "F1=Hilfe │ Anzeigen der Lotto- oder Systemdatei", Command::ShowDraws),
        entry("&Hinzufügen/ändern ...", "F1=Hilfe │ Hinzufügen oder Ändern einer Ziehung oder Tippreihe", Command::AddOrChange, kEditingEntries),
        separator(),
        entry("&Ziehung aufnehmen ...", "F1=Hilfe │ Aufnehmen einer Ziehung oder Tippreihe", Command::RecordDraw),
        title("Ze&igen", "F1=Hilfe │ Zeigt Treffer an │ PFEIL ab=Öffnet Menü"),
        entry("&Null   Treffer", "F1=Hilfe │ Ziehungen ohne Treffer anzeigen", Command::HitsNone),
        entry("&Ein    Treffer", "F1=Hilfe │ Ziehungen mit 1 Treffer anzeigen", Command::HitsOne),
        entry("&Zwei   Treffer", "F1=Hilfe │ Ziehungen mit 2 Treffer anzeigen", Command::HitsTwo),
        separator(),
        entry("&Drei   Treffer", "F1=Hilfe │ Ziehungen mit 3 Treffer anzeigen", Command::HitsThree),
        entry("&3 + Zusatzzahl", "F1=Hilfe │ Ziehungen mit 3 Treffer und Zusatzzahl anzeigen", Command::HitsThreeBonus, kHistoryEntries),
        entry("&Vier   Treffer", "F1=Hilfe │ Ziehungen mit 4 Treffer anzeigen", Command::HitsFour),
        entry("&Fünf   Treffer", "F1=Hilfe │ Ziehungen mit 5 Treffer anzeigen", Command::HitsFive),
        entry("&5 + Zusatzzahl", "F1=Hilfe │ Ziehungen mit 5 Treffer und Zusatzzahl anzeigen", Command::HitsFiveBonus, kHistoryEntries),
        entry("&Sechs  Treffer", "F1=Hilfe │ Ziehungen mit 6 Treffer anzeigen", Command::HitsSix),
        title("&Statistik", "F1=Hilfe │ Statistische Funktionen │ PFEIL ab=Öffnet Menü"),
        entry("Wie &oft gezogen", "F1=Hilfe │ Zeigt die Ziehungshäufigkeit aller Zahlen", Command::HowOftenDrawn),
        entry("&Wann zuletzt gezogen", "F1=Hilfe │ Ermittelt wann die Zahlen zuletzt auftraten", Command::WhenLastDrawn, kHistoryEntries),
        entry("W&ann wieder gezogen ...", "F1=Hilfe │ Zeigt wann eine Zahl wieder auftrat", Command::WhenDrawnAgain, kHistoryEntries),
        entry("Wi&e oft danach gezogen ...", "F1=Hilfe │ Zeigt wie oft Zahlen in der Folgewoche auftraten", Command::DrawnAfterwards, kHistoryEntries),
        entry("Woc&henverteilung ...", "F1=Hilfe │ Zeigt die Häufigkeitsübersicht einer Zahl wochenweise", Command::WeekDistribution, kHistoryEntries),
        entry("&Jahresverteilung ...", "F1=Hilfe │ Zeigt die Häufigkeitsübersicht einer Zahl jahresweise", Command::YearDistribution, kHistoryEntries),
        entry("&Zweierkombination ...", "F1=Hilfe │ Eine Konstante Zahl mit den Anderen", Command::PairCombinations),
        entry("&Dreierkombination ...", "F1=Hilfe │ Zwei Konstante Zahlen mit allen Andern", Command::TripleCombinations),
        entry("&Viererkombination ...", "F1=Hilfe │ Viererkombinationen die > 2 mal auftraten", Command::Quadruples, kHistoryEntries),
        entry("&Fünferkombination ...", "F1=Hilfe │ Fünferkombinationen die > 1 mal auftraten", Command::Quintuples, kHistoryEntries),
        entry("Zahlen&gruppen ...", "F1=Hilfe │ Zeigt Auftreten benachbarter Zahlen", Command::NumberGroups),
        entry("Wie oft an &Position ...", "F1=Hilfe │ Ermittelt wie oft eine Zahl an der Position auftrat", Command::HowOftenAtPosition),
        separator(),
        entry("Wie oft als Z&usatzzahl", "F1=Hilfe │ Ermittelt die Ziehungshäufigkeit der Zusatzzahl", Command::HowOftenAsBonus, kHistoryEntries),
        title("&Ermittlungen", "F1=Hilfe │ Besondere Zahlenreihen ermitteln │ PFEIL ab=Öffnet Menü"),
        entry("&Pechzahlen ...", "F1=Hilfe │ Ermittelt Zahlenkombinationen mit geringen Treffern", Command::UnluckyNumbers, kHistoryEntries),
        entry("&Glückszahlen ...", "F1=Hilfe │ Ermittelt besonders erfolgreiche Zahlenreihen", Command::LuckyNumbers, kHistoryEntries),
        entry("Gew&innzahlen ...", "F1=Hilfe │ Ermittelt Reihen mit vorgegebener Trefferverteilung", Command::WinningPattern),
        entry("&Zufallszahlen ...", "F1=Hilfe │ Ermittelt Zahlenreihen nach dem Zufallsprinzip", Command::RandomNumbers),
        separator(),
        entry("A&usbleiberprognose", "F1=Hilfe │ Berechnet max 24 Ausbleiberzahlen der Vergangenheit", Command::AbsenceForecast, kHistoryEntries),
        entry("Ausg&leichsprognose", "F1=Hilfe │ Berechnet max je 12 Ausbleiber- und Spitzenreiterzahlen", Command::BalanceForecast, kHistoryEntries),
        entry("Häu&figkeitsprognose", "F1=Hilfe │ Berechnet max 24 Spitzenreiterzahlen der Vergangenheit", Command::FrequencyForecast, kHistoryEntries),
        separator(),
        entry("Ziehungs&abstand", "F1=Hilfe │ Überprüft bezüglich des Ziehungsabstandes", Command::DrawSpacing),
        entry("Z&weierprüfung", "F1=Hilfe │ Zerlegt in Zeierkombinationen und prüft", Command::TipPairs),
        entry("&Dreierprüfung", "F1=Hilfe │ Zerlegt in Dreierkombinationen und prüft", Command::TipTriples),
        separator(),
        entry("&Horoskop ...", "F1=Hilfe │ Prognostiziert persönliche Glückszahlen", Command::Horoscope, kHistoryEntries),
        title("&Hilfe", "F1=Hilfe │ Hilfestellung zum Programm │ PFEIL ab=Öffnet Menü"),
        entry("&Info", "F1=Hilfe │ Hinweis zum Programm", Command::About),
        entry("&Kurzhilfe", "F1=Hilfe │ Grundsätzliche Hinweise zum Programm", Command::ShortHelp),
        separator(),
        entry("&Handbuch drucken", "F1=Hilfe │ Druckt die gesamte Hilfe als Handbuch aus", Command::PrintManual),
        separator(),
        entry("&Farben", "F1=Hilfe │ Farben einstellen", Command::Colours),
    };
    // Callers share this one table by const reference; it outlives the call and cannot be changed
    // through the reference.
    return rows;
}

// startUp calls this once, before the desktop is drawn. Changes to the menus belong in the rows
// above, not here.
void loadProgramMenus(Toolkit& tk) { loadMenus(tk, programMenuRows()); }

}  // namespace tiplux
