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

// Looks at the whole file (all its bytes, however many) without ever reading
// or writing outside its own buffers.
ImageCheck checkImageFile(const std::vector<std::uint8_t>& file);

}  // namespace tiplux
