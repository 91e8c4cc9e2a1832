/*
 * Property lists are written to a temp directory and read back through readPlistDict, which
 * returns the entries of the top dictionary with a kind and a text each. The tests cover the value
 * kinds, what is left out of the result, entity decoding, and files that cannot be used.
 */
#include "engine/plist.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using eng::PlistValue;
using eng::readPlistDict;

TEST(PlistTest, ReadsTheTopDictionary) {
    test::TempDir dir;
    test::writeFile(dir.file("strings.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>NoGold</key>
    <string>Not enough coins &amp; no &lt;luck&gt;</string>
    <key>Rules</key>
    <string>line one
line two</string>
    <key>Empty</key>
    <string/>
    <key>Nested</key>
    <dict><key>Inner</key><string>skipped</string></dict>
    <key>Count</key>
    <integer>42</integer>
    <key>Ratio</key>
    <real>0.5</real>
    <key>On</key>
    <true/>
    <key>NoGold</key>
    <string>later wins</string>
    <key>Dangling</key>
</dict>
</plist>
)");
    // Not const, because operator[] is used for the lookups. It would add a key that is absent, so
    // absence is checked with count.
    eng::PlistDict dict = readPlistDict(dir.file("strings.xml"));
    EXPECT_EQ(dict["Rules"].text, "line one\nline two");
    EXPECT_EQ(dict["Empty"].text, "");
    // The key appears twice in the file and the later value replaces the earlier one.
    EXPECT_EQ(dict["NoGold"].text, "later wins");
    EXPECT_EQ(dict["Count"].kind, PlistValue::Kind::Integer);
    EXPECT_EQ(dict["Count"].text, "42");
    EXPECT_EQ(dict["Ratio"].kind, PlistValue::Kind::Real);
    EXPECT_EQ(dict["On"].kind, PlistValue::Kind::Bool);
    EXPECT_EQ(dict["On"].text, "true");
    // A nested dictionary is skipped as a whole: neither its key nor the key inside it may turn up
    // at the top level.
    EXPECT_FALSE(dict.count("Nested"));
    EXPECT_FALSE(dict.count("Inner"));
    // A key with no value after it is dropped.
    EXPECT_FALSE(dict.count("Dangling"));
}

TEST(PlistTest, EntityInTextIsDecoded) {
    test::TempDir dir;
    test::writeFile(dir.file("a.plist"),
                    "<plist><dict><key>k</key><string>a &amp; b &lt;c&gt;</string></dict></plist>");
    EXPECT_EQ(readPlistDict(dir.file("a.plist"))["k"].text, "a & b <c>");
}

TEST(PlistTest, UnusableFilesGiveAnEmptyDictionary) {
    test::TempDir dir;
    // Reading is all or nothing: the file that is cut short holds one complete pair, a and b, yet
    // even that pair is not returned.
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not xml", "\x89PNG\r\n\x1a\n garbage"},
        {"cut short", "<plist><dict><key>a</key><string>b</string><key>c</key><str"},
        {"no dictionary", "<plist><array><string>x</string></array></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a path of its own, so the missing file is really missing and not one left
        // by another case.
        const std::string path = dir.file(std::string(c.name) + ".plist");
        if (c.content) test::writeFile(path, c.content);
        EXPECT_TRUE(readPlistDict(path).empty());
    }
}

}  // namespace
