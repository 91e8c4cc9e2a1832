/*
 * Draws node trees into an offscreen frame and lets tests probe the pixels. SetUp points the asset
 * root at a temporary folder, resets the director and makes the renderer; picture() writes PNG
 * files into that folder, draw() renders a tree and stores the result in frame_, and at() reads
 * from frame_, so it answers for the frame stored last. TearDown drops the renderer before it
 * clears the director and the texture cache.
 */
#include "tests/sdl/render_fixture.h"

namespace sdltest {

bool writePicture(const std::string& path, int width, int height,
                  const std::function<Rgba(int, int)>& paint) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                     static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
        }
    }
    return test::writePng(path, width, height, std::move(rgba));
}

void RenderTest::SetUp() {
    root_ = temp_.path();
    ASSERT_FALSE(root_.empty()) << "no temporary folder";
    eng::FileUtils::instance().setAssetRoot(root_);
    eng::Director::instance().reset();
    eng::Director::instance().setFrameSize(kWidth, kHeight);
    std::string error;
    renderer_ = eng::sdl::Renderer::createOffscreen(kWidth, kHeight, &error);
    ASSERT_TRUE(renderer_) << error;
}

void RenderTest::TearDown() {
    renderer_.reset();
    eng::Director::instance().reset();
    eng::TextureCache::instance().removeAll();
}

std::string RenderTest::picture(const std::string& name, int width, int height,
                                const std::function<Rgba(int, int)>& paint) {
    // A name already on disk wins and paint is not called, so within one test a name must stand
    // for one picture.
    if (!std::filesystem::exists(root_ + name)) {
        EXPECT_TRUE(writePicture(root_ + name, width, height, paint));
    }
    return name;
}

std::string RenderTest::quadrants() {
    return picture("quadrants.png", 8, 8, [](int x, int y) {
        if (y < 4) return x < 4 ? kRed : kGreen;
        return x < 4 ? kBlue : kWhite;
    });
}

const eng::Pixels& RenderTest::draw(eng::Node* root) {
    renderer_->drawTree(root);
    // A failed read leaves an empty frame: the width check reports it, and at() then finds no
    // pixel.
    frame_ = renderer_->readPixels().value_or(eng::Pixels{});
    EXPECT_EQ(frame_.width, kWidth);
    return frame_;
}

Rgba RenderTest::at(int x, int y) const {
    // Rows are stored top down while y counts up, so y = 0 reads row 119.
    const int row = kHeight - 1 - y;
    if (x < 0 || x >= frame_.width || row < 0 || row >= frame_.height) return {-1, -1, -1, -1};
    const std::uint8_t* p = &frame_.rgba[(static_cast<std::size_t>(row) * frame_.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance) {
    // Alpha is not compared.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace sdltest
