#pragma once
// A disk that takes no more than `bytes` in any one file, for as long as the
// object lives: writes past that fail with EFBIG, as on a full disk (the
// signal that would end the process is ignored meanwhile). Child processes
// started meanwhile inherit it.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace test {

class FullDisk {
  public:
    explicit FullDisk(std::size_t bytes = 0) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

}  // namespace test
