#include "features/common/printing.h"

#include <array>

#include "base/error_codes.h"
#include "base/text_rules.h"
#include "features/common/errors.h"
#include "lottery/data_status.h"
#include "lottery/lottery_title.h"
#include "lottery/win_overview.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

const std::string kMargin(kPrintMarginWidth, ' ');
constexpr int kHeaderWidth = 55;
constexpr int kRowsPerSheet = 55;
constexpr int kLastSheetPause = 275;  // after row 275 no further pause

// The printer question, asked at once: "Wiederholen" asks the printer again
// and asks again while it is not ready. False for "Abbruch" or Esc.
bool askUntilReady(AppState& app) {
    int selected = 1;
    do {
        // Button 1 is "Wiederholen"; any other answer gives up.
        if (askButtons(app.tk, "[Drucker nicht bereit!|Was nun ?][ &Wiederholen | &Abbruch ]", selected) != 1)
            return false;
    } while (!app.platform.printerReady());
    return true;
}

void printStatusLine(Toolkit& tk) {
    setScreenColours(tk);
    printTextAt(tk, kStatusRow, 1, padRight("Auswertung wird gedruckt - ESC zum Abbrechen", kColumns));
}

// The tip line(s) of the header: twenty numbers a line, the combination
// number after a list of six.
void printTipLines(PrintJob& job) {
    AppState& app = job.app();
    std::string line = kMargin + "Zahlen: ";
    int count = 0;
    for (int i = 0; i < static_cast<int>(app.tip.tipList.size()) && app.tip.tipList[i] != 0; ++i) {
        line += lastTwo(numText(app.tip.tipList[i])) + " ";
        ++count;
        if (count == 20 || count == 40) {
            job.line(line);
            line = std::string(18, ' ');
        }
    }
    if (count == 0) line += " Keine eingegeben";
    // Only six numbers have a combination number. The four- and
    // five-number searches list what they found while six stay marked.
    if (count == 6) {
        std::array<int, 6> numbers{};
        for (int k = 0; k < 6; ++k) numbers[k] = app.tip.tipList[k];
        line += kMargin + "Kombination: " + combinationNumber(app.file.highestNumber, numbers);
    }
    job.line(line);
}

// Esc pressed since the last look: asks whether to go on. False stops.
bool goOnPrinting(AppState& app) {
    pollInput(app.tk);
    if (lastKeyCode(app.tk) != kEscKey) return true;
    // Forgets this Esc, so that the look before the next row does not ask about it again.
    app.tk.LastKey.clear();
    return askYesNo(app.tk, "Druck wurde unterbrochen|Weiterdrucken?") == kAnswerYes;
}

// A new sheet after every 55 rows: the user changes the paper, and when the
// printer is ready again the next sheet starts with the header.
void pauseForNewSheet(PrintJob& job, const std::string& title, PrintLayout layout) {
    // False means the job has ended, so the user is not asked to change paper.
    if (!job.line("\r")) return;
    showMessage(job.app().tk, "Bitte eine Taste drücken wenn ein neues Blatt eingelegt ist"_cp, kMessageWaitsCleared);
    if (checkPrinterReady(job.app())) writeReportHeader(job, title, layout);
}

// While the printer takes nothing of a line: after a second the status
// line says so, and Esc or the right button end the whole job, as
// "Abbruch" at the printer question does. The status line is put back when
// the line has gone through or been given up.
class PrinterWaiting {
public:
    explicit PrinterWaiting(Toolkit& tk) : tk_(tk) {}
    ~PrinterWaiting() {
        if (noticeShown_) restoreRect(tk_, 1, kStatusRow, kColumns, 1, statusLine_);
    }
    PrinterWaiting(const PrinterWaiting&) = delete;
    PrinterWaiting& operator=(const PrinterWaiting&) = delete;

    // True to go on waiting.
    bool goOn() {
        const double now = tk_.platform.elapsedMs();
        if (!waiting_) {
            // What the screen holds (the box of the printout, the answered
            // question gone) shows while the program waits.
            waiting_ = true;
            since_ = now;
            tk_.platform.flush();
        }
        if (!noticeShown_ && now - since_ >= kNoticeAfterMs) {
            saveRect(tk_, 1, kStatusRow, kColumns, 1, statusLine_);
            setScreenColours(tk_);
            printTextAt(tk_, kStatusRow, 1,
                        padRight("Drucker nimmt nichts an - ESC oder rechte Maustaste bricht den Druck ab", kColumns));
            noticeShown_ = true;
        }
        pollInput(tk_);
        if (lastKeyCode(tk_) != kEscKey && tk_.MouseButtons != kRightButton) return true;
        // The key or click ends the printout and nothing else.
        if (tk_.MouseButtons == kRightButton) waitMouseRelease(tk_);
        tk_.LastKey.clear();
        tk_.MouseButtons = 0;
        return false;
    }

private:
    static constexpr double kNoticeAfterMs = 1000.0;
    Toolkit& tk_;
    bool waiting_ = false, noticeShown_ = false;
    double since_ = 0;
    ScreenRect statusLine_;
};

