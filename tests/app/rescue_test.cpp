// Unsaved data survive a signal that ends the program: they go into a
// rescue file beside the data file (the data file stays as it was), and the
// next start offers the rescue file: "Ja" takes it up as changed data,
// "Nein" deletes it, Esc keeps it for the start after.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "lottery/data_status.h"
#include "lottery/image_file.h"
#include "lottery/year_window.h"
#include "support/program_support.h"

using namespace tiplux;
using tiplux::testing::ProgramFixture;

namespace {

constexpr int kNumbers[] = {1, 2, 3, 4, 5, 6};

// Chooses Samstaglotto, marks 1..6 with Enter and records them as the next
// draw with the bonus number 7: the first slot of the empty history.
void recordADraw(ProgramFixture& f) {
    f.p.enter();
    for (int i = 0; i < 6; ++i) f.p.enter();
    f.p.type("zz").enter().type("7").enter();
}

int firstSlot() { return drawSlotOffset(55, 41); }

bool holdsTheDraw(const DrawImage& im) {
    for (int k = 0; k < 6; ++k)
        if (im[firstSlot() + 2 + k] != kNumbers[k]) return false;
    return im[firstSlot() + 8] == 7;
}

}  // namespace

TEST(Rescue, ASignalWritesTheUnsavedDrawBesideTheUntouchedDataFile) {
    ProgramFixture f;
    const std::string before = f.readBytes("SAMSTAG.LOT");
    recordADraw(f);
    f.p.then([&] { f.p.requestEnd(SIGHUP); });
    f.run();
    ASSERT_TRUE(f.ended);
    EXPECT_EQ(f.status, 128 + SIGHUP);
    EXPECT_EQ(f.readBytes("SAMSTAG.LOT"), before) << "the data file is never written by the rescue";
    ASSERT_TRUE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")));
    const DrawImage rescued = f.readImage("SAMSTAG.LOT.rettung");
    EXPECT_TRUE(holdsTheDraw(rescued));
    EXPECT_TRUE(slotChanged(rescued, firstSlot())) << "the rescue keeps what changed";
    EXPECT_NE(f.report.find("SIGHUP"), std::string::npos) << f.report;
    EXPECT_NE(f.report.find("SAMSTAG.LOT.rettung"), std::string::npos) << f.report;
}

TEST(Rescue, WithoutUnsavedDataASignalLeavesNoRescueFile) {
    for (int sig : {SIGTERM, SIGUSR1, SIGALRM}) {
        ProgramFixture f;
        f.p.enter();
        f.p.then([&] { f.p.requestEnd(sig); });
        f.run();
        ASSERT_TRUE(f.ended) << sig;
        EXPECT_EQ(f.status, 128 + sig);
        EXPECT_FALSE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")));
    }
}

TEST(Rescue, TakenUpTheDrawBecomesChangedDataAndPartOfTheFileAfterASave) {
    ProgramFixture f;
    recordADraw(f);
    f.p.then([&] { f.p.requestEnd(SIGTERM); });
    f.run();
    ASSERT_TRUE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")));
    f.p.forgetEndRequest();

    // The next start: the offer comes before the file choice, "Ja" (the
    // preselected answer) takes the draw up; the file choice is left out.
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas("Gerettet in SAMSTAG.LOT.rettung")) << f.p.screenUtf8();
        EXPECT_TRUE(f.screenHas("Übernehmen (Ja) oder löschen (Nein) ?"));
    });
    f.p.enter();
    f.p.then([&] {
        EXPECT_TRUE(f.screenHas("Aktive Datei: SAMSTAG.LOT")) << f.p.screenUtf8();
        EXPECT_TRUE(f.screenHas("Stand: 41 / 55"));
        EXPECT_FALSE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")));
        EXPECT_FALSE(holdsTheDraw(f.readImage("SAMSTAG.LOT"))) << "not saved yet";
    });
    // "Datei speichern ..." lists the draw as changed; "Ja" saves.
    f.p.type("ds");
    f.p.then([&] { EXPECT_TRUE(f.screenHas("41. Woche 1955")) << f.p.screenUtf8(); });
    f.p.enter();
    f.p.then([&] {});
    f.run();
    const DrawImage saved = f.readImage("SAMSTAG.LOT");
    EXPECT_TRUE(holdsTheDraw(saved));
    EXPECT_FALSE(slotChanged(saved, firstSlot()));
}

