// tiplux-lot: the command-line companion for TIPLUX data files. What each
// command does and how it is called is in lot_help.cpp, which prints it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/error_codes.h"
#include "base/text_rules.h"
#include "lottery/data_status.h"
#include "lottery/draw_csv.h"
#include "lottery/image_check.h"
#include "lottery/image_file.h"
#include "lottery/loaded_file.h"
#include "lottery/new_image.h"
#include "lottery/win_overview.h"
#include "lottery/year_window.h"
#include "platform/platform.h"
#include "analyse.h"
#include "locale_output.h"
#include "lot_common.h"
#include "lot_help.h"
#include "shipped_files.h"

namespace fs = std::filesystem;
using namespace tiplux;

namespace {

// A larger CSV file is certainly no draw list; it is not read whole.
constexpr std::size_t kMostCsvBytes = 16u << 20;

// Returns the status so that a command can leave with `return usage(...)`. All of it goes to
// standard error, which keeps redirected output free of it; an empty why prints the command list
// alone.
int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "tiplux-lot: " << why << "\n";
    std::cerr << lotUsage();
    return kBadUsage;
}

// The first argument is taken as the file whatever it looks like; the options follow in any order,
// and of a repeated one the last counts. All checks come before the write, so a refused call
// leaves the disk as it was.
int cmdNew(const std::vector<std::string>& args) {
    if (args.empty()) return usage("new: DATEI fehlt");
    const std::string file = args[0];
    std::optional<int> kind, firstYear, highest;
    bool force = false, window = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option as its number. It moves the loop's own i, captured
        // by reference, so the loop does not meet the number again as an option; a missing
        // argument or one that is no number gives false.
        auto value = [&](std::optional<int>& out) {
            if (i + 1 >= args.size()) return false;
            out = parseWholeNumber(args[++i]);
            return out.has_value();
        };
        if (a == "--force") force = true;
        else if (a == "--kind") { if (!value(kind)) return usage("new: --kind braucht eine Zahl"); }
        else if (a == "--first-year") {
            // Two digits or four, as a year is written everywhere else: "0082"
            // names neither a 5.01 year nor a window.
            const bool digits = i + 1 < args.size() && (args[i + 1].size() == 2 || args[i + 1].size() == 4) &&
                                args[i + 1].find_first_not_of("0123456789") == std::string::npos;
            // The digit test looks at args[i + 1] and so has to run before value() moves i. After
            // it, args[i] is the year itself, and its length decides the form: "82" is a year of a
            // 5.01 file, "1982" the start of a window.
            if (!digits || !value(firstYear)) return usage("new: --first-year braucht ein Jahr aus zwei oder vier Ziffern");
            window = args[i].size() == 4;
        }
        else if (a == "--highest") { if (!value(highest)) return usage("new: --highest braucht eine Zahl"); }
        else return usage("new: unbekannte Angabe " + quotedExcerpt(a));
    }
    // The checks below read all three values without asking again whether they are there.
    if (!kind || !firstYear || !highest) return usage("new: --kind, --first-year und --highest sind nötig");
    if (*kind > 2) return usage("new: --kind muss 0, 1 oder 2 sein");
    // Two digits: a year of 1955..1999 in a 5.01 file. Four digits: the
    // start of the file's 45-year window.
    if (!window && (*firstYear < kFirstFileYear || *firstYear > kLastFileYear))
        return usage("new: --first-year muss zwischen 55 und 99 liegen (oder ein Jahr von 1955 bis 2110 sein)");
    if (window && *firstYear < kClassicWindowStart)
        return usage("new: ein Fenster beginnt frühestens 1955, nicht " + std::to_string(*firstYear));
    // A window covers 45 years with its first one counted: 2110 ends in 2110 + 44 = 2154, while
    // 2111 would end in 2155 and is refused.
    if (window && !validWindowStart(*firstYear))
        return usage("new: das Fenster " + windowText(*firstYear) + " endet nach 2154; es beginnt spätestens 2110");
    // `--kind 1 --first-year 1982` stops here, `--kind 1 --first-year 82` goes on. Past this line
    // a window therefore means kind 0, which is why makeWindowImage below needs no kind.
    if (window && *kind != 0)
        return usage("new: nur Ziehungsdateien (--kind 0) haben ein Jahresfenster; Reihendateien nehmen --first-year JJ");
    if (*highest < kToolLowestHighestNumber || *highest > 49) return usage("new: --highest muss zwischen 6 und 49 liegen");
    std::error_code ec;
    // The call itself is well formed, so this counts as bad input and does not print the command
    // list.
    if (!force && fs::exists(file, ec)) {
        std::cerr << "tiplux-lot: " << file << " gibt es schon; --force überschreibt sie\n";
        return kBadInput;
    }
    DrawImage image = window ? makeWindowImage(*firstYear, *highest)
                             : makeEmptyImage(static_cast<LotteryKind>(*kind), *firstYear, *highest);
    try {
        writeImageFile(fs::path(file), image);
    } catch (const ProgramError& e) {
        return fail(file, e);
    }
    if (window)
        std::cout << "Datei " << file << " angelegt: Art " << *kind << ", Fenster " << windowText(*firstYear)
                  << ", höchste Zahl " << *highest << "\n";
    else
        std::cout << "Datei " << file << " angelegt: Art " << *kind << ", erstes Jahr " << *firstYear
                  << ", höchste Zahl " << *highest << "\n";
    return kOk;
}

