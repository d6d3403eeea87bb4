// Every file operation of loading, saving, writing the colour settings,
// reading the help and printing, made to fail in turn with every error the
// program knows for files: the user is told what happened, the data in
// memory and every file that was there stay as they were, and no temporary
// file is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "features/common/printing.h"
#include "platform/file_io.h"
#include "platform/print_file.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "ui/colours.h"

using namespace tiplux;

namespace {

namespace fs = std::filesystem;
constexpr int kTakesNothing = FileFaults::kTakesNothing;

// The errno values planted, each standing for one of the program's error
// numbers; "takes nothing" stands for a file that ends early (62) or a disk
// that takes no more (61).
struct PlantedError {
    int err;
    int code;
};
constexpr PlantedError kErrors[] = {
    {ENOENT, 53}, {EIO, 57}, {ENOSPC, 61}, {EACCES, 70}, {ENOMEDIUM, 71}, {EISDIR, 75}, {ENOTDIR, 76},
};

const char* opName(FileOp op) {
    switch (op) {
        case FileOp::Open: return "open";
        case FileOp::Read: return "read";
        case FileOp::Write: return "write";
        case FileOp::Flush: return "flush";
        case FileOp::Close: return "close";
        case FileOp::Rename: return "rename";
    }
    return "?";
}

// The program's number for a planted failure of a file operation.
int fileErrorCode(FileOp op, int err) {
    if (err == kTakesNothing) return op == FileOp::Read ? 62 : 61;
    return errorCodeFromErrno(err);
}

std::string errorTopicText(int code) { return "Erklärung zu Fehler " + std::to_string(code); }

// A help file with a topic for every error number, filler topics, and the
// short help last, so that reading it takes more than one read.
std::string helpText() {
    std::string text;
    for (int code : {53, 57, 61, 62, 70, 71, 75, 76})
        text += ":Fehler " + std::to_string(code) + "\r\n" + cp(errorTopicText(code)) + "\r\n";
    for (int t = 1; t <= 1500; ++t) text += ":Thema " + std::to_string(t) + "\r\nEine Zeile Text zu Thema " + std::to_string(t) + "\r\n";
    text += ":Kurzhilfe\r\nDie Kurzhilfe zum Programm.\r\n";
    return text;
}

constexpr const char* kIniBefore = "15 1 3 0 \r\n";

void writeWhole(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The whole program in its folder of companion files and data files,
// started on the Saturday file. The files are put there plainly (the
// program's own safe saves are what the tests look at).
struct FaultRun {
    ScriptedPlatform p;
    AppState app{p};
    bool ended = false;
    int status = -1;
    std::string report;  // the plain report of a failed start

    FaultRun() {
        static const std::string help = helpText();
        for (const LotteryFileInfo& f : kLotteryFiles) {
            const std::vector<std::uint8_t> bytes =
                imageFileBytes(makeEmptyImage(f.kind, f.firstYear, f.highestNumber));
            writeWhole(path(std::string(f.fileName)), std::string(bytes.begin(), bytes.end()));
        }
        writeWhole(path("LIESMICH"), "");
        writeWhole(path("TIPLUX.DOC"), "");
        writeWhole(path("TIPLUX.HLP"), help);
        writeWhole(path("TIPLUX.INI"), kIniBefore);
        p.enter();  // Samstaglotto at the start
    }
    void run() {
        try {
            startUp(app);
        } catch (const ProgramEnd& e) {
            ended = true;
            status = e.status;
        } catch (const ScriptEnded&) {
        } catch (const std::exception& e) {
            // What the program does with an error before its main loop.
            report = startFailureReport(errorCodeOf(e));
            ended = true;
            status = 1;
        }
    }
    fs::path path(const std::string& name) const { return p.folder() / name; }
    std::string readBytes(const std::string& name) const { return testdata::readText(path(name).string()); }
    DrawImage readImage(const std::string& name) const {
        DrawImage im;
        readImageFile(path(name), im);
        return im;
    }
    bool screenHas(const std::string& utf8) const { return p.screenUtf8().find(utf8) != std::string::npos; }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(p.folder())) all[e.path().filename().string()] = testdata::readText(e.path().string());
        return all;
    }
};

// What the program held and what lay in the folder when the step began.
struct Before {
    std::map<std::string, std::string> files;
    DrawImage image;
    int dataChanged = 0;
    std::vector<std::string> printed;
};

