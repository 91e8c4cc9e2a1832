/*
 * Sizes reported by the two label kinds have to follow their text. For LabelTTF the expected
 * values come from the shared Font, first for labels that take the size of their text, then for
 * boxes that wrap it, then for boxes whose font size shrinks until the text fits. LabelAtlas is
 * tested with a generated strip picture, where the size follows from the item width and the cell
 * from the start character.
 */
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

    // Empty text gives a size of zero in both directions, not the height of one empty line.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST(LabelTTFTest, BoxFixesTheSizeAndWrapsTheText) {
    const std::string text = "a chat line long enough to need more than one line in its box";
    RefPtr<LabelTTF> boxed = LabelTTF::create(text, "Arial", 22, Size(430, 30), eng::TextHAlignment::Left,
                                              eng::TextVAlignment::Top);
    // The content size stays that of the box however many lines the text wraps into.
    EXPECT_EQ(boxed->getContentSize(), Size(430, 30));
    EXPECT_GT(boxed->lines().size(), 1u);

    // A box of height 0 grows with the lines.
    RefPtr<LabelTTF> open = LabelTTF::create(text, "Arial", 22, Size(200, 0));
    EXPECT_FLOAT_EQ(open->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(open->getContentSize().height,
                    static_cast<float>(open->lines().size()) * eng::Font::instance().lineHeight(22));
}

// Shrinking stops at the first of two limits: the text fits its box, or the size given to
// setShrinkToFit is reached. Cases with a known outcome name their size; for the rest the result
// is checked by wrapping the text again with the font.
TEST(LabelTTFTest, ShrinksToTheLargestSizeThatFitsItsBox) {
    eng::Font& font = eng::Font::instance();
    const std::string longText = "a chat line long enough to need more than one line in its box";
    struct Case {
        const char* what;
        std::string text;
        Size box;
        float expected;  // 0: the largest size that fits, smaller than 22 and at least 12
    } cases[] = {
        {"fits as it is", "short", Size(430, 30), 22},
        {"no box: nothing to fit", longText, Size(), 22},
        {"too many lines for the box's height", longText, Size(430, 30), 0},
        {"a long word in a one-line box", "Supercalifragilistic", Size(150, 30), 0},
        {"too long even at the smallest size", longText + " " + longText, Size(200, 30), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<LabelTTF> label = LabelTTF::create(c.text, "Arial", 22, c.box);
        label->setShrinkToFit(12);
        const float size = label->getFontSize();
        // The text that is too long even at 12 ends here as well: it stays at the minimum without
        // fitting, so the check below would not hold for it.
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(size, c.expected);
            continue;
        }
        EXPECT_LT(size, 22);
        EXPECT_GE(size, 12);
        // The lines at a size, no wider than the box and no taller than its height.
        auto fits = [&](float at) {
            const std::vector<std::string> lines = font.wrap(c.text, at, c.box.width);
            for (const std::string& line : lines) {
                if (font.lineWidth(line, at) > c.box.width) return false;
            }
            return static_cast<float>(lines.size()) * font.lineHeight(at) <= c.box.height;
        };
        EXPECT_TRUE(fits(size));
        // Together with the line above this pins the size from both sides: if the label settles at
        // 17, the text must fit at 17 and no longer at 18.
        EXPECT_FALSE(fits(size + 1)) << "one size larger fits too";
        // The label must hold lines wrapped at the shrunken size; lines left from wrapping at 22
        // would break in other places.
        EXPECT_EQ(label->lines(), font.wrap(c.text, size, c.box.width));
    }
}

TEST(LabelTTFTest, ShrinkingFollowsTheText) {
    RefPtr<LabelTTF> label = LabelTTF::create("short", "Arial", 22, Size(200, 30));
    label->setShrinkToFit(10);
    // The minimum was set while the text still fitted, so the fitting has to be done again when
    // the string changes.
    label->setString("a line long enough to need two lines in a box of this width");
    EXPECT_LT(label->getFontSize(), 22);
    label->setString("short again");
    EXPECT_FLOAT_EQ(label->getFontSize(), 22) << "a text that fits is set at the font size again";
    // This sets a new starting size. The short text fits at 18, so nothing is shrunk and 18 is
    // reported as it is.
    label->setFontSize(18);
    EXPECT_FLOAT_EQ(label->getFontSize(), 18);
}

TEST(LabelTTFTest, AnyFontNameIsServed) {
    RefPtr<LabelTTF> arial = LabelTTF::create("12345", "Arial", 20);
    // A name with no file behind it must measure the same as Arial, so the name does not affect
    // the layout.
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
    // The texture cache is shared by the whole program, so it is emptied here and no picture from
    // this test's temp directory stays in it.
    void TearDown() override { eng::TextureCache::instance().removeAll(); }
    test::TempDir dir;
};

TEST_F(LabelAtlasTest, SizeIsCharactersTimesItemWidth) {
    // The item width is deliberately not the 36 of the picture's cells: three characters give 3 *
    // 21.6 = 64.8, whatever the strip measures.
    RefPtr<LabelAtlas> label = LabelAtlas::create("300", dir.file("numbers.png"), 21.6f, 57, '0');
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * 21.6f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 57);
    label->setString("123456");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 6 * 21.6f);
    EXPECT_EQ(label->describe(), "123456");
}

TEST_F(LabelAtlasTest, CellsFollowTheStartCharacter) {
    // A cell is the distance of the character from the start character, so '0' gives 0 and '9'
    // gives 9.
    RefPtr<LabelAtlas> label = LabelAtlas::create("09:", dir.file("numbers.png"), 36, 54, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->cellIndex(0), 0);
    EXPECT_EQ(label->cellIndex(1), 9);
    EXPECT_EQ(label->cellIndex(2), -1);  // ':' would be cell 10; the strip has 10
    // The string has three characters, so position 3 is past its end and answers -1 like a
    // character without a cell.
    EXPECT_EQ(label->cellIndex(3), -1);
}

TEST_F(LabelAtlasTest, MissingPictureGivesNull) {
    // Callers have to test the result of create before using it.
    EXPECT_EQ(LabelAtlas::create("1", dir.file("none.png"), 36, 54, '0'), nullptr);
}

}  // namespace
