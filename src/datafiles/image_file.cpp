/*
 * Moves a draw image between memory and its file form, a short header followed by the image bytes.
 * Both ways of reading clear the image, fetch the bytes and hand them to loadImageBytes; both ways
 * of writing build the whole file with imageFileBytes, write it, and only then clear the changed
 * flags. Names go through the platform, paths through the POSIX calls below. The failures detected
 * here are thrown as ProgramError.
 */
#include "datafiles/image_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

namespace tiplux {

namespace {

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Enough to fill the buffer from any header, plus one byte to tell an
// oversized file.
constexpr std::size_t kMostBytesRead = kFileHeaderSize + kImageBufferSize + 1;

}  // namespace

// Returns false only when size is too small for a header, and then leaves the header untouched.
// The three words are little-endian at bytes 1, 3 and 5.
bool parseImageHeader(const std::uint8_t* file, std::size_t size, ImageFileHeader& header) {
    if (size < static_cast<std::size_t>(kFileHeaderSize)) return false;
    header.signature = file[0];
    header.segment = le16(file + 1);
    header.offset = le16(file + 3);
    header.length = le16(file + 5);
    return true;
}

void loadImageBytes(const std::uint8_t* file, std::size_t size, DrawImage& image) {
    image.clear();
    ImageFileHeader header;
    if (!parseImageHeader(file, size, header)) throw ProgramError(62, "Datei kürzer als ihr Kopf");
    // A header may declare more than the buffer takes; the buffer is filled
    // and no more is read.
    const std::size_t wanted = std::min<std::size_t>(header.length, kImageBufferSize);
    // Cannot wrap below zero: parseImageHeader has already refused a size smaller than the header.
    const std::size_t present = size - kFileHeaderSize;
    if (present < wanted) throw ProgramError(62, "Datei kürzer als ihr Kopf angibt");
    std::copy_n(file + kFileHeaderSize, wanted, image.data());
}

std::vector<std::uint8_t> imageFileBytes(const DrawImage& image) {
    std::vector<std::uint8_t> out(kFileSize);
    out[0] = kImageSignature;
    putLe16(out.data() + 1, kImageSegment);
    putLe16(out.data() + 3, 0);
    putLe16(out.data() + 5, static_cast<std::uint16_t>(kImageSize));
    // The flags are cleared in a copy, so the caller's image keeps its own until the write has
    // succeeded.
    DrawImage copy = image;
    clearChangedFlags(copy);
    std::copy_n(copy.data(), kImageSize, out.data() + kFileHeaderSize);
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
    clearChangedFlags(image);
}

void readImageFile(const std::filesystem::path& path, DrawImage& image) {
    // loadImageBytes clears too, but a failing read throws before reaching it and would leave the
    // old draws in the image.
    image.clear();
    std::vector<std::uint8_t> bytes = readFileBytes(path, kMostBytesRead);
    loadImageBytes(bytes, image);
}

void writeImageFile(const std::filesystem::path& path, DrawImage& image) {
    std::vector<std::uint8_t> bytes = imageFileBytes(image);
    writeFileSafely(path, bytes.data(), bytes.size());
    clearChangedFlags(image);
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ProgramError(errorCodeFromErrno(errno), path.string());
    std::vector<std::uint8_t> data;
    std::uint8_t buf[8192];
    while (data.size() < maxBytes) {
        // The last request is cut to the limit: with maxBytes 10000 and full reads, 8192 bytes are
        // asked for, then 1808.
        std::size_t want = std::min(sizeof buf, maxBytes - data.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            int e = errno;
            ::close(fd);
            throw ProgramError(errorCodeFromErrno(e), path.string());
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

void writeFileSafely(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::filesystem::path tmp = path;
    // The temporary file lies in the target's own directory, so the rename stays within one
    // directory; until then the old file is untouched.
    tmp += ".tmp~";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw ProgramError(errorCodeFromErrno(errno), tmp.string());
    // Removes the temporary file and always throws, so no caller continues past it. The flag says
    // whether fd still has to be closed.
    auto fail = [&](int e, bool open) {
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        throw ProgramError(errorCodeFromErrno(e), path.string());
    };
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, true);
        }
        // Without this a write that takes no bytes would repeat forever.
        if (n == 0) fail(ENOSPC, true);
        done += static_cast<std::size_t>(n);
    }
    // EINVAL and EROFS mean that the target cannot be synchronised, which does not count as a
    // failed write.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno, true);
    if (::close(fd) != 0) fail(errno, false);
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno, false);
}

}  // namespace tiplux
