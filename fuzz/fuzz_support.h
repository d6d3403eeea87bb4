// Shared helpers of the fuzz targets. Each target defines
// LLVMFuzzerTestOneInput; it is linked either with libFuzzer (the clang
// fuzz build) or with driver.cpp, which replays corpus folders and seeded
// random mutations of them (every other build).
//
// A target fails by aborting with a message: a broken property is as much a
// finding as a crash. Errors the program answers itself (a ProgramError for
// an unreadable file, an import refused with its reasons) are expected
// outcomes, not findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) ::tiplux::fuzz::fail(__FILE__, __LINE__, #cond);                     \
    } while (0)

namespace tiplux::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

// A folder of this process for the files a target writes, in memory where
// the system offers it (saves flush to disk, which would slow every run),
// removed again when the process ends normally.
class WorkFolder {
public:
    explicit WorkFolder(const char* name) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path();
        std::string tmpl = (base / (std::string("tiplux-fuzz-") + name + "-XXXXXX")).string();
        if (!::mkdtemp(tmpl.data())) fail(__FILE__, __LINE__, "no temporary folder");
        path_ = tmpl;
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail(__FILE__, __LINE__, "cannot write the input file");
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tiplux::fuzz
