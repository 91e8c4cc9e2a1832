#pragma once
// A picture stretched to any size with its corners kept (cap insets). Headless
// it keeps the geometry: the picture, its original size, the insets and the
// size it is stretched to (its content size).
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class Scale9Sprite : public Node {
  public:
    // nullptr when the picture is missing or unreadable. Without insets the
    // middle third each way stretches.
    static Scale9Sprite* create(const std::string& file);
    // `rect` is the part of the picture used; insets are inside it.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    ~Scale9Sprite() override;

    // The size asked for (the original size until set); a control may still
    // stretch the sprite to another content size around its title.
    void setPreferredSize(const Size& size) {
        preferredSize_ = size;
        setContentSize(size);
    }
    const Size& getPreferredSize() const { return preferredSize_; }
    const Size& getOriginalSize() const { return rect_.size; }
    void setCapInsets(const Rect& insets) { insets_ = insets; }
    // Empty means the middle third.
    const Rect& getCapInsets() const { return insets_; }
    Texture* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }

    std::string describe() const override;

  private:
    Scale9Sprite(Texture* texture, const Rect& rect, const Rect& insets);

    Texture* texture_;  // retained
    Rect rect_;
    Rect insets_;
    Size preferredSize_;
};

}  // namespace eng
