// The folder the program works in: the user's data folder, filled from the
// shipped files without ever replacing one, and its name on the status
// line; the help texts read from the shipped files where the folder lacks
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/package_check.h"
#include "app/work_folder.h"
#include "testing/scripted.h"

using namespace tiplux;
namespace fs = std::filesystem;

namespace {

struct Scratch {
    // The process id and the object's own address make the name, so two Scratch objects alive at
    // the same time, in one test run or in two, work in different folders.
    fs::path dir = fs::temp_directory_path() / ("tiplux-folder-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving this destructor would end the whole test run.
        fs::remove_all(dir, ec);
    }
};

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // next step looks at it. Binary mode keeps line ends as given, and an older file of that name
    // is cut to nothing first.
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(WorkFolder, TheUserDataFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;  // nullptr: none
    } cases[] = {
        {"/x/data", "/home/u", "/x/data/tiplux"},
        {nullptr, "/home/u", "/home/u/.local/share/tiplux"},
        {"", "/home/u", "/home/u/.local/share/tiplux"},
        {"relative/data", "/home/u", "/home/u/.local/share/tiplux"},  // not absolute: ignored
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        const auto folder = userDataFolder(c.xdg, c.home);
        if (!c.expected) EXPECT_FALSE(folder) << (c.xdg ? c.xdg : "-");
        else EXPECT_EQ(folder.value_or("").string(), c.expected);
    }
}

TEST(WorkFolder, FillingMakesTheFolderAndNeverReplacesAFile) {
    Scratch s;
    const fs::path share = s.dir / "share", data = s.dir / "home/.local/share/tiplux";
    write(share / "SAMSTAG.LOT", "shipped");
    write(share / "TIPLUX.HLP", "help");
    write(share / "LIESMICH", "read me");
    // The data folder does not exist yet, so a missing folder has to count as one without lottery
    // files.
    EXPECT_FALSE(holdsLotteryFile(data));
    write(data / "samstag.lot", "mine");  // the user's, in another case
    const std::vector<std::string> copied = fillDataFolder(data, share);
    // Three files are shipped but two are copied: SAMSTAG.LOT is held back because samstag.lot
    // differs from it in case alone.
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_EQ(read(data / "samstag.lot"), "mine");
    int saturdayFiles = 0;
    // Both spellings are counted, since on a file system that tells case apart a copy under the
    // shipped name would lie beside the user's file and make the sum 2.
    for (const auto& e : fs::directory_iterator(data)) saturdayFiles += e.path().filename() == "SAMSTAG.LOT" ||
                                                                        e.path().filename() == "samstag.lot";
    EXPECT_EQ(saturdayFiles, 1) << "no second copy beside the user's file";
    EXPECT_EQ(read(data / "TIPLUX.HLP"), "help");
    EXPECT_TRUE(holdsLotteryFile(data));
    // A second start copies nothing again.
    write(data / "LIESMICH", "edited");
    EXPECT_TRUE(fillDataFolder(data, share).empty());
    EXPECT_EQ(read(data / "LIESMICH"), "edited");
}

TEST(WorkFolder, WithoutSharedFilesTheFolderIsMadeEmpty) {
    Scratch s;
    EXPECT_TRUE(fillDataFolder(s.dir / "a/b", std::nullopt).empty());
    EXPECT_TRUE(fs::is_directory(s.dir / "a/b"));
    write(s.dir / "file", "x");
    // A plain file stands where the parent folder should be, so the folder cannot be made; that
    // has to surface as ProgramError, not as the empty list of a call that had nothing to copy.
    EXPECT_THROW(fillDataFolder(s.dir / "file/sub", std::nullopt), ProgramError);
}

TEST(WorkFolder, TheShippedFilesAreFoundBesideTheProgramFirst) {
    Scratch s;
    write(s.dir / "usr/share/tiplux/TIPLUX.HLP", "x");
    write(s.dir / "etc/tiplux/TIPLUX.HLP", "x");
    // Paths compare part by part as text, so "usr/bin" joined with "../share/tiplux" matches only
    // if the ".." has been resolved in the result.
    EXPECT_EQ(findShareFolder(s.dir / "usr/bin", "../share/tiplux", (s.dir / "etc/tiplux").string()).value_or(""),
              s.dir / "usr/share/tiplux");
    // No opt/share/tiplux exists, so the search moves on to the fixed folder given as third
    // argument.
    EXPECT_EQ(findShareFolder(s.dir / "opt/bin", "../share/tiplux", (s.dir / "etc/tiplux").string()).value_or(""),
              s.dir / "etc/tiplux");
    EXPECT_FALSE(findShareFolder(s.dir / "opt/bin", "../share/tiplux", (s.dir / "nowhere").string()));
}

