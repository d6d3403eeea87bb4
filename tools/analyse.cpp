/*
 * Handles the analyse command and supplies the expected win counts as text. The command checks its
 * arguments, loads the file, keeps the draws the tests can use and passes their numbers to
 * analyseDraws. One result and one head then feed both the text report on standard output and, if
 * asked for, the HTML page. Everything from loading onward is compiled only with Boost.Math, while
 * the expected counts need only the exact distributions and are built either way.
 */
#include "analyse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "analysis/file_draws.h"
#include "analysis/report.h"
#include "base/text_rules.h"
#include "base/error_codes.h"
#include "lottery/draw_csv.h"
#include "lot_common.h"
#include "lot_help.h"
#include "platform/file_io.h"
#include "platform/platform.h"
#ifdef TIPLUX_HAVE_BOOST_MATH
#include "analysis/fairness.h"
#endif

namespace fs = std::filesystem;

namespace tiplux {

namespace {

// Returns the status so that a caller can report and leave in one statement.
int usage(const std::string& why) {
    std::cerr << "tiplux-lot: analyse: " << why << "\n" << lotCommandUsage("analyse");
    return kBadUsage;
}

#ifdef TIPLUX_HAVE_BOOST_MATH
std::string weekText(const analysis::FileDraw& d) { return "Woche " + std::to_string(d.week) + " / " + std::to_string(d.year); }

// Writes the page through the safe save of the data files: a fresh
// temporary file beside it, renamed over it, so a page that cannot be
// written whole leaves no half page behind and nothing planted under a
// temporary name is followed. Returns "" or why it failed.
std::string writePage(const std::string& path, const std::string& text) {
    try {
        writeFileSafely(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        return {};
    } catch (const ProgramError& e) {
        return errorText(e.code);
    }
}

// The page would take the place of the file it is made from.
bool sameFile(const std::string& a, const std::string& b) {
    // Compares the files themselves, so another spelling of the path or a link also matches. A
    // page that does not exist yet sets ec or yields false, and counts as a different file.
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}
#endif

}  // namespace

int cmdAnalyse(const std::vector<std::string>& args) {
    std::optional<std::string> file, page;
    std::optional<int> last;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--last") {
            // The order of the conditions matters: the bounds check comes before ++i reads the
            // value, and *last is read only once parsing has given one. A repeated --last replaces
            // the earlier value.
            if (i + 1 >= args.size() || !(last = parseWholeNumber(args[++i])) || *last < 1)
                return usage("--last braucht eine Anzahl von Ziehungen (1 oder mehr)");
        } else if (a == "--html") {
            // The next argument is taken as the name as it stands, even if it looks like an
            // option.
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage("--html braucht den Namen der Seite");
            page = args[++i];
        } else if (isOption(a)) {
            return usage("unbekannte Angabe " + quotedExcerpt(a));
        } else if (file) {
            return usage("genau eine DATEI");
        } else {
            file = a;
        }
    }
    if (!file) return usage("DATEI fehlt");
#ifndef TIPLUX_HAVE_BOOST_MATH
    std::cerr << "tiplux-lot: analyse gibt es in diesem Build nicht: er wurde ohne Boost.Math übersetzt "
                 "(Debian: libboost-dev installieren und neu bauen)\n";
    return kBadInput;
#else
    DrawImage image;
    int status = kOk;
    if (!loadSound(*file, image, status)) return status;
    const LoadedFileState state = fileState(*file, image);
    const std::string from = "tiplux-lot: " + *file + ": ";
    if (state.kind != LotteryKind::DrawHistory) {
        std::cerr << from << "enthält Tippreihen, keine Ziehungen; analyse wertet nur Ziehungsdateien aus\n";
        return kBadInput;
    }
    // With 6 from 6 only one draw is possible, and analyseDraws would divide by N - 6 = 0.
    if (state.highestNumber < 7) {
        std::cerr << from << "bei 6 aus " << state.highestNumber << " ist jede Ziehung gleich; nichts auszuwerten\n";
        return kBadInput;
    }
    std::vector<analysis::FileDraw> draws;
    int leftOut = 0;
    for (const analysis::FileDraw& d : analysis::fileDraws(image, state)) {
        // The tests are built for six numbers per draw, so others are only counted. This runs
        // before --last is applied: --last counts six-number draws, while leftOut covers the whole
        // file.
        if (d.shape.numbers == 6) draws.push_back(d);
        else ++leftOut;
    }
    // Keeps the end of the list: with 100 draws and --last 30 the first 70 go. The size test keeps
    // the iterator from moving before begin() when more draws are asked for than there are.
    if (last && static_cast<std::size_t>(*last) < draws.size()) draws.erase(draws.begin(), draws.end() - *last);
    if (draws.empty()) {
        std::cerr << from << "enthält keine Ziehung mit sechs Zahlen; nichts auszuwerten\n";
        return kBadInput;
    }
    // The message names --last 1 as the cause when it was given, otherwise the file.
    if (draws.size() == 1) {
        std::cerr << from << (last && *last == 1 ? "--last 1 lässt" : "enthält") << " nur eine Ziehung; "
                  << "eine Auswertung braucht mindestens zwei\n";
        return kBadInput;
    }
    std::vector<analysis::Draw> numbers;
    for (const analysis::FileDraw& d : draws) numbers.push_back(d.numbers);
    const analysis::Analysis result = analysis::analyseDraws(numbers, state.highestNumber);
    analysis::ReportHead head;
    head.fileName = fs::path(*file).filename().string();
    head.range = weekText(draws.front()) + " bis " + weekText(draws.back());
    // 0 can stand for "no --last" because the argument check accepts only 1 or more.
    head.last = last.value_or(0);
    head.leftOut = leftOut;
    std::cout << analysis::textReport(result, head);
    if (page) {
        // Must come before writePage, whose rename would replace the draw file. The text report is
        // already out by now, so a refused or failed page changes only the exit status.
        if (sameFile(*page, *file)) {
            std::cerr << "tiplux-lot: die Seite " << *page << " wäre die ausgewertete Datei selbst; "
                      << "sie bleibt, wie sie ist\n";
            return kBadInput;
        }
        if (const std::string why = writePage(*page, analysis::htmlPage(result, head)); !why.empty()) {
            std::cerr << "tiplux-lot: die Seite " << *page << " lässt sich nicht schreiben: " << why << "\n";
            return kBadInput;
        }
        std::cout << "Seite " << *page << " geschrieben\n";
    }
    return kOk;  // main checks that the output was written
#endif
}

