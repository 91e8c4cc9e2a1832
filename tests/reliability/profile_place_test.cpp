// The profile's folder as people give it: relative to where the program was
// started, in the replay driver's own process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using test::readFile;
using test::writeFile;

const char* kPlayed =
    "<?xml version=\"1.0\"?>\n<userDefault>\n"
    "    <entry key=\"InternetMoney\" type=\"string\">987654</entry>\n"
    "    <entry key=\"isHaveSaveFileXml\" type=\"bool\">true</entry>\n"
    "</userDefault>\n";

TEST(ProfilePlaceTest, ARelativeProfileFolderIsTheOneUnderTheCurrentFolder) {
    test::TempDir work;
    writeFile(work.file("p/UserDefault.xml"), kPlayed);
    writeFile(work.file("dump.script"), "start\nwait 1\ndump profile\n");
    // Twice: the first start must leave the file as the second one needs it.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const std::string command = "cd " + work.path() + " && " + SLOTPLAY_EXE +
                                    " --headless --script dump.script --profile p >out 2>err";
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(work.file("err"));
        EXPECT_THAT(readFile(work.file("out")),
                    ::testing::HasSubstr("profile InternetMoney string \"987654\""));
        EXPECT_THAT(readFile(work.file("err")), ::testing::Not(::testing::HasSubstr("recovered")));
    }
    EXPECT_THAT(readFile(work.file("p/UserDefault.xml")), ::testing::HasSubstr(">987654<"));
}

}  // namespace
