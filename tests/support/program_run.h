// Running the built programs as a user runs them: with arguments, and for
// the data tool in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_history.h"

namespace tiplux::testrun {

struct ProgramRun {
    int status = -1;  // exit code; -1 when the program did not exit normally
    std::string out;  // standard output and error together
};

// One of the built programs with arguments (and variables set before it,
// e.g. "LANG=C"), reading nothing.
inline ProgramRun runProgram(const std::string& program, const std::string& args, const std::string& env = "") {
    ProgramRun r;
    const std::string cmd = env + (env.empty() ? "" : " ") + "'" TIPLUX_BINARY_DIR "/" + program + "' " + args +
                            " 2>&1 </dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int raw = ::pclose(p);
    if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    return r;
}

struct ToolRun {
    int status = -1;  // exit code; -1 when the tool did not exit normally
    std::string out, err;
};

// A fresh folder for each test, in which the data tool runs.
class ToolFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tiplux-" + std::string(info->test_suite_name()) + "-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ToolRun run(const std::string& args) {
        const std::string cmd = "cd '" + dir.string() + "' && '" TIPLUX_BINARY_DIR "/tiplux-lot' " + args +
                                " >out.txt 2>err.txt";
        ToolRun r;
        const int raw = std::system(cmd.c_str());
        if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
        r.out = testdata::readText((dir / "out.txt").string());
        r.err = testdata::readText((dir / "err.txt").string());
        return r;
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) { return testdata::readText((dir / name).string()); }

    std::filesystem::path dir;
};

}  // namespace tiplux::testrun
