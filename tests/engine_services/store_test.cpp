/*
 * Exercises the key-value store through its public calls and through the file it keeps on disk.
 * Most tests set values, flush them, then load the directory again, so that what they read back
 * came from the file and not from memory. Other tests write damaged or planted files by hand and
 * look at what a load or a flush makes of them. The store is a single shared instance, so each
 * test starts by loading its own temporary directory. Frames, opened and closed by static calls,
 * delay the writes until the outermost one ends.
 */
#include "engine/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::UserDefault;
using test::readFile;
using test::writeFile;
using namespace std::string_literals;

// The names are sorted because directory iteration has no fixed order, and the callers compare the
// whole list. The order is by byte, so capitals come first: "UserDefault.xml.lock" stands before
// "notes.txt".
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test an empty store over a new directory. Loading replaces the entries in memory, so
// nothing set by an earlier test remains in the shared instance.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::instance().setWritablePath(dir.path());
        store().load(dir.path());
    }
    UserDefault& store() { return UserDefault::instance(); }
    std::string file() const { return dir.file("UserDefault.xml"); }
    // Drops what is in memory and takes the entries from the file again. A value that was set but
    // not flushed does not survive this.
    void reload() { store().load(dir.path()); }

    test::TempDir dir;
};

TEST_F(StoreTest, StringsRoundTripThroughTheFile) {
    struct Case {
        const char* name;
        // Keys and values are std::string and not C strings, so that a case can carry a NUL inside
        // its text.
        std::string key;
        std::string value;
    } cases[] = {
        {"markup", "userName", "<b>Tom & \"Jerry\"</b> 'x'"},
        {"newlines and tabs", "PublicContent", "line one\nline two\n\tindented\n"},
        {"carriage return", "crlf", "a\r\nb\rc"},
        {"non-ascii", "name2", "\xE7\x8E\xA9\xE5\xAE\xB6 caf\xC3\xA9 \xF0\x9F\x8E\xB0"},
        {"control characters", "ctl", "\x01\x02 bell\x07 nul\0end"s},
        {"only blanks", "blanks", "   \n "},
        {"empty", "empty", ""},
        {"invalid utf-8", "bad", "\xFF\xFE\xC3"},
        {"key with markup and newline", "k<&\">\n\x01", "v"},
        {"closing tag inside", "tag", "</entry><entry key=\"x\" type=\"int\">5</entry>"},
    };
    // The cases go into one file together, so a value that was escaped badly would also spoil its
    // neighbours.
    for (const Case& c : cases) store().setStringForKey(c.key, c.value);
    ASSERT_TRUE(store().flush());
    reload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(store().hasKey(c.key));
        // The fallback "absent" tells a stored empty string from a key that is not there.
        EXPECT_EQ(store().getStringForKey(c.key, "absent"), c.value);
    }
    // The value of the "tag" case spells out a complete entry with key x. It must come back as
    // text and not turn into an entry of its own.
    EXPECT_FALSE(store().hasKey("x"));
    // No damaged copy means the load took the file as whole and did not get these values by
    // recovery.
    EXPECT_FALSE(fs::exists(dir.file("UserDefault.xml.damaged-1")));
}

