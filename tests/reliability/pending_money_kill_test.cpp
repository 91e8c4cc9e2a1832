// The application killed by the system (SIGKILL, the replay line `kill`)
// while money waits on the host or on the player, then started again on the
// profile it left: the money is where the rules put it, never lost.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// A player who has played before, online, with no announcement in the way.
const std::string kPlayer = R"(profile isHaveSaveFileXml bool true
profile userName string "ann"
profile isHaveSavepublic bool true
profile InternetMoney string "100"
profile internetDiamonds string "500"
)";
const std::string kOnline = R"(host goOnActivityUser "100" "0" "ann" "500" "0" "0" "0" "" "0" "0" "1"
host sendActivitys ["Daily bonus"] ["Sign in every day."] ["1"]
)";
// The shop's exchange of 50 yuan for 420 diamonds, submitted.
const std::string kExchange = R"(profile isHaveSaveTime bool true
)" + kOnline + R"(wait 1.5
press 4
wait 0.5
press 102
press 202
wait 0.2
edit "13812345678"
press 31
)";

struct Killed {
    const char* name;
    std::string before;                 // ends with `kill`
    std::string after;                  // runs on the profile `before` left
    std::vector<std::string> expected;  // in the second run's transcript, in this order
};

class PendingMoneyKillTest : public ::testing::Test {
  protected:
    // The transcript of `script` run by the replay driver on the test's profile.
    std::string run(const std::string& name, const std::string& script, int& status) {
        const std::string file = dir_.file(name + ".script");
        test::writeFile(file, script);
        const std::string command = std::string(SLOTPLAY_EXE) + " --headless --script " + file +
                                    " --profile " + dir_.file("profile") + " >" + dir_.file(name + ".out") +
                                    " 2>" + dir_.file(name + ".err");
        status = std::system(command.c_str());
        return test::readFile(dir_.file(name + ".out"));
    }

    test::TempDir dir_;
};

TEST_F(PendingMoneyKillTest, AKillWhileMoneyWaitsLosesNothing) {
    const Killed cases[] = {
        {"killed during the exchange's wait: the diamonds come back, a later confirmation takes them",
         kPlayer + kExchange + "wait 5\nkill\n",
         kOnline + "wait 1.5\ndump profile\nhost sendChargeSuccess 1\nwait 1\ndump profile\n",
         {"profile internetDiamonds string \"500\"", "call ShowToast \"Exchange done!",
          "profile internetDiamonds string \"80\""}},
        {"killed after the exchange was confirmed: the diamonds stay taken",
         kPlayer + kExchange + "wait 1\nhost sendChargeSuccess 1\nwait 1\nkill\n",
         kOnline + "wait 1.5\ndump profile\n",
         {"profile internetDiamonds string \"80\""}},
        {"killed while the sign-in reward shows: it shows again and pays day 4's 300 coins once",
         kPlayer + "profile isHaveSaveTime bool true\nprofile Visited int 3\n" + kOnline +
             "host sendLoginSuccessFlag \"1\"\nwait 1.5\nkill\n",
         kOnline + "host sendLoginSuccessFlag \"2\"\nwait 1.5\npress 1\nwait 0.1\ndump profile\n",
         {"profile InternetMoney string \"400\"", "profile Visited int 4"}},
    };
    for (const Killed& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.file("profile"));
        std::filesystem::create_directories(dir_.file("profile"));
        int status = 0;
        const std::string before = run("before", c.before, status);
        ASSERT_NE(before.find(" killed\n"), std::string::npos)
            << before << test::readFile(dir_.file("before.err"));
        ASSERT_NE(status, 0);
        const std::string after = run("after", c.after, status);
        std::size_t at = 0;
        for (const std::string& line : c.expected) {
            at = after.find(line, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << "no \"" << line << "\" where expected in\n"
                              << after << test::readFile(dir_.file("after.err"));
                break;
            }
        }
    }
}

}  // namespace
