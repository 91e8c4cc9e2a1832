// Cost of a profile flush, against its floor: the same bytes written, synced
// and renamed into place with bare POSIX calls. The gap is the store's own
// work (serialising and escaping); both pay for two fsyncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/store.h"

namespace {

// A directory on the disk the writable path would live on ($SLOT_BENCH_DIR or the temp dir).
class BenchDir {
  public:
    BenchDir() {
        const char* base = std::getenv("SLOT_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
             "slot-bench-XXXXXX")
                .string();
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string("./");
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A played-in profile: every key of the game's profile plus a few more, 45 in all.
void fillProfile(eng::UserDefault& store) {
    const char* wallet[] = {"InternetMoney", "internetDiamonds", "PlayTimes", "YaZhuTotalGameTool"};
    for (const char* key : wallet) store.setStringForKey(key, "1234567");
    const char* texts[] = {"PayMoneyTotal", "UserVip",   "userPaiMing", "UserVip_Tree",
                           "YaoCoin",       "GameTools", "UserSex",     "publicId",
                           "lastLogin",     "deviceId",  "roomJackpot"};
    for (const char* key : texts) store.setStringForKey(key, "42");
    store.setStringForKey("userName", "Player <No.1> & \"friends\"");
    store.setStringForKey("PublicContent",
                          "Tonight only: double coins in every room!\nGood luck & have fun.");
    const char* flags[] = {"isFirstTime",      "isGameToolhave", "isGameTooltrue", "isGameToolUseing",
                           "isGameRank",       "isplay",         "isopen",         "mainTOinfo",
                           "isHaveSavepublic", "isHaveSaveTime", "firsttime",      "yafirsttips",
                           "zuanfirsttips",    "daojufirsttips", "firsttip",       "isHaveSaveFileXml",
                           "musicMuted"};
    for (const char* key : flags) store.setBoolForKey(key, true);
    const char* ints[] = {"headnumber", "GameTimes",  "vipnumber", "placenum",
                          "Visited",    "tipsnumber", "loginDays", "signDay"};
    for (const char* key : ints) store.setIntegerForKey(key, 7);
    store.setFloatForKey("YaZhuTotalBaiFenBi", 37.25f);
    store.setFloatForKey("effectsVolume", 0.8f);
    store.setDoubleForKey("lastSyncTime", 1767225600.5);
}

void BM_ProfileFlush(benchmark::State& state) {
    BenchDir dir;
    eng::UserDefault& store = eng::UserDefault::instance();
    store.load(dir.path());
    fillProfile(store);
    if (store.entries().size() != 45) state.SkipWithError("profile is not 45 keys");
    int coins = 0;
    for (auto _ : state) {
        store.setStringForKey("InternetMoney", std::to_string(1000000 + (++coins % 1000)));  // a wallet write
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_ProfileFlush)->Unit(benchmark::kMicrosecond);

// The bytes written, synced and renamed over `file` as a careful flush does it
// by hand, the folder synced too.
bool writeSyncRename(const std::string& data, const std::string& tmp, const std::string& file,
                     const std::string& folder) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 &&
                         ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) &&
                         ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    std::rename(tmp.c_str(), file.c_str());
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dirFd);
    ::close(dirFd);
    return written;
}

void BM_RawWriteSyncRename(benchmark::State& state) {
    BenchDir dir;
    eng::UserDefault& store = eng::UserDefault::instance();
    store.load(dir.path());
    fillProfile(store);
    store.flush();
    std::ostringstream bytes;
    bytes << std::ifstream(store.filePath()).rdbuf();
    const std::string data = bytes.str();
    const std::string file = dir.path() + "raw.xml";
    const std::string tmp = file + ".tmp";
    for (auto _ : state) {
        if (!writeSyncRename(data, tmp, file, dir.path())) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_RawWriteSyncRename)->Unit(benchmark::kMicrosecond);

// The two above in the same iterations, so their ratio holds on any machine:
// the flush per raw write of its bytes (the floor is 1).
void BM_ProfileFlushPerRawWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchDir dir;
    eng::UserDefault& store = eng::UserDefault::instance();
    store.load(dir.path());
    fillProfile(store);
    const std::string file = dir.path() + "raw.xml";
    const std::string tmp = file + ".tmp";
    Clock::duration flushed{}, raw{};
    int coins = 0;
    for (auto _ : state) {
        store.setStringForKey("InternetMoney", std::to_string(1000000 + (++coins % 1000)));
        const auto t0 = Clock::now();
        if (!store.flush()) state.SkipWithError("flush failed");
        const auto t1 = Clock::now();
        std::ostringstream bytes;
        bytes << std::ifstream(store.filePath()).rdbuf();
        const std::string data = bytes.str();
        const auto t2 = Clock::now();
        if (!writeSyncRename(data, tmp, file, dir.path())) state.SkipWithError("write failed");
        const auto t3 = Clock::now();
        flushed += t1 - t0;
        raw += t3 - t2;
    }
    state.counters["per_raw_write"] = static_cast<double>(flushed.count()) / static_cast<double>(raw.count());
    state.counters["limit"] = 1;
}
BENCHMARK(BM_ProfileFlushPerRawWrite)->Unit(benchmark::kMicrosecond);

// Start-up cost: reading the same profile back.
void BM_ProfileLoad(benchmark::State& state) {
    BenchDir dir;
    eng::UserDefault& store = eng::UserDefault::instance();
    store.load(dir.path());
    fillProfile(store);
    store.flush();
    for (auto _ : state) store.load(dir.path());
    if (store.entries().size() != 45) state.SkipWithError("reload lost keys");
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

// Start-up with a damaged profile of about state.range(0) bytes: every entry's
// end tag mangled but the last one's, so an entry's end is always far off.
// The recovery keeps the file aside and writes a clean one.
void BM_ProfileRecovery(benchmark::State& state) {
    BenchDir dir;
    std::string damaged = "<?xml version=\"1.0\"?>\n<userDefault>\n";
    for (int n = 0; damaged.size() < static_cast<std::size_t>(state.range(0)); ++n) {
        damaged += "    <entry key=\"k" + std::to_string(n) + "\" type=\"string\">1234567</entrx>\n";
    }
    damaged += "    <entry key=\"InternetMoney\" type=\"string\">987654</entry>\n</userDefault>\n";
    eng::UserDefault& store = eng::UserDefault::instance();
    eng::setLogSink([](const std::string&) {});  // one warning a load
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::ofstream(dir.path() + "UserDefault.xml", std::ios::binary) << damaged;
        state.ResumeTiming();
        store.load(dir.path());
    }
    eng::setLogSink(nullptr);
    if (store.getStringForKey("InternetMoney") != "987654") state.SkipWithError("the whole entry was lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * damaged.size()));
}
BENCHMARK(BM_ProfileRecovery)->Arg(64 << 10)->Arg(512 << 10)->Arg(2800 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