TEST_F(StoreTest, EveryTypeRoundTripsWithItsType) {
    store().setBoolForKey("b1", true);
    store().setBoolForKey("b0", false);
    store().setIntegerForKey("imin", INT32_MIN);
    store().setIntegerForKey("imax", INT32_MAX);
    store().setFloatForKey("f", 12.34f);
    // 1e-40 is below the smallest normal float, about 1.18e-38, so this covers a subnormal value.
    // The comparison after the reload is exact.
    store().setFloatForKey("ftiny", 1e-40f);
    // The sum is 0.30000000000000004 as a double. Printing too few digits would bring back 0.3, a
    // different number, and fail the exact comparison.
    store().setDoubleForKey("d", 0.1 + 0.2);
    // The text looks like a number but has to keep the type String, as the list of types below
    // checks.
    store().setStringForKey("s", "300");
    ASSERT_TRUE(store().flush());
    reload();

    EXPECT_TRUE(store().getBoolForKey("b1", false));
    EXPECT_FALSE(store().getBoolForKey("b0", true));
    EXPECT_EQ(store().getIntegerForKey("imin"), INT32_MIN);
    EXPECT_EQ(store().getIntegerForKey("imax"), INT32_MAX);
    EXPECT_EQ(store().getFloatForKey("f"), 12.34f);
    EXPECT_EQ(store().getFloatForKey("ftiny"), 1e-40f);
    EXPECT_EQ(store().getDoubleForKey("d"), 0.1 + 0.2);
    EXPECT_EQ(store().getStringForKey("s"), "300");

    std::vector<std::pair<std::string, UserDefault::Type>> seen;
    for (const auto& e : store().entries()) seen.emplace_back(e.key, e.type);
    using T = UserDefault::Type;
    // Entries come out in key order, not in the order they were set: b0 stands before b1 although
    // b1 was set first.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, T>>{{"b0", T::Bool},
                                                            {"b1", T::Bool},
                                                            {"d", T::Double},
                                                            {"f", T::Float},
                                                            {"ftiny", T::Float},
                                                            {"imax", T::Int},
                                                            {"imin", T::Int},
                                                            {"s", T::String}}));
}

TEST_F(StoreTest, EntriesShowValuesAsTheDumpPrintsThem) {
    store().setBoolForKey("isplay", true);
    store().setIntegerForKey("headnumber", -3);
    store().setFloatForKey("YaZhuTotalBaiFenBi", 12.5f);
    store().setFloatForKey("third", 1.0f / 3);
    store().setStringForKey("userName", "10");
    std::vector<std::string> lines;
    for (const auto& e : store().entries()) {
        lines.push_back(e.key + " " + UserDefault::typeName(e.type) + " " + e.value);
    }
    // The value 12.5 has no padding zeros, and a third is shown with eight digits, enough to give
    // the same float back. Keys sort by byte, so the capital Y comes before the small h.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"YaZhuTotalBaiFenBi float 12.5", "headnumber int -3",
                                        "isplay bool true", "third float 0.33333334", "userName string 10"}));
}

TEST_F(StoreTest, ReadingAnotherTypeConverts) {
    store().setIntegerForKey("int", 42);
    store().setIntegerForKey("zero", 0);
    store().setBoolForKey("bool", true);
    store().setFloatForKey("float", -2.75f);
    // 1e12 lies far above INT32_MAX, 2147483647, so reading it as an integer has to stop at that
    // limit and not wrap.
    store().setDoubleForKey("huge", 1e12);
    store().setStringForKey("money", "12abc");
    store().setStringForKey("neg", "-5");
    store().setStringForKey("word", "abc");
    store().setStringForKey("t", "true");
    store().setStringForKey("pi", "3.5kg");

    EXPECT_EQ(store().getStringForKey("int"), "42");
    EXPECT_EQ(store().getStringForKey("bool"), "true");
    EXPECT_EQ(store().getStringForKey("float"), "-2.75");
    EXPECT_EQ(store().getIntegerForKey("bool"), 1);
    EXPECT_EQ(store().getIntegerForKey("float"), -2);  // toward zero
    EXPECT_EQ(store().getIntegerForKey("huge"), INT32_MAX);
    // Text is read as far as it forms a number: "12abc" gives 12 and the fallback 7 is not used.
    // "abc" has no number at its start, so there the fallback is returned.
    EXPECT_EQ(store().getIntegerForKey("money", 7), 12);
    EXPECT_EQ(store().getIntegerForKey("neg", 7), -5);
    EXPECT_EQ(store().getIntegerForKey("word", 7), 7);
    EXPECT_TRUE(store().getBoolForKey("int"));
    // The fallback is the opposite of the expected result, so the false can only come from the
    // stored zero.
    EXPECT_FALSE(store().getBoolForKey("zero", true));
    EXPECT_TRUE(store().getBoolForKey("t"));
    // A text that is no truth value gives the fallback. Asking with both true and false shows that
    // neither is a fixed answer.
    EXPECT_TRUE(store().getBoolForKey("word", true));
    EXPECT_FALSE(store().getBoolForKey("word", false));
    EXPECT_EQ(store().getFloatForKey("int"), 42.0f);
    EXPECT_EQ(store().getFloatForKey("pi"), 3.5f);
    EXPECT_EQ(store().getFloatForKey("word", 9.0f), 9.0f);
    EXPECT_EQ(store().getDoubleForKey("absent", 1.5), 1.5);
}

