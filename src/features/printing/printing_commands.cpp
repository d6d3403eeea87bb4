/*
 * Turns the counters already in app.overview, or the lines of a help file, into text lines that go
 * one by one to a PrintJob. Both commands ask first and check the printer only after a yes, so a
 * refusal never reaches the check. Nothing is evaluated here, so app.overview must already match
 * the current tip.
 */
#include "features/printing/printing_commands.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "features/common/main_view.h"
#include "features/common/errors.h"
#include "features/common/printing.h"
#include "lottery/win_overview.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/messages.h"

namespace tiplux {

void printResult(AppState& app) {
    const std::string margin(kPrintMarginWidth, ' ');
    PrintJob job(app);
    if (askYesNo(app.tk, "Ergebnis drucken?") != kAnswerYes) return;
    if (!checkPrinterReady(app)) return;
    writeReportHeader(job, "Gewinnübersicht"_cp, kPrintOneColumnWithTip);
    job.line("");
    job.line(margin + "Ergebnis");
    job.line(margin + "--------");

    struct Column {
        int code;
        const char* text;
    };
    // Each row pairs two class codes for one printed line. Code 7 stands beside 2, which leaves
    // code 8 without a partner, so it is printed alone after the loop.
    const std::array<std::array<Column, 2>, 4> rows{{
        {{{0, " mal null   Treffer   "}, {4, " mal vier   Treffer   "}}},
        {{{1, " mal einen  Treffer   "}, {5, " mal fünf   Treffer   "}}},
        {{{2, " mal zwei   Treffer   "}, {7, " mal fünf + Zusatzzahl"}}},
        {{{3, " mal drei   Treffer   "}, {6, " mal sechs  Treffer   "}}},
    }};
    auto column = [&](const Column& c) {
        return margin + padLeft(numText(overviewValue(app.overview, c.code, app.file.emptySlotCount)), 4) +
               cp(c.text);
    };
    for (const auto& row : rows) job.line(column(row[0]) + column(row[1]));
    job.line(column({8, " mal drei + Zusatzzahl"}));
    for (int i = 0; i < 3; ++i) job.line("");
}

void printManual(AppState& app) {
    Toolkit& tk = app.tk;
    PrintJob job(app);
    if (askYesNo(tk, "Soll das Handbuch wirklich|gedruckt werden ?") == kAnswerYes && checkPrinterReady(app)) {
        if (!fileExists(tk, "TIPLUX.HLP")) {
            showMessage(tk, "Hilfefile TIPLUX.HLP nicht vorhanden", kMessageWaits);
        } else {
            std::vector<std::string> lines;
            // The vector lives outside the lambda, so it stays empty when the read throws, and the
            // loop below then prints nothing.
            runUnderRecovery(app, [&] { lines = app.platform.readLines("TIPLUX.HLP"); });
            showMessage(tk, "Drucke Handbuch", kMessageStays);
            const std::string margin(15, ' ');
            const std::string bar(40, cp("▒")[0]);
            // A printer failure that the user answers with "Abbruch" ends
            // the whole manual, not just the line.
            for (std::size_t i = 0; i < lines.size() && !job.ended(); ++i) {
                const std::string& line = lines[i];
                if (!line.empty() && line[0] == ':') {
                    // The size still counts the leading colon: a 10-byte line gives (40 - 10) / 2
                    // = 15 blanks before its 9 title bytes. From 40 bytes on the pad is 0, as a
                    // negative one would become a huge length in the cast.
                    long pad = line.size() >= 40 ? 0 : roundHalfEven((40.0 - line.size()) / 2.0);
                    for (const std::string& out :
                         {std::string(), std::string(), margin + bar,
                          margin + std::string(static_cast<std::size_t>(pad), ' ') + line.substr(1), margin + bar})
                        job.line(out);
                } else {
                    job.line(margin + line);
                }
            }
        }
    }
    // Refusal, a missing file and an ended job all arrive here too.
    drawMainScreen(app);
}

}  // namespace tiplux
