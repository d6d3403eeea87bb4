// The package check at start-up: the companion files of the program (the
// seven data files, LIESMICH, TIPLUX.HLP, TIPLUX.DOC) and the message that
// names the missing ones.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "features/common/app_state.h"

namespace tiplux {

// A companion file of the package: the name it is looked for by, and the
// name listed (with its blank) when it is missing.
struct CompanionFile {
    std::string searched;
    std::string listed;
};
// The companion files the program only reads, in the order of the message:
// LIESMICH, TIPLUX.HLP and TIPLUX.DOC. The installed copies stand in for
// the ones the folder lacks.
std::vector<std::string> readOnlyCompanionFiles();
// The companion files in the order of the "Fehlende Files" message: the
// seven data files, then LIESMICH, TIPLUX.HLP and TIPLUX.DOC.
std::vector<CompanionFile> companionFiles();
// Warns with the list of the companion files that are missing.
void checkPackageFiles(AppState& app);
// Breaks a list of names (each followed by one blank) into lines of at most
// width characters, between names where it can. When more than maxLines
// would be needed, the last line ends in "..." after the names that fit.
std::vector<std::string> wrapNameList(const std::string& names, std::size_t width, std::size_t maxLines);
}  // namespace tiplux