// Works on a copy of the file in memory: loadSound fills image, importCsv changes only that, and
// the file is written once at the end. A rejected row therefore returns before anything reaches
// the disk. Options may stand anywhere; of the other two arguments the first is DATEI and the
// second CSV.
int cmdImport(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    ImportOptions options;
    for (const std::string& a : args) {
        if (a == "--replace") options.replace = true;
        else if (a == "--skip-outside") options.skipOutside = true;
        else if (a == "--update") options.update = true;
        else if (isOption(a)) return usage("import: unbekannte Angabe " + quotedExcerpt(a));
        else plain.push_back(a);
    }
    if (plain.size() != 2) return usage("import: DATEI und CSV sind nötig");
    const std::string& file = plain[0];
    const std::string& csvFile = plain[1];
    DrawImage image;
    int status = kOk;
    if (!loadSound(file, image, status)) return status;
    std::vector<std::uint8_t> csvBytes;
    // A folder gets a message of its own here, before the attempt to read it as a file.
    if (const int refused = refuseFolder(csvFile, "CSV-Datei"); refused != kOk) return refused;
    try {
        // Asks for one byte more than is allowed. A file of exactly 16777216 bytes passes, and a
        // longer one shows itself by the extra byte without being read to its end.
        csvBytes = readFileBytes(csvFile, kMostCsvBytes + 1);
    } catch (const ProgramError& e) {
        return fail(csvFile, e);
    }
    if (csvBytes.size() > kMostCsvBytes) {
        std::cerr << "tiplux-lot: " << csvFile << " ist zu groß für eine Ziehungsliste\n";
        return kBadInput;
    }
    const std::string csv(csvBytes.begin(), csvBytes.end());
    options.fileName = file;
    ImportResult r = importCsv(image, csv, options);
    if (!r.ok) {
        // At most 30 messages are printed, and the rest is given as a number: with an errorCount
        // of 45 the last line speaks of 15 more. The rest is reckoned from errorCount, not from
        // the length of the list.
        const std::size_t shown = 30;
        for (std::size_t i = 0; i < r.errors.size() && i < shown; ++i)
            std::cerr << csvFile << ": " << r.errors[i] << "\n";
        if (static_cast<std::size_t>(r.errorCount) > shown) {
            const int more = r.errorCount - static_cast<int>(shown);
            std::cerr << "... und " << countOf(more, "weiterer Fehler", "weitere Fehler") << "\n";
        }
        std::cerr << "tiplux-lot: " << countOf(r.errorCount, "Zeile", "Zeilen") << " abgelehnt, nichts übernommen, "
                  << file << " ist unverändert\n";
        return kBadInput;
    }
    // Nothing new (an archive imported again): the file stays untouched.
    if (r.added + r.replaced > 0) {
        try {
            writeImageFile(fs::path(file), image);
        } catch (const ProgramError& e) {
            return fail(file, e);
        }
    }
    std::cout << r.added << " neu aufgenommen, " << r.replaced << " ersetzt";
    // The two counts of passed-over rows appear only with the option that lets rows be passed
    // over, also when they are 0.
    if (options.update) std::cout << ", " << r.unchanged << " schon vorhanden übersprungen";
    if (options.skipOutside) std::cout << ", " << r.skipped << " außerhalb der Jahre der Datei übersprungen";
    std::cout << "\n";
    return kOk;
}

