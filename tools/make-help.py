#!/usr/bin/env python3
"""Writes data/TIPLUX.HLP, the help file of TIPLUX, from the texts below.

The help file is code page 437 text with CR LF line ends. A line that
begins with ":" starts a topic; the help window shows 40 characters of a
line, so every line is wrapped to 40 characters here. Topic names must be
the menu entries exactly as the menu shows them (without "&"), "Kurzhilfe"
and "Fehler" + the error number with its leading blank.

Paragraph rules: "" is an empty line; a paragraph starting with "- " is
a list item whose further lines are indented by two blanks; a paragraph
starting with "=" is kept as it stands (without the "="), for tables.

Run from the project folder:  python3 tools/make-help.py
With --check nothing is written: it fails when data/TIPLUX.HLP is not what
these texts make, so an edit of the help file alone does not go unnoticed.
"""
import pathlib
import sys
import textwrap

WIDTH = 40

HEADER = [
    "=TIPLUX 5.01 - Handbuch",
    "",
    "Die Hilfetexte des Programms, nach "
    "Themen geordnet. Im Programm zeigt F1 "
    "den Text zum gerade markierten "
    "Menüpunkt.",
]

TOPICS = []


def topic(name, *paragraphs):
    TOPICS.append((name, list(paragraphs)))


ERROR_HINT_SAVE = (
    "Schlägt das Speichern einer Lottodatei "
    "fehl, bleiben alle Daten im Speicher "
    "erhalten und die alte Datei auf der "
    "Platte unverändert. Beheben Sie die "
    "Ursache und speichern Sie erneut "
    "(Menü Datei).")
ERROR_HINT_END = (
    "Tritt der Fehler an anderer Stelle auf, "
    "wird das Programm nach dieser Hilfe "
    "beendet; nicht gespeicherte Änderungen "
    "gehen dabei verloren.")

# The year window of a data file, the move to the year after it and the
# bonus preset: told in the draw entry topics and in those of the files.
WINDOW_TEXT = (
    "Eine Lottodatei hält 45 Jahre, ihr "
    "Fenster, z.B. 1982 bis 2026; die Dateien "
    "von TIPLUX 5.01 halten 1955 bis 1999. "
    "Das Jahr geben Sie zweistellig ein: "
    "gemeint ist das Jahr des Fensters, das "
    "auf diese Ziffern endet. Im ersten Jahr "
    "des Fensters nimmt die Datei Ziehungen "
    "erst ab Woche 41 auf. Ein Jahr außerhalb "
    "des Fensters lehnt TIPLUX mit "
    "\"Fehlerhafte Eingabe\" ab; die Meldung "
    "nennt die Jahre der Datei.")
ROLL_OVER_TEXT = (
    "Eine Ziehung des Jahres direkt nach dem "
    "Fenster (2027 in einer Datei für 1982 "
    "bis 2026) rückt das Fenster auf Wunsch "
    "ein Jahr weiter. TIPLUX fragt vorher, "
    "nennt das neue Fenster und wie viele "
    "gespeicherte Ziehungen dabei "
    "herausfallen: die des ältesten Jahres "
    "und die der Wochen 1 bis 40 des neuen "
    "ersten Jahres. Vorgewählt ist <Nein>: "
    "dann bleibt alles, wie es war. Bei <Ja> "
    "rückt das Fenster im Speicher weiter "
    "und die Ziehung wird wie gewohnt "
    "aufgenommen. Auf die Platte kommt das "
    "erst beim Speichern; die Liste "
    "\"Geänderte Daten\" nennt dann das neue "
    "Fenster. Wer die herausfallenden "
    "Ziehungen behalten will, kopiert die "
    "Datei vorher.")
BONUS_TEXT = (
    "Das Lotto 6 aus 49 zieht seit dem 4. Mai "
    "2013 keine Zusatzzahl mehr. "
    "Für Ziehungen ab diesem Tag steht im "
    "Feld Zusatzzahl schon 50 (keine), so "
    "daß Sie nur die sechs Zahlen bestätigen. "
    "Das gilt in den Dateien mit Fenster der "
    "Lotterien 6 aus 49.")

# --- Kurzhilfe -------------------------------------------------------------

