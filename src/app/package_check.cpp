// The package check at start-up: which companion files of the program are
// missing, told in one message.
#include "app/package_check.h"

#include <algorithm>
#include <array>

#include "base/lottery_files.h"
#include "base/text_rules.h"
#include "ui/input.h"
#include "ui/messages.h"

namespace tiplux {

namespace {

// The package check names the data files in an order of its own: the
// German lotteries, the personal system, then Austria and Switzerland
// (places in kLotteryFiles).
constexpr std::array<std::size_t, kLotteryFiles.size()> kPackageOrder{0, 1, 2, 3, 6, 4, 5};

constexpr bool namesEveryFileOnce() {
    for (std::size_t i = 0; i < kPackageOrder.size(); ++i) {
        if (kPackageOrder[i] >= kLotteryFiles.size()) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kPackageOrder[j] == kPackageOrder[i]) return false;
    }
    return true;
}
static_assert(namesEveryFileOnce());

// The spelling a companion file is looked for by: small letters, except the
// letter that names a Wednesday drawing ("mittw_A.lot").
std::string searchedName(std::string_view name, int drawingLetterAt) {
    std::string searched = lowerCase(name);
    if (drawingLetterAt > 0 && static_cast<std::size_t>(drawingLetterAt) <= name.size())
        searched[static_cast<std::size_t>(drawingLetterAt) - 1] = name[static_cast<std::size_t>(drawingLetterAt) - 1];
    return searched;
}

}  // namespace

std::vector<std::string> readOnlyCompanionFiles() { return {"LIESMICH", "TIPLUX.HLP", "TIPLUX.DOC"}; }

std::vector<std::string> wrapNameList(const std::string& names, std::size_t width, std::size_t maxLines) {
    std::vector<std::string> lines;
    if (names.empty() || width == 0 || maxLines == 0) return lines;
    // The names with their blanks; a name wider than a line is split.
    std::vector<std::string> words;
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find(' ', start);
        end = end == std::string::npos ? names.size() : end + 1;
        for (std::size_t at = start; at < end; at += width) words.push_back(names.substr(at, std::min(width, end - at)));
        start = end;
    }
    std::vector<std::vector<std::string>> wrapped(1);
    std::size_t used = 0;
    for (const std::string& w : words) {
        if (used + w.size() > width && used > 0) {
            wrapped.emplace_back();
            used = 0;
        }
        wrapped.back().push_back(w);
        used += w.size();
    }
    const bool cut = wrapped.size() > maxLines;
    if (cut) wrapped.resize(maxLines);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        std::string line;
        const bool last = cut && i + 1 == wrapped.size();
        for (const std::string& w : wrapped[i]) {
            if (last && line.size() + w.size() + 3 > width) break;
            line += w;
        }
        if (last) line += "...";
        lines.push_back(line);
    }
    return lines;
}

std::vector<CompanionFile> companionFiles() {
    std::vector<CompanionFile> files;
    for (std::size_t place : kPackageOrder) {
        const LotteryFileInfo& f = kLotteryFiles[place];
        files.push_back({searchedName(f.fileName, f.drawingLetterAt), std::string(f.fileName) + " "});
    }
    for (const std::string& name : readOnlyCompanionFiles()) files.push_back({searchedName(name, 0), name + " "});
    return files;
}

void checkPackageFiles(AppState& app) {
    std::string missing;
    for (const CompanionFile& f : companionFiles())
        if (!fileExists(app.tk, f.searched)) missing += f.listed;
    // The names go on the lines under the heading, no wider than it, on as
    // many lines as the box has (five in all, which holds every name);
    // only what still does not fit would end in "...".
    const std::string heading = cp("Progammpaket ist unvollständig! Fehlende Files:");
    constexpr std::size_t kNameLines = 4;
    const std::vector<std::string> lines = wrapNameList(missing, heading.size(), kNameLines);
    if (lines.empty()) return;
    if (lines.size() == 1) {
        showMessage(app.tk, heading + "|" + lines[0], kMessageWaits);
        return;
    }
    std::vector<std::string> box{heading};
    box.insert(box.end(), lines.begin(), lines.end());
    showMessageLines(app.tk, box, kMessageWaits);
}

}  // namespace tiplux