// A step of the program that works with files, as the user starts it.
struct Step {
    const char* name;
    // Brings the program into the state the step needs (inside the run).
    std::function<void(FaultRun&)> prepare = [](FaultRun&) {};
    // The keys that start the step; the program then waits, with what it
    // has to say on the screen.
    std::function<void(ScriptedPlatform&)> keys;
    // The key that answers what the step shows (and ends a program that
    // is ending).
    char answer = 27;
    // The text that tells of a planted failure with the errno value err at
    // the operation op.
    std::function<std::string(FileOp op, int err)> failureText;
    // True when a failure planted there leaves the step as successful as
    // without it (the rename has already put the new file in place).
    std::function<bool(const std::vector<FileOp>& record, std::size_t at, int err)> harmless =
        [](const std::vector<FileOp>&, std::size_t, int) { return false; };
    // The failure ends the program (the fatal handler).
    bool fatal = false;
    // Checks the outcome of a step that succeeded.
    std::function<void(FaultRun&, const Before&, const std::string& what)> checkSuccess;
    // Planting "takes nothing" at this operation makes sense.
    std::function<bool(FileOp)> takesNothing = [](FileOp) { return false; };
    // A failure does not end the step: it is repeated and completes.
    bool recovers = false;
};

bool afterTheRename(const std::vector<FileOp>& record, std::size_t at) {
    for (std::size_t i = 0; i < at; ++i)
        if (record[i] == FileOp::Rename) return true;
    return false;
}

struct Outcome {
    std::vector<FileOp> record;  // the file operations of the step
    std::string screen;          // what the program showed when it waited
    int struck = 0;
};

// Runs the step once, with the failure planted (or none: op unset), and
// checks what holds after any run: no temporary file is left.
Outcome runStep(const Step& step, FaultRun& r, Before& before, const FileOp* op, long n, int err) {
    Outcome out;
    r.p.then([&] {
        step.prepare(r);
        before.files = r.files();
        before.image = r.app.image;
        before.dataChanged = r.app.file.dataChanged;
        before.printed = r.p.printed;
        r.p.fileFaults().watch();
        if (op) r.p.fileFaults().failAt(*op, n, err);
    });
    step.keys(r.p);
    r.p.then([&] {
        out.screen = r.p.screenUtf8();
        out.record = r.p.fileFaults().record();
        out.struck = r.p.fileFaults().struck();
        r.p.fileFaults().reset();
    });
    r.p.key(step.answer);
    r.run();
    for (const auto& e : fs::directory_iterator(r.p.folder()))
        EXPECT_EQ(temporaryFileBase(e.path().filename().string()), "") << "left behind: " << e.path().filename();
    return out;
}

// Plants every error at every file operation the step makes, one at a
// time, each in a fresh program.
void walk(const Step& step) {
    std::vector<FileOp> clean;
    {
        FaultRun r;
        Before before;
        const Outcome o = runStep(step, r, before, nullptr, 0, 0);
        ASSERT_FALSE(o.record.empty()) << step.name << ": the step made no file operation";
        EXPECT_FALSE(r.ended) << step.name;
        step.checkSuccess(r, before, std::string(step.name) + " without failure");
        clean = o.record;
    }
    std::set<int> codesSeen;
    std::map<FileOp, long> nth;
    for (std::size_t at = 0; at < clean.size(); ++at) {
        const FileOp op = clean[at];
        const long n = ++nth[op];
        std::vector<int> errors;
        for (const PlantedError& e : kErrors) errors.push_back(e.err);
        if (step.takesNothing(op)) errors.push_back(kTakesNothing);
        for (int err : errors) {
            const std::string what = std::string(step.name) + ": " + opName(op) + " #" + std::to_string(n) + " fails with " +
                                     (err == kTakesNothing ? std::string("nothing taken") : std::to_string(err));
            SCOPED_TRACE(what);
            FaultRun r;
            Before before;
            const Outcome o = runStep(step, r, before, &op, n, err);
            ASSERT_EQ(o.struck, 1);
            if (step.harmless(clean, at, err)) {
                EXPECT_FALSE(r.ended);
                step.checkSuccess(r, before, what);
                continue;
            }
            const std::string text = step.failureText(op, err);
            EXPECT_NE(o.screen.find(text), std::string::npos) << "expected: " << text << "\n" << o.screen;
            if (!step.recovers) codesSeen.insert(fileErrorCode(op, err));
            if (step.recovers) {
                step.checkSuccess(r, before, what);
                continue;
            }
            EXPECT_EQ(r.ended, step.fatal);
            if (step.fatal) {
                EXPECT_EQ(r.status, 1);
            }
            // Nothing changed: the files, the data in memory, the changed flags.
            EXPECT_EQ(r.files(), before.files);
            EXPECT_TRUE(r.app.image.bytes() == before.image.bytes());
            EXPECT_EQ(r.app.file.dataChanged, before.dataChanged);
        }
    }
    if (!step.recovers && step.failureText(FileOp::Open, ENOENT).find("Fehler") != std::string::npos) {
        // The step's failures come with every error number of the table.
        std::set<int> expected{53, 57, 61, 70, 71, 75, 76};
        for (int code : expected) EXPECT_TRUE(codesSeen.count(code)) << step.name << " never failed with " << code;
    }
}