topic("Kurzhilfe",
      "Auf dem Hauptbildschirm stellen Sie "
      "einen Tipp zusammen. Nach jeder "
      "Änderung prüft TIPLUX den Tipp gegen "
      "alle gespeicherten Ziehungen.",
      "",
      "=Das Zahlenfeld (links)",
      "",
      "- PFEILTASTEN bewegen den blinkenden "
      "Cursor über die Zahlen.",
      "- ENTER oder EINFG markiert die Zahl "
      "und geht zur nächsten.",
      "- ENTF hebt die Markierung auf und "
      "geht zur nächsten Zahl.",
      "- RÜCKTASTE hebt die Markierung der "
      "Zahl links vom Cursor auf.",
      "- Eine Zahl eintippen (ein oder zwei "
      "Ziffern, z.B. 0 7 oder 4 2) markiert "
      "sie direkt. Nach einer einzelnen "
      "Ziffer wird die nächste Taste mit "
      "verbraucht.",
      "- Ein Mausklick auf eine Zahl markiert "
      "sie oder hebt die Markierung auf.",
      "- ESC löscht nach einer Rückfrage alle "
      "markierten Zahlen.",
      "",
      "=Die Gewinnübersicht (rechts)",
      "",
      "Sie zeigt für jede Gewinnklasse, in "
      "wie vielen Ziehungen der markierte "
      "Tipp sie erreicht hätte: Null bis "
      "Sechs Treffer, 3 und 5 mit Zusatzzahl. "
      "Ein Klick auf eine Zeile listet die "
      "Ziehungen dieser Klasse auf. Oben "
      "steht der Stand der Datei.",
      "",
      "=Die Knöpfe (Zeile 24)",
      "",
      "- <Setzen> und <Löschen> wirken wie "
      "EINFG und ENTF.",
      "- <Neue Zahlen> löscht alle Markierungen ohne Rückfrage.",
      "- <Drucken> druckt das Ergebnis.",
      "- <Ende> beendet das Programm.",
      "- <Hilfe> zeigt diese Kurzhilfe.",
      "",
      "=Tasten",
      "",
      "- F1 zeigt diese Kurzhilfe, in Menüs "
      "und Dialogen die Hilfe zum Befehl.",
      "- F2 druckt das Ergebnis.",
      "- D Z I S E H öffnen die Menüs Datei, "
      "Ziehung, Zeigen, Statistik, "
      "Ermittlungen und Hilfe.",
      "- F10, ALT oder ein Klick in die "
      "oberste Zeile aktiviert die Menüleiste.",
      "- ALT+Buchstabe wählt ein Menü oder "
      "direkt den Befehl mit diesem "
      "hervorgehobenen Buchstaben.",
      "",
      "=In Fenstern und Dialogen",
      "",
      "- TAB und PFEIL auf/ab wechseln das "
      "Feld, ENTER bestätigt, ESC bricht ab.",
      "- Listen blättern mit PFEIL und BILD "
      "auf/ab; ein Buchstabe springt zur "
      "nächsten Zeile mit diesem Anfang.",
      "- Die rechte Maustaste wirkt wie ESC.",
      )

# --- menu titles -----------------------------------------------------------

topic("Datei",
      "Laden und Speichern der Lottodateien, "
      "Start von REIHMAX und Programmende.")
topic("Ziehung",
      "Anzeigen der gespeicherten Ziehungen "
      "oder Tippreihen, Hinzufügen, Ändern und "
      "Löschen einzelner Ziehungen.")
topic("Zeigen",
      "Listet die Ziehungen auf, in denen der "
      "markierte Tipp eine bestimmte Zahl "
      "von Treffern erzielt hätte.")
topic("Statistik",
      "Auswertungen über alle gespeicherten "
      "Ziehungen: Häufigkeiten, Abstände, "
      "Verteilungen und Kombinationen. Jede "
      "Auswertung zeigt eine Liste, die sich "
      "sortieren, drucken und meist als "
      "Balkengrafik zeigen läßt.")
topic("Ermittlungen",
      "Suchen und Prognosen für neue Tipps. "
      "Das Ergebnis wird im Zahlenfeld "
      "markiert und sofort ausgewertet.")
topic("Hilfe",
      "Programminformation, Kurzhilfe, "
      "Handbuchdruck und Farbeinstellung.")

# --- Datei ------------------------------------------------------------------

