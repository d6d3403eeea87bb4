// Every command block of README.md is safe to paste from the project root:
// run one after the other in a scratch copy of the project (its build
// folder is the build under test, the history CSVs of shared/data lie
// beside it, run/ is prepared as `make run` prepares it), each succeeds,
// and none writes into run/ or the user's data folder. Lines that build or
// test the project itself (make, cmake, ctest) are left out: the copy
// stands on the build that runs this test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lottery/data_status.h"
#include "lottery/image_file.h"
#include "support/test_history.h"

namespace {

namespace fs = std::filesystem;

struct Block {
    int line = 0;  // where it starts in README.md
    std::vector<std::string> commands;
};

// The indented code blocks of a Markdown text, without the lines that build
// or test the project.
std::vector<Block> commandBlocks(const std::string& text) {
    std::vector<Block> blocks;
    std::istringstream in(text);
    std::string line, previous;
    bool inBlock = false;
    for (int number = 1; std::getline(in, line); ++number, previous = line) {
        const bool code = line.rfind("    ", 0) == 0;
        if (code && (inBlock || previous.empty())) {
            if (!inBlock) blocks.push_back({number, {}});
            inBlock = true;
            const std::string command = line.substr(4);
            const std::string first = command.substr(0, command.find(' '));
            if (first != "make" && first != "cmake" && first != "ctest") blocks.back().commands.push_back(command);
        } else if (!line.empty()) {
            inBlock = false;
        }
    }
    std::erase_if(blocks, [](const Block& b) { return b.commands.empty(); });
    return blocks;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files[fs::relative(it->path(), folder).string()] = fileText(it->path());
    return files;
}

struct ReadmeScratch {
    fs::path dir = fs::temp_directory_path() / ("tiplux-readme-" + std::to_string(::getpid()));
    ReadmeScratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReadmeScratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(Readme, BlocksAreFoundWithoutTheProjectsBuildLines) {
    const std::vector<Block> blocks = commandBlocks(
        "Text\n\n    make run\n    make test\n\nMore\n\n    mkdir -p neu\n    build/tiplux-lot shipped neu\n"
        "\n- a list item\n    continued, no code\n\n    build/tiplux-lot check x   # a note\n");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].line, 8);
    EXPECT_EQ(blocks[0].commands, (std::vector<std::string>{"mkdir -p neu", "build/tiplux-lot shipped neu"}));
    EXPECT_EQ(blocks[1].commands, (std::vector<std::string>{"build/tiplux-lot check x   # a note"}));
}

TEST(Readme, EveryCommandBlockSucceedsAndLeavesTheUsersDataAlone) {
    const fs::path history = fs::path(TIPLUX_SOURCE_DIR) / ".." / "shared" / "data";
    if (!fs::exists(history / "samstag-1955-1999.csv")) {
        if (tiplux::testdata::historyRequired()) FAIL() << "the history CSVs are missing: " << history;
        GTEST_SKIP() << "the history CSVs of shared/data are not there";
    }
    const fs::path built = fs::path(TIPLUX_BINARY_DIR);
    if (!fs::exists(built / "data" / "SAMSTAG.LOT")) GTEST_SKIP() << "the data files are not built";

    ReadmeScratch s;
    const fs::path project = s.dir / "tiplux", home = s.dir / "home";
    fs::create_directories(project / "tools");
    fs::create_directories(s.dir / "shared");
    fs::create_directories(home);
    fs::copy_file(fs::path(TIPLUX_SOURCE_DIR) / "README.md", project / "README.md");
    fs::copy_file(fs::path(TIPLUX_SOURCE_DIR) / "tools" / "prepare-run.sh", project / "tools" / "prepare-run.sh");
    fs::copy(fs::path(TIPLUX_SOURCE_DIR) / "data", project / "data", fs::copy_options::recursive);
    fs::create_directory_symlink(built, project / "build");
    fs::create_directory_symlink(fs::canonical(history), s.dir / "shared" / "data");
    const std::string inProject =
        "cd '" + project.string() + "' && env -u XDG_DATA_HOME HOME='" + home.string() + "' ";
    ASSERT_EQ(std::system((inProject + "sh tools/prepare-run.sh build run").c_str()), 0);
    const auto runBefore = folderFiles(project / "run");
    ASSERT_FALSE(runBefore.empty());

    const std::vector<Block> blocks = commandBlocks(fileText(project / "README.md"));
    ASSERT_FALSE(blocks.empty());
    for (const Block& block : blocks) {
        std::string script;
        for (const std::string& c : block.commands) script += c + "\n";
        const fs::path file = s.dir / "block.sh", out = s.dir / "block.out";
        std::ofstream(file) << script;
        const int status = std::system((inProject + "sh -e '" + file.string() + "' > '" + out.string() + "' 2>&1").c_str());
        EXPECT_EQ(status, 0) << "README.md line " << block.line << ":\n" << script << "said:\n" << fileText(out);
        EXPECT_EQ(folderFiles(project / "run"), runBefore) << "README.md line " << block.line << " changed run/";
        EXPECT_TRUE(folderFiles(home).empty()) << "README.md line " << block.line << " wrote into the home folder";
    }
    // The blocks end with the 1955-1999 history in the folder of their own.
    tiplux::DrawImage image;
    ASSERT_NO_THROW(tiplux::readImageFile(project / "neu" / "SAMSTAG.LOT", image));
    EXPECT_GT(tiplux::countDrawsAndEmptySlots(image, 49).drawCount, 2000);
}
