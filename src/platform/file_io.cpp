#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

namespace tiplux {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ProgramError(errorCodeFromErrno(errno), path.string());
    std::vector<std::uint8_t> data;
    std::uint8_t buf[8192];
    while (data.size() < maxBytes) {
        std::size_t want = std::min(sizeof buf, maxBytes - data.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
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
    tmp += ".tmp~";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw ProgramError(errorCodeFromErrno(errno), tmp.string());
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
        if (n == 0) fail(ENOSPC, true);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno, true);
    if (::close(fd) != 0) fail(errno, false);
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno, false);
}

}  // namespace tiplux
