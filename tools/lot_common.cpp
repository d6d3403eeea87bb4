#include "lot_common.h"

#include <filesystem>
#include <iostream>

#include "base/error_codes.h"
#include "base/text_rules.h"
#include "lottery/image_file.h"
#include "platform/file_io.h"

namespace fs = std::filesystem;

namespace tiplux {

namespace {

// Anything larger is certainly no data file; it is not read whole.
constexpr std::size_t kMostFileBytes = 1u << 20;

}  // namespace

bool isOption(const std::string& a) { return a.size() > 2 && a.compare(0, 2, "--") == 0; }

std::string errorText(int code) { return std::string(errorDescription(code)) + " (Fehler " + std::to_string(code) + ")"; }

int fail(const std::string& file, const ProgramError& e) {
    std::cerr << "tiplux-lot: " << file << ": " << errorText(e.code) << "\n";
    return kBadInput;
}

int refuseFolder(const std::string& name, const char* kind) {
    std::error_code ec;
    if (!fs::is_directory(name, ec)) return kOk;
    std::cerr << "tiplux-lot: " << name << " ist ein Ordner, keine " << kind << "\n";
    return kBadInput;
}

// Only the start of a file larger than any data file is read, so the check
// is given the size on disk to name the real size (0 when the size is not
// known, e.g. of a pipe).
ImageCheck checkDataFile(const std::string& file, std::vector<std::uint8_t>& bytes) {
    bytes = readFileBytes(file, kMostFileBytes);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return checkImageFile(bytes, ec ? 0 : size);
}

bool loadSound(const std::string& file, DrawImage& image, int& status) {
    if ((status = refuseFolder(file, "Datendatei")) != kOk) return false;
    std::vector<std::uint8_t> bytes;
    ImageCheck check;
    try {
        check = checkDataFile(file, bytes);
    } catch (const ProgramError& e) {
        status = fail(file, e);
        return false;
    }
    if (!check.problems.empty()) {
        std::cerr << "tiplux-lot: " << file << " ist keine fehlerfreie Datendatei:\n";
        for (const std::string& p : check.problems) std::cerr << "  " << p << "\n";
        std::cerr << "(tiplux-lot check " << file << " zeigt alle Befunde)\n";
        status = kBadInput;
        return false;
    }
    loadImageBytes(bytes, image);
    return true;
}

LoadedFileState fileState(const std::string& file, const DrawImage& image) {
    LoadedFileState state;
    state.fileName = upperCase(fs::path(file).filename().string());
    readFileParameters(image, state);
    return state;
}

}  // namespace tiplux