topic("Datei laden ...",
      "Wählt eine der sieben Lottodateien und "
      "lädt sie:",
      "",
      "- Samstaglotto 6 aus 49 (SAMSTAG.LOT)",
      "- Auswahlwette 6 aus 45 (AUSWAHL.LOT)",
      "- Mittwochlotto A (MITTW_A.LOT)",
      "- Mittwochlotto B (MITTW_B.LOT)",
      "- Lotto Österreich (OESTERR.LOT)",
      "- Schweizer Lotto (SCHWEIZ.LOT)",
      "- Persönliches System (PERSON0.LOT)",
      "",
      "Wählen Sie mit PFEIL auf/ab oder der "
      "Maus; ENTER oder ESC lädt die markierte "
      "Datei. Fehlt sie, wird SAMSTAG.LOT "
      "geladen.",
      "",
      "SAMSTAG.LOT enthält die Samstags"
      "ziehungen ab Woche 41 / 1982, "
      "MITTW_A.LOT die Mittwochsziehungen ab "
      "Dezember 2000, jeweils bis Juli 2026. "
      "Die anderen Ziehungsdateien kommen "
      "leer. Alle sechs halten die Jahre 1982 "
      "bis 2026 und rücken mit einer Ziehung "
      "von 2027 ein Jahr weiter.",
      "",
      WINDOW_TEXT,
      "",
      "Sind ungespeicherte Änderungen da, "
      "bietet TIPLUX vorher das Speichern an. "
      "Die markierten Zahlen bleiben erhalten.",
      "",
      "Menüpunkte, die zur Art der Datei nicht "
      "passen, erscheinen in spitzen Klammern "
      "<...> und sind ohne Wirkung.")

topic("Datei speichern ...",
      "Zeigt im Fenster \"Geänderte Daten\" die "
      "geänderten Ziehungen oder Systemreihen und fragt, ob die Datei "
      "gespeichert werden soll.",
      "",
      "Bei \"Ja\" wird die ganze Datei "
      "geschrieben. Bei \"Nein\" bleiben die "
      "Änderungen im Speicher und werden beim "
      "nächsten Mal wieder angeboten.",
      "",
      "Ist das Fenster der Datei weiter"
      "gerückt, nennt die Liste zuerst das "
      "neue Fenster, z.B. \"Fenster 1983-2027\".",
      "",
      "Ohne Änderungen meldet TIPLUX "
      "\"Speichern nicht notwendig\".",
      "",
      ERROR_HINT_SAVE)

topic("REIHMAX ...",
      "Startet das Programm REIHMAX an Stelle "
      "von TIPLUX. Ungespeicherte Änderungen "
      "werden vorher zum Speichern angeboten.",
      "",
      "REIHMAX.EXE muß im selben Verzeichnis "
      "liegen wie TIPLUX, sonst erscheint "
      "eine Meldung und TIPLUX läuft weiter.")

topic("Beenden ...",
      "Beendet TIPLUX. Ungespeicherte "
      "Änderungen werden vorher zum Speichern "
      "angeboten; danach fragt das Programm "
      "noch einmal nach.",
      "",
      "Der Knopf <Ende> wirkt genauso.")

# --- Ziehung ----------------------------------------------------------------

topic("Ziehung anzeigen ...",
      "Zeigt die gespeicherten Ziehungen (bei "
      "Systemdateien die Tippreihen) seitenweise, eine Seite je Jahr.",
      "",
      "- <vor> und <zurück> blättern.",
      "- <Grafik/Zahlen/Gruppen> wechselt die "
      "Darstellung: Zahlengruppen mit "
      "gerade/ungerade, ein Streifenbild der "
      "Zahlen oder die Kombinationsnummer.",
      "- <Drucken> druckt die Seite.",
      "- <OK> oder ESC schließt das Fenster.",
      "",
      "Die Daten werden dabei nicht "
      "verändert.")