TEST_F(StoreTest, SuccessfulFlushLeavesNoTempFile) {
    store().setStringForKey("InternetMoney", "300");
    ASSERT_TRUE(store().flush());
    store().setStringForKey("InternetMoney", "301");
    ASSERT_TRUE(store().flush());
    // The lock file stays beside the profile after a flush; only the temp file has to be gone. The
    // second flush covers the case where a profile already exists.
    EXPECT_THAT(namesIn(dir.path()), ::testing::ElementsAre("UserDefault.xml", "UserDefault.xml.lock"));
    reload();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "301");
}

TEST_F(StoreTest, FailedFlushKeepsTheOldFileAndTheNewValues) {
    store().setStringForKey("InternetMoney", "300");
    ASSERT_TRUE(store().flush());
    const std::string before = readFile(file());
    {
        // The disk counts as full only while this object lives. The block ends before the checks,
        // so the later flush has room again.
        test::FullDisk full;
        store().setStringForKey("InternetMoney", "999");
        EXPECT_FALSE(store().flush());
    }
    EXPECT_EQ(readFile(file()), before);
    EXPECT_THAT(namesIn(dir.path()), ::testing::ElementsAre("UserDefault.xml", "UserDefault.xml.lock"));
    // A failed flush does not roll the memory back: the file still says 300 while the store
    // answers 999.
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "999");

    // Once there is room the pending change is written.
    EXPECT_TRUE(store().flush());
    reload();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "999");
}