TEST(WorkFolder, TheNoteNamesTheFolderShortly) {
    struct Case {
        const char* folder;
        const char* home;
        std::size_t width;
        const char* expected;
    } cases[] = {
        {"/home/u/.local/share/tiplux", "/home/u", 30, "Ordner: ~/.local/share/tiplux"},
        {"/home/u", "/home/u/", 30, "Ordner: ~"},
        {"/home/user2/x", "/home/u", 30, "Ordner: /home/user2/x"},
        {"/srv/lotto/daten/samstag/archiv", nullptr, 30, "Ordner: ...o/daten/samstag/archiv"},
    };
    for (const Case& c : cases) {
        // The home folder is replaced by "~" only as a whole path part: "/home/user2/x" begins
        // with "/home/u" but stays as it is. A slash at the end of the home makes no difference.
        const std::string note = folderNoteText(c.folder, c.home, c.width);
        EXPECT_LE(note.size(), c.width) << c.folder;
        // The last folder has 31 characters and "Ordner: " 8, together 39 for a width of 30, so it
        // is shortened. For such a row the first 11 characters are compared, the label and the
        // three dots, but not the tail.
        if (std::string(c.expected).find("...") == std::string::npos) EXPECT_EQ(note, c.expected);
        else EXPECT_EQ(note.substr(0, 11), "Ordner: ...") << note;
    }
}

TEST(WorkFolder, HelpManualAndReadMeComeFromTheSharedFolderWhenMissing) {
    Scratch s;
    write(s.dir / "share/TIPLUX.HLP", "shared help");
    write(s.dir / "share/LIESMICH", "shared");
    write(s.dir / "share/SAMSTAG.LOT", "shipped");
    write(s.dir / "work/liesmich", "own");
    ScriptedPlatform p(s.dir / "work");
    // The list of companion files decides which names may be answered from the shared folder;
    // SAMSTAG.LOT lies there too but is not found through it.
    p.setSharedFolder(s.dir / "share", readOnlyCompanionFiles());
    EXPECT_TRUE(p.fileExists("TIPLUX.HLP"));
    // Names match without regard to case in both folders: "tiplux.hlp" reaches TIPLUX.HLP, and
    // "LIESMICH" the user's liesmich.
    EXPECT_EQ(p.readLines("tiplux.hlp"), std::vector<std::string>{"shared help"});
    EXPECT_EQ(p.readLines("LIESMICH"), std::vector<std::string>{"own"}) << "the folder's own comes first";
    EXPECT_FALSE(p.fileExists("SAMSTAG.LOT")) << "data files only from the folder itself";
    EXPECT_FALSE(p.fileExists("TIPLUX.DOC"));
}

TEST(WorkFolder, WritingAndRemovingStayInTheFolderItself) {
    Scratch s;
    write(s.dir / "share/TIPLUX.HLP", "shared help");
    write(s.dir / "share/TIPLUX.DOC", "shared manual");
    // Nothing is written to the work folder beforehand, so it has to be made by hand here.
    fs::create_directories(s.dir / "work");
    ScriptedPlatform p(s.dir / "work");
    p.setSharedFolder(s.dir / "share", readOnlyCompanionFiles());
    p.writeLines("tiplux.hlp", {"own"});
    // The work folder holds no TIPLUX.DOC, so this must neither fail nor reach through to the
    // shared manual that a read would find.
    p.removeFile("TIPLUX.DOC");
    EXPECT_EQ(read(s.dir / "share/TIPLUX.HLP"), "shared help");
    // The new file keeps the spelling it was written under, and the line gets a carriage return
    // and line feed.
    EXPECT_EQ(read(s.dir / "work/tiplux.hlp"), "own\r\n");
    EXPECT_TRUE(fs::exists(s.dir / "share/TIPLUX.DOC"));
}

