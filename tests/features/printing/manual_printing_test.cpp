// Printing the manual and the win overview when the printer stops taking
// lines: one message and one answer end the printout, however long it is,
// and the program goes on with everything it holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/menu_table.h"
#include "app/startup.h"
#include "support/program_support.h"

using namespace tiplux;
using tiplux::testing::FailingPrinter;

namespace {

class ManualOnAFailingPrinter : public ::testing::Test,
                                protected tiplux::testing::BasicAppFixture<FailingPrinter> {
protected:
    void SetUp() override { tiplux::testing::loadFile(app, "SAMSTAG.LOT"); }
};

// A help file as long as the real one: 200 topics of a title and four
// lines, 1 800 printed lines.
std::string longHelp() {
    std::string text;
    for (int t = 1; t <= 200; ++t) {
        text += ":Thema " + std::to_string(t) + "\r\n";
        for (int l = 1; l <= 4; ++l) text += "Zeile " + std::to_string(l) + " von Thema " + std::to_string(t) + "\r\n";
    }
    return text;
}

TEST_F(ManualOnAFailingPrinter, OneAnswerEndsTheWholeManual) {
    writeText("TIPLUX.HLP", longHelp());
    p.then([&] { EXPECT_TRUE(screenHas("Soll das Handbuch wirklich")); }).type("j");
    ASSERT_TRUE(runs([&] { dispatchCommand(app, "Handbuch drucken"); }));
    ASSERT_EQ(p.printed.size(), 1800u);
    const std::vector<std::string> whole = p.printed;

    struct Case {
        int failFrom;
        bool notReady;  // the print file has become something that does not open
        bool escAtTheMessage;
    } cases[] = {
        {0, false, false}, {0, true, false}, {900, false, false}, {900, true, false}, {900, false, true}, {1799, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.failFrom) + (c.notReady ? " not ready" : " ready") +
                                 (c.escAtTheMessage ? " esc" : " abbruch");
        p.printed.clear();
        p.calls = 0;
        p.failures = 0;
        p.failFrom = c.failFrom;
        p.notReadyAfterFailure = c.notReady;
        p.setPrinterReady(true);
        auto question = [&] {
            p.then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")) << what; }).type("a");
        };
        p.onFailure = [&](int) {
            if (p.failures == 1) {
                p.then([&] { EXPECT_TRUE(screenHas("Geräte I/O Fehler Nr.  57")) << what; });
                if (c.escAtTheMessage) {
                    p.esc();
                    return;
                }
                p.key(' ');
                if (c.notReady) question();
            } else if (p.failures == 2) {
                question();
            }
        };
        p.type("j");
        EXPECT_TRUE(runs([&] { dispatchCommand(app, "Handbuch drucken"); })) << what;
        EXPECT_TRUE(p.scriptDone()) << what;
        EXPECT_LE(p.failures, 2) << what;
        EXPECT_EQ(p.printed, std::vector<std::string>(whole.begin(), whole.begin() + c.failFrom)) << what;
        // Back on the main screen, nothing left of the boxes.
        EXPECT_NE(row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << what;
        EXPECT_FALSE(screenHas("Drucker nicht bereit!")) << what;
        EXPECT_FALSE(screenHas("Geräte I/O Fehler")) << what;
    }
    p.onFailure = nullptr;
}

TEST_F(ManualOnAFailingPrinter, NotReadyAtTheStartPrintsNothing) {
    writeText("TIPLUX.HLP", longHelp());
    p.setPrinterReady(false);
    for (bool esc : {false, true}) {
        p.type("j").then([&] { EXPECT_TRUE(screenHas("Drucker nicht bereit!")); });
        if (esc) p.esc();
        else p.type("a");
        EXPECT_TRUE(runs([&] { dispatchCommand(app, "Handbuch drucken"); }));
        EXPECT_TRUE(p.scriptDone());
        EXPECT_EQ(p.calls, 0);
    }
}

// The print file a named pipe whose reader stops reading: the manual waits
// with "Drucke Handbuch" on the screen and, after a second, a notice of the
// wait; Esc or the right button end the printout then, as "Abbruch" does,
// with no error and the pipe let go.
TEST(ManualOnAStalledPipe, EscOrTheRightButtonEndTheWaitingPrintout) {
    tiplux::testing::ProgramFixture f;
    AppState app{f.p};
    loadProgramMenus(app.tk);
    tiplux::testing::loadFile(app, "SAMSTAG.LOT");
    f.writeText("TIPLUX.HLP", longHelp());
    ASSERT_EQ(::mkfifo(f.path("TIPLUX.PRN").c_str(), 0600), 0);
    const int reader = ::open(f.path("TIPLUX.PRN").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    f.p.printInto(f.path("TIPLUX.PRN"));
    const std::string notice = "Drucker nimmt nichts an - ESC oder rechte Maustaste bricht den Druck ab";

    for (bool rightButton : {false, true}) {
        f.p.type("j").then([&] {
            EXPECT_TRUE(f.screenHas("Drucke Handbuch")) << f.p.screenUtf8();
            EXPECT_FALSE(f.screenHas("Soll das Handbuch wirklich"));
            EXPECT_EQ(f.row(25).find(notice), std::string::npos) << "not at once";
        });
        f.p.wait(1.5).then([&] { EXPECT_EQ(f.row(25).rfind(notice, 0), 0u) << f.row(25); });
        if (rightButton) f.p.click(40, 12, 2);
        else f.p.esc();
        EXPECT_TRUE(tiplux::runsToItsEnd([&] { dispatchCommand(app, "Handbuch drucken"); })) << rightButton;
        EXPECT_TRUE(f.p.scriptDone());
        EXPECT_FALSE(f.screenHas("Geräte I/O Fehler"));
        EXPECT_NE(f.row(23).find("Aktive Datei: SAMSTAG.LOT"), std::string::npos) << f.p.screenUtf8();
        // What got through is the start of the manual; nobody writes any more.
        std::string got;
        char buf[4096];
        ssize_t n = 0;
        while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
        EXPECT_EQ(n, 0) << "the printout let go of the pipe";
        EXPECT_GE(got.size(), 4000u);
        EXPECT_LT(got.size(), 20000u);
    }
    ::close(reader);
}

// F2 on the running program with a printer that takes nothing: the message,
// the question, "Abbruch", and the main screen is back with the tip as it
// was; the program runs on.
TEST(WholeProgramPrinting, F2OnAFailingPrinterNeedsOneAbbruch) {
    for (bool notReady : {false, true}) {
        tiplux::testing::BasicProgramFixture<FailingPrinter> f;
        f.p.failFrom = 0;
        f.p.notReadyAfterFailure = notReady;
        f.p.enter().type("1").enter().type("2").enter();
        f.p.then([&] { EXPECT_TRUE(f.screenHas("Aktive Datei: SAMSTAG.LOT")); });
        f.p.scan(60).then([&] { EXPECT_TRUE(f.screenHas("Ergebnis drucken?")); }).type("j");
        f.p.then([&] { EXPECT_TRUE(f.screenHas("Geräte I/O Fehler Nr.  57")); }).key(' ');
        f.p.then([&] { EXPECT_TRUE(f.screenHas("Drucker nicht bereit!")); }).type("a");
        bool back = false;
        f.p.then([&] {
            back = true;
            EXPECT_FALSE(f.screenHas("Drucker nicht bereit!"));
            EXPECT_FALSE(f.screenHas("Geräte I/O Fehler"));
            EXPECT_EQ(f.row(25).rfind("F1=Hilfe │ F2=Druckt Ergebnis", 0), 0u) << f.row(25);
            EXPECT_TRUE(f.screenHas("Aktive Datei: SAMSTAG.LOT"));
        });
        f.run();
        EXPECT_FALSE(f.ended) << f.report;
        EXPECT_TRUE(back);
        EXPECT_TRUE(f.p.printed.empty());
        EXPECT_EQ(f.p.failures, notReady ? 1 : 2);
    }
}

}  // namespace
