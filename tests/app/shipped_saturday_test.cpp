// The program started in a working folder with the SAMSTAG.LOT the build
// ships: the real draws of 1982-2026 at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_support.h"
#include "support/test_history.h"

using namespace tiplux;
using namespace tiplux::testing;

// The keys and checks are queued first and play back in order once run() starts the program, so
// each then() block sees the screen as the keys before it left it.
TEST(ShippedSaturdayFile, OpensWithTheDrawsUpTo2026) {
    ProgramFixture f;
    std::filesystem::copy_file(TIPLUX_BINARY_DIR "/data/SAMSTAG.LOT", f.path("SAMSTAG.LOT"),
                               std::filesystem::copy_options::overwrite_existing);
    // Keeps the bytes from before the run, the reference for the comparison at the end.
    const std::string shipped = f.readBytes("SAMSTAG.LOT");
    f.p.enter();  // Samstaglotto
    f.p.then([&] {
        EXPECT_NE(f.row(8).find("Stand: 29 / 26"), std::string::npos) << f.row(8);
        EXPECT_NE(f.row(6).find("2285 Tippreihen im Speicher"), std::string::npos) << f.row(6);
    });
    // Six numbers that no stored draw contains together, hence the expected count of 0 for six
    // hits.
    for (const char* n : {"3", "12", "17", "24", "38", "49"}) f.p.type(n).enter();
    f.p.then([&] { EXPECT_TRUE(f.screenHas("Sechs  Treffer  :       0 mal")) << f.p.screenUtf8(); });
    f.p.type("d").type("b").type("j");
    f.run();
    EXPECT_TRUE(f.ended) << f.report;
    // A byte comparison also catches a rewrite that alters only flags and leaves the draws equal.
    EXPECT_EQ(f.readBytes("SAMSTAG.LOT"), shipped) << "nothing changed, nothing written";
}