std::string helpTopicFor(FileOp op, int err) { return errorTopicText(fileErrorCode(op, err)); }

// A draw of week 5 of 1995 entered and not saved yet.
void enterADraw(FaultRun& r) {
    const int off = drawSlotOffset(95, 5);
    for (int k = 0; k < 6; ++k) r.app.image[off + 2 + k] = static_cast<std::uint8_t>(10 + k);
    r.app.image[off + 8] = 50;
    r.app.image[off] |= kChangedFlag;
    r.app.file.dataChanged = 1;
}

// The files that a successful step leaves as they were: all but the one
// it writes.
void expectOthersUnchanged(FaultRun& r, const Before& before, const std::string& written, const std::string& what) {
    auto now = r.files();
    for (const auto& [name, bytes] : before.files)
        if (name != written) {
            EXPECT_EQ(now[name], bytes) << what << ": " << name << " changed";
        }
    EXPECT_EQ(now.size(), before.files.size()) << what;
}

// The step fails at the given call; then, in turn, every file operation
// that follows (the reading of the help topic that explains the failure)
// fails as well. The user must still learn the error number: from its help
// topic or from a message that names it.
void walkSecondFailures(const Step& step, FileOp op, long n, int err, const std::string& words) {
    const int code = fileErrorCode(op, err);
    auto runTwice = [&](const FileOp* secondOp, long secondN, std::vector<FileOp>* record) {
        FaultRun r;
        std::vector<std::string> screens;
        r.p.then([&] {
            step.prepare(r);
            r.p.fileFaults().watch();
            r.p.fileFaults().failAt(op, n, err);
            if (secondOp) r.p.fileFaults().failAt(*secondOp, secondN, EIO);
        });
        step.keys(r.p);
        for (int i = 0; i < 3; ++i) r.p.then([&] { screens.push_back(r.p.screenUtf8()); }).esc();
        r.run();
        // A failure that ends the program leaves the rest of the Escs.
        if (r.ended) r.p.allowUnusedScript();
        if (record) *record = r.p.fileFaults().record();
        bool told = false;
        for (const std::string& screen : screens)
            told = told || screen.find(errorTopicText(code)) != std::string::npos || screen.find(words) != std::string::npos;
        EXPECT_TRUE(told) << "the error " << code << " was never named";
        for (const auto& e : fs::directory_iterator(r.p.folder()))
            EXPECT_EQ(temporaryFileBase(e.path().filename().string()), "") << "left behind: " << e.path().filename();
    };
    std::vector<FileOp> record;
    runTwice(nullptr, 0, &record);
    std::map<FileOp, long> nth;
    bool pastTheFirst = false;
    for (FileOp later : record) {
        const long k = ++nth[later];
        if (!pastTheFirst) {
            pastTheFirst = later == op && k == n;
            continue;
        }
        SCOPED_TRACE(std::string(step.name) + ": then " + opName(later) + " #" + std::to_string(k) + " fails too");
        runTwice(&later, k, nullptr);
    }
    EXPECT_TRUE(pastTheFirst) << step.name;
}

TEST(FileFaults, ErrnoValuesGiveTheProgramsNumbers) {
    for (const PlantedError& e : kErrors) EXPECT_EQ(errorCodeFromErrno(e.err), e.code) << e.err;
    EXPECT_EQ(fileErrorCode(FileOp::Read, kTakesNothing), 62);
    EXPECT_EQ(fileErrorCode(FileOp::Write, kTakesNothing), 61);
}

TEST(FileFaults, UnwatchedFaultsLeaveTheFileLayerAlone) {
    ScriptedPlatform p;
    const std::string text = "abc";
    p.writeFile("A.TXT", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(p.fileFaults().watching());
    EXPECT_EQ(p.fileFaults().record().size(), 0u);
    p.fileFaults().watch();
    EXPECT_EQ(p.readFile("A.TXT").size(), 3u);
    EXPECT_EQ(p.fileFaults().calls(FileOp::Open), 1);
    EXPECT_EQ(p.fileFaults().calls(FileOp::Read), 2);  // the data, then the end
    p.fileFaults().failAt(FileOp::Read, 3, EIO);
    try {
        p.readFile("A.TXT");
        ADD_FAILURE() << "the planted failure did not strike";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.code, 57);
    }
    p.fileFaults().reset();
    EXPECT_EQ(p.readFile("A.TXT").size(), 3u);
    EXPECT_EQ(p.fileFaults().record().size(), 0u);
}