TEST_F(StoreTest, ALinkOrFileAtATempNameIsNeverWrittenThrough) {
    // Planted where a flush used to write its temp file, and where one might
    // guess the next: each keeps what it had.
    const std::string target = dir.file("target");
    writeFile(target, "not yours");
    fs::create_symlink(target, dir.file("UserDefault.xml.tmp"));
    // These names are built from this process's id and a counter from 0 to 3, so a flush that
    // numbered its temp files that way would meet a link at once.
    for (int n = 0; n < 4; ++n) {
        fs::create_symlink(
            target, dir.file("UserDefault.xml.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    }
    writeFile(dir.file("UserDefault.xml.tmp-1"), "planted");
    // Eight flushes are twice as many as the numbered links. Each stores a new number, because a
    // flush of unchanged content writes nothing and would test nothing.
    for (int flush = 0; flush < 8; ++flush) {
        store().setIntegerForKey("InternetMoney", 300 + flush);
        ASSERT_TRUE(store().flush());
    }
    // The planted names are checked before the reload, since a load clears away temp files left by
    // earlier runs.
    EXPECT_EQ(readFile(target), "not yours");
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.tmp-1")), "planted");
    EXPECT_TRUE(fs::is_symlink(dir.file("UserDefault.xml.tmp")));
    reload();
    // The last turn of the loop stored 300 + 7, so the file holds the newest value and not one
    // from an earlier flush.
    EXPECT_EQ(store().getIntegerForKey("InternetMoney"), 307);
}

TEST_F(StoreTest, TempFilesAKilledRunLeftAreRemovedAtTheNextLoad) {
    // A second directory is needed because the fixture has already loaded its own, and the
    // leftovers have to be in place before the load.
    test::TempDir d;
    writeFile(d.file("UserDefault.xml.tmp-4242-0"), "<?xml version=\"1.0\"?>\n<userDe");
    writeFile(d.file("UserDefault.xml.tmp-4242-1"), "");
    writeFile(d.file("notes.txt"), "the player's");
    store().load(d.path());
    // Half-written temp files are deleted and not used as a profile, and a file with an unrelated
    // name is left alone. The lock file is there although nothing was flushed, so the load itself
    // creates it.
    EXPECT_THAT(namesIn(d.path()), ::testing::ElementsAre("UserDefault.xml.lock", "notes.txt"));
}

TEST_F(StoreTest, FlushIntoAMissingDirectoryFails) {
    // Loading a directory that does not exist is accepted; the trouble is reported only by the
    // flush, through its result.
    store().load(dir.file("gone"));
    store().setBoolForKey("k", true);
    EXPECT_FALSE(store().flush());
}

// The file is byte for byte what tinyxml2's printer writes for the same
// entries (texts XML cannot carry go as hex, as the store decides).
TEST_F(StoreTest, TheFileIsWhatTinyxml2sPrinterWrites) {
    // Builds the expected file with tinyxml2 itself. Both sets hold entry keys: hexKeys picks the
    // entries whose key is written as hex, hexTexts those whose value is. Attributes are pushed in
    // the order key, type, enc, which matters because the result is compared byte by byte.
    auto printed = [](const std::vector<UserDefault::Entry>& entries, const std::set<std::string>& hexKeys,
                      const std::set<std::string>& hexTexts) {
        tinyxml2::XMLPrinter printer;
        // The arguments leave out the byte order mark and ask for the XML declaration.
        printer.PushHeader(false, true);
        printer.OpenElement("userDefault");
        for (const auto& e : entries) {
            printer.OpenElement("entry");
            if (hexKeys.count(e.key)) {
                // Each byte becomes two lower-case digits, high half first, so 0x07 gives "07".
                // The unsigned type keeps bytes above 0x7F from becoming negative indexes.
                std::string hex;
                for (unsigned char c : e.key)
                    hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
                printer.PushAttribute("keyhex", hex.c_str());
            } else {
                printer.PushAttribute("key", e.key.c_str());
            }
            printer.PushAttribute("type", UserDefault::typeName(e.type));
            if (hexTexts.count(e.key)) {
                std::string hex;
                for (unsigned char c : e.value)
                    hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
                printer.PushAttribute("enc", "hex");
                printer.PushText(hex.c_str());
            } else {
                printer.PushText(e.value.c_str());
            }
            printer.CloseElement();
        }
        printer.CloseElement();
        // CStrSize counts the closing NUL, which is not part of the file, hence the minus one.
        return std::string(printer.CStr(), printer.CStrSize() - 1);
    };
    store().setBoolForKey("flag", true);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(file()), printed(store().entries(), {}, {}));

    store().setStringForKey("markup", "a\"'<>&\n\tb & 'c'");
    store().setStringForKey("k\"'<>&", "");
    store().setStringForKey("bell\x07", "ok");
    store().setStringForKey("ctl", "x\x01y");
    store().setStringForKey("blanks", "  ");
    store().setIntegerForKey("coins", -300);
    store().setFloatForKey("percent", 37.25f);
    store().setDoubleForKey("time", 1767225600.5);
    ASSERT_TRUE(store().flush());
    // Only the key with the bell, the value with the 0x01 byte and the value made of blanks go as
    // hex; "x\x01y" becomes 780179 and two blanks become 2020. Quotes, markup, newlines and tabs
    // next to other text stay readable and are only escaped.
    EXPECT_EQ(readFile(file()), printed(store().entries(), {"bell\x07"}, {"ctl", "blanks"}));
}

// In a frame, the flushes a settlement makes are one write at the frame's end;
// outside one, each is written at once.
TEST_F(StoreTest, FlushesInAFrameAreOneWriteAtItsEnd) {
    store().setStringForKey("InternetMoney", "300");
    ASSERT_TRUE(store().flush());
    const std::string before = readFile(file());

    UserDefault::beginFrame();
    store().setStringForKey("InternetMoney", "280");
    // Inside a frame a flush only notes the request, so true here does not mean that the value is
    // on disk.
    EXPECT_TRUE(store().flush());
    UserDefault::beginFrame();  // nested: only the outermost end writes
    store().setStringForKey("PlayTimes", "1");
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(UserDefault::endFrame());
    // The inner frame has ended but the outer one is still open, so the file must still hold the
    // bytes from before.
    EXPECT_EQ(readFile(file()), before);
    store().setStringForKey("InternetMoney", "292");
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(readFile(file()), before);
    EXPECT_TRUE(UserDefault::endFrame());

    reload();
    // The single write carries the values as they are at the outer end: 292 replaces the 280
    // flushed earlier, and the key set in the inner frame is there too.
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "292");
    EXPECT_EQ(store().getStringForKey("PlayTimes"), "1");

    // A frame that asks for no flush writes nothing: sets stay in memory, as outside one.
    UserDefault::beginFrame();
    store().setStringForKey("InternetMoney", "77777");
    EXPECT_TRUE(UserDefault::endFrame());
    EXPECT_EQ(readFile(file()).find("77777"), std::string::npos);
    store().setStringForKey("InternetMoney", "5");
    ASSERT_TRUE(store().flush());  // outside a frame: at once
    reload();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "5");
}

