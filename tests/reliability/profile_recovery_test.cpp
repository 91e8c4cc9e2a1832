// A damaged profile on a bad disk, and the first start after it: nothing the
// recovery kept is lost, neither to a failed flush nor to first-run defaults.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/welcome.h"
#include "tests/support/full_disk.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

// Faults the library meets through the C library; the test program's link()
// and rename() are the ones it calls. Hard links can be refused (app
// sandboxes, file systems without them): while refuseLinks is set, link()
// fails as it would there. While renamesLeft is 0 or more, that many renames
// still work and the rest fail: the file on disk stays as a kill at that
// point would leave it.
static bool refuseLinks = false;
static int renamesLeft = -1;

extern "C" int link(const char* from, const char* to) {
    if (refuseLinks) {
        errno = EPERM;
        return -1;
    }
    using Link = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Link>(dlsym(RTLD_NEXT, "link"));
    return real(from, to);
}

extern "C" int rename(const char* from, const char* to) {
    if (renamesLeft == 0) {
        errno = EIO;
        return -1;
    }
    if (renamesLeft > 0) --renamesLeft;
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;
using eng::UserDefault;
using test::readFile;
using test::writeFile;

// A profile as a played game leaves it; entries are written in key order, so
// "isHaveSaveFileXml" comes after the balances.
const std::map<std::string, std::string> kPlayed = {
    {"GameTools", "1"},    {"InternetMoney", "123456"}, {"PayMoneyTotal", "2000"}, {"PlayTimes", "17"},
    {"UserVip", "5"},      {"UserVip_Tree", "3"},       {"internetDiamonds", "7"}, {"userName", "p1042"},
    {"userPaiMing", "12"},
};

class RecoveryTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::setLogSink([this](const std::string& line) { logged.push_back(line); });
        for (const auto& [key, value] : kPlayed) store().setStringForKey(key, value);
        store().setBoolForKey("isHaveSaveFileXml", true);
        ASSERT_TRUE(store().flush());
        played = readFile(file());
    }
    void TearDown() override { eng::setLogSink(nullptr); }

    std::string file() const { return dir_.file("UserDefault.xml"); }
    // The file cut just before the entry of key.
    std::string cutBefore(const std::string& key) const {
        return played.substr(0, played.find("<entry key=\"" + key + "\""));
    }
    int recoveries() const {
        int n = 0;
        for (const std::string& line : logged) n += line.find("entries recovered") != std::string::npos;
        return n;
    }

    std::string played;
    std::vector<std::string> logged;
};

TEST_F(RecoveryTest, OnAFullDiskTheDamagedFileStaysUntilACleanOneReplacesIt) {
    const std::string cut = cutBefore("userName");
    writeFile(file(), cut);

    // Two starts while the disk is full: each recovers the same entries from
    // the file still in place, and one copy aside is enough.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        test::FullDisk full;
        reloadFromDisk();
        EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
        EXPECT_EQ(readFile(file()), cut);
        EXPECT_EQ(readFile(dir_.file("UserDefault.xml.damaged-1")), cut);
        EXPECT_FALSE(fs::exists(dir_.file("UserDefault.xml.damaged-2")));
    }

    // Space again: the pending clean file replaces the damaged one.
    EXPECT_TRUE(store().flush());
    reloadFromDisk();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_EQ(store().getStringForKey("userName"), "");
    EXPECT_EQ(readFile(dir_.file("UserDefault.xml.damaged-1")), cut);
    EXPECT_EQ(recoveries(), 2);
}

TEST_F(RecoveryTest, WithoutHardLinksTheDamagedFileIsCopiedAside) {
    const std::string cut = cutBefore("userName");
    writeFile(file(), cut);
    refuseLinks = true;
    {
        // Room for the copy aside, not for the clean file (which also closes the root).
        test::FullDisk full(cut.size());
        reloadFromDisk();
    }
    refuseLinks = false;
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_EQ(readFile(file()), cut);
    EXPECT_EQ(readFile(dir_.file("UserDefault.xml.damaged-1")), cut);
    EXPECT_FALSE(fs::equivalent(file(), dir_.file("UserDefault.xml.damaged-1")));
}

TEST_F(RecoveryTest, ANameAsideThatIsTakenIsPassedOver) {
    writeFile(file(), cutBefore("PlayTimes"));
    fs::create_directory(dir_.file("UserDefault.xml.damaged-1"));
    reloadFromDisk();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_EQ(readFile(dir_.file("UserDefault.xml.damaged-2")), cutBefore("PlayTimes"));
}

