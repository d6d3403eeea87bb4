// The installed program: `make install` (cmake --install into a DESTDIR)
// puts the programs, the shipped files, the man pages and the notes in
// their places; the installed tiplux, started with an empty home folder in
// a folder without data files, makes the user's data folder from them and
// shows the shipped Saturday history, and `tiplux ORDNER` works in the
// folder named. The Debian package holds the same files and depends on
// ncursesw.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tmux_support.h"

namespace {

using namespace tiplux::tmuxtest;
namespace fs = std::filesystem;
using std::chrono::seconds;

bool haveCommand(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// Installs the build into a fresh DESTDIR under the given folder, prefix
// /usr; returns the DESTDIR.
fs::path installInto(const fs::path& where) {
    const fs::path dest = where / "dest";
    const std::string cmd = "DESTDIR=" + quote(dest.string()) + " cmake --install " + quote(TIPLUX_BINARY_DIR) +
                            " --prefix /usr >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dest;
}

const char* const kInstalledFiles[] = {
    "usr/bin/tiplux",
    "usr/bin/tiplux-lot",
    "usr/share/tiplux/SAMSTAG.LOT",
    "usr/share/tiplux/PERSON0.LOT",
    "usr/share/tiplux/TIPLUX.HLP",
    "usr/share/tiplux/TIPLUX.DOC",
    "usr/share/tiplux/LIESMICH",
    "usr/share/man/man1/tiplux.1",
    "usr/share/man/man1/tiplux-lot.1",
    "usr/share/doc/tiplux/README.md",
    "usr/share/doc/tiplux/LICENSE",
    "usr/share/doc/tiplux/DATEN.md",
};

// Starts a program of the DESTDIR in a pane, in the folder "work" of the
// test, with the test's empty home.
void startInstalled(const Tmux& t, const fs::path& dest, const std::string& args) {
    fs::create_directories(t.folder() / "work");
    const std::string program = "cd " + quote((t.folder() / "work").string()) +
                                " && env -u XDG_DATA_HOME -u LC_ALL -u LC_CTYPE HOME=" + quote(t.home().string()) +
                                " TERM=tmux-256color LANG=C.UTF-8 " + quote((dest / "usr/bin/tiplux").string()) + " " +
                                args + "; echo TIPLUX-ENDED $?; sleep 60";
    const std::string cmd = t.base() + " new-session -d -x 80 -y 25 " + quote(program);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace

TEST(Install, DestdirHoldsTheProgramsTheSharedFilesAndTheManPages) {
    Tmux scratch;  // only for its folder
    const fs::path dest = installInto(scratch.folder());
    for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::is_regular_file(dest / file)) << file;
    EXPECT_EQ(fs::file_size(dest / "usr/share/tiplux/SAMSTAG.LOT"),
              fs::file_size(fs::path(TIPLUX_BINARY_DIR) / "data/SAMSTAG.LOT"));
    // The shipped files and nothing of the build folder they were made in.
    std::vector<std::string> shared;
    for (const auto& e : fs::directory_iterator(dest / "usr/share/tiplux")) shared.push_back(e.path().filename().string());
    std::sort(shared.begin(), shared.end());
    EXPECT_EQ(shared, (std::vector<std::string>{"AUSWAHL.LOT", "LIESMICH", "MITTW_A.LOT", "MITTW_B.LOT", "OESTERR.LOT",
                                                "PERSON0.LOT", "SAMSTAG.LOT", "SCHWEIZ.LOT", "TIPLUX.DOC", "TIPLUX.HLP"}));
}

TEST(Install, TheInstalledProgramFillsTheDataFolderAndShowsTheShippedHistory) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    const fs::path dest = installInto(t.folder());
    fs::create_directories(t.home());
    startInstalled(t, dest, "");
    std::vector<std::string> rows;
    ASSERT_TRUE(waitFor(t, "Ordner: ~/.local/share/tiplux", rows)) << "the file choice names the folder\n" << dump(rows);
    EXPECT_TRUE(screenHas(rows, "< Dateiauswahl >")) << "every companion file found\n" << dump(rows);
    const fs::path data = t.home() / ".local/share/tiplux";
    for (const char* name : {"SAMSTAG.LOT", "AUSWAHL.LOT", "PERSON0.LOT", "TIPLUX.HLP", "LIESMICH"})
        EXPECT_TRUE(fs::is_regular_file(data / name)) << name;
    EXPECT_TRUE(fs::is_empty(t.folder() / "work")) << "nothing written where it was started";
    t.keys("Enter");
    ASSERT_TRUE(waitFor(t, "Stand: 29 / 26", rows)) << dump(rows);
    t.keys("F1");
    ASSERT_TRUE(waitFor(t, "Auf dem Hauptbildschirm stellen Sie", rows)) << "the help is found\n" << dump(rows);
    t.keys("Escape");
    ASSERT_TRUE(within(seconds(5), [&] { return !screenHas(t.screen(), "Tiplux Hilfe"); })) << dump(t.screen());
    t.keys("d b");
    ASSERT_TRUE(waitFor(t, "wirklich beenden ?", rows)) << dump(rows);
    t.keys("j");
    ASSERT_TRUE(waitFor(t, "TIPLUX-ENDED 0", rows)) << dump(rows);
}

// A folder of the user's own: an empty Saturday history made by the data
// tool, and no help file, which then comes from the shipped files.
TEST(Install, TheInstalledProgramWorksInTheFolderNamed) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    const fs::path dest = installInto(t.folder());
    fs::create_directories(t.home());
    const fs::path own = t.folder() / "eigene";
    fs::create_directories(own);
    const std::string tool = quote((dest / "usr/bin/tiplux-lot").string());
    ASSERT_EQ(std::system((tool + " shipped " + quote(own.string()) + " >/dev/null").c_str()), 0);
    // shipped writes the histories the build ships: the folder's own file
    // is an empty one.
    ASSERT_EQ(std::system((tool + " new " + quote((own / "SAMSTAG.LOT").string()) +
                           " --kind 0 --first-year 1982 --highest 49 --force >/dev/null").c_str()),
              0);
    fs::remove(own / "TIPLUX.HLP");
    startInstalled(t, dest, quote(own.string()));
    std::vector<std::string> rows;
    ASSERT_TRUE(waitFor(t, "< Dateiauswahl >", rows)) << dump(rows);
    t.keys("Enter");
    ASSERT_TRUE(waitFor(t, "Aktive Datei: SAMSTAG.LOT", rows)) << dump(rows);
    EXPECT_FALSE(screenHas(rows, "Stand: 29 / 26")) << "the folder's own, empty history\n" << dump(rows);
    EXPECT_TRUE(screenHas(rows, " 0 Tippreihen im Speicher")) << dump(rows);
    t.keys("F1");
    ASSERT_TRUE(waitFor(t, "Auf dem Hauptbildschirm stellen Sie", rows)) << dump(rows);
    EXPECT_FALSE(fs::exists(t.home() / ".local")) << "no data folder made";
}

TEST(Install, TheDebianPackageListsTheFilesAndDependsOnNcursesw) {
    if (!haveCommand("cpack") || !haveCommand("dpkg-deb") || !haveCommand("dpkg-shlibdeps"))
        GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps is not installed";
    Tmux scratch;
    const fs::path out = scratch.folder() / "package";
    const std::string cmd = "cd " + quote(TIPLUX_BINARY_DIR) + " && cpack -G DEB -B " + quote(out.string()) +
                            " --config CPackConfig.cmake >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty());
    const std::string contents = capture("dpkg-deb -c " + quote(deb.string()));
    for (const char* file : kInstalledFiles) EXPECT_NE(contents.find(std::string("./") + file), std::string::npos) << file;
    const std::string info = capture("dpkg-deb -I " + quote(deb.string()));
    EXPECT_NE(info.find("Package: tiplux"), std::string::npos) << info;
    EXPECT_NE(info.find("Version: 5.01"), std::string::npos) << info;
    const std::size_t depends = info.find("Depends:");
    ASSERT_NE(depends, std::string::npos) << info;
    EXPECT_NE(info.find("libncursesw", depends), std::string::npos) << info;
}