// On success nothing but the CSV goes to standard output, so it can be redirected into a file and
// given to import again.
int cmdExport(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("export: genau eine DATEI");
    DrawImage image;
    int status = kOk;
    if (!loadSound(args[0], image, status)) return status;
    std::cout << exportCsv(image);
    return kOk;  // main checks that the output was written
}

// Marks the given numbers in a tip, lets evaluateTipCounts run it against the draws of the file,
// and prints for each win class the count found beside the count a fair draw would lead one to
// expect.
int cmdEval(const std::vector<std::string>& args) {
    if (args.empty()) return usage("eval: DATEI fehlt");
    const std::string& file = args[0];
    DrawImage image;
    int status = kOk;
    if (!loadSound(file, image, status)) return status;

    const LoadedFileState state = fileState(file, image);
    TipSet tip;
    for (std::size_t i = 1; i < args.size(); ++i) {
        auto v = parseWholeNumber(args[i]);
        // Has to come before marked is touched, because the number is used directly as its index.
        // With a highest number of 49, both 0 and 50 are refused here; the test of v itself comes
        // first, since an argument that is no number has no value to compare.
        if (!v || *v < 1 || *v > state.highestNumber) {
            std::cerr << "tiplux-lot: Zahl " << quotedExcerpt(args[i]) << " liegt nicht in 1 bis " << state.highestNumber << "\n";
            return kBadInput;
        }
        // A number given twice would be marked once, and "3 3 7" would silently be evaluated as a
        // tip of two numbers.
        if (tip.marked[*v] == 1) {
            std::cerr << "tiplux-lot: Zahl " << *v << " ist doppelt angegeben\n";
            return kBadInput;
        }
        tip.marked[*v] = 1;
    }
    const DrawCounts counts = countDrawsAndEmptySlots(image, state.highestNumber);
    WinOverview overview;
    evaluateTipCounts(tip, state, image, overview);
    const std::array<std::string, 9> expected = expectedClassTexts(image, state, tip.markedCount);
    // kOverviewOrder only sets the order of the lines. The same code picks the label, the count
    // and the expected text, so each code in it has to be a valid index into the nine entries of
    // expected.
    for (int code : kOverviewOrder)
        std::cout << toUtf8(hitClassLabel(code)) << padLeft(numText(overviewValue(overview, code, counts.emptySlotCount)), 7)
                  << "   " << expected[code] << "\n";
    std::cout << padLeft(numText(counts.drawCount), 4) << (counts.drawCount == 1 ? " Tippreihe" : " Tippreihen")
              << " im Speicher\n";
    return kOk;
}

// Only reads. The findings are what was asked for and so go to standard output, but a file with
// findings still ends with kBadInput, so that a script can go by the status alone.
int cmdCheck(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("check: genau eine DATEI");
    const std::string& file = args[0];
    if (const int refused = refuseFolder(file, "Datendatei"); refused != kOk) return refused;
    std::vector<std::uint8_t> bytes;
    ImageCheck check;
    try {
        // Also hands back the bytes it checked. The image below is loaded from these, so the
        // summary describes what was checked and not a second reading of the file.
        check = checkDataFile(file, bytes);
    } catch (const ProgramError& e) {
        return fail(file, e);
    }
    if (!check.problems.empty()) {
        std::cout << file << ": " << check.problems.size() << (check.problems.size() == 1 ? " Befund" : " Befunde")
                  << "\n";
        for (const std::string& p : check.problems) std::cout << "  " << p << "\n";
        return kBadInput;
    }
    DrawImage image;
    loadImageBytes(bytes, image);
    // The classic window prints the first year as the file stores it. For a later window the
    // stored year has to be turned into a calendar year with the help of the window's start.
    const int start = windowStartYear(image);
    std::cout << file << ": in Ordnung (Art " << image.kindCode();
    if (start == kClassicWindowStart)
        std::cout << ", erstes Jahr " << image.firstYear();
    else
        std::cout << ", Fenster " << windowText(start) << ", erstes Jahr " << calendarYear(image.firstYear(), start);
    std::cout << ", höchste Zahl " << image.highestNumber() << ", "
              << (image.kind() == LotteryKind::DrawHistory ? countOf(check.drawCount, "Ziehung", "Ziehungen")
                                                           : countOf(check.drawCount, "Reihe", "Reihen"))
              << ")\n";
    return kOk;
}

