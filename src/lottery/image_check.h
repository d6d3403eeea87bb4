// A check of a data file as it lies on disk: size, header, file parameters,
// the contents of the slots and the end slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tiplux {

struct ImageCheck {
    std::vector<std::string> problems;  // German, UTF-8; empty when the file is sound
    bool loadable = false;              // the program could read it (no error 62)
    int drawCount = 0;                  // slots holding a draw or row
};

// Looks at the bytes of a file without ever reading or writing outside its
// own buffers. fileSize is the size on disk when only its start was read
// (0: the bytes are the whole file).
ImageCheck checkImageFile(const std::vector<std::uint8_t>& file, std::uintmax_t fileSize = 0);

}  // namespace tiplux
