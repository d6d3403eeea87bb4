// Which folder the program works in, and the user's data folder filled
// from the installed shipped files.
//
//   tiplux ORDNER   that folder;
//   tiplux          the current folder when it holds a data file of the
//                   lottery table, otherwise the user's data folder
//                   $XDG_DATA_HOME/tiplux (~/.local/share/tiplux), made at
//                   the first start and filled from share/tiplux.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tiplux {

// True when the folder holds one of the seven data files (any case).
bool holdsLotteryFile(const std::filesystem::path& folder);

// $XDG_DATA_HOME/tiplux when that is an absolute path, else
// HOME/.local/share/tiplux; nothing when neither is known.
std::optional<std::filesystem::path> userDataFolder(const char* xdgDataHome, const char* home);

// The installed shipped files: share/tiplux reached from the program's own
// folder by fromBin, else the configured folder; nothing when neither
// holds a file.
std::optional<std::filesystem::path> findShareFolder(const std::filesystem::path& programFolder,
                                                    const std::string& fromBin, const std::string& configured);

// Makes the folder (with its parents) when it is missing and copies into
// it every file of share it lacks; a file already there (in any case of
// its name) is never replaced. Returns the names copied; failures as
// ProgramError.
std::vector<std::string> fillDataFolder(const std::filesystem::path& folder,
                                        const std::optional<std::filesystem::path>& share);

// The folder for the status line, in code page 437: "Ordner: " and the
// path, the home folder written "~", cut at the front to at most width
// characters.
std::string folderNoteText(const std::filesystem::path& folder, const char* home, std::size_t width);

}  // namespace tiplux
