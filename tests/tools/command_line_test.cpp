// The command lines of both programs: --help and --version, the help of
// every tiplux-lot command (also where the command's other arguments are
// missing or wrong), and the exit status of a wrong command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/program_run.h"

using namespace tiplux;

namespace {

using testrun::ProgramRun;

// Thin wrapper that lets the tests name just a program and its arguments. The arguments travel as
// one string, so "a b" stands for two of them, which is what the "nur ein ORDNER" case of the
// table needs.
ProgramRun run(const std::string& program, const std::string& args) { return testrun::runProgram(program, args); }

// Looks for the text anywhere in out, so layout and surrounding lines may change without breaking
// a test. The complaints about wrong command lines are sought here too, not just the help texts.
bool has(const ProgramRun& r, const std::string& text) { return r.out.find(text) != std::string::npos; }

}  // namespace

TEST(CommandLine, EveryToolCommandHasItsHelp) {
    // Seven commands times four argument forms give 28 runs. In the last two forms --help comes
    // after a file name or an unknown option, and it must still win: status 0 and the help of that
    // very command, not a usage error.
    for (const char* command : {"new", "import", "export", "eval", "check", "shift", "shipped"}) {
        for (const char* rest : {"--help", "-h", "DATEI --help", "--bogus --help"}) {
            const ProgramRun r = run("tiplux-lot", std::string(command) + " " + rest);
            EXPECT_EQ(r.status, 0) << command << " " << rest << ": " << r.out;
            EXPECT_TRUE(has(r, std::string("Aufruf: tiplux-lot ") + command)) << command << ": " << r.out;
            EXPECT_TRUE(has(r, "Rückgabewert: 0 Erfolg, 1 falsche Eingabe")) << command;
        }
    }
    EXPECT_TRUE(has(run("tiplux-lot", "new --help"), "--kind): 0 Ziehungen nach Woche und Jahr, 1 Tippreihen"));
}

TEST(CommandLine, HelpAndVersionOfBothPrograms) {
    // Each row is one run and one text it must say. A row with several texts to find is written as
    // several rows, so tiplux-lot --help runs twice. Status 2 marks a wrong command line, and an
    // empty command line counts as one for tiplux-lot.
    struct Case {
        const char* program;
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"tiplux-lot", "--version", 0, "TIPLUX 5.01"},
        {"tiplux-lot", "--help", 0, "2 Tippreihen des persönlichen Systems"},
        {"tiplux-lot", "--help", 0, "BEFEHL --help"},
        {"tiplux-lot", "", 2, "Aufruf:"},
        {"tiplux-lot", "unbekannt", 2, "unbekannter Befehl"},
        {"tiplux", "--version", 0, "TIPLUX 5.01"},
        {"tiplux", "--help", 0, "$XDG_DATA_HOME/tiplux"},
        {"tiplux", "--help", 0, "128 + N beendet durch das Signal N"},
        {"tiplux", "-h", 0, "tiplux [ORDNER]"},
        {"tiplux", "--bogus", 2, "unbekannte Angabe"},
        {"tiplux", "a b", 2, "nur ein ORDNER"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run(c.program, c.args);
        EXPECT_EQ(r.status, c.status) << c.program << " " << c.args << ": " << r.out;
        EXPECT_TRUE(has(r, c.says)) << c.program << " " << c.args << ": " << r.out;
    }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsNoSuccess) {
    const std::string file = TIPLUX_BINARY_DIR "/data/SAMSTAG.LOT";
    const std::string err = ::testing::TempDir() + "tiplux-lot-full.err";
    for (const std::string& args : std::initializer_list<std::string>{"--version", "eval '" + file + "' 1 2 3 4 5 6", "check '" + file + "'",
                                   "export '" + file + "'"}) {
        // Writes to /dev/full fail as on a full disk, so standard output is lost while the
        // complaint still reaches the err file. Each of the four commands must notice this and end
        // with 1 instead of 0.
        const std::string cmd =
            "'" TIPLUX_BINARY_DIR "/tiplux-lot' " + args + " >/dev/full 2>'" + err + "' </dev/null";
        const int raw = std::system(cmd.c_str());
        // std::system hands back a wait status, not the exit code. It has to be a normal exit
        // before WEXITSTATUS means anything.
        ASSERT_TRUE(raw != -1 && WIFEXITED(raw)) << args;
        EXPECT_EQ(WEXITSTATUS(raw), 1) << args;
        std::string said;
        // If the file cannot be opened, said stays empty and the search below fails, so a missing
        // message cannot pass unnoticed.
        if (FILE* f = std::fopen(err.c_str(), "r")) {
            char buf[512];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) said.append(buf, n);
            std::fclose(f);
        }
        EXPECT_NE(said.find("die Ausgabe lässt sich nicht schreiben"), std::string::npos) << args << ": " << said;
    }
    std::remove(err.c_str());
}
