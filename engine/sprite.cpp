/*
 * Implements sprites, the texture regions they show and the action that plays such regions as an
 * animation. Ownership is by reference count: an object retains what it stores and releases it
 * when replaced or destroyed, while the factories return autoreleased objects that a caller must
 * retain to keep. What a sprite shows is a texture plus a rectangle, and its content size follows
 * that rectangle. Animate turns its progress into a frame index and changes the sprite through
 * setDisplayFrame.
 */
#include "engine/sprite.h"

#include <cmath>

namespace eng {
namespace {

Rect wholeRect(const Texture* texture) {
    return Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
}

Sprite* make(Texture* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture, rect);
    return autoreleased(sprite);
}

}  // namespace

// --- SpriteFrame ---

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect) : texture_(texture), rect_(rect) {
    // No null check here: createWithTexture, which builds the frames, turns a null texture away
    // first.
    texture_->retain();
}

SpriteFrame::~SpriteFrame() {
    texture_->release();
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return texture ? autoreleased(new SpriteFrame(texture, rect)) : nullptr;
}

// --- Sprite ---

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    setAnchorPoint({0.5f, 0.5f});
    // Retain comes before release: if both are the same texture and this sprite holds the last
    // reference, the other order would destroy it.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

Sprite* Sprite::create() {
    return createWithInit<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return texture ? make(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, wholeRect(texture)) : nullptr;
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(file), rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createWithTexture(frame->getTexture(), frame->getRect()) : nullptr;
}

// Goes through setContentSize so that the node's size stays in step with the region shown.
void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

// Takes over the frame's texture and rectangle but not the frame itself, which may be released
// afterwards. The sprite's content size changes to that of the frame.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->getTexture()->retain();
    if (texture_) texture_->release();
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares by content, so two separate frames of the same texture and region both count as
    // displayed.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

void Sprite::setTexture(Texture* texture) {
    // Setting the texture already in use keeps the current region; a different one resets it to
    // the whole picture.
    if (!texture || texture == texture_) return;
    texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setTextureRect(wholeRect(texture));
}

std::string Sprite::describe() const {
    return texture_ ? texture_->path : std::string();
}

// --- Animation ---

Animation* Animation::create() {
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    // Null entries are skipped, so the animation can end up with fewer frames than the list.
    for (SpriteFrame* f : frames) animation->addSpriteFrame(f);
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return false;
    // The new frame is autoreleased; the retain in addSpriteFrame keeps it alive.
    addSpriteFrame(SpriteFrame::createWithTexture(texture, wholeRect(texture)));
    return true;
}

// --- Animate ---

Animate::Animate(Animation* animation)
    : ActionInterval(secondsToTicks(animation->getDelayPerUnit()) *
                     static_cast<Ticks>(animation->getFrames().size() * animation->getLoops())),
      animation_(animation) {
    // The duration above is fixed at this moment: 4 frames with 2 loops last 8 delays. Frames
    // added to the animation later do not lengthen it.
    animation_->retain();
}

Animate* Animate::create(Animation* animation) {
    return animation ? autoreleased(new Animate(animation)) : nullptr;
}

Animate::~Animate() {
    animation_->release();
    if (original_) original_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target that is not a sprite; update then does nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    // Matches no index, so the first update of every run sets its frame, also when the action is
    // started again.
    shown_ = -1;
    if (original_) original_->release();
    original_ = nullptr;
    if (sprite_ && sprite_->getTexture() && animation_->getRestoreOriginalFrame()) {
        original_ = SpriteFrame::createWithTexture(sprite_->getTexture(), sprite_->getTextureRect());
        // Keeps the autoreleased frame until stop can put it back.
        original_->retain();
    }
}

void Animate::stop() {
    // original_ is set only when the target is a sprite, so sprite_ needs no check of its own.
    if (target_ && original_) sprite_->setDisplayFrame(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    // An empty list must leave here: total would be 0, total - 1 would wrap around and the modulo
    // would divide by zero.
    if (!sprite_ || frames.empty()) return;
    // Frame k shows from k delays after the start; the last stays at the end.
    const std::size_t total = frames.size() * std::max(1u, animation_->getLoops());
    // The epsilon keeps a step that lands exactly on a frame change from
    // showing the previous frame through rounding.
    const auto unit =
        std::min(static_cast<std::size_t>(std::floor(t * static_cast<float>(total) + 1e-4f)), total - 1);
    // With 4 frames and 2 loops total is 8: t = 0.65 gives unit 5, so frame 1 of the second loop.
    // At t = 1 unit is capped at 7, which is frame 3, not a fresh frame 0.
    const int index = static_cast<int>(unit % frames.size());
    // Updates within one delay leave the sprite alone, so its texture and size are set only when
    // the index changes.
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames[index]);
}

}  // namespace eng