// An index outside the list gives an empty line, which lets the right column run past the last
// entry. The static string keeps the returned reference valid.
const std::string& lineAt(const std::vector<std::string>& lines, long index) {
    static const std::string kNone;
    return index >= 0 && index < static_cast<long>(lines.size()) ? lines[static_cast<std::size_t>(index)] : kNone;
}

}  // namespace

PrintJob::PrintJob(AppState& app) : app_(app) {}

// Runs on every way out of the owning function, also when the user gives up before the first line.
PrintJob::~PrintJob() { app_.platform.endPrintJob(); }

bool PrintJob::line(const std::string& text) {
    for (bool failedBefore = false; !ended_; failedBefore = true) {
        int code = 0;
        try {
            PrinterWaiting waiting(app_.tk);
            if (app_.platform.printLine(text, [&] { return waiting.goOn(); })) return true;
            ended_ = true;  // given up by the user while the printer waited
            return false;
        } catch (const ProgramError& e) {
            code = e.code;
        }
        const std::string message = deviceErrorMessage(code);
        if (message.empty()) return true;  // the line is skipped, the job goes on
        if (!failedBefore) {
            // The first failure of the line: its message, then the line
            // again once the printer is ready (paper put in, room made).
            ended_ = showMessage(app_.tk, message, kMessageWaitsCleared).escaped() || !checkPrinterReady(app_);
        } else {
            // The same line failed again: the user decides.
            ended_ = !askUntilReady(app_);
        }
    }
    return false;
}

bool checkPrinterReady(AppState& app) { return app.platform.printerReady() || askUntilReady(app); }

void writeReportHeader(PrintJob& job, const std::string& title, PrintLayout layout) {
    AppState& app = job.app();
    printStatusLine(app.tk);
    const std::string h = "TIPLUX Auswertung '" + trimBoth(title) + "'";
    long ruleLength = static_cast<long>(h.size());
    if (h.size() < static_cast<std::size_t>(kHeaderWidth)) {
        // Centres a short heading over a rule of 55 characters: a heading of 41 gets 7 spaces in
        // front. A longer heading starts at the margin and the rule takes its length.
        const long pad = roundHalfEven((kHeaderWidth - static_cast<double>(h.size())) / 2.0);
        job.line(kMargin + std::string(static_cast<std::size_t>(pad), ' ') + h);
        ruleLength = kHeaderWidth;
    } else {
        job.line(kMargin + h);
    }
    job.line(kMargin + repeatChar('=', ruleLength));
    job.line(kMargin + "Datei: " + app.file.fileName + systemTitle(app.file.fileName));
    job.line(kMargin + dataStatusText(app.file));
    job.line("");
    if (layout == kPrintOneColumnWithTip) printTipLines(job);
}

// For a header on its own: the job made here ends when the function returns.
void writeReportHeader(AppState& app, const std::string& title, PrintLayout layout) {
    PrintJob job(app);
    writeReportHeader(job, title, layout);
}

void printLines(AppState& app, const std::string& title, const std::vector<std::string>& lines,
                PrintLayout layout) {
    PrintJob job(app);
    showMessage(app.tk, "Bitte eine Taste drücken wenn der Drucker bereit ist"_cp, kMessageWaitsCleared);
    // Trailing empty lines are dropped, so they neither use paper nor cause a sheet pause. With
    // nothing left, last is -1 and no row is printed.
    long last = static_cast<long>(lines.size()) - 1;
    while (last >= 0 && lines[static_cast<std::size_t>(last)].empty()) --last;
    if (!checkPrinterReady(app)) return;
    writeReportHeader(job, title, layout);

    const bool twoColumns = layout == kPrintTwoColumns;
    // In two columns, row r pairs entry r with entry half + r. With entry 0 empty and last 10,
    // half is 5: row 0 is skipped, and rows 1 to 5 pair 1 with 6 up to 5 with 10.
    const long rowsEnd = twoColumns ? static_cast<long>(roundHalfEven((last + 0.5) / 2.0)) : last;
    const long half = rowsEnd;
    for (long r = 0; r <= rowsEnd && !job.ended(); ++r) {
        const bool printsRow = !twoColumns || !lineAt(lines, r).empty();
        if (printsRow) {
            if (!goOnPrinting(app)) break;
            if (twoColumns)
                job.line(kMargin + lineAt(lines, r) + std::string(15, ' ') + lineAt(lines, half + r));
            else
                job.line(kMargin + lineAt(lines, r));
        }
        // Pauses follow rows 55, 110, 165, 220 and 275. The test stands outside printsRow, so a
        // skipped row still counts towards the sheet.
        if (r > 0 && r % kRowsPerSheet == 0 && r <= kLastSheetPause) pauseForNewSheet(job, title, layout);
    }
    for (int i = 0; i < 3; ++i) job.line("");
}

void printBarChart(AppState& app, const std::string& title, const std::vector<std::string>& chartLines,
                   PrintLayout layout) {
    printLines(app, title, chartLines, layout);
}

}  // namespace tiplux
