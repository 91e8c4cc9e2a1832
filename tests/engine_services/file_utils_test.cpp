/*
 * Checks how the file service resolves paths, reads files and reports its writable folder, against
 * real files in a temporary directory. The service is one instance shared by the whole process, so
 * the fixture swaps the asset root in before each test and puts the old one back afterwards.
 */
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;

// Points the asset root at a temp dir for one test and puts the old one back.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot = files().assetRoot();
        // The root must be set before files are looked up by relative path. TempDir's path ends in
        // a slash, which is cut off here.
        files().setAssetRoot(dir.path().substr(0, dir.path().size() - 1));  // without the slash
        std::filesystem::create_directories(dir.file("slot/sub"));
        // The explicit length 3 keeps the NUL and the y; a plain literal would stop at the NUL.
        test::writeFile(dir.file("slot/a.txt"), std::string("x\0y", 3));
        test::writeFile(dir.file("slot/empty.txt"), "");
    }
    void TearDown() override { files().setAssetRoot(oldRoot); }
    FileUtils& files() { return FileUtils::instance(); }

    test::TempDir dir;
    std::string oldRoot;
};

TEST_F(FileUtilsTest, RelativePathsAreTakenFromTheAssetRoot) {
    EXPECT_EQ(files().fullPath("slot/a.txt"), dir.file("slot/a.txt"));
    EXPECT_EQ(files().fullPath("/etc/hostname"), "/etc/hostname");
    EXPECT_TRUE(files().isFileExist("slot/a.txt"));
    EXPECT_TRUE(files().isFileExist(dir.file("slot/a.txt")));
}

TEST_F(FileUtilsTest, ReadFileGivesTheBytesOrNothing) {
    EXPECT_EQ(files().readFile("slot/a.txt"), std::string("x\0y", 3));
    EXPECT_EQ(files().readFile("slot/empty.txt"), "");
    // A missing file, two folders and an empty path all read as nothing, unlike the empty file
    // above, which reads as a present but empty string.
    for (const char* path : {"slot/none.txt", "slot/sub", "slot", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files().isFileExist(path));
        EXPECT_FALSE(files().readFile(path));
    }
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash) {
    files().setWritablePath(dir.file("profile"));
    EXPECT_EQ(files().getWritablePath(), dir.file("profile/"));
    files().setWritablePath(dir.file("other/"));
    EXPECT_EQ(files().getWritablePath(), dir.file("other/"));
}

TEST_F(FileUtilsTest, ARelativeWritablePathIsFixedAgainstTheFolderItWasGivenIn) {
    const fs::path started = fs::current_path();
    fs::create_directories(dir.file("work"));
    fs::current_path(dir.file("work"));
    files().setWritablePath("profile");
    // The process goes back to its first folder before the check, so a path resolved only when
    // asked for would come out wrong.
    fs::current_path(started);
    // Neither the asset root nor a later folder change moves it.
    EXPECT_EQ(files().getWritablePath(), dir.file("work/profile/"));
}

}  // namespace