// A flush whose content the file already holds leaves the file as it is (the
// same file, not a copy renamed over it), in a frame or out of one; any change
// writes it again.
TEST_F(StoreTest, AFlushOfWhatTheFileHoldsWritesNothing) {
    // Identifies the file on disk, with 0 for a missing one. A rewrite puts a new file in place by
    // renaming, which changes the inode even where the bytes are equal.
    auto inode = [&] {
        struct stat st {};
        return ::stat(file().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    store().setStringForKey("InternetMoney", "300");
    ASSERT_TRUE(store().flush());
    const ino_t first = inode();
    store().setStringForKey("InternetMoney", "300");
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(inode(), first);
    UserDefault::beginFrame();
    store().setStringForKey("InternetMoney", "300");
    store().flush();
    EXPECT_TRUE(UserDefault::endFrame());
    EXPECT_EQ(inode(), first);
    // Just one write follows the first inode reading. The new file is made while the old one still
    // exists, so the two cannot share a number.
    store().setStringForKey("InternetMoney", "301");
    ASSERT_TRUE(store().flush());
    EXPECT_NE(inode(), first);
}

// The director's frame is such a frame: what a timer stores and flushes is on
// disk when mainLoop returns, not before.
TEST_F(StoreTest, TheDirectorWritesAFramesFlushesAtItsEnd) {
    eng::Director& director = eng::Director::instance();
    // This fixture does not set up the director, so the test resets it itself before and after
    // use.
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    std::string seenInFrame = "unset";
    scene->scheduleOnce(
        "settle",
        [&](float) {
            // Three flushes in one timer call stand for several payments in one frame; only the
            // last amount, 320, should reach the disk.
            for (const char* coins : {"290", "310", "320"}) {
                store().setStringForKey("InternetMoney", coins);
                store().flush();
            }
            // Nothing has been flushed before in this test, so the file may not exist yet and is
            // then taken as empty.
            seenInFrame = fs::exists(file()) ? readFile(file()) : "";
        },
        0);
    director.mainLoop();
    // The timer's function refers to local variables of this test, so the scene holding it is
    // dropped before they go out of scope.
    director.reset();
    EXPECT_EQ(seenInFrame.find("320"), std::string::npos);
    reload();
    // This also proves that the timer ran, which the check above cannot do, as the starting text
    // "unset" has no 320 in it either.
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "320");
}

TEST_F(StoreTest, AFlushThatFailsAtTheFrameEndKeepsTheOldFileAndTheValues) {
    store().setStringForKey("InternetMoney", "300");
    ASSERT_TRUE(store().flush());
    const std::string before = readFile(file());
    std::vector<std::string> logged;
    // The sink writes into a local vector, so it is taken out again below before that vector is
    // gone.
    eng::setLogSink([&logged](const std::string& line) { logged.push_back(line); });

    UserDefault::beginFrame();
    store().setStringForKey("InternetMoney", "999");
    EXPECT_TRUE(store().flush());
    {
        test::FullDisk full;
        // The flush inside the frame has already answered true, so the failure shows only in the
        // result of endFrame and in the log.
        EXPECT_FALSE(UserDefault::endFrame());
    }
    eng::setLogSink({});
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "999");
    EXPECT_THAT(logged, ::testing::Contains(::testing::HasSubstr("flush of")));

    // The next flush asked for writes the pending change.
    UserDefault::beginFrame();
    // No value is set in this frame. The store still knows that 999 has not reached the disk and
    // writes it on request.
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(UserDefault::endFrame());
    reload();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "999");
}

