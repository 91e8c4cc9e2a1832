#include "engine/label.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/font.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::LabelAtlas;
using eng::LabelTTF;
using eng::RefPtr;
using eng::Size;

TEST(LabelTTFTest, TakesTheSizeOfItsText) {
    eng::Font& font = eng::Font::instance();
    RefPtr<LabelTTF> label = LabelTTF::create("Level", "Arial", 18);
    EXPECT_FLOAT_EQ(label->getContentSize().width, font.lineWidth("Level", 18));
    EXPECT_FLOAT_EQ(label->getContentSize().height, font.lineHeight(18));
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    const float before = label->getContentSize().width;
    label->setString("Level 12");
    EXPECT_GT(label->getContentSize().width, before);
    EXPECT_EQ(label->describe(), "Level 12");

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST(LabelTTFTest, BoxFixesTheSizeAndWrapsTheText) {
    const std::string text = "a chat line long enough to need more than one line in its box";
    RefPtr<LabelTTF> boxed = LabelTTF::create(text, "Arial", 22, Size(430, 30), eng::TextHAlignment::Left,
                                              eng::TextVAlignment::Top);
    EXPECT_EQ(boxed->getContentSize(), Size(430, 30));
    EXPECT_GT(boxed->lines().size(), 1u);

    // A box of height 0 grows with the lines.
    RefPtr<LabelTTF> open = LabelTTF::create(text, "Arial", 22, Size(200, 0));
    EXPECT_FLOAT_EQ(open->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(open->getContentSize().height,
                    static_cast<float>(open->lines().size()) * eng::Font::instance().lineHeight(22));
}

TEST(LabelTTFTest, AnyFontNameIsServed) {
    RefPtr<LabelTTF> arial = LabelTTF::create("12345", "Arial", 20);
    RefPtr<LabelTTF> other = LabelTTF::create("12345", "fonts/missing.ttf", 20);
    EXPECT_EQ(arial->getContentSize(), other->getContentSize());
    EXPECT_GT(arial->getContentSize().width, 0);
}

class LabelAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A strip of 10 digits 36 x 54 each, like the game's number pictures.
        ASSERT_TRUE(test::writePng(dir.file("numbers.png"), 360, 54));
    }
    void TearDown() override { eng::TextureCache::instance().removeAll(); }
    test::TempDir dir;
};

TEST_F(LabelAtlasTest, SizeIsCharactersTimesItemWidth) {
    RefPtr<LabelAtlas> label = LabelAtlas::create("300", dir.file("numbers.png"), 21.6f, 57, '0');
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * 21.6f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 57);
    label->setString("123456");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 6 * 21.6f);
    EXPECT_EQ(label->describe(), "123456");
}

TEST_F(LabelAtlasTest, CellsFollowTheStartCharacter) {
    RefPtr<LabelAtlas> label = LabelAtlas::create("09:", dir.file("numbers.png"), 36, 54, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->cellIndex(0), 0);
    EXPECT_EQ(label->cellIndex(1), 9);
    EXPECT_EQ(label->cellIndex(2), -1);  // ':' would be cell 10; the strip has 10
    EXPECT_EQ(label->cellIndex(3), -1);
}

TEST_F(LabelAtlasTest, MissingPictureGivesNull) {
    EXPECT_EQ(LabelAtlas::create("1", dir.file("none.png"), 36, 54, '0'), nullptr);
}

}  // namespace
