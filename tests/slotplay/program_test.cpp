// The built slotplay: a headless run maps no SDL; the desktop parts come from
// the module beside the program when asked for, and their absence is said.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The status is the exit code, or -1 when the command could not be started or was ended by a
// signal.
struct Outcome {
    int status = -1;
    std::string out;  // standard output and error together
};

Outcome run(const std::string& command) {
    Outcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads until the program closes its end. Waiting in pclose() with output unread could leave a
    // program that writes a lot, as with LD_DEBUG, stuck on a full pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// dir is declared before script because members are initialised in that order and script is made
// from it. The stream in SetUp() is a temporary, so the file is closed and complete before a
// program reads it.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { std::ofstream(script) << "wait 0.5\n"; }
    test::TempDir dir;
    const std::string script = dir.file("short.script");
    const std::string exe = SLOTPLAY_EXE;
};

TEST_F(ProgramTest, AHeadlessRunLoadsNoSdlAndAScreenshotLoadsTheDesktopParts) {
    // With this variable set, the loader lists the libraries the program is linked with and exits
    // without running it. That covers linking; the runs below cover what is loaded later.
    const Outcome linked = run("LD_TRACE_LOADED_OBJECTS=1 " + exe);
    EXPECT_EQ(linked.out.find("libSDL2"), std::string::npos) << linked.out;

    // LD_DEBUG=files names every object the loader maps, dlopen included.
    const Outcome headless = run("LD_DEBUG=files " + exe + " --headless --script " + script);
    EXPECT_EQ(headless.status, 0) << headless.out;
    EXPECT_EQ(headless.out.find("libSDL2"), std::string::npos);
    EXPECT_EQ(headless.out.find("libslotplay_desktop"), std::string::npos);

    const std::string png = dir.file("shot.png");
    const Outcome shot =
        run("LD_DEBUG=files " + exe + " --headless --script " + script + " --screenshot " + png);
    // The loader's trace is long, so a failure shows just its last 2000 characters.
    EXPECT_EQ(shot.status, 0) << shot.out.substr(shot.out.size() > 2000 ? shot.out.size() - 2000 : 0);
    EXPECT_NE(shot.out.find("libslotplay_desktop"), std::string::npos);
    EXPECT_GT(fs::file_size(png), 0u);
}

TEST_F(ProgramTest, WithoutTheModuleTheDesktopPartsSayTheyAreMissing) {
    const std::string copy = dir.file("slotplay");
    // Only the program is copied, so the new directory has no module beside it.
    fs::copy_file(exe, copy);
    fs::permissions(copy, fs::perms::owner_all);
    const Outcome headless = run(copy + " --headless --script " + script);
    // A plain headless run must not need the module; only the screenshot and the tour below fail
    // without it.
    EXPECT_EQ(headless.status, 0) << headless.out;

    const Outcome shot = run(copy + " --headless --script " + script + " --screenshot " + dir.file("x.png"));
    EXPECT_EQ(shot.status, 1);
    EXPECT_NE(shot.out.find("no screenshot: the desktop parts are missing"), std::string::npos) << shot.out;

    const Outcome tour = run(copy + " --tour");
    EXPECT_EQ(tour.status, 1);
    EXPECT_NE(tour.out.find("the desktop parts are missing"), std::string::npos) << tour.out;
}

}  // namespace