// Reads the arguments, moves the window in memory with shiftWindow and writes the file only when
// the outcome is Shifted. Unlike in cmdNew, the file may stand before or after the options.
int cmdShift(const std::vector<std::string>& args) {
    std::optional<std::string> file;
    // Being empty also means that no --to was seen yet; the test for a second one relies on that.
    std::optional<int> to;
    bool dropOlder = false;
    // Counts by index because --to uses up the next argument. In `--to 1983 a.lot` the ++i inside
    // the condition steps over 1983, and it is reached only after the tests before it have found
    // an argument of four characters there.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--drop-older") {
            dropOlder = true;
        } else if (a == "--to") {
            // One year only: of two, the file would move to whichever came
            // last without a word.
            if (to) return usage("shift: --to nur einmal angeben");
            // Exactly four digits: "83" is no year of a window, "01983" none
            // a user would write.
            if (i + 1 >= args.size() || args[i + 1].size() != 4 || !(to = parseWholeNumber(args[++i])))
                return usage("shift: --to braucht ein Jahr mit genau vier Ziffern (z. B. 1983)");
        } else if (isOption(a)) {
            return usage("shift: unbekannte Angabe " + quotedExcerpt(a));
        } else if (file) {
            return usage("shift: genau eine DATEI");
        } else {
            file = a;
        }
    }
    if (!file || !to) return usage("shift: DATEI und --to JJJJ sind nötig");
    DrawImage image;
    int status = kOk;
    if (!loadSound(*file, image, status)) return status;

    const WindowShift r = shiftWindow(image, *to, dropOlder);
    const std::string from = "tiplux-lot: " + *file + ": ";
    // Every case but Shifted returns. There is no default, so a new outcome needs a case here that
    // returns, or it would go on to the write below.
    switch (r.outcome) {
        case WindowShift::Outcome::NotADrawFile:
            std::cerr << from << "nur Ziehungsdateien haben ein Jahresfenster\n";
            return kBadInput;
        case WindowShift::Outcome::EarlierStart:
            std::cerr << from << "das Fenster " << windowText(r.oldStart) << " rückt nur vorwärts; " << *to
                      << " liegt vor seinem Beginn " << r.oldStart << "\n";
            return kBadInput;
        case WindowShift::Outcome::StartTooLate:
            std::cerr << from << "ein Fenster beginnt spätestens " << kLatestWindowStart << " (Ende "
                      << kLatestWindowStart + kWindowYears - 1 << "), nicht " << *to << "\n";
            return kBadInput;
        // A window begins in week 41 of its first year, not in January. When the start moves to
        // 1983, a draw of week 40 / 1983 falls out and one of week 41 / 1983 stays.
        case WindowShift::Outcome::DrawsFallOut:
            std::cerr << from << countOf(r.dropped, "Ziehung liegt", "Ziehungen liegen")
                      << " vor Woche 41 / " << r.newStart
                      << (r.dropped == 1 ? " und passt" : " und passen") << " nicht in das Fenster "
                      << windowText(r.newStart) << "; --drop-older entfernt sie. " << *file << " ist unverändert\n";
            return kBadInput;
        // Counts as success, so the same shift can be run twice; the file is not written again.
        case WindowShift::Outcome::Unchanged:
            std::cout << "Fenster " << windowText(r.oldStart) << " beginnt schon " << r.newStart
                      << ", nichts geändert\n";
            return kOk;
        case WindowShift::Outcome::Shifted:
            break;
    }
    // Caught here because only this function knows which argument is the file: runCommand would
    // name args[0], and that may be --to.
    try {
        writeImageFile(fs::path(*file), image);
    } catch (const ProgramError& e) {
        return fail(*file, e);
    }
    std::cout << "Fenster " << windowText(r.oldStart) << " -> " << windowText(r.newStart) << ": "
              << countOf(r.moved, "Ziehung", "Ziehungen") << " verschoben";
    if (r.dropped > 0)
        std::cout << ", " << countOf(r.dropped, "Ziehung", "Ziehungen") << " vor Woche 41 / " << r.newStart << " entfernt";
    std::cout << "\n";
    return kOk;
}

