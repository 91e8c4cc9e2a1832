// End to end on loopback: slotserver and headless slotplay players at one
// table, each a process of its own, their transcripts and the server's log
// read afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "table/rules.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t spawn(const std::vector<std::string>& args, const fs::path& out) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (out.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed ? -1 : pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits until the file holds a line matching `pattern`; its first match, or "".
std::smatch waitForLine(const fs::path& path, const std::regex& pattern, double seconds, std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::smatch match;
    while (std::chrono::steady_clock::now() < until) {
        text = readFile(path);
        if (std::regex_search(text, match, pattern)) return match;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return match;
}

// The way into banker mode from a first start, then `body`, then the profile.
std::string script(const std::string& body) {
    return "profile isHaveSavepublic bool true\n"
           "profile firsttip bool false\n"
           "profile isHaveSaveTime bool true\n"
           "wait 2.5\n"
           "swipe 480 240 420 240 0.1\n"
           "wait 0.3\n"
           "tap 400 264\n"
           "wait 1\n" +
           body + "dump profile\n";
}

// A bet on one column every half second for `seconds`, with dumps of what the player sees.
std::string betting(int x, int seconds) {
    std::string body;
    for (int k = 0; k < seconds * 2; ++k) {
        if (x > 0) body += "tap " + std::to_string(x) + " 428\n";
        body += "wait 0.5\n";
        if (k % 4 == 3) body += "dump host fruits\ndump host ZhuangName\ndump host ChatMsgs\n";
    }
    return body;
}

class BankerTable : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("banker_table_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            waitExit(server_);
        }
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Starts the server on a free port; its port.
    int startServer(std::vector<std::string> options) {
        std::vector<std::string> args = {SLOTSERVER_EXE, "--port", "0", "--verbose"};
        args.insert(args.end(), options.begin(), options.end());
        server_ = spawn(args, dir_ / "server.log");
        std::string text;
        auto m =
            waitForLine(dir_ / "server.log", std::regex("listening on ws://127.0.0.1:([0-9]+)"), 10, text);
        return m.empty() ? 0 : std::stoi(m[1]);
    }

    pid_t startPlayer(const std::string& name, int port, const std::string& body) {
        std::ofstream(dir_ / (name + ".script")) << script(body);
        return spawn(
            {SLOTPLAY_EXE, "--headless", "--script", (dir_ / (name + ".script")).string(), "--server",
             "ws://127.0.0.1:" + std::to_string(port), "--name", name, "--speed", kSpeed},
            dir_ / (name + ".out"));
    }

    static constexpr const char* kSpeed = "10";
    fs::path dir_;
    pid_t server_ = -1;
};

std::vector<std::string> matches(const std::string& text, const std::regex& pattern, int group = 1) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it) {
        found.push_back((*it)[group]);
    }
    return found;
}

table::Columns columns(const std::string& text) {
    table::Columns c{};
    std::stringstream in(text);
    std::string item;
    for (int k = 0; k < table::kColumns && std::getline(in, item, ','); ++k) c[k] = std::stoll(item);
    return c;
}

