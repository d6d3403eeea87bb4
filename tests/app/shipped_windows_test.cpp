// The shipped draw files in the whole program: the Saturday file takes the
// first draw of 2027 by moving its window on a year, the Wednesday file
// shows its history, the four empty files take today's draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "lottery/data_status.h"
#include "support/program_support.h"
#include "support/test_history.h"
#include "support/window_file.h"
#include "ui/keys.h"

using namespace tiplux;
using namespace tiplux::testing;

namespace {

namespace fs = std::filesystem;

const std::array<int, 6> kTip{3, 12, 17, 24, 38, 49};

void useShipped(ProgramFixture& f, const std::string& name) {
    fs::copy_file(TIPLUX_BINARY_DIR "/data/" + name, f.path(name), fs::copy_options::overwrite_existing);
}

// The nine values of the win overview, rows 11..19 in the order of the
// panel, counted here from the draws alone (none has a bonus number).
std::array<int, 9> overviewOf(const std::vector<testdata::HistoryDraw>& draws, const std::array<int, 6>& tip) {
    std::array<int, 7> byHits{};
    for (const testdata::HistoryDraw& d : draws) {
        int hits = 0;
        for (int n : d.numbers) hits += static_cast<int>(std::count(tip.begin(), tip.end(), n));
        ++byHits[static_cast<std::size_t>(hits)];
    }
    return {byHits[0], byHits[1], byHits[2], byHits[3], 0, byHits[4], byHits[5], 0, byHits[6]};
}

void expectOverview(const ProgramFixture& f, const std::array<int, 9>& values) {
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.p.rowText(11 + i).substr(67, 5), padLeft(numText(values[static_cast<std::size_t>(i)]), 5))
            << "row " << 11 + i << ": " << f.row(11 + i);
}

// Two digits mark a number on the grid.
void markTip(ProgramFixture& f) {
    for (int n : kTip) f.p.type((n < 10 ? "0" : "") + std::to_string(n));
}

enum class Way { TakingUp, Editing };

}  // namespace

// Week 1 of 2027 into the shipped SAMSTAG.LOT (1982-2026), taken up from
// the marked tip or added with the typed year "27": "Ja" moves the window
// to 1983-2027, dropping exactly the draws of 1982 and of weeks 1..40 of
// 1983, and the draw is stored and saved.
TEST(ShippedSaturdayWindow, TheFirstDrawOf2027MovesTheWindowOnYes) {
    const std::vector<testdata::HistoryDraw> shipped = testdata::readHistory(testdata::shippedHistoryCsvPath());
    ASSERT_EQ(shipped.size(), 2285u);
    std::vector<testdata::HistoryDraw> kept;
    int dropped = 0;
    for (const testdata::HistoryDraw& d : shipped) {
        if (d.year == 1982 || (d.year == 1983 && d.week <= 40)) ++dropped;
        else kept.push_back(d);
    }
    testdata::HistoryDraw first2027;
    first2027.year = 2027;
    first2027.week = 1;
    std::copy(kTip.begin(), kTip.end(), first2027.numbers.begin());
    std::vector<testdata::HistoryDraw> after = kept;
    after.push_back(first2027);

    for (const Way way : {Way::TakingUp, Way::Editing}) {
        const char* what = way == Way::TakingUp ? "taking up" : "adding";
        ProgramFixture f;
        useShipped(f, "SAMSTAG.LOT");
        f.p.enter();
        markTip(f);
        f.p.alt('z').type(way == Way::TakingUp ? "z" : "h");
        f.p.type("1").tab().type("27").enter();
        f.p.then([&] {
            EXPECT_TRUE(f.screenHas("Die Datei hält die Jahre 1982-2026.")) << what << "\n" << f.p.screenUtf8();
            EXPECT_TRUE(f.screenHas("Soll das Fenster auf 1983-2027 weiterrücken?")) << what;
            EXPECT_TRUE(f.screenHas("Dabei fallen " + std::to_string(dropped) + " Ziehungen heraus:")) << what;
            EXPECT_TRUE(f.screenHas("die von 1982 und die der Wochen 1-40 von 1983.")) << what;
            EXPECT_TRUE(f.screenHas("< Nein >")) << what;
        }).type("j");
        f.p.then([&] {
            EXPECT_TRUE(f.screenHas("< Ziehung  1 / 27 >")) << what << "\n" << f.p.screenUtf8();
            EXPECT_TRUE(f.screenHas("Zusatzzahl   [50]")) << what;
        });
        if (way == Way::TakingUp) {
            f.p.enter();
        } else {
            for (std::size_t k = 0; k < kTip.size(); ++k) {
                if (k > 0) f.p.tab();
                f.p.type(std::to_string(kTip[k]));
            }
            f.p.enter().type("j");  // "Sollen die Zahlen übernommen werden?"
        }
        f.p.then([&] {
            EXPECT_NE(f.row(8).find("Stand: 1 / 27"), std::string::npos) << what << ": " << f.row(8);
            EXPECT_NE(f.row(6).find(std::to_string(after.size()) + " Tippreihen im Speicher"), std::string::npos)
                << what << ": " << f.row(6);
            expectOverview(f, overviewOf(after, kTip));
        });
        f.p.type("d").type("s").then([&] {
            EXPECT_TRUE(f.screenHas("Fenster 1983-2027")) << what << "\n" << f.p.screenUtf8();
            EXPECT_TRUE(f.screenHas("    1. Woche 2027")) << what;
        }).type("j");
        f.p.type("d").type("b").type("j");
        f.run();
        EXPECT_TRUE(f.ended) << f.report;

        DrawImage saved = f.readImage("SAMSTAG.LOT");
        EXPECT_EQ(windowStartYear(saved), 1983) << what;
        for (const testdata::HistoryDraw& d : after) {
            const int off = testdata::windowSlot(d.year, d.week, 1983);
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(saved[off + 2 + k], d.numbers[static_cast<std::size_t>(k)]) << what << " " << d.date;
            EXPECT_EQ(saved[off + 8], kNoNumber);
        }
        EXPECT_EQ(countDrawsAndEmptySlots(saved, 49).drawCount, static_cast<int>(after.size())) << what;
    }
}