// A working folder as the build ships it: the seven files of the lottery
// file table, the draw histories as windows 1982-2026 (SAMSTAG.LOT and
// MITTW_A.LOT with the draws of the histories the tool carries), and the
// help file, manual and read-me, so that the program opens there without
// missing any. A folder that is not there is made. Files of those names
// that are there already may hold someone's draws: without --force nothing
// is written then.
constexpr int kShippedWindowStart = 1982;
// Ties a data file to the CSV it is filled from. dataFile has to match a fileName in kLotteryFiles
// exactly, or the row is never used; csv is the name that shippedFileBytes knows.
struct ShippedHistory {
    std::string_view dataFile;
    std::string_view csv;
};
// A draw file without a row here is made empty. Several rows for one file would be imported one
// after the other and their draws added up.
constexpr ShippedHistory kShippedHistories[] = {
    {"SAMSTAG.LOT", "samstag-1982-2026.csv"},
    {"MITTW_A.LOT", "mittwoch-2000-2026.csv"},
};
constexpr std::string_view kShippedTexts[] = {"TIPLUX.HLP", "TIPLUX.DOC", "LIESMICH"};

// Goes in three steps: make every file in memory, look at the folder, then write. Each check that
// can refuse the call stands before the first write of a file.
int cmdShipped(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    bool force = false;
    for (const std::string& a : args) {
        if (a == "--force") force = true;
        else if (isOption(a)) return usage("shipped: unbekannte Angabe " + quotedExcerpt(a));
        else plain.push_back(a);
    }
    if (plain.size() != 1) return usage("shipped: genau ein ORDNER");
    // An empty path joined with a file name is just the file name, which would mean the current
    // folder.
    if (plain[0].empty()) return usage("shipped: ORDNER fehlt (leerer Name)");
    const fs::path dir = plain[0];

    // Everything is made in memory first: a file the tool cannot make
    // leaves the folder as it was.
    struct Made {
        std::string name;
        DrawImage image;
        std::string text;  // the bytes of a text file
        // Decides which of the two contents is written: image when true, text when false. The
        // other one stays unused.
        bool isData = true;
        // What the final message adds about the file; empty for the text files, whose message then
        // ends after "angelegt".
        std::string said;
    };
    std::vector<Made> made;
    for (const LotteryFileInfo& f : kLotteryFiles) {
        Made m;
        m.name = std::string(f.fileName);
        if (f.kind == LotteryKind::DrawHistory) {
            // Draw files take the common window start and not the first year of the table; that
            // one is used only for the other kinds below.
            m.image = makeWindowImage(kShippedWindowStart, f.highestNumber);
            int draws = 0;
            for (const ShippedHistory& h : kShippedHistories) {
                if (h.dataFile != f.fileName) continue;
                const std::optional<std::string_view> csv = shippedFileBytes(h.csv);
                ImportOptions options;
                options.fileName = m.name;
                const ImportResult r = csv ? importCsv(m.image, *csv, options) : ImportResult{};
                if (!r.ok) {
                    std::cerr << "tiplux-lot: die Ziehungen für " << m.name << " (" << h.csv
                              << ") lassen sich nicht übernehmen\n";
                    for (const std::string& e : r.errors) std::cerr << "  " << e << "\n";
                    return kBadInput;
                }
                draws += r.added;
            }
            m.said = "Fenster " + windowText(kShippedWindowStart) + ", höchste Zahl " +
                     std::to_string(f.highestNumber) + ", " + countOf(draws, "Ziehung", "Ziehungen");
        } else {
            m.image = makeEmptyImage(f.kind, f.firstYear, f.highestNumber);
            m.said = "Art " + std::to_string(static_cast<int>(f.kind)) + ", erstes Jahr " + std::to_string(f.firstYear) +
                     ", höchste Zahl " + std::to_string(f.highestNumber);
        }
        made.push_back(std::move(m));
    }
    for (std::string_view name : kShippedTexts) {
        const std::optional<std::string_view> bytes = shippedFileBytes(name);
        // Still before the folder is made, so a text that is not there leaves no empty folder
        // behind.
        if (!bytes) {
            std::cerr << "tiplux-lot: " << name << " fehlt dem Werkzeug\n";
            return kBadInput;
        }
        Made m;
        m.name = std::string(name);
        m.text = std::string(*bytes);
        m.isData = false;
        made.push_back(std::move(m));
    }

    std::error_code ec;
    // Makes missing parent folders as well. The failure comes back in ec as a number of the
    // system, which is turned into the program's own code before errorText can describe it.
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            const int code = errorCodeFromErrno(ec.value());
            std::cerr << "tiplux-lot: der Ordner " << plain[0] << " lässt sich nicht anlegen: " << errorText(code) << "\n";
            return kBadInput;
        }
        std::cout << "Ordner " << plain[0] << " angelegt\n";
    } else if (!fs::is_directory(dir, ec)) {
        std::cerr << "tiplux-lot: " << plain[0] << " ist kein Ordner\n";
        return kBadInput;
    }
    if (!force) {
        // Collects all names before refusing, so that the user sees at once everything --force
        // would replace. One file already there is enough to write none.
        std::vector<std::string> present;
        for (const Made& m : made)
            if (fs::exists(dir / m.name, ec)) present.push_back(m.name);
        if (!present.empty()) {
            std::cerr << "tiplux-lot: in " << plain[0] << " gibt es schon";
            for (const std::string& name : present) std::cerr << " " << name;
            std::cerr << "; nichts geschrieben (--force ersetzt sie)\n";
            return kBadInput;
        }
    }
    // Writes in the order of made and reports each file once it is on disk. The first failure ends
    // the loop; the files written before it stay.
    for (Made& m : made) {
        const fs::path path = dir / m.name;
        try {
            if (m.isData)
                writeImageFile(path, m.image);
            else
                writeFileSafely(path, reinterpret_cast<const std::uint8_t*>(m.text.data()), m.text.size());
        } catch (const ProgramError& e) {
            return fail(path.string(), e);
        }
        std::cout << "Datei " << m.name << " angelegt" << (m.said.empty() ? "" : ": " + m.said) << "\n";
    }
    return kOk;
}

}  // namespace