topic("Hinzufügen/ändern ...",
      "Nimmt eine Ziehung auf, ändert oder "
      "löscht sie.",
      "",
      "Geben Sie Woche und Jahr (zweistellig) "
      "an, bei Systemdateien die Nummer der "
      "Tippreihe (1 bis 2024). Danach zeigt "
      "ein Dialog die sechs Zahlen und die "
      "Zusatzzahl.",
      "",
      "- <OK> oder ENTER übernimmt die Zahlen "
      "nach einer Rückfrage.",
      "- <Löschen> leert die Ziehung.",
      "- <Abbruch> oder ESC ändert nichts.",
      "",
      "Die Zahlen werden sortiert. Doppelte "
      "Zahlen oder Zahlen außerhalb des "
      "Bereichs werden abgelehnt. 50 steht "
      "für \"keine Zahl\", z.B. als Zusatzzahl.",
      "",
      WINDOW_TEXT,
      "",
      ROLL_OVER_TEXT,
      "",
      BONUS_TEXT,
      "",
      "Die Änderung gilt erst für die Datei, "
      "wenn Sie speichern.")

topic("Ziehung aufnehmen ...",
      "Übernimmt die sechs markierten Zahlen "
      "als neue Ziehung. Es müssen genau "
      "sechs Zahlen markiert sein.",
      "",
      "TIPLUX schlägt die Woche nach der "
      "letzten Ziehung vor, nach der letzten "
      "Ziehungswoche eines Jahres die Woche 1 "
      "des nächsten Jahres. Im folgenden "
      "Dialog tragen Sie die Zusatzzahl ein "
      "(50 = keine) und bestätigen mit <OK>.",
      "",
      WINDOW_TEXT,
      "",
      ROLL_OVER_TEXT,
      "",
      BONUS_TEXT,
      "",
      "Bei Systemdateien wird die nächste "
      "freie Tippreihe vorgeschlagen.",
      "",
      "Eine vorhandene Ziehung derselben "
      "Woche wird ohne Rückfrage ersetzt. "
      "Speichern nicht vergessen!")

# --- Zeigen -----------------------------------------------------------------

def hits_topic(name, what):
    topic(name,
          "Listet alle Ziehungen, in denen der "
          "markierte Tipp " + what + " erzielt "
          "hätte, mit Woche, Jahr, Zahlen und "
          "Zusatzzahl.",
          "",
          "- <Sortiere> ordnet die Liste um.",
          "- <Grafik> zeigt die Treffer je Jahr "
          "oder Woche als Balken.",
          "- <Drucken> druckt die Liste.",
          "- <OK> oder ESC schließt das Fenster.",
          "",
          "Dieselbe Liste erscheint beim Klick "
          "auf die Zeile der Gewinnübersicht.")


hits_topic("Null   Treffer", "keinen Treffer")
hits_topic("Ein    Treffer", "genau einen Treffer")
hits_topic("Zwei   Treffer", "genau zwei Treffer")
hits_topic("Drei   Treffer", "genau drei Treffer")
hits_topic("3 + Zusatzzahl", "drei Treffer und die Zusatzzahl")
hits_topic("Vier   Treffer", "genau vier Treffer")
hits_topic("Fünf   Treffer", "genau fünf Treffer")
hits_topic("5 + Zusatzzahl", "fünf Treffer und die Zusatzzahl")
hits_topic("Sechs  Treffer", "sechs Richtige")

# --- Statistik --------------------------------------------------------------

LIST_BUTTONS = (
    "<Grafik> zeigt die Werte als Balken, "
    "<Sortiere> wechselt die Reihenfolge, "
    "<Drucken> druckt die Liste, <OK> "
    "schließt.")

topic("Wie oft gezogen",
      "Zeigt für jede Zahl, in wie vielen "
      "Ziehungen sie gezogen wurde.",
      "", LIST_BUTTONS)
topic("Wann zuletzt gezogen",
      "Zeigt für jede Zahl, vor wie vielen "
      "Ziehungen sie zuletzt gezogen wurde.",
      "", LIST_BUTTONS)
topic("Wann wieder gezogen ...",
      "Fragt nach einer Zahl und zeigt, nach "
      "wie vielen Ziehungen sie jeweils "
      "wieder gezogen wurde (Verteilung der "
      "Abstände).",
      "", LIST_BUTTONS)
topic("Wie oft danach gezogen ...",
      "Fragt nach einer Zahl und zeigt für "
      "jede Zahl, wie oft sie in der Ziehung "
      "gleich nach einer Ziehung mit der "
      "gewählten Zahl kam.",
      "", LIST_BUTTONS)
topic("Wochenverteilung ...",
      "Fragt nach einer Zahl und zeigt für "
      "die Kalenderwochen 1 bis 53, wie oft "
      "sie in dieser Woche gezogen wurde.",
      "", LIST_BUTTONS)