TEST(Rescue, NoDeletesTheRescueFileAndEscKeepsItForTheNextStart) {
    struct Case {
        const char* name;
        int key;
        bool kept;
    } cases[] = {{"Nein", 'n', false}, {"Esc", 27, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture f;
        recordADraw(f);
        f.p.then([&] { f.p.requestEnd(SIGHUP); });
        f.run();
        const std::string before = f.readBytes("SAMSTAG.LOT");
        f.p.forgetEndRequest();
        f.p.key(static_cast<char>(c.key));
        f.p.then([&] { EXPECT_TRUE(f.screenHas("< Dateiauswahl >")) << f.p.screenUtf8(); });
        f.p.enter();
        f.run();
        EXPECT_EQ(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")), c.kept);
        EXPECT_EQ(f.readBytes("SAMSTAG.LOT"), before);
    }
}

TEST(Rescue, AFailedRescueIsReportedAndLeavesNoHalfFile) {
    ProgramFixture f;
    recordADraw(f);
    f.p.then([&] {
        // Every rescue name is taken by a folder that holds a file: the
        // rescue has nowhere to go.
        for (const std::string& name : rescueFileNames("SAMSTAG.LOT")) {
            std::filesystem::create_directory(f.path(name));
            std::ofstream(f.path(name) / "x") << "x";
        }
        f.p.requestEnd(SIGTERM);
    });
    f.run();
    EXPECT_EQ(f.status, 128 + SIGTERM);
    EXPECT_NE(f.report.find("konnten nicht gerettet werden"), std::string::npos) << f.report;
    for (const auto& e : std::filesystem::directory_iterator(f.p.folder()))
        EXPECT_EQ(e.path().filename().string().find(".tmp~"), std::string::npos) << e.path();
}

TEST(Rescue, AWaitingRescueFileIsNeverWrittenOver) {
    ProgramFixture f;
    recordADraw(f);
    f.p.then([&] { f.p.requestEnd(SIGHUP); });
    f.run();
    const std::string first = f.readBytes("SAMSTAG.LOT.rettung");

    // Kept with Esc, and another hang-up with new unsaved data.
    f.p.forgetEndRequest();
    f.p.esc();
    recordADraw(f);
    f.p.then([&] { f.p.requestEnd(SIGHUP); });
    f.run();
    EXPECT_EQ(f.readBytes("SAMSTAG.LOT.rettung"), first);
    EXPECT_TRUE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung-2")));

    // Both are offered, one after the other.
    f.p.forgetEndRequest();
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Gerettet in SAMSTAG.LOT.rettung.")) << f.p.screenUtf8(); });
    f.p.key('n');
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Gerettet in SAMSTAG.LOT.rettung-2.")) << f.p.screenUtf8(); });
    f.p.enter();
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Aktive Datei: SAMSTAG.LOT")); });
    f.run();
    EXPECT_FALSE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")));
    EXPECT_FALSE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung-2")));
}

TEST(Rescue, ALinkUnderTheRescueNameIsNeverFollowed) {
    ProgramFixture f;
    const std::filesystem::path outside = f.path("elsewhere");
    recordADraw(f);
    f.p.then([&] {
        // Planted where the rescue would go, leading to a file not yet there.
        std::filesystem::create_symlink(outside, f.path("SAMSTAG.LOT.rettung"));
        f.p.requestEnd(SIGHUP);
    });
    f.run();
    EXPECT_EQ(f.status, 128 + SIGHUP);
    EXPECT_FALSE(std::filesystem::exists(outside)) << "the rescue went where the link points";
    ASSERT_TRUE(std::filesystem::is_regular_file(f.path("SAMSTAG.LOT.rettung-2"))) << f.report;
    EXPECT_TRUE(holdsTheDraw(f.readImage("SAMSTAG.LOT.rettung-2")));
    EXPECT_NE(f.report.find("SAMSTAG.LOT.rettung-2"), std::string::npos) << f.report;
}

// The window moved on in answer to a draw of 2000, the draw itself not
// taken, then a hang-up: the rescued file's change is its window alone.
TEST(Rescue, ARescuedWindowMoveIsSavedAfterItIsTakenUp) {
    ProgramFixture f;
    f.p.enter();
    for (int i = 0; i < 6; ++i) f.p.enter();
    f.p.type("zz").type("01").tab().type("00").enter();
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Soll das Fenster auf 1956-2000 weiterrücken?")) << f.p.screenUtf8(); });
    f.p.type("j").esc();
    f.p.then([&] { f.p.requestEnd(SIGHUP); });
    f.run();
    ASSERT_TRUE(std::filesystem::exists(f.path("SAMSTAG.LOT.rettung")));
    EXPECT_EQ(windowStartYear(f.readImage("SAMSTAG.LOT")), 1955);
    f.p.forgetEndRequest();

    f.p.enter();
    f.p.type("ds");
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Fenster 1956-2000")) << f.p.screenUtf8(); });
    f.p.enter();
    f.p.then([&] {});
    f.run();
    EXPECT_EQ(windowStartYear(f.readImage("SAMSTAG.LOT")), 1956) << "the rescued window was not saved";
}
