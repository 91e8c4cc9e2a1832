/*
 * Formats each printf-style line into a fixed stack buffer, then emit passes it to the sink or
 * stderr under one mutex. The verbose flag is atomic, so it is read and set without that mutex.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
std::mutex g_mutex;
// Never destroyed: a host thread may log while the process runs its exit handlers.
LogSink& g_sink = *new LogSink;
std::atomic<bool> g_verbose{std::getenv("SLOT_LOG") != nullptr};

void emit(const char* line) {
    // Held while the sink runs, so a sink must not call log, warn or setLogSink: the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        g_sink(line);
    } else if (g_verbose || isWarning(line)) {
        std::fprintf(stderr, "%s\n", line);
    }
}

}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    emit(buffer);
}

void warn(const char* format, ...) {
    char buffer[2048] = "warning: ";
    // Length of the prefix without its terminator, so the message overwrites the NUL; text past
    // 2038 characters is cut.
    constexpr std::size_t kPrefix = 9;
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer + kPrefix, sizeof buffer - kPrefix, format, args);
    va_end(args);
    emit(buffer);
}

bool isWarning(const std::string& line) {
    return line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0;
}

void setVerbose(bool on) {
    g_verbose = on;
}

bool verbose() {
    return g_verbose;
}

}  // namespace eng