// A profile file as a flush writes it, with enough entries to cut into; the
// log lines of the recovery are kept to check that it says what happened.
class DamagedStoreTest : public StoreTest {
  protected:
    // The base set-up must run first, as it points the store at the temporary directory. The key
    // "zlast" sorts after the others and so is the last entry in the file, the one that the tests
    // cut or spoil.
    void SetUp() override {
        StoreTest::SetUp();
        eng::setLogSink([this](const std::string& line) { logged.push_back(line); });
        store().setStringForKey("InternetMoney", "123456");
        store().setBoolForKey("isHaveSaveFileXml", true);
        store().setStringForKey("userName", "Zo\xC3\xAB <3");
        store().setIntegerForKey("zlast", 5);
        ASSERT_TRUE(store().flush());
        good = readFile(file());
    }
    // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { eng::setLogSink(nullptr); }
    std::string good;
    std::vector<std::string> logged;
};

TEST_F(DamagedStoreTest, TruncatedFileKeepsTheEntriesBeforeTheCut) {
    // Cut inside the last entry's value: every entry before it is whole.
    const std::size_t cut = good.find(">5<") + 1;
    // find gives npos when the text is missing, and adding 1 wraps that to 0; the same sum on the
    // right makes the check catch it.
    ASSERT_NE(cut, std::string::npos + 1);
    const std::string truncated = good.substr(0, cut);
    writeFile(file(), truncated);
    reload();

    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_TRUE(store().getBoolForKey("isHaveSaveFileXml"));
    EXPECT_EQ(store().getStringForKey("userName"), "Zo\xC3\xAB <3");
    EXPECT_FALSE(store().hasKey("zlast"));
    // The copy holds the damaged bytes exactly as they were found, so what recovery could not read
    // is still kept.
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.damaged-1")), truncated);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("UserDefault.xml.damaged-1"));
    EXPECT_THAT(logged[0], ::testing::HasSubstr("3 entries recovered"));

    // What was recovered is on disk again, in a clean file.
    reload();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_FALSE(fs::exists(dir.file("UserDefault.xml.damaged-2")));
}

TEST_F(DamagedStoreTest, CutsAtAnyPointNeverCrashOrInventValues) {
    const std::string rootEnd = "</userDefault>";
    // Only cuts before the end of the root's closing tag count. A file that lacks nothing but the
    // bytes after that tag is still complete XML and would not be treated as damaged.
    const std::size_t whole = good.rfind(rootEnd) + rootEnd.size();
    for (std::size_t cut = 0; cut < whole; ++cut) {
        SCOPED_TRACE(cut);
        // Each cut gets its own directory, so the damaged copy is number 1 every time.
        test::TempDir d;
        writeFile(d.file("UserDefault.xml"), good.substr(0, cut));
        store().load(d.path());
        // An entry may be missing after a cut, but if it is there its value must be whole; "1234"
        // for 123456 would be an invented amount.
        for (const auto& e : store().entries()) {
            if (e.key == "InternetMoney") {
                EXPECT_EQ(e.value, "123456");
            }
            if (e.key == "userName") {
                EXPECT_EQ(e.value, "Zo\xC3\xAB <3");
            }
        }
        // This holds for cut 0 as well: an empty file counts as damaged, while a missing one is a
        // first run.
        EXPECT_TRUE(fs::exists(d.file("UserDefault.xml.damaged-1")));
    }
}

