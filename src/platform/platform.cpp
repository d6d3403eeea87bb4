/*
 * Holds what all platforms share: pages, the key queue, random numbers and file access by name.
 * Keys wait in keys_ until readKey takes them, and shiftFlags looks at the same queue, so the two
 * together show Alt before its combination. A file name first becomes a path, through
 * resolveForReading for reads and resolve for writes and removals; the functions of file_io then
 * do the work. Failures leave as ProgramError, except that the two yes-or-no questions about a
 * name turn a refused name into an answer.
 */
#include "platform/platform.h"

#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text_rules.h"

namespace tiplux {

namespace fs = std::filesystem;

ProgramError::ProgramError(int c, const std::string& what)
    : std::runtime_error(what.empty() ? "Fehler " + std::to_string(c) : what), code(c) {}

int errorCodeFromErrno(int err) {
    switch (err) {
        case ENOENT: return errorNumber(ErrorCode::FileNotFound);
        case ENOSPC:
        case EDQUOT: return errorNumber(ErrorCode::DiskFull);
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY: return errorNumber(ErrorCode::PermissionDenied);
        case ENOTDIR:
        case ELOOP: return errorNumber(ErrorCode::PathNotFound);
        case EIO: return errorNumber(ErrorCode::DeviceIoError);
        case ENOMEDIUM: return errorNumber(ErrorCode::DriveNotReady);  // no disk in the drive
        case EMFILE:
        case ENFILE: return errorNumber(ErrorCode::TooManyFiles);
        case ENAMETOOLONG:
        case EINVAL: return errorNumber(ErrorCode::BadFileName);
        case EISDIR:
        case EEXIST:
        case EBUSY: return errorNumber(ErrorCode::PathFileAccessError);
        case ENOMEM: return errorNumber(ErrorCode::OutOfMemory);
        default: return errorNumber(ErrorCode::PathFileAccessError);
    }
}

Platform::Platform() : video_(kPages * kPageBytes, 0) {
    // The odd bytes are the attributes. With 7 in them, a character written alone shows grey on
    // black; 0 would be black on black.
    for (int i = 0; i < kPages * kColumns * kRows; ++i) video_[i * 2 + 1] = 7;
    folder_ = fs::current_path();
}

Platform::~Platform() = default;

void Platform::copyPage(int from, int to) {
    std::memcpy(page(to), page(from), kPageBytes);
}

void Platform::flushSoon() {
    double t = monotonicMs();
    // lastFlushMs_ starts far in the past, so the first call flushes. A direct flush() does not
    // restart the 16 ms.
    if (t - lastFlushMs_ >= 16.0) {
        flush();
        lastFlushMs_ = t;
    }
}

bool Platform::isAltScanCode(int code) {
    return code == 14 || (code >= 16 && code <= 26) || (code >= 30 && code <= 40) ||
           (code >= 43 && code <= 50) || (code >= 104 && code <= 113) || (code >= 120 && code <= 130);
}

bool Key::alt() const { return extended() && Platform::isAltScanCode(scanCode); }

std::optional<Key> Platform::readKey() {
    if (keys_.empty()) return std::nullopt;
    // With scan code 45 at the head, the first read returns nothing while shiftFlags gives kAlt;
    // the second read takes the key.
    if (keys_.front().alt() && !altAnnounced_) {
        altAnnounced_ = true;
        return std::nullopt;
    }
    // Cleared with each key handed out, so that a following Alt combination is announced anew.
    altAnnounced_ = false;
    const Key k = keys_.front();
    keys_.pop_front();
    return k;
}

int Platform::shiftFlags() const {
    return !keys_.empty() && keys_.front().alt() ? kAlt : 0;
}

int Platform::msToNextSecond() {
    ClockTime t = now();
    double frac = t.secondsSinceMidnight - static_cast<long>(t.secondsSinceMidnight);
    // At 43200.25 the fraction is 0.25, giving 750 + 1 = 751 ms. The extra millisecond makes up
    // for the cut-off fraction, so a wait does not end just before the change; on a full second
    // 1001 is clamped to 1000.
    int ms = static_cast<int>((1.0 - frac) * 1000.0) + 1;
    return std::clamp(ms, 1, 1000);
}

void Platform::seedRandom(std::uint64_t seed) {
    rng_ = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // A state of 0 would stay 0 through every shift and yield nothing but zeros.
    if (rng_ == 0) rng_ = 1;
}

double Platform::random() {
    // xorshift64*: small, fast, and the same sequence everywhere for a seed.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    std::uint64_t v = rng_ * 2685821657736338717ULL;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

void Platform::setSharedFolder(fs::path p, std::vector<std::string> readOnlyNames) {
    shared_ = std::move(p);
    sharedNames_ = std::move(readOnlyNames);
    for (std::string& n : sharedNames_) n = lowerCase(n);
}

fs::path Platform::findInFolder(const std::string& name) const {
    // Checked before the name is joined to a folder: an absolute name would replace folder_
    // altogether, and ".." would lead out of it.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == ".." || name.find('\0') != std::string::npos)
        throw ProgramError(ErrorCode::BadFileName, "Ungültiger Dateiname");
    fs::path direct = folder_ / name;
    std::error_code ec;
    // The exact spelling wins over one differing in case. exists() follows links, so a link that
    // leads nowhere is found only by the listing below.
    if (fs::exists(direct, ec)) return direct;
    const std::vector<fs::path> found = entriesNamed(folder_, {name});
    return found.empty() ? fs::path() : found.front();
}

fs::path Platform::resolve(const std::string& name) const {
    fs::path found = findInFolder(name);
    // A new file gets the name as the caller spelled it.
    return found.empty() ? folder_ / name : found;
}

fs::path Platform::resolveForReading(const std::string& name) const {
    if (fs::path found = findInFolder(name); !found.empty()) return found;
    // The texts the program only reads may come from the installed copies.
    const std::string want = lowerCase(name);
    // Reached only when the folder has no entry of that name; even a subfolder so named keeps the
    // installed copy out.
    if (!shared_.empty() && std::find(sharedNames_.begin(), sharedNames_.end(), want) != sharedNames_.end()) {
        const std::vector<fs::path> shipped = entriesNamed(shared_, {name});
        if (!shipped.empty() && isRegularFile(shipped.front())) return shipped.front();
    }
    return folder_ / name;
}

void Platform::removeFile(const std::string& name) const {
    std::error_code ec;
    // remove() returns false without an error when nothing was there, so a missing file is no
    // failure.
    if (!fs::remove(resolve(name), ec) && ec) throw ProgramError(errorCodeFromErrno(ec.value()), "remove");
}

bool Platform::fileExists(const std::string& name) const {
    try {
        // Only looked at, never opened: a FIFO or device under the name
        // cannot make the test wait, and it is not a file of the program.
        return isRegularFile(resolveForReading(name));
    } catch (const ProgramError&) {
        return false;
    }
}

bool Platform::nameTaken(const std::string& name) const {
    try {
        struct stat st;
        // Only ENOENT proves the name free; on any other failure it counts as taken.
        return ::lstat(resolve(name).c_str(), &st) == 0 || errno != ENOENT;
    } catch (const ProgramError&) {
        return true;
    }
}

std::vector<std::uint8_t> Platform::readFile(const std::string& name) const {
    // A file of this program is small; anything far larger is not one of
    // ours and is not read into memory whole.
    return readFileBytes(resolveForReading(name), 64u << 20, activeFaults());
}

void Platform::writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    writeFileSafely(resolve(name), data, size, activeFaults());
}

std::vector<std::string> Platform::readLines(const std::string& name) const {
    std::vector<std::uint8_t> bytes = readFile(name);
    std::vector<std::string> lines;
    std::string cur;
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(std::move(cur));
            // A moved-from string has no defined content, so it is emptied before the next line.
            cur.clear();
        } else if (b == 26) {  // end-of-file mark of old text files
            break;
        } else {
            cur += static_cast<char>(b);
        }
    }
    // A last line without a line end still counts, but a final line end adds no empty line:
    // "A\r\n\r\nB" gives "A", "" and "B", "A\r\n" only "A".
    if (!cur.empty()) {
        if (cur.back() == '\r') cur.pop_back();
        lines.push_back(std::move(cur));
    }
    return lines;
}

void Platform::readLinesUntil(const std::string& name, std::size_t maxLineBytes,
                              const std::function<bool(const std::string&)>& onLine) const {
    readTextLines(resolveForReading(name), maxLineBytes, onLine, activeFaults());
}

void Platform::removeLeftoverTemporaryFiles() const {
    // Qualified because the member of the same name hides the free function.
    tiplux::removeLeftoverTemporaryFiles(folder_, [](const std::string& base) {
        const std::string upper = upperCase(base);
        auto endsWith = [&](std::string_view tail) {
            // Strictly longer, so a bare ".LOT" does not pass.
            return upper.size() > tail.size() && upper.compare(upper.size() - tail.size(), tail.size(), tail) == 0;
        };
        return upper == "TIPLUX.INI" || endsWith(".LOT") || upper.find(".LOT.RETTUNG") != std::string::npos;
    });
}

void Platform::writeLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string all;
    for (const auto& l : lines) {
        all += l;
        // The last line gets its line end too, and an empty list makes an empty file. readLines
        // gives the same lines back as long as none contains a line feed or character 26.
        all += "\r\n";
    }
    writeFile(name, reinterpret_cast<const std::uint8_t*>(all.data()), all.size());
}

}  // namespace tiplux