topic("Jahresverteilung ...",
      "Fragt nach einer Zahl und zeigt für "
      "jedes Jahr, wie oft sie gezogen wurde.",
      "", LIST_BUTTONS)
topic("Zweierkombination ...",
      "Fragt nach einer Zahl und zeigt, wie "
      "oft sie zusammen mit jeder anderen "
      "Zahl gezogen wurde.",
      "", LIST_BUTTONS)
topic("Dreierkombination ...",
      "Fragt nach zwei Zahlen und zeigt, wie "
      "oft beide zusammen mit jeder dritten "
      "Zahl gezogen wurden.",
      "", LIST_BUTTONS)
topic("Viererkombination ...",
      "Fragt nach einem Startjahr und sucht "
      "Ziehung für Ziehung vier Zahlen, die "
      "mehr als zweimal zusammen gezogen "
      "wurden. Jeder Fund wird als Trefferliste "
      "gezeigt; <OK> dort sucht weiter, bis das "
      "Ende des Datensatzes erreicht ist.",
      "",
      "Die Suche kann dauern; ESC oder die "
      "rechte Maustaste bricht sie ab, auch in "
      "der Trefferliste.")
topic("Fünferkombination ...",
      "Wie die Viererkombination, aber für "
      "fünf Zahlen, die mehr als einmal "
      "zusammen gezogen wurden.",
      "",
      "ESC oder die rechte Maustaste bricht "
      "die Suche ab.")
topic("Zahlengruppen ...",
      "Fragt nach der Gruppengröße (2 bis 5) "
      "und zeigt, wie oft jede Gruppe "
      "benachbarter Zahlen (z.B. 7 8 9) "
      "vollständig gezogen wurde.",
      "", LIST_BUTTONS)
topic("Wie oft an Position ...",
      "Fragt nach einer Position (1 bis 6) "
      "und zeigt, wie oft jede Zahl an dieser "
      "Stelle der aufsteigend geordneten "
      "Ziehung stand.",
      "", LIST_BUTTONS)
topic("Wie oft als Zusatzzahl",
      "Zeigt für jede Zahl, wie oft sie als "
      "Zusatzzahl gezogen wurde.",
      "", LIST_BUTTONS)

# --- Ermittlungen -----------------------------------------------------------

topic("Pechzahlen ...",
      "Sucht eine Zahlenreihe, mit der keine "
      "Ziehung die vorgegebene Trefferzahl "
      "(3 bis 6) erreicht hätte.",
      "",
      "Ausgehend von drei Zufallszahlen, die "
      "nie gemeinsam gezogen wurden, kommt Zahl "
      "für Zahl die hinzu, die am wenigsten und "
      "am niedrigsten getroffen hätte, solange "
      "keine Ziehung die Trefferzahl erreicht. "
      "Sie sehen Zahlenfeld und Gewinnübersicht mitlaufen.",
      "",
      "ESC oder die rechte Maustaste beendet "
      "die Suche; die gefundenen Zahlen "
      "bleiben markiert. Nur für Ziehungsdateien.")
topic("Glückszahlen ...",
      "Sucht eine Reihe mit der vorgegebenen "
      "Anzahl Zahlen (4 bis 48), die in der "
      "Vergangenheit möglichst viele hohe "
      "Treffer gebracht hätte.",
      "",
      "Ausgehend von drei Zufallszahlen, die "
      "schon gemeinsam gezogen wurden, kommt "
      "Zahl für Zahl die erfolgreichste hinzu. "
      "Sie sehen Zahlenfeld und Gewinnübersicht mitlaufen.",
      "",
      "ESC oder die rechte Maustaste beendet "
      "die Suche; die gefundenen Zahlen "
      "bleiben markiert. Nur für Ziehungsdateien.")
topic("Gewinnzahlen ...",
      "Geben Sie für jede Gewinnklasse an, "
      "wie oft sie mindestens erreicht werden "
      "soll. TIPLUX probiert zufällige "
      "Sechserreihen, bis eine die Vorgabe "
      "erfüllt; diese Reihe bleibt markiert. "
      "<Abbrechen> oder ESC beendet die Eingabe "
      "ohne Suche.",
      "",
      "Zu hohe Vorgaben werden nie erfüllt: "
      "beenden Sie die Suche dann mit ESC "
      "oder der rechten Maustaste.")
