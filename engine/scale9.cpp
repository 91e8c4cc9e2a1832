/*
 * Builds stretchable sprites from cached textures, holding one reference to the texture for the
 * sprite's lifetime.
 */
#include "engine/scale9.h"

namespace eng {

Scale9Sprite::Scale9Sprite(Texture* texture, const Rect& rect, const Rect& insets)
    : texture_(texture), rect_(rect), insets_(insets) {
    // Needs a texture that is not null; both create() functions return before construction when
    // loading fails.
    texture_->retain();
    setAnchorPoint({0.5f, 0.5f});
    // Sets the content size too, so the sprite starts unstretched.
    setPreferredSize(rect.size);
}

Scale9Sprite::~Scale9Sprite() {
    texture_->release();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture* texture = TextureCache::instance().addImage(file);
    return texture ? autoreleased(new Scale9Sprite(texture, rect, capInsets)) : nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    return autoreleased(new Scale9Sprite(texture, whole, Rect()));
}

std::string Scale9Sprite::describe() const {
    return texture_->path;
}

}  // namespace eng