std::array<std::string, 9> expectedClassTexts(const DrawImage& image, const LoadedFileState& state, int tipSize) {
    // Takes in draws of every shape, unlike the command above, which keeps only those with six
    // numbers.
    const std::array<long double, 9> e =
        analysis::expectedClassCounts(analysis::fileDraws(image, state), usableHighestNumber(state), tipSize);
    std::array<std::string, 9> texts;
    for (int c = 0; c < 9; ++c) {
        // Six significant digits, written out in full also for the tiny
        // expectations of the high classes (no "2,2e-05" for a count).
        char buf[48];
        // Below 1e-4 is exactly where %Lg would switch to an exponent. Zero has no logarithm and
        // goes to the other branch, which prints "0".
        if (e[c] > 0 && e[c] < 1e-4L) {
            // For 0.000022 the floored logarithm is -5, giving 5 + 5 = 10 decimals and
            // "0.0000220000", six significant digits. The cap of 30 decimals keeps the text well
            // inside buf.
            const int decimals = std::min(30, 5 - static_cast<int>(std::floor(std::log10(e[c]))));
            std::snprintf(buf, sizeof buf, "%.*Lf", decimals, e[c]);
        } else {
            std::snprintf(buf, sizeof buf, "%.6Lg", e[c]);
        }
        std::string s = buf;
        for (char& ch : s)
            if (ch == '.') ch = ',';
        texts[c] = "erwartet " + s;
    }
    return texts;
}

}  // namespace tiplux
