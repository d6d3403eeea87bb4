// The printer of the terminal platform: a file the printed lines are
// appended to. It may be a plain file, a link to a printer device or to a
// file, or a named pipe a print spooler reads from.
//
// Nothing here waits for long: the file is opened without blocking (a named
// pipe without a reader is simply not ready), a write the device does not
// take within the stall limit fails, and while it waits the caller is asked
// whether to go on. A failed write never ends the
// program by a signal (SIGPIPE, SIGXFSZ): it comes back as a ProgramError
// whose number the printing shows and offers to repeat. No printer failure
// is given one of the numbers that skip a line silently (25, 53).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/file_faults.h"

namespace tiplux {

class PrintFile {
public:
    // stallLimitMs: how long a write may make no progress before it fails.
    explicit PrintFile(int stallLimitMs = 15000);
    ~PrintFile();
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    // True when path is, or can be created as, something that opens for
    // appending at once. Not ready: a folder of that name, a folder that
    // does not let the file be created, a named pipe without a reader, a
    // device that refuses. A ready file stays open for the lines that
    // follow, so a pipe's reader sees one printout as one stream.
    bool ready(const std::filesystem::path& path);
    // Appends text and a line end. A line that an earlier failure cut off is
    // ended first, so the next line never runs on behind it. Failures as
    // ProgramError: 57 device I/O error (the reader went away, the device
    // stalled, EIO), 61 disk full, 68 device unavailable, 70 permission
    // denied, 75 other access errors. After a failure the file is closed;
    // the next call opens it again.
    // While the device takes nothing, whileWaiting (when given) is asked
    // before every wait of at most kWaitStepMs; when it answers false the
    // line is given up like a failed one, only without an error: false.
    bool writeLine(const std::filesystem::path& path, const std::string& text,
                   const std::function<bool()>& whileWaiting = {});
    static constexpr int kWaitStepMs = 50;
    // Closes the file (the end of a printout); the next call opens it again.
    void close();
    // The failures tests plant (file_faults.h), looked at while watched.
    void setFaults(FileFaults* faults) { faults_ = faults; }

    // The error number of a failed printer operation with this errno.
    static int errorCode(int err);

private:
    int open(const std::filesystem::path& path);
    int fd_ = -1;
    std::filesystem::path openPath_;
    int stallLimitMs_;
    FileFaults* faults_ = nullptr;
    bool lineCut_ = false;  // the file ends inside a line
};

}  // namespace tiplux
