// profile_kill: a player's profile under SIGKILL and on a full disk.
//
// A child process plays as the game does (a bet and its result each round,
// now and then a purchase credited, counters moving) and writes every value
// with its own flush, the way the wallet stores. The driver kills it with
// SIGKILL at random moments and, after every kill, loads the profile and checks
// it: it loads clean, each key holds its value of the last round on disk or of
// the round before, no round the child had finished is lost, and the balance is
// never zero. The next child goes on from what is on disk.
//
//   profile_kill --kills N [--seed S] [--max-delay-us U] [--frames]
//   profile_kill --full-disk [--seed S] [--frames]
//
// --frames: each round is one frame of the director (UserDefault::beginFrame
// and endFrame around it), so its flushes are one write at its end and a
// kill never leaves a round on disk in part.
//
// Exit 0 when every check held; the figures go to standard output.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"

namespace {

namespace fs = std::filesystem;
using eng::UserDefault;

bool frames = false;  // --frames

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// What the profile holds after a round.
struct Play {
    int round = 0;
    long long coins = 300;
    long long diamonds = 0;
    long long playTimes = 0;
    long long paid = 0;
    long long toolBet = 0;
    int gameTimes = 0;
    float percent = 0;
    bool tool = false;
};

// One field: how it is written and read, and whether two plays agree on it.
struct Field {
    const char* key;
    std::function<void(UserDefault&, const Play&)> write;
    std::function<bool(const UserDefault&, const Play&)> same;
};

std::optional<long long> wallet(const UserDefault& s, const char* key) {
    if (!s.hasKey(key)) return std::nullopt;
    const std::string text = s.getStringForKey(key);
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end) return std::nullopt;
    return v;
}

Field walletField(const char* key, long long Play::*member) {
    return {
        key,
        [key, member](UserDefault& s, const Play& p) { s.setStringForKey(key, std::to_string(p.*member)); },
        [key, member](const UserDefault& s, const Play& p) { return wallet(s, key) == p.*member; }};
}

// In the order a round writes them: the round number first, so a profile that
// shows round k holds, key by key, the values of round k or of round k - 1.
const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        {"round", [](UserDefault& s, const Play& p) { s.setIntegerForKey("round", p.round); },
         [](const UserDefault& s, const Play& p) {
             return s.hasKey("round") && s.getIntegerForKey("round") == p.round;
         }},
        walletField("InternetMoney", &Play::coins),
        walletField("internetDiamonds", &Play::diamonds),
        walletField("PlayTimes", &Play::playTimes),
        walletField("PayMoneyTotal", &Play::paid),
        walletField("YaZhuTotalGameTool", &Play::toolBet),
        {"GameTimes", [](UserDefault& s, const Play& p) { s.setIntegerForKey("GameTimes", p.gameTimes); },
         [](const UserDefault& s, const Play& p) {
             return s.hasKey("GameTimes") && s.getIntegerForKey("GameTimes") == p.gameTimes;
         }},
        {"YaZhuTotalBaiFenBi",
         [](UserDefault& s, const Play& p) { s.setFloatForKey("YaZhuTotalBaiFenBi", p.percent); },
         [](const UserDefault& s, const Play& p) {
             return s.hasKey("YaZhuTotalBaiFenBi") && s.getFloatForKey("YaZhuTotalBaiFenBi") == p.percent;
         }},
        {"isGameToolhave", [](UserDefault& s, const Play& p) { s.setBoolForKey("isGameToolhave", p.tool); },
         [](const UserDefault& s, const Play& p) {
             return s.hasKey("isGameToolhave") && s.getBoolForKey("isGameToolhave") == p.tool;
         }},
    };
    return table;
}

// The round after `p`, drawn from the seed and the round number alone, so the
// child and the driver compute the same one.
Play next(Play p, std::uint64_t seed) {
    const int k = p.round + 1;
    std::uint64_t r = splitmix(seed ^ (static_cast<std::uint64_t>(k) << 20));
    auto draw = [&r](std::uint64_t n) {
        r = splitmix(r);
        return static_cast<long long>(r % n);
    };
    p.round = k;
    if (p.coins < 10) {  // a purchase credited
        p.coins += 2000;
        p.paid += 2000;
        p.playTimes = 0;
    }
    const long long bet = 1 + draw(static_cast<std::uint64_t>(std::min(p.coins, 200LL)));
    static const int kOdds[] = {0, 0, 0, 0, 0, 2, 2, 3, 5, 10, 20, 0};
    p.coins += bet * (kOdds[draw(std::size(kOdds))] - 1);
    p.playTimes += 1;
    p.gameTimes += 1;
    p.toolBet += bet;
    p.percent = std::fmod(p.percent + static_cast<float>(bet) / 8.0f, 100.0f);
    if (draw(40) == 0) p.diamonds += 1 + draw(3);
    if (draw(25) == 0) p.tool = !p.tool;
    return p;
}

