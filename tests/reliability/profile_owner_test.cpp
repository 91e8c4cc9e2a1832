// Profiles this process may not write over: a file it cannot read, and a
// profile another running instance has open. Each case runs in processes of
// its own, as the player would meet it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
        EXPECT_THAT(namesIn(d.path()), ::testing::ElementsAre("UserDefault.xml"));
    }
}

}  // namespace
