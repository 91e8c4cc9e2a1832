// Profile files the store did not write itself: odd but well-formed ones load
// as they stand, hostile ones load what can be read, and none crashes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Builds UserDefault.xml texts by hand, has the store load them, and checks the outcome by the
// values read back, the lines logged and whether a damaged-1 copy appears beside the file. The two
// text helpers paste their arguments in unescaped, so a case can put broken values or raw markup
// into an otherwise normal profile. The fixture catches the store's log and owns the write, clear
// and reload sequence. Tests that need an untouched folder or a path that is no regular file call
// the store or the reload themselves.
std::string profile(const std::string& entries) {
    return "<?xml version=\"1.0\"?>\n<userDefault>\n" + entries + "</userDefault>\n";
}
std::string entry(const std::string& key, const std::string& type, const std::string& value) {
    return "<entry key=\"" + key + "\" type=\"" + type + "\">" + value + "</entry>\n";
}

// The log sink holds a pointer to the fixture, so TearDown must unset it before the fixture goes
// away; a later log line would otherwise write into a dead vector.
class ProfileInputTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(nullptr); }
    std::string file() const { return dir_.file("UserDefault.xml"); }
    // Looks for the first copy's name only, so a copy left by an earlier load in the same folder
    // counts too.
    bool keptAside() const { return fs::exists(dir_.file("UserDefault.xml.damaged-1")); }
    void load(const std::string& text) {
        writeFile(file(), text);
        // Cleared between the write and the reload, so that logged holds the lines of this load
        // alone.
        logged.clear();
        reloadFromDisk();
    }
    std::vector<std::string> logged;
};

// All cases share one folder, and each must load silently and leave no copy aside. In the first, 5
// is followed by 9 for the same key, and 9 is read.
TEST_F(ProfileInputTest, WellFormedFilesLoadAsTheyStand) {
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        const char* value;  // as getStringForKey gives it
    } cases[] = {
        // A hand-edited file may repeat a key: the later entry is the one read.
        {"duplicate key",
         profile(entry("InternetMoney", "string", "5") + entry("InternetMoney", "string", "9")),
         "InternetMoney", "9"},
        // Keys the game does not know are kept, and written back.
        {"unknown key", profile(entry("fromAnotherVersion", "string", "x") + entry("k", "int", "1")),
         "fromAnotherVersion", "x"},
        // Another type than the game's readers expect: the reader converts.
        {"wallet stored as int", profile(entry("InternetMoney", "int", "4000")), "InternetMoney", "4000"},
        {"flag stored as string", profile(entry("isplay", "string", "yes")), "isplay", "yes"},
        {"other elements around", profile("<note>hi</note>" + entry("k", "int", "3") + "<!-- c -->"), "k",
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.text);
        EXPECT_EQ(store().getStringForKey(c.key, "absent"), c.value);
        EXPECT_FALSE(keptAside());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
    // A flag the readers cannot read as one gives their default.
    EXPECT_TRUE(store().getBoolForKey("isplay", true));
    EXPECT_FALSE(store().getBoolForKey("isplay", false));
}