TEST_F(BankerTable, ThreePlayersShareTheTotalsTheChatTheSeatAndTheBankersResult) {
    const int port = startServer(
        {"--speed", kSpeed, "--betting", "8", "--show", "10", "--seat-coins", "100", "--seat-rounds", "1"});
    ASSERT_GT(port, 0);
    // ann bets on the apple and asks for the seat, bob on the orange and asks
    // after her, cat never bets and chats.
    const pid_t ann = startPlayer("ann", port, "wait 1\npress 1\n" + betting(606, 80));
    const pid_t bob = startPlayer("bob", port, "wait 1.5\npress 1\n" + betting(526, 80));
    const pid_t cat =
        startPlayer("cat", port,
                    "wait 4\npress 3\nedit \"HI FROM CAT\"\npress 6\nwait 1\ntap 100 240\n" + betting(0, 75));
    for (pid_t p : {ann, bob, cat}) EXPECT_EQ(waitExit(p), 0);
    const std::string annOut = readFile(dir_ / "ann.out");
    const std::string bobOut = readFile(dir_ / "bob.out");
    const std::string catOut = readFile(dir_ / "cat.out");
    const std::string log = readFile(dir_ / "server.log");

    // Each sees the others' bets: the totals list the apple first, then the orange.
    const std::regex fruits(R"(host fruits \[(-?\d+), (-?\d+),)");
    auto seesColumn = [&](const std::string& out, int column) {
        for (auto it = std::sregex_iterator(out.begin(), out.end(), fruits); it != std::sregex_iterator();
             ++it) {
            if (std::stoi((*it)[column + 1]) > 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(seesColumn(annOut, 1)) << "ann sees bob's oranges";
    EXPECT_TRUE(seesColumn(bobOut, 0)) << "bob sees ann's apples";
    EXPECT_TRUE(seesColumn(catOut, 0) && seesColumn(catOut, 1));

    // The chat line crosses to the others, under cat's name.
    EXPECT_NE(annOut.find("cat: HI FROM CAT"), std::string::npos);
    EXPECT_NE(bobOut.find("cat: HI FROM CAT"), std::string::npos);

    // The seat passes from ann (with the house between) to bob.
    const auto bankers = matches(catOut, std::regex(R"re(host ZhuangName "(\w+)")re"));
    const auto firstAnn = std::find(bankers.begin(), bankers.end(), "ann");
    ASSERT_NE(firstAnn, bankers.end()) << log;
    EXPECT_NE(std::find(firstAnn, bankers.end(), "bob"), bankers.end()) << "bob after ann";

    // The banker's result is what the table's bets leave at the stop, and the
    // bets are those the server received that round.
    const std::regex closed(R"(round (\d+): closed, stop (\d+), bets ([\d,]+), banker (-?\d+)(, bankrupt)?)");
    int rounds = 0;
    int roundsWithBets = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), closed); it != std::sregex_iterator(); ++it) {
        const std::string round = (*it)[1];
        const table::Columns bets = columns((*it)[3]);
        table::Columns received{};
        for (const std::string& report :
             matches(log, std::regex("round " + round + R"(: \w+ bets ([\d,]+))"))) {
            const table::Columns r = columns(report);
            for (int c = 0; c < table::kColumns; ++c) received[c] += r[c];
        }
        EXPECT_EQ(bets, received) << "round " << round;
        const table::Coins result = std::stoll((*it)[4]);
        if (!(*it)[5].matched) {
            EXPECT_EQ(result, table::bankerTake(std::stoi((*it)[2]), bets)) << "round " << round;
        }
        ++rounds;
        if (bets != table::Columns{}) ++roundsWithBets;
    }
    EXPECT_GE(rounds, 3);
    EXPECT_GE(roundsWithBets, 2);

    // Cat's wallet moves by cat's own bets and results only: none.
    for (const std::string& coins : matches(catOut, std::regex(R"re(call SendUserCoin "(\d+)")re"))) {
        EXPECT_EQ(coins, "300");
    }
    EXPECT_NE(catOut.find(R"re(profile InternetMoney string "300")re"), std::string::npos);
}

TEST_F(BankerTable, AServerKilledMidRoundEndsBankerModeAndLosesNoCoin) {
    const int port = startServer({"--speed", kSpeed, "--betting", "8", "--show", "10"});
    ASSERT_GT(port, 0);
    const pid_t ann = startPlayer("ann", port, betting(606, 120));
    std::string log;
    auto bet = waitForLine(dir_ / "server.log", std::regex("ann bets"), 20, log);
    ASSERT_FALSE(bet.empty()) << log;
    ::kill(server_, SIGKILL);
    waitExit(server_);
    server_ = -1;
    EXPECT_EQ(waitExit(ann), 0);
    const std::string out = readFile(dir_ / "ann.out");
    // The round is settled on its stop, then the silent server ends the mode.
    const auto settled = matches(out, std::regex(R"re(call SendUserCoin "(\d+)")re"));
    ASSERT_FALSE(settled.empty()) << out;
    const std::size_t leave = out.find("call exitFight \"out\"");
    ASSERT_NE(leave, std::string::npos) << out;
    EXPECT_NE(out.find("scene Main", leave), std::string::npos);
    EXPECT_NE(out.find("profile InternetMoney string \"" + settled.back() + "\""), std::string::npos)
        << "the wallet keeps the settled balance";
}

TEST_F(BankerTable, AServerThatCannotBeReachedRefusesTheJoinAtOnce) {
    // A port nobody listens on: one the system just gave out and took back.
    int port = 0;
    {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::address_v4::loopback(), 0});
        port = probe.local_endpoint().port();
    }
    const pid_t ann = startPlayer("ann", port, "wait 3\n");
    EXPECT_EQ(waitExit(ann), 0);
    const std::string out = readFile(dir_ / "ann.out");
    const std::size_t fight = out.find("scene Fight");
    ASSERT_NE(fight, std::string::npos) << out;
    EXPECT_NE(out.find("call ShowToast", fight), std::string::npos);
    EXPECT_NE(out.find("scene Main", fight), std::string::npos) << "back to the main menu";
}

}  // namespace
