// A host's picture is drawn as it was when it was checked: the host may
// rewrite its file at any time, and only the checked bytes are trusted.
#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "frame/host_picture.h"
#include "tests/sdl/render_fixture.h"

namespace sdltest {
namespace {

class HostPictureDraw : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        oldWritable_ = eng::FileUtils::instance().getWritablePath();
        eng::FileUtils::instance().setWritablePath(root_);
    }
    void TearDown() override {
        eng::FileUtils::instance().setWritablePath(oldWritable_);
        RenderTest::TearDown();
    }
    std::string oldWritable_;
};

TEST_F(HostPictureDraw, ThePictureDrawnIsTheOneChecked) {
    picture("act.png", 4, 4, [](int, int) { return kGreen; });
    eng::Texture* checked = frame::loadHostPicture("act.png");
    ASSERT_NE(checked, nullptr);
    // Rewritten after the check and before the first draw: another picture.
    ASSERT_TRUE(writePicture(root_ + "act.png", 4, 4, [](int, int) { return kRed; }));

    auto* sprite = eng::Sprite::createWithTexture(checked);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    sprite->setScale(10);
    draw(sprite);
    EXPECT_TRUE(near(at(kWidth / 2, kHeight / 2), kGreen));
}

}  // namespace
}  // namespace sdltest
