// Reading and writing a data file: a 7-byte header (0xFD, segment, offset,
// length, each 16-bit little-endian) followed by the image bytes.
//
// Reading honours the length field of the header but never fills more than
// the image buffer holds; segment, offset and signature are not looked at.
// The image is cleared before every read, so nothing of a previously loaded
// file survives a shorter one.
//
// Writing puts out the header 0xFD, segment, offset 0, length 25087 and the
// image with every changed flag cleared, through a temporary file that is
// flushed to disk and then renamed over the old file: a write that fails on
// the way leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lottery/draw_image.h"
#include "platform/file_io.h"

namespace tiplux {

class Platform;

// The segment written into the header. Readers ignore it.
inline constexpr std::uint16_t kImageSegment = 0;

struct ImageFileHeader {
    std::uint8_t signature = 0;
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    std::uint16_t length = 0;
};

// The header of file bytes; false when fewer than 7 bytes are there.
bool parseImageHeader(const std::uint8_t* file, std::size_t size, ImageFileHeader& header);

// Places the bytes of a whole file into the image. Throws ProgramError 62
// when the file is shorter than its header (or shorter than a header);
// the image is then left cleared.
void loadImageBytes(const std::uint8_t* file, std::size_t size, DrawImage& image);
inline void loadImageBytes(const std::vector<std::uint8_t>& file, DrawImage& image) {
    loadImageBytes(file.data(), file.size(), image);
}

// The 25094 bytes of the file for an image, every changed flag cleared in
// the written copy (the image itself is not changed).
std::vector<std::uint8_t> imageFileBytes(const DrawImage& image);
// The same bytes with the changed flags kept: a copy of unsaved data that
// is to show, when it is taken up again, which draws or rows changed.
std::vector<std::uint8_t> imageFileBytesWithChanges(const DrawImage& image);

// Through the platform's folder (case-insensitive names): error 53 when the
// file is missing, 62 when it is short, others as the platform reports them.
void readImageFile(const Platform& platform, const std::string& name, DrawImage& image);
// Writes the file safely and, only once it is written, clears the changed
// flags in the image.
void writeImageFile(const Platform& platform, const std::string& name, DrawImage& image);

// The same for plain paths (the data tool).
void readImageFile(const std::filesystem::path& path, DrawImage& image);
void writeImageFile(const std::filesystem::path& path, DrawImage& image);



}  // namespace tiplux
