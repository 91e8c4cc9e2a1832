/*
 * Checks how the texture cache finds, shares, refuses and reloads pictures, and how picture files
 * decode to RGBA bytes. The fixture writes one real picture and one text file posing as a picture,
 * then the tests ask for them by a path relative to the asset root or by full path. The cache and
 * the asset root are shared instances that outlive a test, so each test must end by emptying the
 * one and restoring the other, or the next test would start with leftovers.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::TextureCache;

// Points the asset root at a temp dir holding slot/pic.png (3 x 5) for one test.
class TextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old root has to be read before it is replaced, since TearDown puts it back from this
        // copy.
        oldRoot = eng::FileUtils::instance().assetRoot();
        eng::FileUtils::instance().setAssetRoot(dir.path());
        std::filesystem::create_directories(dir.file("slot"));
        // Fifteen pixels of four bytes, 60 in all. Red counts 0 to 14, so pixels decoded in the
        // wrong order would not compare equal.
        for (int i = 0; i < 3 * 5; ++i) pixels.insert(pixels.end(), {std::uint8_t(i), 10, 20, 255});
        ASSERT_TRUE(test::writePng(dir.file("slot/pic.png"), 3, 5, pixels));
        test::writeFile(dir.file("slot/fake.png"), "not a picture at all");
    }
    void TearDown() override {
        TextureCache::instance().removeAll();
        eng::FileUtils::instance().setAssetRoot(oldRoot);
    }

    test::TempDir dir;
    std::string oldRoot;
    std::vector<std::uint8_t> pixels;
};

TEST_F(TextureTest, SizeComesFromTheFileAndIsCached) {
    eng::Texture* texture = TextureCache::instance().addImage("slot/pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 5);
    EXPECT_EQ(texture->path, "slot/pic.png");
    // The full path leads to the entry made under the relative one, so one file does not become
    // two textures.
    EXPECT_EQ(TextureCache::instance().addImage(dir.file("slot/pic.png")), texture);
    EXPECT_EQ(TextureCache::instance().textureForKey("slot/pic.png"), texture);
}

TEST_F(TextureTest, MissingOrBrokenPicturesGiveNull) {
    for (const char* path : {"slot/none.png", "slot/fake.png", "slot", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(TextureCache::instance().addImage(path), nullptr);
        EXPECT_EQ(TextureCache::instance().textureForKey(path), nullptr);
    }
}

// A failed load must not be remembered: the first request has to come before the copy, or the test
// would prove nothing.
TEST_F(TextureTest, PictureWrittenLaterIsFound) {
    EXPECT_EQ(TextureCache::instance().addImage("slot/late.png"), nullptr);
    std::filesystem::copy_file(dir.file("slot/pic.png"), dir.file("slot/late.png"));
    EXPECT_NE(TextureCache::instance().addImage("slot/late.png"), nullptr);
}

TEST_F(TextureTest, ReloadKeepsTheTexturesAndReadsTheFilesAgain) {
    eng::Texture* texture = TextureCache::instance().addImage("slot/pic.png");
    eng::Texture* byFullPath = TextureCache::instance().addImage(dir.file("slot/pic.png"));
    ASSERT_NE(texture, nullptr);
    std::vector<std::uint8_t> wide(7 * 2 * 4, 90);
    ASSERT_TRUE(test::writePng(dir.file("slot/pic.png"), 7, 2, wide));
    std::filesystem::copy_file(dir.file("slot/pic.png"), dir.file("slot/other.png"));
    // Loaded after the rewrite, so it is 7 wide from the start; its file then goes before the
    // reload, which has nothing to read for it.
    eng::Texture* other = TextureCache::instance().addImage("slot/other.png");
    std::filesystem::remove(dir.file("slot/other.png"));

    TextureCache::instance().reloadAllTextures();
    EXPECT_EQ(TextureCache::instance().textureForKey("slot/pic.png"), texture);
    EXPECT_EQ(byFullPath, texture);
    // The pointer held since before the reload now shows 7 x 2 instead of 3 x 5, so holders need
    // not fetch the texture again.
    EXPECT_EQ(texture->width, 7);
    EXPECT_EQ(texture->height, 2);
    // A picture gone from disk keeps what it had.
    EXPECT_EQ(TextureCache::instance().textureForKey("slot/other.png"), other);
    EXPECT_EQ(other->width, 7);
}

TEST_F(TextureTest, LoadPixelsDecodesRgba) {
    std::optional<eng::Pixels> decoded = eng::loadPixels("slot/pic.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->rgba, pixels);
    EXPECT_FALSE(eng::loadPixels("slot/fake.png"));
}

TEST_F(TextureTest, APictureGivenAsPixelsIsThosePixelsWhateverTheFileHoldsLater) {
    eng::Texture* texture = TextureCache::instance().addImageData("slot/pic.png", eng::Pixels{3, 5, pixels});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 5);
    EXPECT_EQ(TextureCache::instance().textureForKey("slot/pic.png"), texture);

    // The file now holds 9 x 9, so a reload that read it would change the width from 3.
    ASSERT_TRUE(test::writePng(dir.file("slot/pic.png"), 9, 9));
    TextureCache::instance().reloadAllTextures();
    EXPECT_EQ(texture->width, 3);
    std::optional<eng::Pixels> drawn = eng::loadPixels(*texture);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->rgba, pixels);

    // Pixels that do not make their size are no picture.
    EXPECT_EQ(TextureCache::instance().addImageData("slot/short.png", eng::Pixels{3, 6, pixels}), nullptr);
    // The 3 x 6 picture above needs 72 bytes but gets 60; the default one brings no pixels. The
    // refused key must stay absent from the cache too.
    EXPECT_EQ(TextureCache::instance().addImageData("slot/none.png", eng::Pixels{}), nullptr);
    EXPECT_EQ(TextureCache::instance().textureForKey("slot/short.png"), nullptr);
}

}  // namespace
