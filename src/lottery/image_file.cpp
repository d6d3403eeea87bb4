/*
 * Converts between a DrawImage and its file form, a seven-byte header followed by the image bytes.
 * Both readers clear the image, fetch the bytes and hand them to loadImageBytes, which reports a
 * short file by throwing. Both writers build the whole file in memory through imageFileBytes,
 * write it, and only then clear the changed flags in the image itself.
 */
#include "lottery/image_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

namespace tiplux {

namespace {

// Low byte first: the bytes 0x34 0x12 give 0x1234.
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Enough to fill the buffer from any header, plus one byte to tell an
// oversized file.
constexpr std::size_t kMostBytesRead = kFileHeaderSize + kImageBufferSize + 1;

}  // namespace

// On false the header is left as it was. The field values are not judged here, so a caller that
// cares about the signature must compare it itself.
bool parseImageHeader(const std::uint8_t* file, std::size_t size, ImageFileHeader& header) {
    if (size < static_cast<std::size_t>(kFileHeaderSize)) return false;
    header.signature = file[0];
    header.segment = le16(file + 1);
    header.offset = le16(file + 3);
    header.length = le16(file + 5);
    return true;
}

// The image is cleared before any test, so a load that throws does not leave the previous contents
// behind.
void loadImageBytes(const std::uint8_t* file, std::size_t size, DrawImage& image) {
    image.clear();
    ImageFileHeader header;
    if (!parseImageHeader(file, size, header)) throw ProgramError(ErrorCode::FileTooShort, "Datei kürzer als ihr Kopf");
    // A header may declare more than the buffer takes; the buffer is filled
    // and no more is read.
    const std::size_t wanted = std::min<std::size_t>(header.length, kImageBufferSize);
    // Cannot wrap below zero, since parseImageHeader has already refused sizes under
    // kFileHeaderSize.
    const std::size_t present = size - kFileHeaderSize;
    // Only missing bytes are an error; surplus ones are ignored.
    if (present < wanted) throw ProgramError(ErrorCode::FileTooShort, "Datei kürzer als ihr Kopf angibt");
    std::copy_n(file + kFileHeaderSize, wanted, image.data());
}

// The header is built from constants, not from the one that was loaded, so the result has
// kFileSize bytes whatever length the source file declared.
std::vector<std::uint8_t> imageFileBytesWithChanges(const DrawImage& image) {
    std::vector<std::uint8_t> out(kFileSize);
    out[0] = kImageSignature;
    putLe16(out.data() + 1, kImageSegment);
    putLe16(out.data() + 3, 0);
    putLe16(out.data() + 5, static_cast<std::uint16_t>(kImageSize));
    std::copy_n(image.data(), kImageSize, out.data() + kFileHeaderSize);
    return out;
}

std::vector<std::uint8_t> imageFileBytes(const DrawImage& image) {
    std::vector<std::uint8_t> out = imageFileBytesWithChanges(image);
    // Clears the flags in the copy only; the image keeps its own until the write is done.
    clearChangedFlags(out.data() + kFileHeaderSize);
    return out;
}

void readImageFile(const Platform& platform, const std::string& name, DrawImage& image) {
    image.clear();
    std::vector<std::uint8_t> bytes = platform.readFile(name);
    loadImageBytes(bytes, image);
}

void writeImageFile(const Platform& platform, const std::string& name, DrawImage& image) {
    std::vector<std::uint8_t> bytes = imageFileBytes(image);
    platform.writeFile(name, bytes.data(), bytes.size());
    // Must stay after the write: an exception from it then leaves the flags set, and the changes
    // still count as unsaved.
    clearChangedFlags(image);
}

void readImageFile(const std::filesystem::path& path, DrawImage& image) {
    image.clear();
    std::vector<std::uint8_t> bytes = readFileBytes(path, kMostBytesRead);
    loadImageBytes(bytes, image);
}

void writeImageFile(const std::filesystem::path& path, DrawImage& image) {
    std::vector<std::uint8_t> bytes = imageFileBytes(image);
    writeFileSafely(path, bytes.data(), bytes.size());
    clearChangedFlags(image);
}

}  // namespace tiplux
