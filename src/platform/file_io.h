// Whole files, read and written safely, with failures as the program's
// error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_faults.h"

namespace tiplux {

// True when the path names a regular file (after following links); never
// opens it, so a FIFO or device cannot make it wait.
bool isRegularFile(const std::filesystem::path& path);

// The entries of a folder whose names equal one of names as file names do
// on DOS (the letters A to Z in either case), in the order the folder
// lists them; links and folders among them too. The folder is listed once
// for all the names; one that cannot be listed holds none.
std::vector<std::filesystem::path> entriesNamed(const std::filesystem::path& folder,
                                                const std::vector<std::string>& names);

// At most maxBytes of a regular file (errors as ProgramError).
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes,
                                        FileFaults* faults = nullptr);

// Reads a regular text file line by line, with carriage return and line
// feed (or a line feed alone) as line ends and the end-of-file mark 26
// ending the text. Each line goes to onLine without its line end; a line
// longer than maxLineBytes is passed cut to that length (the rest of it is
// skipped). Reading stops when onLine returns false. Only one buffer and
// one line are held at a time, whatever the size of the file.
void readTextLines(const std::filesystem::path& path, std::size_t maxLineBytes,
                   const std::function<bool(const std::string&)>& onLine, FileFaults* faults = nullptr);

// Writes a whole file safely. A link is followed to its target, which is
// replaced (the link stays). The data go into a new temporary file made
// exclusively, with a fresh name, in the target's folder (never through a
// link), flushed to disk and renamed over the target; the target's
// permission bits are kept. A target without any write permission is
// refused with error 70 (also for the super-user), anything but a regular
// file with error 75. On any failure the temporary file is removed and the
// target left alone. Temporary files that an interrupted save of the same
// target left behind are removed first.
//
// Every function here takes the planted failures of tests (file_faults.h);
// without them (nullptr) the calls are made as they are.
void writeFileSafely(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size,
                     FileFaults* faults = nullptr);

// The part added to a file's name for its temporary files while it is
// saved; six letters or digits follow it.
inline constexpr const char* kTemporarySuffix = ".tmp~";

// The name of the file whose save left the temporary file name behind
// (name without ".tmp~" and the six letters or digits; the bare ".tmp~" of
// older versions counts too), or "" when name is no such file.
std::string temporaryFileBase(const std::string& name);

// Removes from a folder the temporary files of interrupted saves of the
// files whose names pass ours. They are unlinked, never followed; folders
// are left alone.
void removeLeftoverTemporaryFiles(const std::filesystem::path& folder,
                                  const std::function<bool(const std::string&)>& ours);

}  // namespace tiplux