// The start reads the colour settings and the first data file: a failure
// of the settings leaves the default colours, a failure of the data file
// ends the start with the plain report of its number.
TEST(FileFaults, StartingTheProgram) {
    std::vector<FileOp> clean;
    std::size_t settingsCalls = 0;
    {
        FaultRun r;
        r.p.fileFaults().watch();
        r.p.then([&] {
            clean = r.p.fileFaults().record();
            EXPECT_EQ(r.app.tk.colors.textColor, 15);  // the settings are in effect
            EXPECT_EQ(r.app.tk.colors.screenBack, 1);
        });
        r.run();
        ASSERT_FALSE(r.ended) << r.report;
        // The settings are read first, one open and its reads, then the
        // data file (one open and its reads).
        ASSERT_GE(clean.size(), 4u);
        for (std::size_t i = 1; i < clean.size() && settingsCalls == 0; ++i)
            if (clean[i] == FileOp::Open) settingsCalls = i;
        ASSERT_GT(settingsCalls, 0u);
    }
    std::map<FileOp, long> nth;
    for (std::size_t at = 0; at < clean.size(); ++at) {
        const FileOp op = clean[at];
        const long n = ++nth[op];
        std::vector<int> errors;
        for (const PlantedError& e : kErrors) errors.push_back(e.err);
        if (op == FileOp::Read) errors.push_back(kTakesNothing);
        for (int err : errors) {
            SCOPED_TRACE(std::string("start: ") + opName(op) + " #" + std::to_string(n) + " fails with " + std::to_string(err));
            FaultRun r;
            const auto before = r.files();
            r.p.fileFaults().failAt(op, n, err);
            r.p.fileFaults().watch();
            bool up = false;
            int textColor = -1, screenBack = -1;
            r.p.then([&] {
                up = true;
                textColor = r.app.tk.colors.textColor;
                screenBack = r.app.tk.colors.screenBack;
            });
            r.run();
            EXPECT_EQ(r.p.fileFaults().struck(), 1);
            EXPECT_EQ(r.files(), before);
            if (at < settingsCalls) {
                EXPECT_TRUE(up);
                // The defaults, or the settings when only the end was cut.
                const bool defaults = textColor == 7 && screenBack == 0;
                const bool settings = textColor == 15 && screenBack == 1;
                EXPECT_TRUE(defaults || (settings && err == kTakesNothing && at + 1 == settingsCalls))
                    << textColor << " on " << screenBack;
            } else if (err == kTakesNothing && at + 1 == clean.size()) {
                EXPECT_TRUE(up);  // the last read finds the end anyway
            } else {
                EXPECT_FALSE(up);
                r.p.allowUnusedScript();  // the start fails before the check
                EXPECT_EQ(r.report, startFailureReport(fileErrorCode(op, err)));
            }
        }
    }
}

TEST(FileFaults, LoadingAFile) {
    Step s;
    s.name = "load";
    // "Datei laden ...", Samstaglotto.
    s.keys = [](ScriptedPlatform& p) { p.type("dl").enter(); };
    s.failureText = helpTopicFor;
    s.fatal = true;
    s.takesNothing = [](FileOp op) { return op == FileOp::Read; };
    // The last read finds the end of the file anyway.
    s.harmless = [](const std::vector<FileOp>& record, std::size_t at, int err) {
        return err == kTakesNothing && at + 1 == record.size() && record[at] == FileOp::Read;
    };
    s.checkSuccess = [](FaultRun& r, const Before& before, const std::string& what) {
        // The draws as the file holds them (the counters in front are the
        // program's work area).
        const DrawImage file = r.readImage("SAMSTAG.LOT");
        EXPECT_TRUE(std::equal(file.data() + kSlotAreaOffset, file.data() + kImageSize, r.app.image.data() + kSlotAreaOffset))
            << what;
        EXPECT_EQ(r.files(), before.files) << what;
        EXPECT_FALSE(r.ended) << what;
    };
    walk(s);
}

