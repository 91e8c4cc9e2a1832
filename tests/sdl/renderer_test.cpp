// The SDL back end draws each node kind as the engine lays it out: a known
// scene against a golden image, then the geometry and colour rules one by one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "engine/clock.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "engine/scale9.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "engine/textfield.h"
#include "engine/texture.h"
#include "tests/sdl/render_fixture.h"

namespace sdltest {
namespace {

using eng::Vec2;

class KnownScene : public RenderTest {
  protected:
    // Everything the game draws, once: scale-9 background, upright and
    // turned, flipped, tinted and faded sprites, a bar at 60 %, an atlas
    // number and two text labels.
    eng::Node* build() {
        auto* root = eng::Node::create();
        // 3 pixels of blue border around a grey middle.
        auto* bg = eng::Scale9Sprite::create(picture("panel.png", 12, 12, [](int x, int y) {
            return x < 3 || y < 3 || x >= 9 || y >= 9 ? kBlue : Rgba{200, 200, 200, 255};
        }));
        // At (5, 5) this leaves a margin of 5 pixels of bare frame on all four sides of the 160 x
        // 120 frame, so the golden image also holds the panel's outer edge.
        bg->setPreferredSize(eng::Size(150, 110));
        bg->setAnchorPoint(Vec2(0, 0));
        bg->setPosition(5, 5);
        // The order -1 puts the panel beneath its siblings, which are added with the default
        // order.
        root->addChild(bg, -1);

        auto* upright = eng::Sprite::create(quadrants());
        upright->setPosition(30, 85);
        // The 8-pixel picture becomes 24 pixels square, x 18..42 and y 73..97.
        upright->setScale(3);
        root->addChild(upright);

        auto* turned = eng::Sprite::create(quadrants());
        turned->setPosition(70, 85);
        turned->setScale(3);
        // Flip, rotation, tint and opacity act together here, so the golden image also fixes how
        // they combine. Turned by 30 degrees the 24-pixel square is about 33 wide, x 54..86, and
        // clears the pictures on both sides.
        turned->setFlipX(true);
        turned->setRotation(30);
        turned->setColor(eng::Color3B(255, 160, 160));
        turned->setOpacity(200);
        root->addChild(turned);

        auto* barPicture = eng::Sprite::create(picture("bar.png", 40, 8, [](int x, int) {
            // Green falls from 255 in the first column to 99 in the last, so a bar squeezed to 60
            // % looks different from one cut off at 60 %.
            return Rgba{255, 255 - x * 4, 0, 255};
        }));
        auto* bar = eng::ProgressTimer::create(barPicture);
        bar->setType(eng::ProgressTimerType::Bar);
        // The midpoint at the left edge and a change rate along x alone make the bar grow
        // rightwards: 60 % of 40 columns shows 24 of them, x 105..129, at full height.
        bar->setMidpoint(Vec2(0, 0.5f));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(60);
        bar->setPosition(125, 85);
        bar->setScaleY(2);
        root->addChild(bar);

        auto* digits =
            eng::LabelAtlas::create("0123",
                                    picture("digits.png", 40, 12,
                                            [](int x, int y) {
                                                // Five cells of 8 pixels. A cell has ink in its
                                                // columns 2 to 5, and the ink grows by two rows per
                                                // cell: '0' has 2 rows and '3' has 8, so a wrong
                                                // cell shows as a wrong height.
                                                const int cell = x / 8;
                                                const bool ink = (x % 8) >= 2 && (x % 8) < 6 && y >= 2 &&
                                                                 y < 10 && (y - 2) / 2 <= cell;
                                                return ink ? Rgba{255, 220, 0, 255} : Rgba{0, 0, 0, 0};
                                            }),
                                    8, 12, '0');
        digits->setAnchorPoint(Vec2(0, 0));
        digits->setPosition(15, 12);
        // Each character becomes 16 x 24, so the four of them span x 15..79 and y 12..36.
        digits->setScale(2);
        root->addChild(digits);

        auto* title = eng::LabelTTF::create("Slot 42", "Arial", 18);
        title->setColor(eng::Color3B(20, 20, 20));
        title->setPosition(80, 50);
        root->addChild(title);

        // The box covers x 100..150 and y 15..45. Two lines of different width, set right and
        // bottom, show both the alignment and the line order.
        auto* boxed = eng::LabelTTF::create("left\nbox", "Arial", 10, eng::Size(50, 30),
                                            eng::TextHAlignment::Right, eng::TextVAlignment::Bottom);
        boxed->setColor(eng::Color3B(120, 0, 0));
        boxed->setPosition(125, 30);
        root->addChild(boxed);
        return root;
    }
};

TEST_F(KnownScene, MatchesTheGoldenImage) {
    const std::string golden = std::string(SLOT_SDL_GOLDEN_DIR) + "/known_scene.png";
    const eng::Pixels& actual = draw(build());
    const char* update = std::getenv("SLOT_UPDATE_GOLDEN");
    // Rewriting ends in a skip, so a run that only made the image is not counted as a comparison
    // that passed.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(eng::sdl::writePng(golden, actual));
        GTEST_SKIP() << "golden image rewritten: " << golden;
    }
    auto expected = eng::loadPixels(golden);
    ASSERT_TRUE(expected) << "no golden image at " << golden << " (SLOT_UPDATE_GOLDEN=1 writes it)";
    // The loop below indexes both images with one counter, so the sizes must agree before it
    // starts.
    ASSERT_EQ(expected->width, actual.width);
    ASSERT_EQ(expected->height, actual.height);

    // Rounding may differ a little between SDL builds; a broken draw moves
    // whole shapes, which shows as many pixels far off.
    double total = 0;
    // This counts channel values, not whole pixels, and alpha is among them. The frame has 160 x
    // 120 x 4 = 76800 values, so at most 384 of them may be more than 48 off.
    int far = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); ++i) {
        const int d = std::abs(int(actual.rgba[i]) - int(expected->rgba[i]));
        total += d;
        if (d > 48) ++far;
    }
    const double mean = total / static_cast<double>(actual.rgba.size());
    const std::string kept = (std::filesystem::temp_directory_path() / "known_scene.actual.png").string();
    // The frame is saved under the same limits that the two checks below apply. Change them
    // together, or a failure may point to a file that was not written.
    if (mean > 1.5 || far > static_cast<int>(actual.rgba.size() / 200)) eng::sdl::writePng(kept, actual);
    EXPECT_LE(mean, 1.5) << "see " << kept;
    EXPECT_LE(far, static_cast<int>(actual.rgba.size() / 200)) << "see " << kept;
}

// The quadrant picture scaled 4 times about the centre (56, 56): it covers
// 40..72 both ways, each quadrant 16 pixels, probed at its middle.
constexpr Vec2 kTopLeft{48, 64}, kTopRight{64, 64}, kBottomLeft{48, 48}, kBottomRight{64, 48};

// A frame point, y counted up from the bottom, and the colour expected there.
struct Probe {
    Vec2 at;
    Rgba expected;
};

