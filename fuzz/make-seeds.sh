#!/bin/sh
# Makes the seed corpus of the fuzz targets anew into fuzz/corpus, from
# files written here and data files made by the data tool:
#   sh fuzz/make-seeds.sh build/tiplux-lot
# The committed corpus came from this script; the regression cases in
# fuzz/regressions are never touched by it.
set -eu
tool=${1:-build/tiplux-lot}
here=$(cd "$(dirname "$0")" && pwd)
out=$here/corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/datafile" "$out/csv" "$out/help" "$out/ini" "$out/terminal_input"

# --- CSV texts (also imported into the data files below) ---------------------
printf 'year,week,n1,n2,n3,n4,n5,n6,bonus\n1955,41,3,12,13,16,23,41,17\n1955,42,3,4,15,20,29,30,49\n1956,1,1,9,19,23,25,46,\n1991,49,2,14,17,30,38,44,10\n1991,50,5,9,22,,40,44,1\n' > "$tmp/samstag.csv"
printf 'date;n1;n2;n3;n4;n5;n6;bonus;note\r\n1986-09-07;1;5;12;33;40;45;9;first\r\n07.09.1987;2;4;6;8;10;12;;\r\n1999-12-26;10;20;30;31;32;33;44;x\r\n' > "$tmp/oesterr.csv"
printf 'row,n1,n2,n3,n4,n5,n6\n1,1,2,3,4,5,6\n2,7,8,9,10,11,12\n2024,44,45,46,47,48,49\n17,3,,9,11,20,33\n' > "$tmp/person.csv"
printf '1982,1,4,8,15,16,23,42,7\r1982,2,1,2,3,4,5,6,\r' > "$tmp/mittw.csv"
printf 'year,week,date,n1,n2,n3,n4,n5,n6,bonus\n1965,36,1965-09-05,1,2,3,4,5,6,7\n1960,2,1960-01-11,11,22,33,44,45,46,1\n' > "$tmp/dates.csv"
printf 'year,week,n1,n2,n3,n4,n5,n6,bonus\n1955,40,1,2,3,4,5,6,7\n55,41,1,1,2,3,4,5,\n2000,1,1,2,3,4,5,6,7\n1960,54,1,2,3,4,5,6,7\n1960,1,1,2,3,4,5,50,6\n1960,2,"1",2,3,4,5,6\n' > "$tmp/bad.csv"
printf 'date,year,week,n1,n2,n3,n4,n5,n6,bonus\n1982-10-09,1982,41,2,18,34,36,38,44,\n,26,28,1,4,6,20,41,48,\n2013-05-04,,,1,4,6,20,41,48,9\n,1981,5,1,2,3,4,5,6,\n,1982,15,1,2,3,4,5,6,\n' > "$tmp/window.csv"
printf 'year,week,n1,n2,n3,n4,n5,n6,bonus\n1982,41,2,18,34,36,38,44,\n26,28,1,4,6,20,41,48,\n2000,1,1,2,12,30,40,47,7\n' > "$tmp/windowgood.csv"
# The first byte picks the file: 0 Samstag, 1 Österreich, 2 personal rows,
# 3 Mittwoch, +16 instead a Samstag file of the window 1982-2026; +4
# replaces stored draws; +8 starts from a file with a few draws or rows.
for pair in 0:samstag 1:oesterr 2:person 3:mittw 0:dates 4:bad 5:oesterr 8:samstag 12:samstag 14:person \
            16:window 24:window 16:windowgood; do
  k=${pair%%:*}; f=${pair#*:}
  { printf "\\$(printf %03o "$k")"; cat "$tmp/$f.csv"; } > "$out/csv/$f-$k.csv"
done

# --- data files ---------------------------------------------------------------
"$tool" new "$tmp/SAMSTAG.LOT" --kind 0 --first-year 55 --highest 49 >/dev/null
cp "$tmp/SAMSTAG.LOT" "$out/datafile/empty-samstag.lot"
"$tool" import "$tmp/SAMSTAG.LOT" "$tmp/samstag.csv" >/dev/null
cp "$tmp/SAMSTAG.LOT" "$out/datafile/samstag.lot"
"$tool" new "$tmp/OESTERR.LOT" --kind 0 --first-year 86 --highest 45 >/dev/null
"$tool" import "$tmp/OESTERR.LOT" "$tmp/oesterr.csv" >/dev/null
cp "$tmp/OESTERR.LOT" "$out/datafile/oesterr.lot"
"$tool" new "$tmp/PERSON0.LOT" --kind 2 --first-year 56 --highest 49 >/dev/null
"$tool" import "$tmp/PERSON0.LOT" "$tmp/person.csv" >/dev/null
cp "$tmp/PERSON0.LOT" "$out/datafile/person0.lot"
"$tool" new "$tmp/MITTW_A.LOT" --kind 1 --first-year 82 --highest 49 >/dev/null
cp "$tmp/MITTW_A.LOT" "$out/datafile/rows-readonly.lot"
# A file cut short after its header, and one whose header claims less.
head -c 2000 "$tmp/SAMSTAG.LOT" > "$out/datafile/short.lot"
{ printf '\375\000\000\000\000\000\004'; tail -c +8 "$tmp/SAMSTAG.LOT" | head -c 1024; } > "$out/datafile/header-length-1024.lot"

# --- help files: the topic, a line feed, the file --------------------------------
printf 'Fehler 53\n:Allgemein\r\nTIPLUX hilft.\r\n:Fehler 53\r\nDatei nicht gefunden.\r\nZweite Zeile\r\n:Ende\r\n' > "$out/help/topic.txt"
printf ':\xdcbersicht\n:\x81bersicht\nKleinbuchstaben werden wie gro\xe1e verglichen.\n' > "$out/help/umlaut.txt"
{ printf 'Lang\n:Lang\n'; i=0; while [ $i -lt 230 ]; do printf 'Zeile %d mit etwas Text, der breiter ist als das Fenster des Hilfetexts\n' $i; i=$((i+1)); done; } > "$out/help/long-topic.txt"
printf 'Fehlt\n:Anderes\nText\n\032:Fehlt\nhinter dem Dateiende\n' > "$out/help/eof-mark.txt"
printf 'x\n:x' > "$out/help/no-line-end.txt"

# --- ini files ---------------------------------------------------------------
printf ' 7  0  3  1 \r\n' > "$out/ini/default.ini"
printf '15,1,7,4\n' > "$out/ini/commas.ini"
printf ' 14\n 0\n 3\n 1\n' > "$out/ini/lines.ini"
printf ' 7  7  3  1 \r\n' > "$out/ini/invisible.ini"
printf '+7 -0 3 1\n' > "$out/ini/signs.ini"
printf '99 0 3 1\n' > "$out/ini/range.ini"

# --- terminal bytes: the first byte picks UTF-8/Latin-1, screen size, pieces --
t=$out/terminal_input
printf '\000hallo \303\244\303\266\303\274\303\237\r\t\177' > "$t/utf8-text.bin"
printf '\001gr\344\337e' > "$t/latin1-text.bin"
printf '\010\033[A\033[B\033[1;5C\033OD\033[5~\033[6;3~\033[15~\033[24;2~\033[Z\033[[A\033OP\033O5Q' > "$t/keys.bin"
printf '\020\033\033[A\033x\033\033\033O\033[\033' > "$t/alt-and-esc.bin"
printf '\000\033[<0;10;5M\033[<32;11;5M\033[<0;11;5m\033[<64;3;3M\033[<65;3;3M\033[<2;90;30M\033[<2;9;3m' > "$t/sgr-mouse.bin"
printf '\030\033[M !!\033[M#!!\033[M@"#\033[M`$$\033[M"((\033[M#((' > "$t/x10-mouse.bin"
printf '\000\033[<0;5;5Mx\033[<0;5;5m' > "$t/key-while-held.bin"
printf '\000\033[200~eingef\303\274gt\r\nzweite Zeile\033[201~' > "$t/bracketed-paste.bin"
printf '\000\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25A\033[?1049h\033]0;x\007' > "$t/long-sequences.bin"
echo "seeds written to $out"
