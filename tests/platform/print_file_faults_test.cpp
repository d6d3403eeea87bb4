// The print file of the terminal platform when its open or a write fails:
// the failing line comes back as the printer error of its errno, the lines
// before and after it are in the file once each, and the file is opened
// again for the next line.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "platform/print_file.h"
#include "support/test_history.h"
#include "testing/scripted.h"

using namespace tiplux;

namespace {

// The error number of a printed line, 0 when it went out.
int lineError(PrintFile& printer, const std::filesystem::path& prn, const std::string& line) {
    try {
        printer.writeLine(prn, line);
    } catch (const ProgramError& e) {
        return e.code;
    }
    return 0;
}

struct PrinterCase {
    int err;
    int code;  // the printer's number: never one that skips a line silently
};
constexpr PrinterCase kCases[] = {
    {ENOENT, 68}, {EIO, 57}, {ENOSPC, 61}, {EACCES, 70}, {ENOMEDIUM, 71}, {EISDIR, 75}, {ENOTDIR, 76}, {EPIPE, 57},
};

TEST(PrintFileFaults, AFailedWriteLosesOnlyItsLineAndTheNextOneReopens) {
    for (const PrinterCase& c : kCases) {
        SCOPED_TRACE(c.err);
        ScriptedPlatform folder;
        const auto prn = folder.folder() / "TIPLUX.PRN";
        FileFaults faults;
        PrintFile printer(200);
        printer.setFaults(&faults);
        faults.failAt(FileOp::Write, 2, c.err);
        ASSERT_TRUE(printer.ready(prn));
        printer.writeLine(prn, "eins");
        const int code = lineError(printer, prn, "zwei");
        EXPECT_EQ(code, c.code);
        printer.writeLine(prn, "drei");
        printer.close();
        EXPECT_EQ(testdata::readText(prn.string()), "eins\ndrei\n");
        EXPECT_EQ(faults.calls(FileOp::Open), 2);  // opened again after the failure
    }
}

TEST(PrintFileFaults, AFailedOpenIsNotReadyAndFailsTheLine) {
    for (const PrinterCase& c : kCases) {
        SCOPED_TRACE(c.err);
        ScriptedPlatform folder;
        const auto prn = folder.folder() / "TIPLUX.PRN";
        FileFaults faults;
        PrintFile printer(200);
        printer.setFaults(&faults);
        faults.failAt(FileOp::Open, 1, c.err);
        faults.failAt(FileOp::Open, 2, c.err);
        EXPECT_FALSE(printer.ready(prn));
        const int code = lineError(printer, prn, "eins");
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(printer.ready(prn));
        printer.writeLine(prn, "zwei");
        printer.close();
        EXPECT_EQ(testdata::readText(prn.string()), "zwei\n");
    }
}

TEST(PrintFileFaults, AWriteThatTakesNothingIsTriedAgain) {
    ScriptedPlatform folder;
    const auto prn = folder.folder() / "TIPLUX.PRN";
    FileFaults faults;
    PrintFile printer(2000);
    printer.setFaults(&faults);
    faults.failAt(FileOp::Write, 1, FileFaults::kTakesNothing);
    printer.writeLine(prn, "eins");
    printer.close();
    EXPECT_EQ(testdata::readText(prn.string()), "eins\n");
    EXPECT_EQ(faults.calls(FileOp::Write), 2);
}

TEST(PrintFileFaults, UnwatchedFaultsAreNotLookedAt) {
    ScriptedPlatform folder;
    const auto prn = folder.folder() / "TIPLUX.PRN";
    FileFaults faults;
    PrintFile printer;
    printer.setFaults(&faults);
    faults.failAt(FileOp::Write, 1, EIO);
    faults.reset();
    printer.writeLine(prn, "eins");
    printer.close();
    EXPECT_EQ(testdata::readText(prn.string()), "eins\n");
    EXPECT_EQ(faults.calls(FileOp::Write), 0);
}

}  // namespace
