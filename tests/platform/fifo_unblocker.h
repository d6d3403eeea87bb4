// A guard for tests that put a FIFO where a file is expected: as soon as
// anyone opens the FIFO for reading, it is opened for writing and closed
// again, so a reader that wrongly opens it gets an end of file instead of
// waiting for ever, and the test can tell that it was opened.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tiplux::testing {

class FifoUnblocker {
public:
    explicit FifoUnblocker(std::filesystem::path fifo)
        : thread_([this, fifo] {
              while (!done_) {
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      opened_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~FifoUnblocker() {
        done_ = true;
        thread_.join();
    }
    FifoUnblocker(const FifoUnblocker&) = delete;
    FifoUnblocker& operator=(const FifoUnblocker&) = delete;
    bool readerOpenedIt() const { return opened_; }

private:
    std::atomic<bool> done_{false}, opened_{false};
    std::thread thread_;
};

}  // namespace tiplux::testing