topic("Zufallszahlen ...",
      "Fragt, wie viele Zahlen gezogen werden "
      "sollen, und zeigt fortlaufend neue "
      "Zufallsreihen im Zahlenfeld.",
      "",
      "Ein Tastendruck oder Mausklick hält an; "
      "die gerade gezeigten Zahlen bleiben "
      "markiert und werden ausgewertet.")
topic("Ausbleiberprognose",
      "Markiert bis zu 24 Zahlen als Prognose "
      "für die nächste Ziehung: zu jeder Zahl "
      "der letzten Ziehung die vier Zahlen, "
      "die in der Folgeziehung am seltensten "
      "kamen.")
topic("Ausgleichsprognose",
      "Markiert bis zu 24 Zahlen: zu jeder "
      "Zahl der letzten Ziehung die zwei "
      "häufigsten und die zwei seltensten "
      "Zahlen der jeweiligen Folgeziehungen.")
topic("Häufigkeitsprognose",
      "Markiert bis zu 24 Zahlen: zu jeder "
      "Zahl der letzten Ziehung die vier "
      "Zahlen, die in der Folgeziehung am "
      "häufigsten kamen.")
topic("Ziehungsabstand",
      "Prüft einen Tipp aus genau sechs "
      "markierten Zahlen: vergleicht die "
      "Abstände zwischen seinen Zahlen mit "
      "denen aller Ziehungen und meldet das "
      "Ergebnis.")
topic("Zweierprüfung",
      "Zerlegt einen Tipp aus genau sechs "
      "markierten Zahlen in seine 15 Paare "
      "und zeigt, in wie vielen Ziehungen "
      "jedes Paar vorkam.")
topic("Dreierprüfung",
      "Zerlegt einen Tipp aus genau sechs "
      "markierten Zahlen in seine 20 Dreier "
      "und zeigt, in wie vielen Ziehungen "
      "jeder Dreier vorkam.")
topic("Horoskop ...",
      "Ermittelt persönliche Glückszahlen aus "
      "Ihrer Geburtsstunde (1 bis 24), Ihrem "
      "Sternzeichen und der letzten Ziehung.",
      "",
      "Wählen Sie das Sternzeichen mit seinem "
      "Buchstaben oder der Maus und "
      "bestätigen Sie mit <OK>.")

# --- Hilfe ------------------------------------------------------------------

topic("Info",
      "Zeigt Version und Hinweise zum "
      "Programm.")
topic("Handbuch drucken",
      "Druckt alle Hilfetexte dieser Datei "
      "als Handbuch. Der Drucker muß bereit "
      "sein; fehlt Papier, wird die Zeile "
      "nach dem Einlegen erneut gedruckt.")
topic("Farben",
      "Die Tasten 0 bis 9 wählen eines von "
      "zehn Farbschemen, das sofort gezeigt "
      "wird; ENTER beendet die Auswahl. 0 "
      "stellt die Grundfarben wieder her.",
      "",
      "Auf Wunsch wird die Wahl in TIPLUX.INI "
      "gespeichert und beim nächsten Start "
      "verwendet.")

# --- errors -----------------------------------------------------------------