// The play a profile holds; a fresh directory holds the first run's.
Play readPlay(const UserDefault& s) {
    Play p;
    if (!s.hasKey("round")) return p;
    p.round = s.getIntegerForKey("round");
    p.coins = wallet(s, "InternetMoney").value_or(0);
    p.diamonds = wallet(s, "internetDiamonds").value_or(0);
    p.playTimes = wallet(s, "PlayTimes").value_or(0);
    p.paid = wallet(s, "PayMoneyTotal").value_or(0);
    p.toolBet = wallet(s, "YaZhuTotalGameTool").value_or(0);
    p.gameTimes = s.getIntegerForKey("GameTimes");
    p.percent = s.getFloatForKey("YaZhuTotalBaiFenBi");
    p.tool = s.getBoolForKey("isGameToolhave");
    return p;
}

// The child: plays from what is on disk, reports every finished round on
// `report`, and stops after `rounds` rounds (never, when killed first).
// Exit 0 when every flush worked, 3 when some failed and the game went on.
[[noreturn]] void play(const std::string& dir, std::uint64_t seed, int report, long rounds) {
    UserDefault& store = UserDefault::open(dir);
    Play p = readPlay(store);
    bool allFlushed = true;
    for (long n = 0; n < rounds; ++n) {
        p = next(p, seed);
        if (frames) UserDefault::beginFrame();
        for (const Field& f : fields()) {
            f.write(store, p);
            allFlushed = store.flush() && allFlushed;
        }
        if (frames) allFlushed = UserDefault::endFrame() && allFlushed;
        if (::write(report, &p.round, sizeof p.round) != static_cast<ssize_t>(sizeof p.round)) std::_Exit(4);
    }
    std::_Exit(allFlushed ? 0 : 3);
}

struct Child {
    pid_t pid = -1;
    int report = -1;  // read end
};

// fileLimit > 0: the child may not write files larger than that (a full disk).
Child spawn(const std::string& dir, std::uint64_t seed, long rounds, rlim_t fileLimit = 0) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (fileLimit) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
            const rlimit limit{fileLimit, fileLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(5);
        }
        eng::setLogSink([](const std::string&) {});
        play(dir, seed, fds[1], rounds);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Every round the child reported, in order; the pipe is read to its end.
