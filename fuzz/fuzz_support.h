#pragma once
// Shared by the fuzz targets. A failed check aborts, so libFuzzer and the
// corpus regression run both report a wrong result the way they report a crash.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/log.h"

#define FUZZ_CHECK(condition)                                           \
    do {                                                                \
        if (!(condition)) ::fuzz::fail(#condition, __FILE__, __LINE__); \
    } while (0)

namespace fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

// The code under test logs every bad input; at fuzzing speed that is noise.
inline void quietLog() {
    eng::setLogSink([](const std::string&) {});
}

// One empty folder of this process's own (runs in parallel must not share
// files), made on first use and removed at exit. Kept on the heap, as static
// strings are destroyed before the exit handler runs.
inline const std::string& scratchDir() {
    static const std::string* dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/slot-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) fail("mkdtemp", __FILE__, __LINE__);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return new std::string(pattern + "/");
    }();
    return *dir;
}

// Empties the scratch folder, so every input starts from the same state.
inline void clearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace fuzz
