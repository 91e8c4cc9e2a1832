#pragma once
// Sprites: a rectangle of a picture file. Headless nothing is drawn; the
// sprite knows its picture, rectangle and size, which layout and hit tests use.
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

// A rectangle (pixels of the picture) of a texture.
class SpriteFrame : public Ref {
  public:
    // nullptr when the picture is missing or unreadable.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }

  private:
    SpriteFrame(Texture* texture, const Rect& rect);

    Texture* texture_;  // retained
    Rect rect_;
};

class Sprite : public Node {
  public:
    // nullptr when the picture is missing or unreadable (path from the asset root).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // An empty sprite without picture.
    static Sprite* create();
    ~Sprite() override;

    bool init() override { return initWithTexture(nullptr, Rect()); }
    bool initWithTexture(Texture* texture, const Rect& rect);

    // Shows that frame: its texture and rectangle; the content size follows.
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The whole new picture; the content size follows.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // The picture path (empty without picture).
    std::string describe() const override;

  private:
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

// Frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // False (and nothing added) when the picture is missing.
    bool addSpriteFrameWithFileName(const std::string& file);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // When set, Animate puts the sprite's frame back when it ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size() * loops_); }

  private:
    Animation() = default;

    std::vector<SpriteFrame*> frames_;  // retained
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Plays an animation on a sprite.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

  private:
    explicit Animate(Animation* animation);

    Animation* animation_;  // retained
    Sprite* sprite_ = nullptr;
    SpriteFrame* original_ = nullptr;  // retained while running
    int shown_ = -1;
};

}  // namespace eng