std::vector<int> reported(int fd) {
    std::vector<int> rounds;
    int round = 0;
    std::size_t have = 0;
    char* into = reinterpret_cast<char*>(&round);
    while (true) {
        const ssize_t n = ::read(fd, into + have, sizeof round - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
        if (have == sizeof round) {
            rounds.push_back(round);
            have = 0;
        }
    }
    ::close(fd);
    return rounds;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loads the profile as the next start would. Any line the store logs (a
// damaged file, a failed write) is a failure here.
UserDefault& loadChecked(const std::string& dir, std::vector<std::string>& logged) {
    logged.clear();
    eng::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    UserDefault& store = UserDefault::open(dir);
    eng::setLogSink([](const std::string&) {});
    return store;
}

bool damagedCopies(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

struct Failure {
    int kill;
    std::string what;
};

int runKills(int kills, std::uint64_t seed, int maxDelayUs) {
    char pattern[] = "/tmp/profile-kill-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const std::string dir = std::string(pattern) + "/";
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> delay(0, maxDelayUs);

    // The first run's profile, every key there, so each has an old value.
    Play onDisk;  // what the last check found
    UserDefault& first = UserDefault::open(dir);
    for (const Field& f : fields()) f.write(first, onDisk);
    if (!first.flush()) return 2;
    long roundsFinished = 0, midRound = 0, untouched = 0;
    std::vector<Failure> failures;
    std::vector<std::string> logged;
    for (int k = 1; k <= kills; ++k) {
        Child child = spawn(dir, seed, -1UL >> 1);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child.pid, SIGKILL);
        const int status = waitFor(child.pid);
        const std::vector<int> done = reported(child.report);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            failures.push_back({k, "the child ended on its own"});
            break;
        }
        const int confirmed = done.empty() ? onDisk.round : done.back();
        roundsFinished += static_cast<long>(done.size());

        UserDefault& store = loadChecked(dir, logged);
        auto fail = [&](const std::string& what) { failures.push_back({k, what}); };
        if (!logged.empty()) fail("the profile did not load clean: " + logged.front());
        if (damagedCopies(dir)) fail("a damaged copy appeared");
        const Play found = readPlay(store);
        if (found.round < confirmed || found.round > confirmed + 1) {
            fail("round " + std::to_string(found.round) + " on disk, " + std::to_string(confirmed) +
                 " finished");
        } else {
            // The rounds from the last check to the one on disk, as the child played them.
            Play before = onDisk, after = onDisk;
            while (after.round < found.round) {
                before = after;
                after = next(after, seed);
            }
            const bool exact = found.round == onDisk.round || found.round == confirmed;
            for (const Field& f : fields()) {
                const bool isNew = f.same(store, after);
                const bool isOld = !exact && f.same(store, before);
                if (!isNew && !isOld)
                    fail(std::string(f.key) + " is neither its old nor its new value: \"" +
                         store.getStringForKey(f.key) + "\"");
                else if (frames && !isNew)
                    fail(std::string(f.key) +
                         " holds the round before: a frame's writes reached the disk in part");
            }
            if (found.coins <= 0) fail("the balance is " + std::to_string(found.coins));
            if (found.round == onDisk.round) ++untouched;
            if (!exact) ++midRound;
        }
        onDisk = found;
        if (!failures.empty()) break;
    }
    std::printf(
        "kills: %d, rounds finished: %ld (last on disk %d, balance %lld), killed within a round: %ld, "
        "before any write: %ld, losses: %zu\n",
        kills, roundsFinished, onDisk.round, onDisk.coins, midRound, untouched, failures.size());
    for (const Failure& f : failures) std::printf("kill %d: %s\n", f.kill, f.what.c_str());
    std::error_code ec;
    if (failures.empty())
        fs::remove_all(dir, ec);
    else
        std::printf("profile left in %s\n", dir.c_str());
    return failures.empty() ? 0 : 1;
}

// The disk fills up under a played profile: the child's flushes fail, it plays
// on, and the profile on disk stays what it was. Then a damaged profile on a
// full disk: it stays in place, and once there is room its entries come back.
int runFullDisk(std::uint64_t seed) {
    char pattern[] = "/tmp/profile-full-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const std::string dir = std::string(pattern) + "/";
    const std::string file = dir + "UserDefault.xml";
    std::vector<std::string> problems;
    auto check = [&problems](bool ok, const std::string& what) {
        if (!ok) problems.push_back(what);
    };

    Child first = spawn(dir, seed, 20);
    check(waitFor(first.pid) == 0 && reported(first.report).size() == 20, "the first 20 rounds did not run");
    const std::string before = readAll(file);
    const rlim_t limit = before.size() / 2;  // no whole profile fits

    Child full = spawn(dir, seed, 30, limit);
    const int status = waitFor(full.pid);
    const std::size_t played = reported(full.report).size();
    check(WIFEXITED(status) && WEXITSTATUS(status) == 3, "on a full disk the flushes did not fail cleanly");
    check(played == 30, "the game did not go on: " + std::to_string(played) + " of 30 rounds");
    check(readAll(file) == before, "the profile changed on a full disk");
    for (const auto& entry : fs::directory_iterator(dir)) {
        check(entry.path().filename().string().rfind("UserDefault.xml.tmp", 0) != 0,
              "a temp file was left behind");
    }
    std::vector<std::string> logged;
    UserDefault& store = loadChecked(dir, logged);
    check(logged.empty() && readPlay(store).round == 20, "the old profile does not load as it was");

    const long long coinsBefore = readPlay(store).coins;
    // One end tag gone: a damaged file whose balance and round still read whole.
    const std::size_t endTag = before.find("</entry>", before.find("isGameToolhave"));
    const std::string cut = before.substr(0, endTag) + before.substr(endTag + std::strlen("</entry>"));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;
    Child damaged = spawn(dir, seed, 5, limit);
    check(WIFEXITED(waitFor(damaged.pid)) && reported(damaged.report).size() == 5,
          "the game did not go on over a damaged profile");
    check(readAll(file) == cut, "the damaged profile was not left in place on a full disk");
    check(readAll(file + ".damaged-1") == cut, "no copy of the damaged profile aside");
    loadChecked(dir, logged);  // the start once there is room again: recovers and writes a clean file
    UserDefault& again = loadChecked(dir, logged);
    const Play recovered = readPlay(again);
    check(logged.empty(), "the clean file written after the recovery does not load clean");
    check(recovered.round == 20 && recovered.coins == coinsBefore,
          "the recovered balance is not the one before the disk filled up");

    std::printf(
        "full disk: limit %llu bytes, profile %zu bytes; 30 rounds played with every flush failing, "
        "profile unchanged; damaged profile kept in place and recovered with %lld coins: %s\n",
        static_cast<unsigned long long>(limit), before.size(), recovered.coins,
        problems.empty() ? "ok" : "FAILED");
    for (const std::string& p : problems) std::printf("  %s\n", p.c_str());
    std::error_code ec;
    if (problems.empty()) fs::remove_all(dir, ec);
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 0;
    bool fullDisk = false;
    std::uint64_t seed = 1;
    int maxDelayUs = 20000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kills" && hasValue) {
            kills = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--max-delay-us" && hasValue) {
            maxDelayUs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--full-disk") {
            fullDisk = true;
        } else if (arg == "--frames") {
            frames = true;
        } else {
            std::fprintf(stderr,
                         "usage: profile_kill --kills N [--seed S] [--max-delay-us U] [--frames] | "
                         "--full-disk [--seed S] "
                         "[--frames]\n");
            return 2;
        }
    }
    eng::setLogSink([](const std::string&) {});
    if (fullDisk) return runFullDisk(seed);
    if (kills <= 0) {
        std::fprintf(stderr, "profile_kill: --kills takes a count above 0\n");
        return 2;
    }
    return runKills(kills, seed, maxDelayUs);
}