TEST(FileFaults, SavingChangedData) {
    Step s;
    s.name = "save";
    s.prepare = enterADraw;
    // "Datei speichern ...", "Ja".
    s.keys = [](ScriptedPlatform& p) { p.type("ds").type("j"); };
    s.failureText = helpTopicFor;
    s.takesNothing = [](FileOp op) { return op == FileOp::Write; };
    s.harmless = [](const std::vector<FileOp>& record, std::size_t at, int) { return afterTheRename(record, at); };
    s.checkSuccess = [](FaultRun& r, const Before& before, const std::string& what) {
        const std::vector<std::uint8_t> expected = imageFileBytes(before.image);
        EXPECT_EQ(r.readBytes("SAMSTAG.LOT"), std::string(expected.begin(), expected.end())) << what;
        EXPECT_EQ(r.app.file.dataChanged, 0) << what;
        EXPECT_FALSE(slotChanged(r.app.image, drawSlotOffset(95, 5))) << what;
        expectOthersUnchanged(r, before, "SAMSTAG.LOT", what);
    };
    walk(s);
}

TEST(FileFaults, SavingTheColours) {
    Step s;
    s.name = "ini";
    // "Farben", scheme 2, "Farbeinstellung speichern?" "Ja".
    s.keys = [](ScriptedPlatform& p) { p.type("hf").type("2").enter().type("j"); };
    s.failureText = helpTopicFor;
    s.takesNothing = [](FileOp op) { return op == FileOp::Write; };
    s.harmless = [](const std::vector<FileOp>& record, std::size_t at, int) { return afterTheRename(record, at); };
    s.checkSuccess = [](FaultRun& r, const Before& before, const std::string& what) {
        EXPECT_EQ(r.readBytes("TIPLUX.INI"), iniLine(r.app.tk) + "\r\n") << what;
        EXPECT_NE(r.readBytes("TIPLUX.INI"), kIniBefore) << what;
        expectOthersUnchanged(r, before, "TIPLUX.INI", what);
    };
    walk(s);
}

TEST(FileFaults, AFailedSaveIsToldEvenWhenItsHelpCannotBeRead) {
    Step s;
    s.name = "save";
    s.prepare = enterADraw;
    s.keys = [](ScriptedPlatform& p) { p.type("ds").type("j"); };
    walkSecondFailures(s, FileOp::Write, 1, ENOSPC, "Fehler Nr. 61: Datenträger voll");
    s.name = "ini";
    s.prepare = [](FaultRun&) {};
    s.keys = [](ScriptedPlatform& p) { p.type("hf").type("2").enter().type("j"); };
    walkSecondFailures(s, FileOp::Rename, 1, EACCES, "Fehler Nr. 70: Zugriff verweigert");
    s.name = "load";
    s.keys = [](ScriptedPlatform& p) { p.type("dl").enter(); };
    walkSecondFailures(s, FileOp::Read, 2, EIO, "Es ist leider Fehler Nr. 57 aufgetreten!");
}

TEST(FileFaults, ReadingTheHelp) {
    Step s;
    s.name = "help";
    s.keys = [](ScriptedPlatform& p) { p.scan(59); };  // F1
    s.failureText = [](FileOp, int) { return std::string("TIPLUX.HLP ist nicht lesbar!"); };
    s.checkSuccess = [](FaultRun& r, const Before& before, const std::string& what) {
        EXPECT_EQ(r.files(), before.files) << what;
    };
    walk(s);
    // The topic itself, when nothing fails.
    FaultRun r;
    bool shown = false;
    r.p.scan(59).then([&] { shown = r.screenHas("Die Kurzhilfe zum Programm."); }).esc();
    r.run();
    EXPECT_TRUE(shown);
}

TEST(FileFaults, PrintingTheResult) {
    Step s;
    s.name = "print";
    s.prepare = [](FaultRun& r) {
        r.app.tip.marked[3] = r.app.tip.marked[17] = 1;
    };
    s.keys = [](ScriptedPlatform& p) { p.scan(60).type("j"); };  // F2, "Ergebnis drucken?" "Ja"
    s.answer = 'w';  // the message goes, or "Wiederholen" at the printer question
    s.recovers = true;
    s.failureText = [](FileOp op, int err) {
        if (op == FileOp::Open) return std::string("Drucker nicht bereit!");
        return toUtf8(deviceErrorMessage(PrintFile::errorCode(err)));
    };
    // The printout of the run without failure (the first one walked).
    auto whole = std::make_shared<std::vector<std::string>>();
    s.checkSuccess = [whole](FaultRun& r, const Before& before, const std::string& what) {
        // Every line printed once, in order, whatever failed on the way.
        if (whole->empty()) *whole = r.p.printed;
        EXPECT_EQ(r.p.printed, *whole) << what;
        EXPECT_GT(whole->size(), 10u);
        EXPECT_EQ(r.files(), before.files) << what;
    };
    walk(s);
}

}  // namespace