// One way of placing the quadrant sprite. arrange may change the sprite and return it, or return a
// new parent that holds it; whatever it returns is the tree that gets drawn.
struct SpriteCase {
    const char* name;
    // Returns the root to draw around the placed sprite.
    std::function<eng::Node*(eng::Sprite*)> arrange;
    std::vector<Probe> probes;
};

class SpriteLook : public RenderTest {
  protected:
    // A root holding the quadrants, scaled to cover the frame, for a picture drawn over them.
    eng::Node* overQuadrants() {
        auto* root = eng::Node::create();
        auto* under = eng::Sprite::create(quadrants());
        // At scale 8 the 8-pixel picture spans x 28..92 and y 8..72. Its four colours meet at (60,
        // 40), the point where the tests centre their own picture.
        under->setPosition(60, 40);
        under->setScale(8);
        root->addChild(under);
        return root;
    }
    // How many pixels two frames of one size do not share.
    static std::size_t differingPixels(const eng::Pixels& a, const eng::Pixels& b) {
        // A pixel counts once however many of its channels differ. The loop runs to the size of a
        // and reads b at the same index, so callers compare the sizes first.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
            differing += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
        }
        return differing;
    }
};

TEST_F(SpriteLook, TransformsFlipsAndColour) {
    // White at opacity 128 over the black frame: 255 x 128 / 255 = 128.
    const Rgba halfWhite{128, 128, 128, 255};
    const std::vector<SpriteCase> cases = {
        {"upright",
         [](eng::Sprite* s) { return s; },
         {{kTopLeft, kRed}, {kTopRight, kGreen}, {kBottomLeft, kBlue}, {kBottomRight, kWhite}}},
        {"flip x",
         [](eng::Sprite* s) {
             s->setFlipX(true);
             return s;
         },
         {{kTopLeft, kGreen}, {kTopRight, kRed}, {kBottomLeft, kWhite}}},
        {"flip y",
         [](eng::Sprite* s) {
             s->setFlipY(true);
             return s;
         },
         {{kTopLeft, kBlue}, {kBottomLeft, kRed}, {kBottomRight, kGreen}}},
        {"rotation is clockwise",
         [](eng::Sprite* s) {
             // Clockwise by a quarter, the red top left moves to the top right and the green top
             // right to the bottom right. A turn the other way would put red at the bottom left.
             s->setRotation(90);
             return s;
         },
         {{kTopRight, kRed}, {kBottomRight, kGreen}, {kBottomLeft, kWhite}, {kTopLeft, kBlue}}},
        {"half turn",
         [](eng::Sprite* s) {
             s->setRotation(180);
             return s;
         },
         {{kTopLeft, kWhite}, {kTopRight, kBlue}, {kBottomLeft, kGreen}, {kBottomRight, kRed}}},
        {"tint multiplies",
         [](eng::Sprite* s) {
             // Tinting multiplies channel by channel: white keeps its red alone, while green has
             // no red and turns black.
             s->setColor(eng::Color3B(255, 0, 0));
             return s;
         },
         {{kBottomRight, kRed}, {kTopRight, kBlack}}},
        {"opacity blends",
         [](eng::Sprite* s) {
             s->setOpacity(128);
             return s;
         },
         {{kBottomRight, halfWhite}}},
        {"a menu item's opacity reaches its picture",
         [](eng::Sprite* s) {
             // The scale moves from the sprite to the item. Left on both it would multiply to 16,
             // and the probes would no longer fall in the middle of the quadrants.
             s->setScale(1);
             auto* item = eng::MenuItemSprite::create(s, nullptr, nullptr, nullptr);
             item->setPosition(56, 56);
             item->setScale(4);
             item->setOpacity(128);
             return static_cast<eng::Node*>(item);
         },
         {{kBottomRight, halfWhite}, {kTopLeft, {128, 0, 0, 255}}}},
        {"a plain parent's opacity does not",
         [](eng::Sprite* s) {
             auto* parent = eng::Node::create();
             // With opacity 0 on the parent, an inherited opacity would make the sprite vanish, so
             // a white probe proves that it is not passed on. The parent stays at the origin,
             // which leaves the sprite in place.
             parent->setOpacity(0);
             parent->addChild(s);
             return parent;
         },
         {{kBottomRight, kWhite}}},
        {"an orbit half turn mirrors",
         [](eng::Sprite* s) {
             // Seen from behind, left and right change places, so the colours match those of a
             // horizontal flip.
             s->setOrbit({1, 180, 0});
             return s;
         },
         {{kTopLeft, kGreen}, {kTopRight, kRed}}},
        {"an orbit quarter turn is edge on",
         [](eng::Sprite* s) {
             // A quarter turn leaves the picture no width on screen, and the black of the empty
             // frame shows at the probes.
             s->setOrbit({1, 90, 0});
             return s;
         },
         {{kTopLeft, kBlack}, {kTopRight, kBlack}}},
        {"a hidden sprite",
         [](eng::Sprite* s) {
             s->setVisible(false);
             return s;
         },
         {{kBottomRight, kBlack}}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new sprite, since arrange leaves flips, tints or a new parent behind on
        // the one it was given.
        auto* sprite = eng::Sprite::create(quadrants());
        ASSERT_TRUE(sprite);
        sprite->setPosition(56, 56);
        sprite->setScale(4);
        draw(c.arrange(sprite));
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(near(at(int(p.at.x), int(p.at.y)), p.expected, 10))
                << "at " << p.at.x << ", " << p.at.y;
        }
    }
}

