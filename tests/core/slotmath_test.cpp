// Runs the built slotmath and compares its lines with direct calls of the engine.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/game_logic.h"

namespace {

namespace fs = std::filesystem;

// Test executables live in <build>/tests/, the tool in <build>/.
fs::path slotmathPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "slotmath";
}

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs slotmath with args; redirect picks what of stdout and stderr is captured.
Outcome slotmath(const std::string& args, const std::string& redirect = "2>/dev/null") {
    const std::string command = slotmathPath().string() + " " + args + " " + redirect;
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string expectedLine(long seed, int count, const std::function<int()>& draw) {
    srand48(seed);
    std::string line;
    for (int k = 0; k < count; ++k) line += (k == 0 ? "" : " ") + std::to_string(draw());
    return line + "\n";
}

class SlotmathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(slotmathPath())) << "build the slotmath target first: " << slotmathPath();
    }
};

TEST_F(SlotmathTest, SelectPrintsTheSelector) {
    struct Case {
        const char* args;
        int d, p, g, n;
    };
    const Case cases[] = {
        {"0 0 0 0", 0, 0, 0, 0},
        {"150 60000 600 10", 150, 60000, 600, 10},
        {"25 1000 9999 60", 25, 1000, 9999, 60},
        {"-3 -1 -500 -2", -3, -1, -500, -2},
        {"99 50001 5000 0", 99, 50001, 5000, 0},
    };
    for (const auto& c : cases) {
        const Outcome run = slotmath(std::string("select ") + c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.out, std::to_string(CGameLogic::Pselcondition(c.d, c.p, c.g, c.n)) + "\n") << c.args;
    }
}

TEST_F(SlotmathTest, DrawsMatchTheEngineForTheSameSeed) {
    struct Case {
        std::string args;
        long seed;
        int count;
        std::function<int()> draw;
    };
    const Case cases[] = {
        {"draw --seed 42 --figures 25,1000,600,60 --count 300", 42, 300,
         [] { return CGameLogic::MonteCarloPsel(25, 1000, 600, 60, false, false); }},
        {"draw --count 40 --bonus --figures 0,0,0,0 --seed 7", 7, 40,
         [] { return CGameLogic::MonteCarloPsel(0, 0, 0, 0, true, false); }},
        {"draw --seed 7 --figures 150,60000,600,10 --prop --bonus --count 40", 7, 40,
         [] { return CGameLogic::MonteCarloPsel(150, 60000, 600, 10, true, true); }},
        {"draw --seed -9 --figures -5,0,-1,0", -9, 1,
         [] { return CGameLogic::MonteCarloPsel(-5, 0, -1, 0, false, false); }},
        {"bonus --seed 1 --count 200", 1, 200, [] { return CGameLogic::ShootMonteCarlo(false, false); }},
        {"bonus --seed 1 --prop-on --count 50", 1, 50,
         [] { return CGameLogic::ShootMonteCarlo(false, true); }},
        {"bonus --seed 1 --first-prop --prop-on --count 5", 1, 5,
         [] { return CGameLogic::ShootMonteCarlo(true, true); }},
        {"coin --seed 3 --face 1 --streak 1 --figures 5,0,0,0 --count 100", 3, 100,
         [] { return CGameLogic::PirateCoin(1, 5, 0, 0, 1, 0); }},
        {"coin --figures 40,7200,5000,0 --streak 5 --face 0 --seed 11 --count 100", 11, 100,
         [] { return CGameLogic::PirateCoin(0, 40, 7200, 5000, 5, 0); }},
        {"coin --seed 2 --face 0 --streak 2 --figures 80,0,0,0 --count 20", 2, 20,
         [] { return CGameLogic::PirateCoin(0, 80, 0, 0, 2, 0); }},
    };
    for (const auto& c : cases) {
        const Outcome run = slotmath(c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.out, expectedLine(c.seed, c.count, c.draw)) << c.args;
    }
}

TEST_F(SlotmathTest, MalformedArgumentsGiveUsageOnStderrAndExitTwo) {
    const char* cases[] = {
        "",
        "spin --seed 1",
        "select 1 2 3",
        "select 1 2 3 4 5",
        "select 1 2 x 4",
        "select 1 2 3 99999999999",
        "draw --figures 1,2,3,4",
        "draw --seed 1",
        "draw --seed 1x --figures 1,2,3,4",
        "draw --seed 1 --figures 1,2,3",
        "draw --seed 1 --figures 1,2,3,4,5",
        "draw --seed 1 --figures 1,,3,4",
        "draw --seed 1 --figures 1,2,3,4 --count 0",
        "draw --seed 1 --figures 1,2,3,4 --count",
        "draw --seed 1 --figures 1,2,3,4 --seed 2",
        "draw --seed 1 --figures 1,2,3,4 --face 0",
        "bonus --seed 1 --bonus",
        "bonus --seed 1 extra",
        "coin --seed 1 --face 2 --streak 1 --figures 1,2,3,4",
        "coin --seed 1 --face 0 --streak 0 --figures 1,2,3,4",
        "coin --seed 1 --streak 1 --figures 1,2,3,4",
        "coin --seed 1 --face 0 --figures 1,2,3,4",
        "coin --seed 1 --face 0 --streak 1",
    };
    for (const char* args : cases) {
        const Outcome out = slotmath(args, "2>/dev/null");
        EXPECT_EQ(out.status, 2) << "'" << args << "'";
        EXPECT_EQ(out.out, "") << "'" << args << "'";
        const Outcome err = slotmath(args, "2>&1 >/dev/null");
        EXPECT_NE(err.out.find("slotmath: "), std::string::npos) << "'" << args << "'";
        EXPECT_NE(err.out.find("usage:"), std::string::npos) << "'" << args << "'";
    }
}

TEST_F(SlotmathTest, ParIsNotBuiltYet) {
    EXPECT_EQ(slotmath("par --format json").status, 2);
    EXPECT_NE(slotmath("par", "2>&1 >/dev/null").out.find("not built yet"), std::string::npos);
}

TEST_F(SlotmathTest, HelpDocumentsTheFigures) {
    const Outcome run = slotmath("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* word : {"diamond", "coins ever bought", "coin balance", "runs since the last purchase",
                             "--first-prop", "--streak"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
