#pragma once
// A piece of a test run in a process of its own (a second instance, another
// user, an exit while threads run). The child reports through a pipe; it ends
// with _exit, so the parent's own exit handlers never run twice.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace test {

struct ChildResult {
    int status = -1;     // as waitpid gives it
    std::string report;  // what the child wrote
    bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs body in a forked child; what it returns is its report, and it exits 0.
inline ChildResult inChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    ChildResult result;
    if (::pipe(pipeFds) != 0) return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string report = body();
        for (std::size_t at = 0; at < report.size();) {
            const ssize_t n = ::write(pipeFds[1], report.data() + at, report.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.report.append(buffer, n);
    ::close(pipeFds[0]);
    if (pid > 0) ::waitpid(pid, &result.status, 0);
    return result;
}

}  // namespace test