TEST_F(DamagedStoreTest, SecondDamagedLoadKeepsTheFirstCopy) {
    writeFile(file(), "first damage");
    reload();
    writeFile(file(), "second damage");
    reload();
    // A new copy takes the next free number, so the earlier one is not overwritten.
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.damaged-1")), "first damage");
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.damaged-2")), "second damage");
}

TEST_F(DamagedStoreTest, GarbageGivesAnEmptyStore) {
    std::string garbage;
    // 7919 is odd, so every run of 256 steps passes through each byte value once, NUL included: 0,
    // 239, 222 and so on. The 4096 bytes are the same on every run.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
    writeFile(file(), garbage);
    reload();
    EXPECT_TRUE(store().entries().empty());
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.damaged-1")), garbage);
    // The set-up stored 123456 under this key. Getting -1 shows that a load which recovers nothing
    // does not fall back on the old values in memory.
    EXPECT_EQ(store().getIntegerForKey("InternetMoney", -1), -1);
}

TEST_F(DamagedStoreTest, UnreadableEntryIsDroppedAndTheRestKept) {
    std::string bad = good;
    // The XML stays well formed; only the text no longer fits the type int. Such a file still
    // counts as damaged and is copied aside.
    bad.replace(bad.find(">5<"), 3, ">five<");
    writeFile(file(), bad);
    reload();
    EXPECT_FALSE(store().hasKey("zlast"));
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.damaged-1")), bad);
}

TEST_F(DamagedStoreTest, EntriesWithoutTheirEndAreSkippedAndTheWholeOnesBetweenThemKept) {
    // Thousands of entries whose end tag is mangled, the whole ones among them
    // (one self-closed, one opened inside a damaged one), and the one end far off.
    std::string damaged = "<?xml version=\"1.0\"?>\n<userDefault>\n";
    // In the third text the single end tag closes the inner entry, so "inner" is whole and "outer"
    // is never closed and gets lost.
    const std::string whole[] = {
        "<entry key=\"InternetMoney\" type=\"string\">123456</entry>",
        "<entry key=\"empty\" type=\"string\"/>",
        "<entry key=\"outer\" type=\"string\">x<entry key=\"inner\" type=\"int\">7</entry>",
    };
    for (int n = 0; n < 3000; ++n) {
        damaged += "<entry key=\"lost" + std::to_string(n) + "\" type=\"string\">1</entrx>\n";
        // True for n = 0, 1000 and 2000, which picks the three texts in turn and spreads them
        // among the mangled entries.
        if (n % 1000 == 0) damaged += whole[n / 1000] + "\n";
    }
    // The file stops inside an entry, with neither an end tag nor the root's closing tag.
    damaged += "<entry key=\"last\" type=\"string\">1";
    writeFile(file(), damaged);
    reload();

    std::vector<std::string> keys;
    for (const auto& e : store().entries()) keys.push_back(e.key);
    EXPECT_THAT(keys, ::testing::ElementsAre("InternetMoney", "empty", "inner"));
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "123456");
    EXPECT_EQ(store().getIntegerForKey("inner"), 7);
    EXPECT_EQ(readFile(dir.file("UserDefault.xml.damaged-1")), damaged);
}

// The set-up has already loaded a directory without a profile. That load creates no profile and no
// damaged copy, because an absent file is not a broken one.
TEST_F(StoreTest, MissingFileIsAFirstRun) {
    EXPECT_TRUE(store().entries().empty());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(dir.file("UserDefault.xml.damaged-1")));
}

}  // namespace
