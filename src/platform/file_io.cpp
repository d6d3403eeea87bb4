#include "platform/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "base/text_rules.h"
#include "platform/platform.h"

namespace tiplux {

namespace fs = std::filesystem;

namespace {

// No chain of links this long is meant: the same limit the system uses.
constexpr int kMostLinkHops = 40;

[[noreturn]] void throwErrno(int err, const fs::path& path) {
    throw ProgramError(errorCodeFromErrno(err), path.string());
}

// The file a path finally names: links are followed one by one (a link
// whose target does not exist yet gives that target).
fs::path followLinks(const fs::path& path) {
    fs::path p = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        if (hops >= kMostLinkHops) throwErrno(ELOOP, path);
        std::error_code ec;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) throwErrno(ec.value(), path);
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
}

mode_t currentUmask() {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

// Permission to replace an existing file: the file itself must allow
// writing. The super-user may write any file, so the mode bits are looked
// at as well: a file that nobody may write is write-protected for everyone.
bool writePermitted(const fs::path& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool isTemporaryTail(const std::string& tail) {
    if (tail.empty()) return true;
    return tail.size() == 6 &&
           std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The calls below, each first asking the planted failures of tests: a
// planted errno value fails the call as the system would (-1 and errno),
// kTakesNothing makes a read or write return 0.
// True when a failure is planted for op: errno is then set as the system
// would set it.
bool failsPlanted(FileFaults* faults, FileOp op) {
    const int e = plantedFault(faults, op);
    if (e == 0) return false;
    errno = e > 0 ? e : EIO;
    return true;
}

int openFile(FileFaults* faults, const char* path, int flags) {
    if (failsPlanted(faults, FileOp::Open)) return -1;
    return ::open(path, flags);
}

int makeTemporaryFile(FileFaults* faults, std::string& pattern) {
    if (failsPlanted(faults, FileOp::Open)) return -1;
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

ssize_t readSome(FileFaults* faults, int fd, void* buf, std::size_t n) {
    if (const int e = plantedFault(faults, FileOp::Read)) {
        if (e == FileFaults::kTakesNothing) return 0;
        errno = e;
        return -1;
    }
    return ::read(fd, buf, n);
}

ssize_t writeSome(FileFaults* faults, int fd, const void* buf, std::size_t n) {
    if (const int e = plantedFault(faults, FileOp::Write)) {
        if (e == FileFaults::kTakesNothing) return 0;
        errno = e;
        return -1;
    }
    return ::write(fd, buf, n);
}

int flushFile(FileFaults* faults, int fd) {
    if (failsPlanted(faults, FileOp::Flush)) return -1;
    return ::fsync(fd);
}

int closeFile(FileFaults* faults, int fd) {
    if (failsPlanted(faults, FileOp::Close)) {
        const int planted = errno;
        ::close(fd);  // the descriptor is gone all the same
        errno = planted;
        return -1;
    }
    return ::close(fd);
}

int renameFile(FileFaults* faults, const char* from, const char* to) {
    if (failsPlanted(faults, FileOp::Rename)) return -1;
    return ::rename(from, to);
}

}  // namespace

bool isRegularFile(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<fs::path> entriesNamed(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<std::string> wanted;
    for (const std::string& n : names) wanted.push_back(lowerCase(n));
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::find(wanted.begin(), wanted.end(), lowerCase(it->path().filename().string())) != wanted.end())
            found.push_back(it->path());
    return found;
}

namespace {

// Opens a file for reading only when it is a regular file (after following
// links), without ever waiting: a FIFO, a terminal or another device under
// a file's name is refused with error 53, as a missing file. Returns the
// open descriptor (errors as ProgramError).
int openRegularFileForReading(const fs::path& path, FileFaults* faults) {
    // Looked at before it is opened, so that opening a device has no
    // effect; looked at again on the open file, which is what is read.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throwErrno(errno, path);
    if (!S_ISREG(st.st_mode)) throw ProgramError(ErrorCode::FileNotFound, path.string());
    const int fd = openFile(faults, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throwErrno(errno, path);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ProgramError(ErrorCode::FileNotFound, path.string());
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::vector<std::uint8_t> readFileBytes(const fs::path& path, std::size_t maxBytes, FileFaults* faults) {
    const int fd = openRegularFileForReading(path, faults);
    std::vector<std::uint8_t> data;
    std::uint8_t buf[8192];
    while (data.size() < maxBytes) {
        std::size_t want = std::min(sizeof buf, maxBytes - data.size());
        ssize_t n = readSome(faults, fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            throwErrno(e, path);
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

void readTextLines(const fs::path& path, std::size_t maxLineBytes,
                   const std::function<bool(const std::string&)>& onLine, FileFaults* faults) {
    const int fd = openRegularFileForReading(path, faults);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string line;
    std::size_t seen = 0;  // bytes of the line so far, kept or not
    auto add = [&](const char* p, std::size_t n) {
        if (line.size() < maxLineBytes) line.append(p, std::min(n, maxLineBytes - line.size()));
        seen += n;
    };
    auto endLine = [&] {
        // The carriage return of the line end, when the line was kept whole.
        if (seen == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
        const bool more = onLine(line);
        line.clear();
        seen = 0;
        return more;
    };
    std::vector<char> chunk(65536);
    char* const buf = chunk.data();
    for (;;) {
        const ssize_t n = readSome(faults, fd, buf, chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno, path);
        }
        if (n == 0) break;
        const char* p = buf;
        const char* end = buf + n;
        // The end-of-file mark of old text files ends the text.
        const char* mark = static_cast<const char*>(std::memchr(p, 26, static_cast<std::size_t>(n)));
        if (mark) end = mark;
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (!nl) {
                add(p, static_cast<std::size_t>(end - p));
                break;
            }
            add(p, static_cast<std::size_t>(nl - p));
            p = nl + 1;
            if (!endLine()) return;
        }
        if (mark) break;
    }
    if (seen > 0) endLine();
}

std::string temporaryFileBase(const std::string& name) {
    const std::size_t pos = name.rfind(kTemporarySuffix);
    if (pos == std::string::npos || pos == 0) return {};
    if (!isTemporaryTail(name.substr(pos + std::char_traits<char>::length(kTemporarySuffix)))) return {};
    return name.substr(0, pos);
}

void removeLeftoverTemporaryFiles(const fs::path& folder, const std::function<bool(const std::string&)>& ours) {
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string base = temporaryFileBase(name);
        if (base.empty() || !ours(base)) continue;
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        leftovers.push_back(it->path());
    }
    for (const fs::path& p : leftovers) ::unlink(p.c_str());
}

void writeFileSafely(const fs::path& path, const std::uint8_t* data, std::size_t size, FileFaults* faults) {
    // A link stays a link: its target is what gets replaced.
    const fs::path target = followLinks(path);
    struct stat old;
    bool replacing = false;
    if (::lstat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) throw ProgramError(ErrorCode::PathFileAccessError, path.string());
        if (!writePermitted(target, old)) throw ProgramError(ErrorCode::PermissionDenied, path.string());
        replacing = true;
    } else if (errno != ENOENT) {
        throwErrno(errno, path);
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    removeLeftoverTemporaryFiles(folder, [&](const std::string& base) { return base == name; });

    // A fresh name, created exclusively: nothing that lies in the folder
    // under any name (a planted link above all) is opened or followed.
    std::string tmp = (folder / (name + kTemporarySuffix + "XXXXXX")).string();
    const int fd = makeTemporaryFile(faults, tmp);
    if (fd < 0) throwErrno(errno, path);
    auto fail = [&](int e, bool open) {
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        throwErrno(e, path);
    };
    // The new file gets the old one's owner (where permitted) and its
    // permission bits; a new file the usual ones.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)::fchown(fd, old.st_uid, old.st_gid);
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0644 & ~currentUmask());
    if (::fchmod(fd, mode) != 0) fail(errno, true);

    std::size_t done = 0;
    while (done < size) {
        ssize_t n = writeSome(faults, fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, true);
        }
        if (n == 0) fail(ENOSPC, true);
        done += static_cast<std::size_t>(n);
    }
    if (flushFile(faults, fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno, true);
    if (closeFile(faults, fd) != 0) fail(errno, false);
    if (renameFile(faults, tmp.c_str(), target.c_str()) != 0) fail(errno, false);
    // The rename itself is made lasting as well, where the folder allows.
    const int dirFd = openFile(faults, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)flushFile(faults, dirFd);
        ::close(dirFd);
    }
}

}  // namespace tiplux
