// Profiles this process may not write over: a file it cannot read, and a
// profile another running instance has open. Each case runs in processes of
// its own, as the player would meet it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "frame/welcome.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::UserDefault;
using test::readFile;
using test::writeFile;

constexpr uid_t kNobody = 65534;

const char* kPlayed =
    "<?xml version=\"1.0\"?>\n<userDefault>\n"
    "    <entry key=\"InternetMoney\" type=\"string\">987654</entry>\n"
    "    <entry key=\"isHaveSaveFileXml\" type=\"bool\">true</entry>\n"
    "</userDefault>\n";

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// A start of the game in this folder: the load, the first-run defaults, a
// balance stored. What the store said, and whether its flushes landed.
std::string startTheGame(const std::string& dir) {
    std::vector<std::string> logged;
    eng::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    UserDefault& store = UserDefault::open(dir);
    Welcome::isHaveSaveFile();
    store.setStringForKey("InternetMoney", "301");
    const bool flushed = store.flush();
    eng::setLogSink(nullptr);
    std::string report = flushed ? "flushed\n" : "not flushed\n";
    for (const std::string& line : logged) report += line + "\n";
    return report;
}

TEST(ProfileOwnerTest, AProfileThatCannotBeReadIsLeftAsItIs) {
    // Root reads any file, so as root the child takes another user's id to
    // meet the permissions a player meets.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool owned;  // the child's own file, chmod 000; else another user's, 0600
    } cases[] = {{"chmod 000", true}, {"another user's file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.owned && !root) continue;  // only root can hand a file to another user
        test::TempDir d;
        ::chmod(d.path().c_str(), 0777);
        const std::string file = d.file("UserDefault.xml");
        writeFile(file, kPlayed);
        if (root && c.owned) {
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        }
        ::chmod(file.c_str(), c.owned ? 0 : 0600);

        const test::ChildResult child = test::inChild([&] {
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                return std::string("setuid failed");
            return startTheGame(d.path());
        });
        ASSERT_TRUE(child.exitedWith(0)) << child.report;
        EXPECT_THAT(child.report, ::testing::StartsWith("not flushed\n"));
        EXPECT_THAT(child.report, ::testing::HasSubstr("cannot be read"));
        EXPECT_EQ(std::count(child.report.begin(), child.report.end(), '\n'), 2) << "one line said it";
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(readFile(file), kPlayed);
        EXPECT_THAT(namesIn(d.path()),
                    ::testing::UnorderedElementsAre("UserDefault.xml", "UserDefault.xml.lock"));
    }
}

TEST(ProfileOwnerTest, ASecondRunningCopyNeverWritesOverTheFirst) {
    test::TempDir d;
    writeFile(d.file("UserDefault.xml"), kPlayed);
    int held[2], go[2];
    ASSERT_EQ(::pipe2(held, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
    // The first copy: a win stored, then, while the second runs, a count.
    test::Child first([&] {
        UserDefault& store = UserDefault::open(d.path());
        store.setStringForKey("InternetMoney", "987700");
        bool flushed = store.flush();
        test::Child::send(held[1], "x");
        char c = 0;
        if (::read(go[0], &c, 1) != 1) return std::string("no go");
        store.setStringForKey("PlayTimes", "18");
        flushed = store.flush() && flushed;
        return std::string(flushed ? "flushed" : "not flushed");
    });
    ::close(held[1]);
    ::close(go[0]);
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);

    // The second copy, the player itself, on the same folder: its launch stores a name.
    writeFile(d.file("play.script"), "profile userName string \"second\"\nstart\nwait 2\ndump profile\n");
    const std::string command = std::string(SLOTPLAY_EXE) + " --headless --script " + d.file("play.script") +
                                " --profile " + d.path() + " >" + d.file("out") + " 2>" + d.file("err");
    const int second = std::system(command.c_str());
    EXPECT_EQ(::write(go[1], "x", 1), 1);
    ::close(go[1]);
    ::close(held[0]);
    const test::ChildResult firstResult = first.wait();

    EXPECT_EQ(second, 0) << readFile(d.file("err"));
    EXPECT_THAT(readFile(d.file("err")), ::testing::HasSubstr("open in another running copy of the game"));
    EXPECT_THAT(readFile(d.file("out")), ::testing::HasSubstr("profile InternetMoney string \"987700\""));
    EXPECT_EQ(firstResult.report, "flushed");
    // The file is the first copy's, whole: the second's flushes never landed between its own.
    UserDefault& store = UserDefault::open(d.path());
    EXPECT_EQ(store.getStringForKey("InternetMoney"), "987700");
    EXPECT_EQ(store.getStringForKey("PlayTimes"), "18");
    EXPECT_FALSE(store.hasKey("userName"));
}

}  // namespace
