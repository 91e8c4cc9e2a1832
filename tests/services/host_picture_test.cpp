// Pictures named by the host are used only from regular files inside the
// writable directory that decode whole as PNGs of bounded size.
#include "frame/host_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds a small tree for each test: the writable directory is profile/, one level below the
// temporary root, and outside.png lies beside it. That outside file is a real 8 by 6 PNG, so only
// its place can be the reason for refusing it.
class HostPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty root, dir() would become the relative path "profile/" and the files would
        // land in the current directory.
        ASSERT_FALSE(root_.path().empty());
        eng::FileUtils::instance().setWritablePath(dir());
        ASSERT_TRUE(test::writePng(dir() + "good.png", 8, 6));
        ASSERT_TRUE(test::writePng(dir() + "sub/inner.png", 4, 4));
        ASSERT_TRUE(test::writePng(outside(), 8, 6));
        const std::string png = test::readFile(dir() + "good.png");
        // Half of a good file still starts like a PNG but has no end, while corrupt.png has the
        // eight signature bytes and then 64 letters in place of chunks.
        test::writeFile(dir() + "truncated.png", png.substr(0, png.size() / 2));
        test::writeFile(dir() + "corrupt.png", "\x89PNG\r\n\x1a\n" + std::string(64, 'x'));
        test::writeFile(dir() + "text.png", "just text");
        test::writeFile(dir() + "empty.png", "");
        ASSERT_EQ(::symlink(outside().c_str(), (dir() + "link_out.png").c_str()), 0);
        ASSERT_EQ(::symlink("good.png", (dir() + "link_in.png").c_str()), 0);
        // A link's target is read from the directory that holds the link, so profile/up is the
        // root and "up/outside.png" reaches the outside file without a ".." in the name.
        ASSERT_EQ(::symlink("..", (dir() + "up").c_str()), 0);
    }

    std::string dir() const { return root_.path() + "profile/"; }
    std::string outside() const { return root_.path() + "outside.png"; }

    test::TempDir root_;
};

TEST_F(HostPictureTest, OnlyWholeBoundedPngsInsideTheWritableDirectory) {
    const struct {
        std::string name;
        bool used;
    } cases[] = {
        {"good.png", true},
        {"sub/inner.png", true},
        {"sub/../good.png", true},
        {"link_in.png", true},
        {"", false},
        {"missing.png", false},
        {"sub", false},
        {".", false},
        {"../outside.png", false},
        {"up/outside.png", false},
        {"link_out.png", false},
        {"truncated.png", false},
        {"corrupt.png", false},
        {"text.png", false},
        {"empty.png", false},
        {"../../../../../../../../etc/passwd", false},
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame::loadHostPicture(c.name) != nullptr, c.used);
    }
    // An absolute path is taken when it leads inside, and only then.
    EXPECT_NE(frame::loadHostPicture(dir() + "good.png"), nullptr);
    EXPECT_EQ(frame::loadHostPicture(outside()), nullptr);
}

TEST_F(HostPictureTest, AtMostAMillionPixels) {
    // 1024 x 1024 is 1,048,576 pixels and still loads; one more column makes 1,049,600 and is
    // refused.
    ASSERT_TRUE(test::writePng(dir() + "limit.png", 1024, 1024));
    ASSERT_TRUE(test::writePng(dir() + "wide.png", 1025, 1024));
    EXPECT_NE(frame::loadHostPicture("limit.png"), nullptr);
    EXPECT_EQ(frame::loadHostPicture("wide.png"), nullptr);
}

// The decoder believes chunk lengths: a few bytes claiming a huge chunk must
// be refused before it grows its buffer to that length, and an empty data
// chunk before it has one (it would copy to a null pointer).
TEST_F(HostPictureTest, ChunksTheDecoderWouldMishandleAreRefusedUnread) {
    const std::string png = test::readFile(dir() + "good.png");
    ASSERT_TRUE(frame::isBoundedPng(png));
    const std::size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string longer = png;
    longer.replace(idat - 4, 4, std::string("\x7f\x00\x00\x00", 4));
    std::string emptyData = png;
    emptyData.insert(idat - 4, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a chunk longer than the file", longer},
        {"no end", png.substr(0, png.find("IEND"))},
        {"an empty data chunk first", emptyData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(frame::isBoundedPng(c.bytes));
    }
}

TEST_F(HostPictureTest, TheTextureIsTheConfinedFileWithItsSize) {
    eng::Texture* texture = frame::loadHostPicture("link_in.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 6);
    // The picture was asked for through a link, yet the texture carries the path of the file the
    // link leads to, with all links resolved.
    EXPECT_EQ(std::filesystem::path(texture->path), std::filesystem::canonical(dir() + "good.png"));
}

}  // namespace
