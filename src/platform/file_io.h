// Whole files, read and written safely, with failures as the program's
// error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tiplux {

// At most maxBytes of a file (errors as ProgramError).
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);
// Temporary file in the same folder, flushed, renamed over the target; on
// any failure the temporary file is removed and the target left alone.
void writeFileSafely(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace tiplux
