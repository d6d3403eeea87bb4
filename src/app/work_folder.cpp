/*
 * Finds the user's data folder and the installed files, copies over what the folder lacks, and
 * shortens its path for display. The optional result of findShareFolder has the form
 * fillDataFolder takes, and an empty one means nothing is copied. Looking for any file treats an
 * unreadable folder as empty, whereas filling reports failures as ProgramError.
 */
#include "app/work_folder.h"

#include <algorithm>
#include <system_error>

#include "base/lottery_files.h"
#include "base/text_rules.h"
#include "platform/file_io.h"
#include "platform/platform.h"

namespace tiplux {

namespace fs = std::filesystem;

namespace {

// True when one of the names (in any case) is a file of the folder.
bool holdsFileNamed(const fs::path& folder, const std::vector<std::string>& names) {
    const std::vector<fs::path> found = entriesNamed(folder, names);
    return std::any_of(found.begin(), found.end(), [](const fs::path& p) { return isRegularFile(p); });
}

bool holdsAnyFile(const fs::path& folder) {
    std::error_code ec;
    // The error_code forms do not throw: a missing or unreadable folder ends the loop and counts
    // as holding no file.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isRegularFile(it->path())) return true;
    return false;
}

}  // namespace

bool holdsLotteryFile(const fs::path& folder) {
    std::vector<std::string> names;
    for (const LotteryFileInfo& f : kLotteryFiles) names.emplace_back(f.fileName);
    return holdsFileNamed(folder, names);
}

std::optional<fs::path> userDataFolder(const char* xdgDataHome, const char* home) {
    // An unset, empty or relative value falls through to the home folder.
    if (xdgDataHome && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "tiplux";
    if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "tiplux";
    return std::nullopt;
}

std::optional<fs::path> findShareFolder(const fs::path& programFolder, const std::string& fromBin,
                                        const std::string& configured) {
    if (!programFolder.empty() && !fromBin.empty()) {
        // Resolved as text only: /usr/bin with ../share/tiplux gives /usr/share/tiplux.
        const fs::path beside = (programFolder / fromBin).lexically_normal();
        if (holdsAnyFile(beside)) return beside;
    }
    if (!configured.empty() && holdsAnyFile(configured)) return fs::path(configured);
    return std::nullopt;
}

std::vector<std::string> fillDataFolder(const fs::path& folder, const std::optional<fs::path>& share) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw ProgramError(errorCodeFromErrno(ec.value()), folder.string());
    std::vector<std::string> copied;
    if (!share) return copied;
    for (fs::directory_iterator it(*share, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isRegularFile(it->path())) continue;
        const std::string name = it->path().filename().string();
        // Compared in any case, so an existing samstag.lot keeps SAMSTAG.LOT from being copied
        // beside it.
        if (holdsFileNamed(folder, {name})) continue;
        std::error_code copyError;
        // Never over a file: a name that appeared meanwhile stays as it is.
        fs::copy_file(it->path(), folder / name, fs::copy_options::none, copyError);
        if (copyError == std::errc::file_exists) continue;
        if (copyError) throw ProgramError(errorCodeFromErrno(copyError.value()), (folder / name).string());
        copied.push_back(name);
    }
    // A listing error ends the loop and surfaces here; files copied before it stay, and a later
    // call skips them.
    if (ec) throw ProgramError(errorCodeFromErrno(ec.value()), share->string());
    return copied;
}

std::string folderNoteText(const fs::path& folder, const char* home, std::size_t width) {
    std::string path = folder.string();
    if (home && home[0] == '/') {
        std::string h = fs::path(home).lexically_normal().string();
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        // The slash check keeps /home/eva2 from being taken as part of /home/eva.
        if (path == h) path = "~";
        else if (path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/')
            path = "~" + path.substr(h.size());
    }
    // Converted before measuring, so that sizes count characters.
    path = cp(path);  // the status line holds code page 437
    const std::string label = "Ordner: ";
    // Keeps the unsigned subtraction below from wrapping around.
    if (width <= label.size() + 3) return label.substr(0, width);
    // With width 20 and a path of 30 characters, "..." and the last 9 remain.
    if (label.size() + path.size() > width) path = "..." + path.substr(path.size() - (width - label.size() - 3));
    return label + path;
}

}  // namespace tiplux