TEST_F(RecoveryTest, FirstRunDefaultsNeverReplaceARecoveredValue) {
    // Cuts at and next to every tag edge: what the recovery kept survives the
    // first-run defaults, and only absent keys get one.
    const std::size_t end = played.rfind("</userDefault>");
    for (std::size_t cut = 1; cut < end; ++cut) {
        const char before = played[cut - 1], at = played[cut];
        if (before != '>' && at != '<' && at != '>') continue;
        SCOPED_TRACE(cut);
        test::TempDir d;
        writeFile(d.file("UserDefault.xml"), played.substr(0, cut));
        eng::FileUtils::instance().setWritablePath(d.path());
        store().load(d.path());
        std::map<std::string, std::string> recovered;
        for (const auto& e : store().entries()) recovered[e.key] = e.value;

        Welcome::isHaveSaveFile();
        store().load(d.path());
        for (const auto& [key, value] : recovered) EXPECT_EQ(store().getStringForKey(key), value) << key;
        EXPECT_TRUE(store().getBoolForKey("isHaveSaveFileXml"));
        if (!recovered.count("InternetMoney")) {
            EXPECT_EQ(store().getStringForKey("InternetMoney"), "300");
        }
    }
}

TEST_F(RecoveryTest, CoinsCutOffFromTheirFlagKeepTheirValue) {
    writeFile(file(), cutBefore("isHaveSaveFileXml"));
    reloadFromDisk();
    EXPECT_FALSE(Welcome::isHaveSaveFile());
    reloadFromDisk();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_EQ(store().getStringForKey("internetDiamonds"), "7");
    EXPECT_EQ(store().getStringForKey("UserVip"), "5");
    // Cut off with the flag, and given its default.
    EXPECT_EQ(store().getStringForKey("YaZhuTotalGameTool"), "0");
    EXPECT_TRUE(store().getBoolForKey("isHaveSaveFileXml"));
    // Not marked as never synchronised: the server's first sync would replace the balances.
    EXPECT_EQ(store().getStringForKey("userName"), "");
}

TEST_F(RecoveryTest, AFirstRunCutShortIsFinishedByTheNextStart) {
    test::TempDir fresh;
    eng::FileUtils::instance().setWritablePath(fresh.path());
    store().load(fresh.path());
    Welcome::isHaveSaveFile();
    const std::vector<UserDefault::Entry> whole = store().entries();

    // A first run whose flushes stop landing after the first `landed` of them.
    for (int landed = 0; landed <= 4; ++landed) {
        SCOPED_TRACE(landed);
        test::TempDir d;
        eng::FileUtils::instance().setWritablePath(d.path());
        store().load(d.path());
        renamesLeft = landed;
        Welcome::isHaveSaveFile();
        renamesLeft = -1;
        store().load(d.path());  // the next start
        Welcome::isHaveSaveFile();
        store().load(d.path());
        EXPECT_EQ(store().getStringForKey("InternetMoney"), "300");
        EXPECT_EQ(store().entries().size(), whole.size());
        EXPECT_EQ(store().getStringForKey("userName"), "10");
    }
}

TEST_F(RecoveryTest, TheReplayDriverLoadsTheProfileOnce) {
    // The driver's own process: its store is not loaded before it picks the profile.
    writeFile(file(), cutBefore("userName"));
    writeFile(dir_.file("dump.script"), "dump profile\n");
    // A full disk for the driver alone; its output goes through pipes, which take no disk.
    const std::string command = "trap '' XFSZ; ulimit -f 0; exec " + std::string(SLOTPLAY_EXE) +
                                " --headless --script " + dir_.file("dump.script") + " --profile " +
                                dir_.path() + " 2>&1";
    FILE* driver = ::popen(command.c_str(), "r");
    ASSERT_NE(driver, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, driver)) > 0;) output.append(buffer, n);
    ASSERT_EQ(::pclose(driver), 0) << output;
    EXPECT_THAT(output, ::testing::HasSubstr("profile InternetMoney string \"123456\""));
    EXPECT_EQ(output.find("entries recovered"), output.rfind("entries recovered")) << output;
    EXPECT_NE(output.find("entries recovered"), std::string::npos) << output;
}

}  // namespace