namespace {

// Takes args by value because the command's name is removed from it: the commands see only their
// own arguments, with args[0] the first one after the name.
int runCommand(std::vector<std::string> args) {
    if (args.empty()) return usage("");
    if (args[0] == "--version") {
        std::cout << "tiplux-lot (TIPLUX 5.01)\n";
        return kOk;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    // Stands before the commands, so `new a.lot --help` prints help and creates nothing. An
    // unknown command has no help text and goes on to the usage message at the end, even with
    // --help.
    if (const std::string help = lotCommandHelp(command); !help.empty() && asksForHelp(args)) {
        std::cout << help;
        return kOk;
    }
    try {
        if (command == "new") return cmdNew(args);
        if (command == "import") return cmdImport(args);
        if (command == "export") return cmdExport(args);
        if (command == "eval") return cmdEval(args);
        if (command == "check") return cmdCheck(args);
        if (command == "shift") return cmdShift(args);
        if (command == "shipped") return cmdShipped(args);
        if (command == "analyse") return cmdAnalyse(args);
        if (command == "--help" || command == "-h" || command == "help") {
            std::cout << lotUsage() << lotCommonHelp();
            return kOk;
        }
    } catch (const ProgramError& e) {
        // Names the first argument as the file, or the command if there is none. That is only a
        // guess for commands that allow options first, which is why they catch the errors of their
        // own files themselves.
        return fail(args.empty() ? command : args[0], e);
    } catch (const std::exception& e) {
        std::cerr << "tiplux-lot: " << e.what() << "\n";
        return kBadInput;
    }
    // Reached only when no name matched, since each branch above returns.
    return usage("unbekannter Befehl " + quotedExcerpt(command));
}

}  // namespace

int main(int argc, char** argv) {
    // Has to be a named object: it then lives until main returns, while an unnamed one would be
    // gone before the first output.
    const lot::LocaleOutput localeOutput;
    int status = runCommand(std::vector<std::string>(argv + 1, argv + argc));
    // What a command printed is its result: output that could not be
    // written (a full disk, a closed pipe) is no success.
    std::cout.flush();
    // A stream keeps its error state, so this also notices a write that failed in the middle of a
    // command and not just the last flush.
    if (!std::cout) {
        std::cerr << "tiplux-lot: die Ausgabe lässt sich nicht schreiben\n";
        // A failure the command already reported keeps its status; only a success is turned into
        // kBadInput.
        if (status == kOk) status = kBadInput;
    }
    return status;
}