// "Nein" is selected: Enter leaves the file as it was and nothing is
// offered for saving.
TEST(ShippedSaturdayWindow, NoLeavesTheFileAsItWas) {
    ProgramFixture f;
    useShipped(f, "SAMSTAG.LOT");
    const std::string before = f.readBytes("SAMSTAG.LOT");
    f.p.enter();
    markTip(f);
    f.p.alt('z').type("z");
    f.p.type("1").tab().type("27").enter();
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Soll das Fenster auf 1983-2027 weiterrücken?")) << f.p.screenUtf8(); })
        .enter();
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Keine Änderungen durchgeführt!")) << f.p.screenUtf8(); }).key(' ');
    f.p.then([&] { EXPECT_NE(f.row(8).find("Stand: 29 / 26"), std::string::npos) << f.row(8); });
    bool saveOffered = false;
    f.p.type("d").type("b").then([&] { saveOffered = f.screenHas("speichern ?") || f.screenHas("Geänderte Daten"); });
    f.p.type("j");
    f.run();
    EXPECT_TRUE(f.ended) << f.report;
    EXPECT_FALSE(saveOffered);
    EXPECT_EQ(f.readBytes("SAMSTAG.LOT"), before);
}

// The shipped MITTW_A.LOT holds the Wednesday draws 2000-2026: its status,
// its count and the win overview of a tip agree with a count of the CSV.
TEST(ShippedWednesdayFile, ShowsTheWednesdayDraws) {
    const std::vector<testdata::HistoryDraw> wednesday =
        testdata::readHistory(TIPLUX_SOURCE_DIR "/data/mittwoch-2000-2026.csv");
    ASSERT_EQ(wednesday.size(), 1338u);
    ProgramFixture f;
    useShipped(f, "MITTW_A.LOT");
    f.p.scan(kDown).scan(kDown).enter();  // Mittwochlotto Ziehung A
    f.p.then([&] {
        EXPECT_NE(f.row(8).find("Stand: 29 / 26"), std::string::npos) << f.row(8);
        EXPECT_NE(f.row(6).find("1338 Tippreihen im Speicher"), std::string::npos) << f.row(6);
    });
    markTip(f);
    f.p.then([&] { expectOverview(f, overviewOf(wednesday, kTip)); });
    f.p.type("d").type("b").type("j");
    f.run();
    EXPECT_TRUE(f.ended) << f.report;
}

// The four shipped files without draws are windows 1982-2026 too: each
// takes a draw of 2026 and saves it in its calendar year.
TEST(ShippedEmptyFiles, TakeADrawOf2026) {
    const struct {
        const char* file;
        int downs;
    } files[] = {{"AUSWAHL.LOT", 1}, {"MITTW_B.LOT", 3}, {"OESTERR.LOT", 4}, {"SCHWEIZ.LOT", 5}};
    for (const auto& file : files) {
        ProgramFixture f;
        useShipped(f, file.file);
        for (int i = 0; i < file.downs; ++i) f.p.scan(kDown);
        f.p.enter();
        for (const char* n : {"1", "2", "3", "4", "5", "6"}) f.p.type(n).enter();
        f.p.alt('z').type("z").type("30").tab().type("26").enter();
        f.p.then([&] { EXPECT_TRUE(f.screenHas("< Ziehung  30 / 26 >")) << file.file << "\n" << f.p.screenUtf8(); });
        f.p.type("7").enter();
        f.p.then([&] { EXPECT_NE(f.row(8).find("Stand: 30 / 26"), std::string::npos) << file.file << ": " << f.row(8); });
        f.p.type("d").type("s").then([&] { EXPECT_TRUE(f.screenHas("   30. Woche 2026")) << file.file; }).type("j");
        f.p.type("d").type("b").type("j");
        f.run();
        EXPECT_TRUE(f.ended) << f.report;
        const DrawImage saved = f.readImage(file.file);
        EXPECT_EQ(windowStartYear(saved), 1982) << file.file;
        const int off = testdata::windowSlot(2026, 30);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(saved[off + 2 + k], k + 1) << file.file;
        EXPECT_EQ(saved[off + 8], 7) << file.file;
    }
}

// The folder `tiplux-lot shipped` makes is complete: the program opens
// there without the missing-files warning, with the Saturday history.
TEST(ShippedFolder, OpensWithoutTheMissingFilesWarning) {
    ProgramFixture f(false);
    for (const LotteryFileInfo& info : kLotteryFiles) fs::remove(f.path(std::string(info.fileName)));
    const std::string cmd = "'" TIPLUX_BINARY_DIR "/tiplux-lot' shipped '" + (f.p.folder() / "spiel").string() +
                            "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const fs::directory_entry& e : fs::directory_iterator(f.p.folder() / "spiel"))
        fs::rename(e.path(), f.path(e.path().filename().string()));
    bool warned = true;
    f.p.then([&] { warned = f.screenHas("unvollständig"); });
    f.p.enter();
    f.p.then([&] { EXPECT_NE(f.row(8).find("Stand: 29 / 26"), std::string::npos) << f.row(8); });
    f.p.type("d").type("b").type("j");
    f.run();
    EXPECT_TRUE(f.ended) << f.report;
    EXPECT_FALSE(warned);
}