// Each bad entry follows a good balance, so a size of 1 together with the value 123 shows that the
// bad one alone was dropped. The range case is one past the largest 32-bit int, 2147483647.
TEST_F(ProfileInputTest, EntriesThatDoNotReadAsTheirTypeAreDroppedAndTheFileKeptAside) {
    struct Case {
        const char* name;
        std::string bad;
    } cases[] = {
        {"int that is no number", entry("GameTimes", "int", "abc")},
        {"int past the range", entry("GameTimes", "int", "2147483648")},
        {"bool that is no flag", entry("isplay", "bool", "yes")},
        {"float that is no number", entry("YaZhuTotalBaiFenBi", "float", "1.5.2")},
        {"unknown type", entry("k", "long", "5")},
        {"no type", "<entry key=\"k\">5</entry>"},
        {"no key", "<entry type=\"int\">5</entry>"},
        {"hex that is not hex", "<entry key=\"k\" type=\"string\" enc=\"hex\">zz</entry>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case: in a shared one, the copy kept for the first case would
        // satisfy the check for the rest.
        test::TempDir d;
        writeFile(d.file("UserDefault.xml"), profile(entry("InternetMoney", "string", "123") + c.bad));
        store().load(d.path());
        EXPECT_EQ(store().getStringForKey("InternetMoney"), "123");
        EXPECT_EQ(store().entries().size(), 1u);
        EXPECT_TRUE(fs::exists(d.file("UserDefault.xml.damaged-1")));
    }
}

TEST_F(ProfileInputTest, HostileFilesNeverCrashTheLoad) {
    std::string nested = "<userDefault>" + entry("InternetMoney", "string", "77");
    // The 100000 elements are never closed. The balance stands before them, so it can still be
    // read although the document has no proper end.
    for (int i = 0; i < 100000; ++i) nested += "<a>";
    std::string nestedEntry = "<userDefault>" + entry("InternetMoney", "string", "77") + "<entry key=\"x\">";
    for (int i = 0; i < 100000; ++i) nestedEntry += "<a>";
    nestedEntry += "</entry>";
    struct Case {
        const char* name;
        std::string text;
        // False means only that 77 is not required; it does not demand that the balance be
        // missing.
        bool moneyKept;
    } cases[] = {
        {"elements nested deep", nested, true},
        {"an entry nested deep", nestedEntry, true},
        {"entity definitions",
         "<?xml version=\"1.0\"?><!DOCTYPE u [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
         "<userDefault>" +
             entry("InternetMoney", "string", "&b;&b;") + "</userDefault>",
         false},
        {"only a declaration", "<?xml version=\"1.0\"?>", false},
        {"another root", "<plist>" + entry("InternetMoney", "string", "77") + "</plist>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.text);
        if (c.moneyKept) {
            EXPECT_EQ(store().getStringForKey("InternetMoney"), "77");
        }
        EXPECT_NE(store().getStringForKey("InternetMoney"), "aaaaaaaaaa");
    }
}

TEST_F(ProfileInputTest, AHugeProfileLoadsWhole) {
    // Far beyond what the game writes: 100 000 keys and a 4 MB text.
    std::string entries;
    for (int i = 0; i < 100000; ++i) entries += entry("key" + std::to_string(i), "int", std::to_string(i));
    // 4 << 20 is 4194304 characters. The balance is written after this text, so reading 555 shows
    // that the load got past it to the last entry.
    const std::string big(4 << 20, 'x');
    entries += entry("PublicContent", "string", big) + entry("zInternetMoney", "string", "555");
    load(profile(entries));
    // The 100000 numbered keys plus PublicContent and zInternetMoney.
    EXPECT_EQ(store().entries().size(), 100002u);
    EXPECT_EQ(store().getIntegerForKey("key99999"), 99999);
    EXPECT_EQ(store().getStringForKey("PublicContent"), big);
    EXPECT_EQ(store().getStringForKey("zInternetMoney"), "555");
    EXPECT_FALSE(keptAside());
    // And goes back to disk whole.
    store().setStringForKey("zInternetMoney", "556");
    ASSERT_TRUE(store().flush());
    reloadFromDisk();
    EXPECT_EQ(store().entries().size(), 100002u);
    EXPECT_EQ(store().getStringForKey("zInternetMoney"), "556");
}

TEST_F(ProfileInputTest, AProfileThatIsNoFileIsLeftAloneAndTheGameGoesOn) {
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. A failed ASSERT inside
        // one returns from the lambda only, not from the test.
        void (*make)(const std::string& path);
    } cases[] = {
        {"a directory", [](const std::string& path) { fs::create_directory(path); }},
        // Opened as a file, it would wait for a writer that never comes.
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round leaves its directory in place, and mkfifo fails on a path that
        // exists.
        fs::remove_all(file());
        c.make(file());
        logged.clear();
        reloadFromDisk();
        EXPECT_TRUE(store().entries().empty());
        // Fatal, because the next line indexes logged[0].
        ASSERT_FALSE(logged.empty());
        EXPECT_THAT(logged[0], ::testing::HasSubstr("left as it is"));
        store().setStringForKey("InternetMoney", "300");
        // The flush must report failure, yet the balance stays readable from memory, so play can
        // continue unsaved.
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(store().getStringForKey("InternetMoney"), "300");
        // A flush that put a new file in place of the directory or pipe would show up here.
        EXPECT_FALSE(fs::is_regular_file(file()));
    }
}

}  // namespace
