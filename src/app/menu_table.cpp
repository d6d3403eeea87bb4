// The menu bar of TIPLUX as data: a menu is its title, the title's help
// text, its entries (text, then help text; "-" alone is a separator line)
// and an empty line; an empty title after the last menu ends the table.
// "&" marks the hot letter of a title or entry.
#include "app/menu_table.h"

#include "base/text_rules.h"
#include "ui/menu.h"

namespace tiplux {

// The order of the menus is part of the contract: the main screen finds a menu by the place of its
// letter in "DZISEH", so the third menu must be the one with the hot letter I. A menu added or
// moved here needs the same change there. The entry texts matter beyond display as well, because a
// command is looked up by its text, cut to 20 characters and in lower case. A reworded entry
// therefore needs a matching dispatch key, and two entries must not become equal after the cut.
std::string_view programMenuTable() {
    // In a raw string each line break and blank counts. The first title follows the opening
    // bracket directly, since an empty first line would read as an empty title and end the table.
    // The first empty line at the bottom closes the last menu and the second is the empty title.
    // An entry always brings its help line, while a separator has none; leaving one out shifts the
    // lines after it.
    static constexpr std::string_view kTable = R"(&Datei
F1=Hilfe │ Daten laden und speichern │ PFEIL ab=Öffnet Menü
Datei &laden ...
F1=Hilfe │ Laden einer Lottodatei
Datei &speichern ...
F1=Hilfe │ Speichert die aktuelle Lottodatei
-
&REIHMAX ...
F1=Hilfe │ Startet das Programm REIHMAX
-
&Beenden ...
F1=Hilfe │ Programm beenden

&Ziehung
F1=Hilfe │ Anzeigen/Ergänzen der Lottodatei │ PFEIL ab=Öffnet Menü
Ziehung &anzeigen ...
F1=Hilfe │ Anzeigen der Lotto- oder Systemdatei
&Hinzufügen/ändern ...
F1=Hilfe │ Hinzufügen oder Ändern einer Ziehung oder Tippreihe
-
&Ziehung aufnehmen ...
F1=Hilfe │ Aufnehmen einer Ziehung oder Tippreihe

Ze&igen
F1=Hilfe │ Zeigt Treffer an │ PFEIL ab=Öffnet Menü
&Null   Treffer
F1=Hilfe │ Ziehungen ohne Treffer anzeigen
&Ein    Treffer
F1=Hilfe │ Ziehungen mit 1 Treffer anzeigen
&Zwei   Treffer
F1=Hilfe │ Ziehungen mit 2 Treffer anzeigen
-
&Drei   Treffer
F1=Hilfe │ Ziehungen mit 3 Treffer anzeigen
&3 + Zusatzzahl
F1=Hilfe │ Ziehungen mit 3 Treffer und Zusatzzahl anzeigen
&Vier   Treffer
F1=Hilfe │ Ziehungen mit 4 Treffer anzeigen
&Fünf   Treffer
F1=Hilfe │ Ziehungen mit 5 Treffer anzeigen
&5 + Zusatzzahl
F1=Hilfe │ Ziehungen mit 5 Treffer und Zusatzzahl anzeigen
&Sechs  Treffer
F1=Hilfe │ Ziehungen mit 6 Treffer anzeigen

&Statistik
F1=Hilfe │ Statistische Funktionen │ PFEIL ab=Öffnet Menü
Wie &oft gezogen
F1=Hilfe │ Zeigt die Ziehungshäufigkeit aller Zahlen
&Wann zuletzt gezogen
F1=Hilfe │ Ermittelt wann die Zahlen zuletzt auftraten
W&ann wieder gezogen ...
F1=Hilfe │ Zeigt wann eine Zahl wieder auftrat
Wi&e oft danach gezogen ...
F1=Hilfe │ Zeigt wie oft Zahlen in der Folgewoche auftraten
Woc&henverteilung ...
F1=Hilfe │ Zeigt die Häufigkeitsübersicht einer Zahl wochenweise
&Jahresverteilung ...
F1=Hilfe │ Zeigt die Häufigkeitsübersicht einer Zahl jahresweise
&Zweierkombination ...
F1=Hilfe │ Eine Konstante Zahl mit den Anderen
&Dreierkombination ...
F1=Hilfe │ Zwei Konstante Zahlen mit allen Andern
&Viererkombination ...
F1=Hilfe │ Viererkombinationen die > 2 mal auftraten
&Fünferkombination ...
F1=Hilfe │ Fünferkombinationen die > 1 mal auftraten
Zahlen&gruppen ...
F1=Hilfe │ Zeigt Auftreten benachbarter Zahlen
Wie oft an &Position ...
F1=Hilfe │ Ermittelt wie oft eine Zahl an der Position auftrat
-
Wie oft als Z&usatzzahl
F1=Hilfe │ Ermittelt die Ziehungshäufigkeit der Zusatzzahl

&Ermittlungen
F1=Hilfe │ Besondere Zahlenreihen ermitteln │ PFEIL ab=Öffnet Menü
&Pechzahlen ...
F1=Hilfe │ Ermittelt Zahlenkombinationen mit geringen Treffern
&Glückszahlen ...
F1=Hilfe │ Ermittelt besonders erfolgreiche Zahlenreihen
Gew&innzahlen ...
F1=Hilfe │ Ermittelt Reihen mit vorgegebener Trefferverteilung
&Zufallszahlen ...
F1=Hilfe │ Ermittelt Zahlenreihen nach dem Zufallsprinzip
-
A&usbleiberprognose
F1=Hilfe │ Berechnet max 24 Ausbleiberzahlen der Vergangenheit
Ausg&leichsprognose
F1=Hilfe │ Berechnet max je 12 Ausbleiber- und Spitzenreiterzahlen
Häu&figkeitsprognose
F1=Hilfe │ Berechnet max 24 Spitzenreiterzahlen der Vergangenheit
-
Ziehungs&abstand
F1=Hilfe │ Überprüft bezüglich des Ziehungsabstandes
Z&weierprüfung
F1=Hilfe │ Zerlegt in Zeierkombinationen und prüft
&Dreierprüfung
F1=Hilfe │ Zerlegt in Dreierkombinationen und prüft
-
&Horoskop ...
F1=Hilfe │ Prognostiziert persönliche Glückszahlen

&Hilfe
F1=Hilfe │ Hilfestellung zum Programm │ PFEIL ab=Öffnet Menü
&Info
F1=Hilfe │ Hinweis zum Programm
&Kurzhilfe
F1=Hilfe │ Grundsätzliche Hinweise zum Programm
-
&Handbuch drucken
F1=Hilfe │ Druckt die gesamte Hilfe als Handbuch aus
-
&Farben
F1=Hilfe │ Farben einstellen


)";
    return kTable;
}

// The table is converted to code page 437 as a whole before it is loaded, so new texts may use
// only characters which that code page has. Umlauts and the upright bar take one byte each there,
// which lets lengths count as characters.
void loadProgramMenus(Toolkit& tk) { loadMenus(tk, cp(programMenuTable())); }

}  // namespace tiplux