ERRORS = {
    25: ("Gerätefehler.",
         "Ein Gerät (meist der Drucker) meldet "
         "einen Fehler. Prüfen Sie Kabel und "
         "Stromversorgung des Druckers."),
    27: ("Kein Papier im Drucker.",
         "Legen Sie Papier ein und schalten Sie "
         "den Drucker wieder bereit."),
    51: ("Interner Fehler.",
         "Im Programm ist ein unerwarteter "
         "Zustand aufgetreten. Starten Sie "
         "TIPLUX neu. Tritt der Fehler wieder "
         "auf, notieren Sie bitte, was Sie "
         "zuletzt getan haben."),
    53: ("Datei nicht gefunden.",
         "Eine benötigte Datei fehlt im "
         "Verzeichnis von TIPLUX, z.B. die "
         "Lottodatei SAMSTAG.LOT. Kopieren Sie "
         "die Dateien des Programmpakets in "
         "dieses Verzeichnis."),
    54: ("Falsches Dateiformat.",
         "Die gewählte Datei ist keine TIPLUX-"
         "Lottodatei oder sie ist beschädigt: "
         "Art, Jahr oder Zahlenbereich in der "
         "Datei sind unmöglich. Ersetzen Sie "
         "sie durch eine Sicherung oder eine "
         "Datei aus dem Programmpaket."),
    57: ("Ein-/Ausgabefehler des Geräts.",
         "Beim Lesen oder Schreiben trat ein "
         "Fehler auf. Prüfen Sie Datenträger "
         "und Drucker."),
    61: ("Datenträger voll.",
         "Auf dem Datenträger ist kein Platz "
         "mehr. Löschen Sie nicht benötigte "
         "Dateien."),
    62: ("Datei ist zu kurz.",
         "Eine Datei endet früher als erwartet, "
         "z.B. eine unvollständig kopierte "
         "Lottodatei. Ersetzen Sie sie durch "
         "eine vollständige Kopie."),
    64: ("Ungültiger Dateiname.",
         "Der Name einer Datei ist nicht "
         "erlaubt. Alle Dateien müssen im "
         "Verzeichnis von TIPLUX liegen."),
    67: ("Zu viele Dateien geöffnet.",
         "Das Betriebssystem kann keine weitere "
         "Datei öffnen. Beenden Sie andere "
         "Programme."),
    68: ("Gerät nicht verfügbar.",
         "Das Gerät (Laufwerk oder Drucker) ist "
         "nicht vorhanden oder nicht "
         "angeschlossen."),
    70: ("Zugriff verweigert.",
         "Die Datei oder der Datenträger ist "
         "schreibgeschützt oder gesperrt. "
         "Heben Sie den Schreibschutz auf oder "
         "prüfen Sie die Zugriffsrechte."),
    71: ("Laufwerk nicht bereit.",
         "Legen Sie den Datenträger ein bzw. "
         "schließen Sie das Laufwerk."),
    72: ("Datenträgerfehler.",
         "Der Datenträger ist beschädigt oder "
         "nicht lesbar. Verwenden Sie einen "
         "anderen Datenträger oder eine "
         "Sicherung."),
    75: ("Fehler beim Zugriff auf Pfad oder Datei.",
         "Auf die Datei kann nicht zugegriffen "
         "werden, z.B. weil ein Verzeichnis "
         "diesen Namen trägt. Prüfen Sie die "
         "Dateien im Verzeichnis von TIPLUX."),
    76: ("Pfad nicht gefunden.",
         "Das Verzeichnis der Datei gibt es "
         "nicht. Starten Sie TIPLUX in seinem "
         "eigenen Verzeichnis."),
}

# Errors that can come from writing a data file.
SAVE_ERRORS = {57, 61, 64, 67, 68, 70, 71, 72, 75, 76}

for code, (title, text) in ERRORS.items():
    paragraphs = ["=" + title, "", text, ""]
    if code in SAVE_ERRORS:
        paragraphs += [ERROR_HINT_SAVE, ""]
    topic("Fehler %d" % code, *paragraphs, ERROR_HINT_END)


def render(paragraphs):
    out = []
    for p in paragraphs:
        if p == "":
            out.append("")
        elif p.startswith("="):
            out.append(p[1:])
        elif p.startswith("- "):
            out += textwrap.wrap(p, WIDTH, subsequent_indent="  ",
                                 break_on_hyphens=False)
        else:
            out += textwrap.wrap(p, WIDTH, break_on_hyphens=False)
    return out


def main():
    lines = render(HEADER)
    names = set()
    for name, paragraphs in TOPICS:
        assert name not in names, name
        names.add(name)
        body = render(paragraphs)
        assert len(body) <= 200, name
        lines += [":" + name] + body
    for line in lines:
        if len(line) > WIDTH and not line.startswith(":"):
            sys.exit("line too long: %r" % line)
    data = "".join(l + "\r\n" for l in lines).encode("cp437")
    out = pathlib.Path(__file__).resolve().parent.parent / "data" / "TIPLUX.HLP"
    if "--check" in sys.argv[1:]:
        if not out.exists() or out.read_bytes() != data:
            sys.exit("%s differs from tools/make-help.py: edit the texts there and run it" % out)
        print("%s: as tools/make-help.py makes it" % out)
        return
    out.write_bytes(data)
    print("%s: %d topics, %d lines" % (out, len(TOPICS), len(lines)))


if __name__ == "__main__":
    main()
