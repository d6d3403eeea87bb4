// Failures planted in the file layer, so that tests can make any open,
// read, write, flush, close or rename of the program's files fail as a
// full disk, a device error or a missing file would, at exactly the call
// they choose.
//
// The platform owns one of these. While it is not watching, the file layer
// is handed no pointer to it and behaves exactly as without it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tiplux {

enum class FileOp { Open, Read, Write, Flush, Close, Rename };
inline constexpr std::size_t kFileOpKinds = 6;

class FileFaults {
public:
    // Planted instead of an errno value: the read finds the end of the file
    // (returns 0), the write takes nothing (returns 0).
    static constexpr int kTakesNothing = -1;

    // Starts counting the calls (from zero) and recording their order;
    // planted failures are kept.
    void watch() {
        watching_ = true;
        counts_.fill(0);
        record_.clear();
        struck_ = 0;
    }
    // Stops watching and forgets everything.
    void reset() {
        watching_ = false;
        counts_.fill(0);
        record_.clear();
        planted_.clear();
        struck_ = 0;
    }
    bool watching() const { return watching_; }

    // The n-th call (1-based, counted since watch()) of op fails with the
    // errno value err, or with kTakesNothing.
    void failAt(FileOp op, long n, int err) {
        watching_ = true;
        planted_.push_back({op, n, err});
    }

    long calls(FileOp op) const { return counts_[static_cast<std::size_t>(op)]; }
    // Every call since watch(), in order.
    const std::vector<FileOp>& record() const { return record_; }
    // How many planted failures have struck since watch().
    int struck() const { return struck_; }

    // For the file layer: counts the call and tells what it is to do: 0 go
    // ahead, an errno value to fail with, or kTakesNothing.
    int next(FileOp op) {
        const long n = ++counts_[static_cast<std::size_t>(op)];
        record_.push_back(op);
        for (const Planted& p : planted_) {
            if (p.op == op && p.n == n) {
                ++struck_;
                return p.err;
            }
        }
        return 0;
    }

private:
    struct Planted {
        FileOp op;
        long n;
        int err;
    };
    bool watching_ = false;
    std::array<long, kFileOpKinds> counts_{};
    std::vector<FileOp> record_;
    std::vector<Planted> planted_;
    int struck_ = 0;
};

// What the file layer asks before each call: nothing to do without faults.
inline int plantedFault(FileFaults* faults, FileOp op) { return faults ? faults->next(op) : 0; }

}  // namespace tiplux
