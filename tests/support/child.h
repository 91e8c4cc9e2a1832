#pragma once
// A piece of a test run in a process of its own (a second instance, another
// user, an exit while threads run). The child reports through a pipe; it ends
// with _exit, so the parent's own exit handlers never run twice.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace test {

struct ChildResult {
    int status = -1;     // as waitpid gives it
    std::string report;  // what the child wrote
    bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs body in a forked child at once; what it returns is its report, and it
// exits 0 (unless body ends the process itself).
class Child {
  public:
    explicit Child(const std::function<std::string()>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::fflush(nullptr);  // what the parent has buffered is written once
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            send(fds[1], body());
            ::_exit(0);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Child() { wait(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Whatever the body may have written to `fd` before it returns; for a
    // child that reports as it goes.
    static void send(int fd, const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
    }

    // The report and the exit, once the child has ended.
    ChildResult wait() {
        if (out_ >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;) result_.report.append(buffer, n);
            ::close(out_);
            out_ = -1;
        }
        if (pid_ > 0) {
            ::waitpid(pid_, &result_.status, 0);
            pid_ = -1;
        }
        return result_;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    ChildResult result_;
};

inline ChildResult inChild(const std::function<std::string()>& body) {
    return Child(body).wait();
}

}  // namespace test