// An opaque picture drawn upright at full opacity is copied without blending;
// the pixels are those of the blended draw. The same picture with one corner
// pixel not quite opaque is always blended: everywhere but that corner, each
// case draws the same frame with either.
TEST_F(SpriteLook, OpaquePicturesDrawAsTheBlendedDrawWould) {
    auto paint = [](bool corner) {
        return [corner](int x, int y) {
            if (corner && x == 0 && y == 0) return Rgba{10, 200, 30, 254};
            // The factors keep the colours within a byte for a 20 x 16 picture: red ends at 40 +
            // 19 x 9 = 211 and green at 250 - 15 x 11 = 85. A larger picture would need smaller
            // factors, as writePicture narrows the values without a check.
            return Rgba{40 + x * 9, 250 - y * 11, (x * y) % 256, 255};
        };
    };
    // Two file names are needed, since picture() would hand back the first file if both used one
    // name.
    const std::string opaque = picture("opaque.png", 20, 16, paint(false));
    const std::string blended = picture("blended.png", 20, 16, paint(true));
    struct Case {
        const char* name;
        std::function<void(eng::Sprite&)> place;
    } cases[] = {
        {"as it is", [](eng::Sprite&) {}},
        {"scaled", [](eng::Sprite& s) { s.setScale(2.5f); }},
        {"tinted", [](eng::Sprite& s) { s.setColor(eng::Color3B(200, 120, 90)); }},
        {"mirrored", [](eng::Sprite& s) { s.setFlipX(true); }},
        {"turned", [](eng::Sprite& s) { s.setRotation(90); }},
        {"faded", [](eng::Sprite& s) { s.setOpacity(128); }},
        {"half a pixel off", [](eng::Sprite& s) { s.setPosition(60.5f, 40.25f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the whole tree again for each file, so the two frames differ in nothing but the
        // picture. The lambda returns a copy of the frame; draw() itself returns a reference to
        // frame_, which the next draw overwrites.
        auto frameWith = [&](const std::string& file) {
            auto* root = overQuadrants();
            auto* sprite = eng::Sprite::create(file);
            sprite->setPosition(60, 40);
            // Runs after the default position is set, so the case with half a pixel can replace
            // it.
            c.place(*sprite);
            root->addChild(sprite);
            return draw(root);
        };
        const eng::Pixels fast = frameWith(opaque);
        const eng::Pixels slow = frameWith(blended);
        ASSERT_EQ(fast.rgba.size(), slow.rgba.size());
        // Only where the corner pixel shows, filtered into its neighbours when scaled.
        EXPECT_LE(differingPixels(fast, slow), 16u);
    }
}

// A scaled picture drawn again in later frames is scaled once and kept: the
// later frames must be the first one byte for byte, wherever it sits.
TEST_F(SpriteLook, AScaledPictureDrawsTheSameInLaterFrames) {
    // Alpha runs from 60 up to 255 across the picture, so the scaled copy is blended in differing
    // strengths and a second scaling or a lost alpha would change the frame.
    const std::string soft = picture("soft.png", 20, 16, [](int x, int y) {
        return Rgba{40 + x * 9, 250 - y * 11, (x * y * 7) % 256, 60 + (x * 13 + y * 5) % 196};
    });
    const std::string solid = picture("solid.png", 20, 16, [](int x, int y) {
        return Rgba{(x * 37) % 256, 250 - y * 11, 90 + x * 5, 255};
    });
    // file is a reference, so soft and solid must outlive the table.
    struct Case {
        const char* name;
        const std::string& file;
        std::function<void(eng::Sprite&)> place;
        eng::Rect clip;  // of the sprite's parent, in frame points; empty: none
    } cases[] = {
        {"enlarged", soft, [](eng::Sprite& s) { s.setScale(2.5f); }, {}},
        {"shrunk, on a fraction of a pixel",
         soft,
         [](eng::Sprite& s) {
             // The two axes shrink by different amounts and the centre is off the pixel grid, so
             // both the size and the place have to be rounded.
             s.setScaleX(0.55f);
             s.setScaleY(0.7f);
             s.setPosition(60.4f, 40.7f);
         },
         {}},
        {"tinted and faded",
         soft,
         [](eng::Sprite& s) {
             s.setScale(1.7f);
             s.setColor(eng::Color3B(200, 120, 90));
             s.setOpacity(150);
         },
         {}},
        {"opaque, covering",
         solid,
         [](eng::Sprite& s) {
             s.setScaleX(3.3f);
             s.setScaleY(2.1f);
         },
         {}},
        {"a part of the picture",
         soft,
         [](eng::Sprite& s) {
             // The part is 11 x 9 pixels starting at column 3, row 2, so the scaled copy must come
             // from that part and not from the whole picture.
             s.setTextureRect(eng::Rect(3, 2, 11, 9));
             s.setScale(2.2f);
         },
         {}},
        {"past the frame's corner",
         soft,
         [](eng::Sprite& s) {
             // The picture grows to 84 x 67.2 and spans about x 108..192 and y -25..42, so it is
             // cut at the right and at the bottom of the frame.
             s.setScale(4.2f);
             s.setPosition(150.3f, 8.6f);
         },
         {}},
        {"inside a clip", soft, [](eng::Sprite& s) { s.setScale(1.9f); }, eng::Rect(20, 10, 100, 80)},
        {"cut by a clip", soft, [](eng::Sprite& s) { s.setScale(2.9f); }, eng::Rect(55, 35, 30, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = overQuadrants();
        auto* holder = eng::Node::create();
        // At scale 1.9 the picture covers about x 41..79 and y 25..55 and lies inside its clip. At
        // 2.9 it covers x 31..89 and y 17..63, and the clip of x 55..85 and y 35..55 cuts all four
        // sides.
        if (c.clip.size.width > 0) holder->setClipRect(c.clip);
        root->addChild(holder);
        auto* sprite = eng::Sprite::create(c.file);
        sprite->setPosition(60, 40);
        c.place(*sprite);
        holder->addChild(sprite);
        // Kept as a copy, because the draws that follow overwrite frame_. The reference taken in
        // the loop is enough there, as it is compared before the next draw.
        const eng::Pixels first = draw(root);
        for (int frame = 2; frame <= 4; ++frame) {
            SCOPED_TRACE(frame);
            const eng::Pixels& later = draw(root);
            ASSERT_EQ(later.rgba.size(), first.rgba.size());
            EXPECT_TRUE(later.rgba == first.rgba);
        }
        // Moved by whole and by part pixels, it is still as SDL scales it fresh.
        sprite->setPosition(sprite->getPosition() + Vec2(7.3f, -3.6f));
        const eng::Pixels moved = draw(root);
        // Going back and then out again must give the two earlier frames, so a scaled copy kept
        // for one position may not leak into the other.
        sprite->setPosition(sprite->getPosition() - Vec2(7.3f, -3.6f));
        EXPECT_TRUE(draw(root).rgba == first.rgba);
        sprite->setPosition(sprite->getPosition() + Vec2(7.3f, -3.6f));
        EXPECT_TRUE(draw(root).rgba == moved.rgba);
    }
}

// A picture without any alpha (a popup's invisible backdrop) is left out;
// one faint pixel at its far corner is enough for it to be drawn.
TEST_F(SpriteLook, OnlyAPictureWithoutAnyAlphaIsLeftOut) {
    const std::string clear = picture("clear.png", 20, 16, [](int, int) { return Rgba{255, 255, 255, 0}; });
    const std::string faint = picture("faint.png", 20, 16, [](int x, int y) {
        // Rows run top down, so column 19 of row 15 is the bottom right corner. A search for alpha
        // that stops short of the last pixel would miss it.
        return Rgba{255, 255, 255, x == 19 && y == 15 ? 200 : 0};
    });
    auto frameWith = [&](const std::string& file) {
        auto* root = overQuadrants();
        // An empty name stands for no sprite at all, which gives the frame the other two are
        // compared with.
        if (!file.empty()) {
            auto* sprite = eng::Sprite::create(file);
            sprite->setAnchorPoint(Vec2(0, 0));
            // Unscaled, the picture covers x 40..60 and y 40..56, inside the red quadrant. White
            // ink changes a red pixel; over the white quadrant it would leave no trace and the
            // count below would be 0.
            sprite->setPosition(40, 40);
            root->addChild(sprite);
        }
        return draw(root);
    };
    const eng::Pixels bare = frameWith("");
    EXPECT_TRUE(frameWith(clear).rgba == bare.rgba);
    const eng::Pixels drawn = frameWith(faint);
    ASSERT_EQ(drawn.rgba.size(), bare.rgba.size());
    EXPECT_EQ(differingPixels(drawn, bare), 1u) << "the faint corner, bottom right of the picture";
}

TEST_F(SpriteLook, RectangleOfAPictureShowsOnlyThatPart) {
    // The top-right quadrant only: the frame's (4, 0, 4, 4), rows top down.
    auto* sprite = eng::Sprite::create(quadrants(), eng::Rect(4, 0, 4, 4));
    sprite->setPosition(56, 56);
    // Two probes near opposite corners of the 16-pixel square must both be green, which they would
    // not be if the whole picture had been squeezed into it. The third, at x = 70, lies where the
    // full picture would reach but this part does not.
    sprite->setScale(4);  // 16 x 16 around the centre
    draw(sprite);
    EXPECT_TRUE(near(at(50, 50), kGreen));
    EXPECT_TRUE(near(at(62, 62), kGreen));
    EXPECT_TRUE(near(at(70, 56), kBlack));
}

class Scale9Look : public RenderTest {};

TEST_F(Scale9Look, CornersKeepTheirSizeWhenStretched) {
    auto* box = eng::Scale9Sprite::create(picture("panel.png", 12, 12, [](int x, int y) {
        return x < 3 || y < 3 || x >= 9 || y >= 9 ? kBlue : kWhite;
    }));
    ASSERT_TRUE(box);
    // The box spans x 10..110 and y 20..80. Stretched as a whole, the 3-pixel border would grow to
    // 25 pixels at the sides and 15 at the top and bottom.
    box->setPreferredSize(eng::Size(100, 60));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(10, 20);
    draw(box);
    // Default insets are the middle third: 4-pixel caps of which 3 are border.
    EXPECT_TRUE(near(at(11, 50), kBlue));
    // Six pixels in from the left: past the unscaled border, but well inside a border that had
    // been stretched with the box. The probe at (60, 26) does the same for the bottom edge.
    EXPECT_TRUE(near(at(16, 50), kWhite));
    EXPECT_TRUE(near(at(60, 21), kBlue));
    EXPECT_TRUE(near(at(60, 26), kWhite));
    EXPECT_TRUE(near(at(108, 78), kBlue));
    EXPECT_TRUE(near(at(60, 50), kWhite));
    EXPECT_TRUE(near(at(112, 50), kBlack));
}

TEST_F(Scale9Look, SmallerThanItsCornersShrinksThem) {
    auto* box = eng::Scale9Sprite::create(
        picture("halves.png", 12, 12, [](int x, int) { return x < 6 ? kRed : kGreen; }));
    // Two caps of 4 pixels need 8, but the box is 4 wide, so each is drawn 2 wide: red at x 50 and
    // 51, green at 52 and 53. Caps kept at full size would also colour the probe at x = 55.
    box->setPreferredSize(eng::Size(4, 40));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(50, 20);
    draw(box);
    EXPECT_TRUE(near(at(50, 40), kRed));
    EXPECT_TRUE(near(at(53, 40), kGreen));
    EXPECT_TRUE(near(at(55, 40), kBlack));
}

class ProgressLook : public RenderTest {};

TEST_F(ProgressLook, BarShowsItsShareFromTheMidpoint) {
    struct Case {
        const char* name;
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        std::vector<Probe> probes;  // the bar spans x 40..120, y 50..70
    };
    // At 25 % the 80-pixel bar shows 20 pixels: x 40..60 from the left, or 100..120 from the
    // right, with one probe on either side of the cut. From the bottom, 50 % of 20 pixels is y
    // 50..60, and the probe at (42, 52) shows that the width stays whole.
    const std::vector<Case> cases = {
        {"from the left", {0, 0.5f}, {1, 0}, 25, {{{45, 60}, kYellow}, {{65, 60}, kBlack}}},
        {"from the right", {1, 0.5f}, {1, 0}, 25, {{{115, 60}, kYellow}, {{95, 60}, kBlack}}},
        {"from the bottom",
         {0.5f, 0},
         {0, 1},
         50,
         {{{80, 52}, kYellow}, {{80, 68}, kBlack}, {{42, 52}, kYellow}}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {{{41, 60}, kBlack}}},
        {"full", {0, 0.5f}, {1, 0}, 100, {{{41, 60}, kYellow}, {{119, 60}, kYellow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = eng::ProgressTimer::create(
            eng::Sprite::create(picture("bar.png", 40, 10, [](int, int) { return kYellow; })));
        ASSERT_TRUE(bar);
        bar->setType(eng::ProgressTimerType::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        bar->setPosition(80, 60);
        // Doubles the 40 x 10 picture to the 80 x 20 pixels that the probes are laid out for.
        bar->setScale(2);
        draw(bar);
        for (const Probe& p : c.probes) EXPECT_TRUE(near(at(int(p.at.x), int(p.at.y)), p.expected));
    }
}

class LabelLook : public RenderTest {
  protected:
    // Columns and rows of the frame with any text ink (a channel above 100).
    struct Ink {
        // The limits start inside out, so the first inked pixel sets all four. If there is no ink,
        // maxX stays at -1, which the tests can check.
        int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    };
    Ink ink() const {
        Ink k;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = at(x, y);
                // The threshold leaves out the faint edge pixels of the glyphs. One bright channel
                // is enough, so coloured text counts as ink too.
                if (p.r > 100 || p.g > 100 || p.b > 100) {
                    k.minX = std::min(k.minX, x), k.maxX = std::max(k.maxX, x);
                    k.minY = std::min(k.minY, y), k.maxY = std::max(k.maxY, y);
                }
            }
        }
        return k;
    }
};

TEST_F(LabelLook, TextSitsWhereItsBoxAndAlignmentPutIt) {
    struct Case {
        eng::TextHAlignment h;
        eng::TextVAlignment v;
        bool left, right, top, bottom;  // which box edges the ink is near
    };
    // The box spans x 20..140, y 20..100.
    const std::vector<Case> cases = {
        {eng::TextHAlignment::Left, eng::TextVAlignment::Top, true, false, true, false},
        {eng::TextHAlignment::Right, eng::TextVAlignment::Bottom, false, true, false, true},
        {eng::TextHAlignment::Center, eng::TextVAlignment::Center, false, false, false, false},
    };
    // An edge counts as near when ink comes within 10 pixels of it: x below 30 or above 130, y
    // above 90 or below 30. Each flag is compared for equality, so ink must also stay away from
    // the edges marked false.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        auto* label = eng::LabelTTF::create("Win", "Arial", 20, eng::Size(120, 80), c.h, c.v);
        label->setPosition(80, 60);
        draw(label);
        const Ink k = ink();
        // Checked first, because without ink the starting limits would meet all four edge checks
        // of the centred case.
        ASSERT_GE(k.maxX, 0) << "no text drawn";
        EXPECT_EQ(k.minX < 30, c.left);
        EXPECT_EQ(k.maxX > 130, c.right);
        EXPECT_EQ(k.maxY > 90, c.top);
        EXPECT_EQ(k.minY < 30, c.bottom);
        // Neither side edge expected means centred, and then the middle of the ink must fall on
        // the middle of the box at x = 80. The vertical check below works the same way around y =
        // 60.
        if (!c.left && !c.right) {
            EXPECT_NEAR((k.minX + k.maxX) / 2.0, 80, 3);
        }
        if (!c.top && !c.bottom) {
            EXPECT_NEAR((k.minY + k.maxY) / 2.0, 60, 4);
        }
    }
}

TEST_F(LabelLook, TextIsAsWideAsTheEngineMeasuresIt) {
    auto* label = eng::LabelTTF::create("WWWWWW", "Arial", 20);
    label->setPosition(80, 60);
    draw(label);
    const Ink k = ink();
    const float width = label->getContentSize().width;
    // Both end columns hold ink, hence the + 1. The letter W nearly fills its advance, so the ink
    // can stand for the measured width to within 3 pixels.
    EXPECT_NEAR(k.maxX - k.minX + 1, width, 3);
}

TEST_F(LabelLook, ColourTintsTheText) {
    auto* label = eng::LabelTTF::create("MMMM", "Arial", 30);
    label->setColor(eng::Color3B(0, 255, 0));
    label->setPosition(80, 60);
    draw(label);
    bool green = false;
    for (int x = 40; x < 120; ++x) {
        const Rgba p = at(x, 60);
        // Red must be exactly 0 in every column of the row: the background has none, and a green
        // tint takes it out of the glyphs, their soft edges included. At least one column must
        // reach a strong green, or an empty row would pass.
        EXPECT_EQ(p.r, 0);
        green = green || p.g > 200;
    }
    EXPECT_TRUE(green);
}

TEST_F(LabelLook, AnEmptyTextFieldShowsItsPlaceholderInItsOwnColour) {
    auto* field = eng::TextFieldTTF::textFieldWithPlaceHolder("Name", "Arial", 30);
    field->setColor(eng::Color3B(255, 255, 255));
    field->setColorSpaceHolder(eng::Color3B(0, 0, 255));
    field->setPosition(80, 60);
    // Soft glyph edges are darker than the ink, so the pixel with the largest channel sum carries
    // the text's own colour. The search covers x 40..119 and y 45..74 around the field's centre.
    auto brightest = [this] {
        Rgba best{0, 0, 0, 0};
        for (int x = 40; x < 120; ++x) {
            for (int y = 45; y < 75; ++y) {
                const Rgba p = at(x, y);
                if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
            }
        }
        return best;
    };
    draw(field);
    EXPECT_TRUE(near(brightest(), kBlue, 20));
    // With text set, the same field must switch from the placeholder's blue to its own white.
    field->setString("Ann");
    draw(field);
    EXPECT_TRUE(near(brightest(), kWhite, 20));
}

class AtlasLook : public RenderTest {};

TEST_F(AtlasLook, EachCharacterShowsItsCell) {
    // Cells of 4 x 4 in two rows of five: '0'..'4' then '5'..'9', each its own red level.
    const std::string strip = picture("strip.png", 20, 8, [](int x, int y) {
        // Integer division finds the cell: pixel (9, 5) is in the second row, third column, so
        // cell 1 x 5 + 2 = 7 with red 195. Cell 0 has red 20, which tells it from a character that
        // was not drawn, and the step of 25 is far above the tolerance of 3.
        const int cell = (y / 4) * 5 + x / 4;
        return Rgba{25 * cell + 20, 0, 0, 255};
    });
    // The digits are out of order and come from both rows of the strip, so the lookup must wrap
    // from one row to the next.
    auto* label = eng::LabelAtlas::create("0795", strip, 4, 4, '0');
    ASSERT_TRUE(label);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(20, 20);
    label->setScale(5);  // each character 20 x 20
    draw(label);
    const int expected[] = {0, 7, 9, 5};
    for (int i = 0; i < 4; ++i) {
        // The first character starts at x = 20 and is 20 wide, so 30 + 20 x i is the middle of
        // character i.
        EXPECT_NEAR(at(30 + 20 * i, 30).r, 25 * expected[i] + 20, 3) << "character " << i;
    }
}

class FillLook : public RenderTest {};

// A blended rectangle (a fade's veil) must look as SDL's own two triangles
// draw it, pixel for pixel, over a busy picture: drawn here through a second
// renderer on a software renderer of the test's own, whose SDL calls the test
// makes itself, into a frame of the offscreen renderer's own pixel format.
TEST_F(FillLook, ABlendedRectangleIsWhatSDLsOwnTrianglesDraw) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    {
        // The inner block ends the reference renderer's life before the SDL renderer it draws
        // through is destroyed below.
        auto reference = eng::sdl::Renderer::createFor(sdl, kWidth, kHeight);
        const std::string busy = picture("busy.png", 16, 12, [](int x, int y) {
            return Rgba{(x * 41) % 256, (y * 67) % 256, (x * y * 13) % 256, 128 + (x + y) % 128};
        });
        // The alphas include 0 and 255 and their neighbours 1 and 254, where a shortcut for clear
        // or opaque fills would begin. The boxes cover a plain inside case, one cut at the right
        // and bottom, and edges that fall between pixels.
        struct Case {
            const char* name;
            eng::Rect rect;
            eng::sdl::Color4B colour;
        } cases[] = {
            {"the frame, clear", {0, 0, kWidth, kHeight}, {0, 0, 0, 0}},
            {"the frame, faint", {0, 0, kWidth, kHeight}, {0, 0, 0, 1}},
            {"the frame, half", {0, 0, kWidth, kHeight}, {0, 0, 0, 128}},
            {"the frame, coloured", {0, 0, kWidth, kHeight}, {200, 90, 30, 77}},
            {"the frame, nearly opaque", {0, 0, kWidth, kHeight}, {255, 255, 255, 254}},
            {"the frame, opaque", {0, 0, kWidth, kHeight}, {10, 20, 30, 255}},
            {"a box inside", {13, 21, 50, 33}, {40, 200, 90, 150}},
            {"a box past the corner", {120, -10, 60, 40}, {40, 200, 90, 150}},
            {"a box on part pixels", {10.5f, 20.25f, 50.5f, 30.75f}, {90, 10, 200, 100}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto* root = eng::Node::create();
            auto* under = eng::Sprite::create(busy);
            under->setAnchorPoint(Vec2(0, 0));
            // The 16 x 12 picture is enlarged 10 times each way and fills the frame, so the
            // rectangle is blended over varied colours everywhere.
            under->setScaleX(kWidth / 16.0f);
            under->setScaleY(kHeight / 12.0f);
            root->addChild(under);
            renderer_->drawTree(root);
            // Must come between drawing the tree and reading the frame, as the rectangle is
            // blended over what the tree left there.
            renderer_->fillRect(c.rect, c.colour);
            const eng::Pixels actual = renderer_->readPixels().value_or(eng::Pixels{});

            reference->drawTree(root);
            const SDL_Color colour{c.colour.r, c.colour.g, c.colour.b, c.colour.a};
            const float x0 = c.rect.getMinX(), x1 = c.rect.getMaxX();
            // SDL counts y down from the top. A box from y 21 to 54 becomes 120 - 21 = 99 at its
            // lower edge and 120 - 54 = 66 at its upper one.
            const float y0 = kHeight - c.rect.getMinY(), y1 = kHeight - c.rect.getMaxY();
            const SDL_Vertex corners[4] = {{{x0, y0}, colour, {0, 0}},
                                           {{x1, y0}, colour, {0, 0}},
                                           {{x1, y1}, colour, {0, 0}},
                                           {{x0, y1}, colour, {0, 0}}};
            // Two triangles share the diagonal from corner 0 to corner 2. With no texture, SDL
            // blends them by the draw blend mode set on the renderer; the test sets none itself,
            // so it uses what the reference renderer left there.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            ASSERT_EQ(SDL_RenderGeometry(sdl, nullptr, corners, 4, order, 6), 0) << SDL_GetError();
            const eng::Pixels expected = reference->readPixels().value_or(eng::Pixels{});
            ASSERT_EQ(actual.rgba.size(), expected.rgba.size());
            EXPECT_TRUE(actual.rgba == expected.rgba);
        }
    }
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// Each frame starts black, whatever the frame before showed, unless an opaque
// picture covers all of it: left-overs of a red frame show where the clear
// was wrongly left out.
TEST_F(FillLook, AFrameStartsBlackWhereNothingCoversIt) {
    const std::string red = picture("red.png", 4, 4, [](int, int) { return kRed; });
    const std::string faint = picture("faint_red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 100}; });
    // Stretches a 4 x 4 picture from the bottom left corner to the given size. Asking for one
    // pixel less leaves a single column at the right or a single row at the top uncovered.
    auto cover = [&](const std::string& file, float width, float height) {
        auto* sprite = eng::Sprite::create(file);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setScaleX(width / 4);
        sprite->setScaleY(height / 4);
        return sprite;
    };
    // Each probe lies where the case leaves the frame bare: x = 159 when a column is missing, y =
    // 119 when a row is missing.
    struct Case {
        const char* name;
        std::function<eng::Node*()> build;
        Vec2 probe;
    } cases[] = {
        {"nothing", [] { return eng::Node::create(); }, {80, 60}},
        {"a column short", [&] { return cover(red, kWidth - 1, kHeight); }, {kWidth - 1, 60}},
        {"a row short", [&] { return cover(red, kWidth, kHeight - 1); }, {80, kHeight - 1}},
        {"clipped",
         [&] {
             auto* holder = eng::Node::create();
             // The sprite itself covers the frame, but the clip shows the lower half only. The
             // probe at y = 110 finds red if the clip is overlooked when deciding whether the
             // frame is covered.
             holder->setClipRect(eng::Rect(0, 0, kWidth, kHeight / 2));
             holder->addChild(cover(red, kWidth, kHeight));
             return holder;
         },
         {80, kHeight - 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 3; ++frame) {
            // Each round first fills the frame with red, so there is something to be left over.
            // Repeating it also checks the case with pictures that have been drawn before.
            draw(cover(red, kWidth, kHeight));
            draw(c.build());
            EXPECT_TRUE(near(at(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), kBlack, 0));
        }
    }
    // Seen through a faint picture over the whole frame: black under it, not red.
    draw(cover(red, kWidth, kHeight));
    draw(cover(faint, kWidth, kHeight));
    // Red at alpha 100 gives about 100 over black but 255 over a left-over red frame, and 120 lies
    // between the two.
    EXPECT_LT(at(80, 60).r, 120);
}

// Offscreen, an upright copy at its own size is mixed by the renderer itself;
// a renderer drawing through SDL's own software renderer (as into a window)
// leaves every copy to SDL. Both must give the same frame byte for byte:
// wherever the picture sits, however it is cut, tinted or faded.
class OwnCopyLook : public SpriteLook {
  protected:
    // Draws the tree with a new renderer on a surface of its own, so nothing kept from earlier
    // frames can take part. The pixels are copied out before the renderer, then SDL's renderer,
    // then the surface are released. A failed read gives an empty result, which the caller's size
    // check catches.
    eng::Pixels throughSdl(eng::Node* root) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        eng::Pixels pixels;
        {
            auto renderer = eng::sdl::Renderer::createFor(sdl, kWidth, kHeight);
            renderer->drawTree(root);
            pixels = renderer->readPixels().value_or(eng::Pixels{});
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        return pixels;
    }
};

TEST_F(OwnCopyLook, EveryUprightCopyIsWhatSDLDraws) {
    const std::string backdrop = picture("backdrop.png", kWidth, kHeight, [](int x, int y) {
        return Rgba{(x * 7) % 256, (y * 5) % 256, (x * y) % 256, 255};
    });
    // Every alpha, no alpha and full alpha among them.
    const std::string soft = picture("soft.png", 37, 23, [](int x, int y) {
        // A remainder below 40 becomes 0 and one above 255 becomes 255; the others stand. Pixel
        // (0, 0) is clear, (2, 1) gets 58 + 61 = 119, and (10, 0) gets 290 and so is opaque. Runs
        // of clear, soft and solid pixels meet within one row.
        const int a = (x * 29 + y * 61) % 300;
        return Rgba{(x * 41) % 256, 250 - y * 9, (x * y * 3) % 256, a < 40 ? 0 : a > 255 ? 255 : a};
    });
    const std::string solid = picture("solid.png", 37, 23, [](int x, int y) {
        return Rgba{(x * 37) % 256, 250 - y * 11, 90 + x * 4, 255};
    });
    // The picture is 37 x 23, so around a whole-pixel centre its edges fall on half pixels: at x =
    // 80 it spans 61.5..98.5. Centred at 17.7 it starts at -0.8, and at 200 it starts at 181.5,
    // beyond the frame.
    struct Case {
        const char* name;
        const std::string& file;
        Vec2 at;  // the picture's centre
        std::function<void(eng::Sprite&)> look;
        eng::Rect clip;  // of the sprite's parent; empty: none
    } cases[] = {
        {"inside", soft, {80, 60}, [](eng::Sprite&) {}, {}},
        {"half off the left", soft, {3, 60}, [](eng::Sprite&) {}, {}},
        {"half off the top", soft, {80, 118}, [](eng::Sprite&) {}, {}},
        {"half off the right and bottom", soft, {157, 4}, [](eng::Sprite&) {}, {}},
        {"on fractions of a pixel", soft, {60.5f, 40.25f}, [](eng::Sprite&) {}, {}},
        {"a fraction past the left edge", soft, {17.7f, 60}, [](eng::Sprite&) {}, {}},
        {"wholly outside", soft, {200, 60}, [](eng::Sprite&) {}, {}},
        {"tinted", soft, {80, 60}, [](eng::Sprite& s) { s.setColor(eng::Color3B(200, 120, 90)); }, {}},
        {"faded", soft, {80, 60}, [](eng::Sprite& s) { s.setOpacity(77); }, {}},
        {"tinted and faded, off the left",
         soft,
         {5, 50},
         [](eng::Sprite& s) {
             s.setColor(eng::Color3B(10, 250, 77));
             s.setOpacity(200);
         },
         {}},
        {"opaque, off the bottom", solid, {40, 5}, [](eng::Sprite&) {}, {}},
        {"opaque and tinted",
         solid,
         {40, 60},
         [](eng::Sprite& s) { s.setColor(eng::Color3B(150, 150, 150)); },
         {}},
        {"opaque and faded", solid, {40, 60}, [](eng::Sprite& s) { s.setOpacity(128); }, {}},
        {"cut by a clip on each side", soft, {80, 60}, [](eng::Sprite&) {}, eng::Rect(70, 55, 15, 9)},
        {"outside its clip", soft, {80, 60}, [](eng::Sprite&) {}, eng::Rect(0, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = eng::Node::create();
        auto* under = eng::Sprite::create(backdrop);
        under->setAnchorPoint(Vec2(0, 0));
        root->addChild(under);
        auto* holder = eng::Node::create();
        // In the case cut on each side, the clip of x 70..85 and y 55..64 lies wholly within the
        // picture's x 61.5..98.5 and y 48.5..71.5.
        if (c.clip.size.width > 0) holder->setClipRect(c.clip);
        root->addChild(holder);
        auto* sprite = eng::Sprite::create(c.file);
        sprite->setPosition(c.at);
        c.look(*sprite);
        holder->addChild(sprite);
        // The text's centre lies over the picture and shares its clip, so each case also checks
        // that text drawn after the copy lands on top of it in the right order.
        auto* text = eng::LabelTTF::create("Bet 25", "Arial", 14);
        text->setColor(eng::Color3B(255, 220, 0));
        text->setPosition(c.at.x + 11, c.at.y - 9);
        holder->addChild(text);
        // Holds the tree while two renderers draw it one after the other.
        eng::RefPtr<eng::Node> keep(root);
        const eng::Pixels own = draw(root);
        const eng::Pixels sdl = throughSdl(root);
        ASSERT_EQ(own.rgba.size(), sdl.rgba.size());
        EXPECT_TRUE(own.rgba == sdl.rgba) << differingPixels(own, sdl) << " pixels differ";
    }
}

class ClipLook : public RenderTest {};

TEST_F(ClipLook, ScrollViewShowsOnlyItsView) {
    auto* container = eng::Node::create();
    container->setContentSize(eng::Size(100, 100));
    auto* sprite = eng::Sprite::create(picture("white.png", 100, 100, [](int, int) { return kWhite; }));
    sprite->setAnchorPoint(Vec2(0, 0));
    container->addChild(sprite);
    auto* view = eng::ScrollView::create(eng::Size(40, 30), container);
    // With a 40 x 30 view at (20, 20), the 100-pixel content may show in x 20..60 and y 20..50
    // only. Two probes sit just inside opposite corners, and two lie outside where the content
    // would otherwise reach.
    view->setPosition(20, 20);
    auto* root = eng::Node::create();
    root->addChild(view);
    draw(root);
    EXPECT_TRUE(near(at(25, 25), kWhite));
    EXPECT_TRUE(near(at(58, 48), kWhite));
    EXPECT_TRUE(near(at(65, 25), kBlack));
    EXPECT_TRUE(near(at(25, 55), kBlack));
}

TEST_F(ClipLook, ANodesClipRectangleHoldsItsChildrenInside) {
    auto* window = eng::Node::create();
    window->setPosition(10, 10);
    window->setClipRect(eng::Rect(10, 10, 40, 30));  // (20, 20) to (60, 50) on screen
    auto* sprite = eng::Sprite::create(picture("white.png", 100, 100, [](int, int) { return kWhite; }));
    sprite->setAnchorPoint(Vec2(0, 0));
    window->addChild(sprite);
    auto* root = eng::Node::create();
    root->addChild(window);
    draw(root);
    EXPECT_TRUE(near(at(25, 25), kWhite));
    EXPECT_TRUE(near(at(58, 48), kWhite));
    // The sprite covers x 10..110 and y 10..110, so this probe and the two after it lie on white
    // pixels and are black through the clip alone.
    EXPECT_TRUE(near(at(65, 25), kBlack));
    EXPECT_TRUE(near(at(25, 55), kBlack));
    EXPECT_TRUE(near(at(15, 15), kBlack)) << "inside the sprite, outside the rectangle";
}

class FadeLook : public RenderTest {
  protected:
    // Makes a scene filled with one colour. Scenes of different colours need different names,
    // since picture() keeps the first file written under a name.
    eng::Scene* sceneOf(const std::string& name, Rgba colour) {
        auto* scene = eng::Scene::create();
        auto* fill = eng::Sprite::create(picture(name, 4, 4, [colour](int, int) { return colour; }));
        fill->setAnchorPoint(Vec2(0, 0));
        fill->setScaleX(kWidth / 4.0f);
        fill->setScaleY(kHeight / 4.0f);
        scene->addChild(fill);
        return scene;
    }
};

TEST_F(FadeLook, OutgoingSceneDarkensThenIncomingOneBrightens) {
    auto& director = eng::Director::instance();
    director.runWithScene(sceneOf("white.png", kWhite));
    director.mainLoop();
    director.replaceScene(eng::TransitionFade::create(0.2f, sceneOf("red.png", kRed)));
    director.mainLoop();
    auto* fade = dynamic_cast<eng::TransitionFade*>(director.getRunningScene());
    ASSERT_TRUE(fade);
    bool sawOut = false, sawIn = false;
    // The loop ends when the director puts the incoming scene in the fade's place. The pointer is
    // compared before each use, so the fade is not touched after it has been replaced.
    while (director.getRunningScene() == fade) {
        // Read before the draw, with mainLoop() called at the end of the round, so the progress
        // belongs to the frame being probed.
        const float p = fade->getProgress();
        renderer_->drawDirector();
        frame_ = *renderer_->readPixels();
        // Through black: the veil is thickest half way.
        const float veil = p < 0.5f ? p * 2 : (1 - p) * 2;
        // At progress 0.25 the veil is 0.5, which leaves white at 255 x 0.5, rounded to 128. At
        // 0.75 the veil is 0.5 again, now over the red scene.
        const int level = static_cast<int>(std::lround(255 * (1 - veil)));
        const Rgba expected = p < 0.5f ? Rgba{level, level, level, 255} : Rgba{level, 0, 0, 255};
        EXPECT_TRUE(near(at(80, 60), expected, 4)) << "progress " << p;
        // Records that a frame was checked well inside each half, so a fade that jumps from start
        // to end does not pass.
        sawOut = sawOut || (p > 0.1f && p < 0.4f);
        sawIn = sawIn || (p > 0.6f && p < 0.9f);
        director.mainLoop();
    }
    EXPECT_TRUE(sawOut && sawIn);
    renderer_->drawDirector();
    frame_ = *renderer_->readPixels();
    EXPECT_TRUE(near(at(80, 60), kRed));
}

// The incoming scene's pictures are decoded in the background from the fade's
// first frame; when it shows, it looks as a renderer that never saw the fade
// draws it, a picture that cannot be decoded left out as always.
TEST_F(FadeLook, TheIncomingScenesPicturesDrawAsWithoutTheFade) {
    auto& director = eng::Director::instance();
    director.runWithScene(sceneOf("white.png", kWhite));
    director.mainLoop();
    auto* incoming = sceneOf("red.png", kRed);
    for (int k = 0; k < 6; ++k) {
        auto* tile =
            eng::Sprite::create(picture("tile" + std::to_string(k) + ".png", 10, 10, [k](int x, int y) {
                // The left half is opaque and the right half half clear, so the comparison covers
                // both copied and blended pixels. The tiles are 20 pixels wide and 25 apart, so
                // they do not overlap.
                return Rgba{k * 40, x * 25, y * 25, x < 5 ? 255 : 128};
            }));
        tile->setPosition(15 + 25 * k, 60);
        tile->setScale(2);
        incoming->addChild(tile);
    }
    // Its size is read when it is made; then the file breaks.
    auto* lost = eng::Sprite::create(picture("lost.png", 6, 6, [](int, int) { return kYellow; }));
    lost->setPosition(80, 20);
    incoming->addChild(lost);
    std::ofstream(root_ + "lost.png", std::ios::trunc) << "gone";

    director.replaceScene(eng::TransitionFade::create(0.2f, incoming));
    // The loop draws while a transition is running and stops on the turn that makes the incoming
    // scene the running one. That scene's first frame outside the fade is therefore the one drawn
    // after the loop.
    while (eng::Director::instance().mainLoop() &&
           dynamic_cast<eng::TransitionScene*>(director.getRunningScene()))
        renderer_->drawDirector();
    ASSERT_EQ(director.getRunningScene(), incoming);
    renderer_->drawDirector();
    const eng::Pixels shown = *renderer_->readPixels();

    auto fresh = eng::sdl::Renderer::createOffscreen(kWidth, kHeight);
    ASSERT_TRUE(fresh);
    // This renderer gets the tree directly and has seen no fade, so it cannot have decoded
    // anything ahead.
    fresh->drawTree(incoming);
    const eng::Pixels expected = *fresh->readPixels();
    EXPECT_TRUE(shown.rgba == expected.rgba);
    frame_ = shown;
    EXPECT_TRUE(near(at(80, 20), kRed));  // the broken picture is left out
}

// A picture decoded ahead for one scene and never drawn there (hidden) is
// dropped when the next fade asks for others; drawn later, it is decoded then.
TEST_F(FadeLook, APictureDecodedAheadAndNotDrawnIsDecodedAgainWhenShown) {
    auto& director = eng::Director::instance();
    director.runWithScene(sceneOf("white.png", kWhite));
    director.mainLoop();
    const std::string green = picture("green.png", 4, 4, [](int, int) { return kGreen; });
    // Plays a whole fade, drawing each of its frames, and returns once the new scene is the
    // running one.
    auto fadeTo = [&](eng::Scene* scene) {
        director.replaceScene(eng::TransitionFade::create(0.2f, scene));
        while (director.mainLoop() && dynamic_cast<eng::TransitionScene*>(director.getRunningScene()))
            renderer_->drawDirector();
    };
    auto* withHidden = sceneOf("red.png", kRed);
    auto* hidden = eng::Sprite::create(green);
    hidden->setVisible(false);
    withHidden->addChild(hidden);
    fadeTo(withHidden);
    // The second fade asks for blue alone. The green picture, asked for by the first scene but
    // hidden there, has not been drawn by this point.
    fadeTo(sceneOf("blue.png", kBlue));
    // A new sprite of the same file, added to the blue scene: it must show green although the
    // picture decoded ahead was never used.
    auto* shown = eng::Sprite::create(green);
    shown->setPosition(80, 60);
    shown->setScale(4);
    director.getRunningScene()->addChild(shown);
    renderer_->drawDirector();
    frame_ = *renderer_->readPixels();
    EXPECT_TRUE(near(at(80, 60), kGreen));
}

// The pack's pictures are decoded long before a scene shows them; a file
// rewritten since (the same size, the same inode) shows as it is now.
TEST_F(FadeLook, APictureDecodedFromThePackShowsItsFileAsItIsWhenFirstDrawn) {
    const std::string kept = picture("kept.png", 4, 4, [](int, int) { return kRed; });
    const std::string changed = picture("changed.png", 4, 4, [](int, int) { return kBlue; });
    // Both files must exist before this call, as it is their early decoding that the test is
    // about.
    renderer_->decodePackAhead();
    // Time for the workers to decode both; the frame must be right either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Calls writePicture directly, because picture() would leave the existing file as it is.
    ASSERT_TRUE(writePicture(root_ + changed, 4, 4, [](int, int) { return kGreen; }));
    auto* root = eng::Node::create();
    // The unchanged file is drawn beside the rewritten one, so the test also shows that a picture
    // left alone still comes out right.
    for (const auto& [file, x] : {std::pair{kept, 40}, std::pair{changed, 120}}) {
        auto* sprite = eng::Sprite::create(file);
        sprite->setPosition(static_cast<float>(x), 60);
        sprite->setScale(4);
        root->addChild(sprite);
    }
    draw(root);
    EXPECT_TRUE(near(at(40, 60), kRed));
    EXPECT_TRUE(near(at(120, 60), kGreen));
}

class Broken : public RenderTest {};

TEST_F(Broken, APictureThatStopsDecodingIsLeftOutNotFatal) {
    auto* sprite = eng::Sprite::create(quadrants());
    ASSERT_TRUE(sprite);
    // The header was read when the sprite was made; the body goes bad before the first draw.
    std::ofstream(root_ + "quadrants.png", std::ios::binary | std::ios::trunc) << "\x89PNG garbage";
    sprite->setPosition(56, 56);
    sprite->setScale(4);
    draw(sprite);
    // The four quadrants meet at this point and none of them is black, so black means that nothing
    // of the sprite was drawn.
    EXPECT_TRUE(near(at(56, 56), kBlack));
    draw(sprite);  // and not retried into a crash
    EXPECT_TRUE(near(at(56, 56), kBlack));
}

TEST_F(Broken, AScreenshotThatCannotBeWrittenSaysSo) {
    std::string error;
    // An empty tree still gives a full frame of pixels, so the missing folder is the cause of the
    // failure. The message must name the file.
    EXPECT_FALSE(eng::sdl::writePng(root_ + "no/such/dir/shot.png", draw(eng::Node::create()), &error));
    EXPECT_NE(error.find("shot.png"), std::string::npos);
    // Here the folder exists but the picture has no pixels, and that must be refused as well.
    EXPECT_FALSE(eng::sdl::writePng(root_ + "empty.png", eng::Pixels{}, &error));
}

}  // namespace
}  // namespace sdltest
