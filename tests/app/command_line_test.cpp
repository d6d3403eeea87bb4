// The program's own messages outside the screen, run as a user runs it:
// UTF-8 where the locale has it, plain ASCII with the umlauts spelled out
// where it does not (LANG=C).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/program_run.h"

namespace {

using Output = tiplux::testrun::ProgramRun;

// One of the programs with arguments under a locale.
Output run(const char* program, const std::string& locale, const std::string& args) {
    return tiplux::testrun::runProgram(program, args, "LANG=" + locale + " LC_ALL=" + locale);
}

bool plainAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

TEST(ProgramMessages, FollowTheLocale) {
    struct Case { const char* args; int status; const char* utf8; const char* ascii; } cases[] = {
        {"--help", 0, "mindestens 80 × 25 Zeichen", "mindestens 80 x 25 Zeichen"},
        {"--help", 0, "TIPLUX 5.01 – Auswertung", "TIPLUX 5.01 - Auswertung"},
        {"--größe", 2, "unbekannte Angabe „--größe“", "unbekannte Angabe \"--groesse\""},
        {"", 1, "läuft nur in einem Terminal", "laeuft nur in einem Terminal"},  // the output is a pipe
    };
    for (const Case& c : cases) {
        const Output utf8 = run("tiplux", "C.UTF-8", c.args), ascii = run("tiplux", "C", c.args);
        EXPECT_EQ(utf8.status, c.status) << c.args;
        EXPECT_EQ(ascii.status, c.status) << c.args;
        EXPECT_NE(utf8.out.find(c.utf8), std::string::npos) << utf8.out;
        EXPECT_NE(ascii.out.find(c.ascii), std::string::npos) << ascii.out;
        EXPECT_TRUE(plainAscii(ascii.out)) << ascii.out;
    }
}

// The data tool spells its messages the same way; what it writes as CSV
// stays as it is.
TEST(ToolMessages, FollowTheLocale) {
    const std::string saturday = "'" TIPLUX_BINARY_DIR "/data/SAMSTAG.LOT'";
    struct Case { std::string args; int status; const char* utf8; const char* ascii; } cases[] = {
        {"check " + saturday, 0, "Fenster 1982–2026, erstes Jahr 1982, höchste Zahl 49",
         "Fenster 1982-2026, erstes Jahr 1982, hoechste Zahl 49"},
        {"import", 2, "DATEI und CSV sind nötig", "DATEI und CSV sind noetig"},
        {"export " + saturday, 0, "year,week,n1,n2,n3,n4,n5,n6,bonus\n1982,41,", "year,week,n1,n2,n3,n4,n5,n6,bonus\n1982,41,"},
    };
    for (const Case& c : cases) {
        const Output utf8 = run("tiplux-lot", "C.UTF-8", c.args), ascii = run("tiplux-lot", "C", c.args);
        EXPECT_EQ(utf8.status, c.status) << c.args;
        EXPECT_EQ(ascii.status, c.status) << c.args;
        EXPECT_NE(utf8.out.find(c.utf8), std::string::npos) << utf8.out.substr(0, 300);
        EXPECT_NE(ascii.out.find(c.ascii), std::string::npos) << ascii.out.substr(0, 300);
        EXPECT_TRUE(plainAscii(ascii.out)) << ascii.out.substr(0, 300);
    }
}

}  // namespace
