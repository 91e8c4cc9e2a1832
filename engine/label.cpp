/*
 * Lays text out and derives the size of the node that shows it. In LabelTTF a change of text, font
 * size, box or shrink limit is stored and then goes through layout(), which keeps the lines, the
 * size in use and the content size in step. LabelAtlas needs no layout: each byte takes one fixed
 * cell, and cellIndex() finds that cell in the picture.
 */
#include "engine/label.h"

#include <cmath>

#include "engine/font.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace eng {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithInit<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize,
                    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    fontName_ = fontName;
    requestedSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Comes after the fields above, because it lays the text out at once.
    showText(text);
    return true;
}

void LabelTTF::setString(const std::string& text) {
    showText(text);
}

void LabelTTF::showText(const std::string& text) {
    text_ = text;
    layout();
}

void LabelTTF::setFontSize(float size) {
    requestedSize_ = size;
    layout();
}

void LabelTTF::setShrinkToFit(float smallest) {
    smallestSize_ = smallest;
    layout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    layout();
}

void LabelTTF::layout() {
    Font& font = Font::instance();
    // Starts from the requested size each time, so a label that shrank for a long text grows back
    // for a short one.
    fontSize_ = requestedSize_;
    lines_ = font.wrap(text_, fontSize_, dimensions_.width);
    while (smallestSize_ > 0 && fontSize_ > smallestSize_ && !fitsBox()) {
        // From 12 with a smallest size of 10.5 this tries 11, then 10.5, and stops there even if
        // the text still does not fit.
        fontSize_ = std::fmax(smallestSize_, fontSize_ - 1);
        lines_ = font.wrap(text_, fontSize_, dimensions_.width);
    }
    Size size;
    // Empty text measures zero, whatever lines wrap() gave for it.
    if (!text_.empty()) {
        for (const std::string& line : lines_)
            size.width = std::fmax(size.width, font.lineWidth(line, fontSize_));
        size.height = static_cast<float>(lines_.size()) * font.lineHeight(fontSize_);
    }
    // A box side that is set replaces the measured one, even where the text overflows it.
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

// A side of 0 sets no limit, so without a box this is true and nothing shrinks.
bool LabelTTF::fitsBox() const {
    Font& font = Font::instance();
    if (dimensions_.width > 0) {
        for (const std::string& line : lines_) {
            if (font.lineWidth(line, fontSize_) > dimensions_.width) return false;
        }
    }
    return dimensions_.height <= 0 ||
           static_cast<float>(lines_.size()) * font.lineHeight(fontSize_) <= dimensions_.height;
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, float itemWidth,
                               float itemHeight, int startChar) {
    return createWithInit<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, float itemWidth,
                      float itemHeight, int startChar) {
    if (!Node::init() || itemWidth <= 0 || itemHeight <= 0) return false;
    texture_ = TextureCache::instance().addImage(charMapFile);
    if (!texture_) {
        warn("LabelAtlas: no character map %s", charMapFile.c_str());
        return false;
    }
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Rows of cells, left to right then top to bottom; a partial cell at an edge does not count.
    const int columns = static_cast<int>(std::floor(texture_->width / itemWidth + 1e-3f));
    // The small term saves a row when the division lands just under a whole number: 2.9999 counts
    // as 3, while 2.5 is still 2.
    const int rows = static_cast<int>(std::floor(texture_->height / itemHeight + 1e-3f));
    cells_ = columns * rows;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size()) * itemWidth_, itemHeight_));
}

int LabelAtlas::cellIndex(std::size_t i) const {
    if (i >= text_.size()) return -1;
    // The cast keeps bytes above 127 positive. With startChar_ 48, '5' (53) is cell 5, provided
    // the picture has at least six cells.
    const int cell = static_cast<unsigned char>(text_[i]) - startChar_;
    return cell >= 0 && cell < cells_ ? cell : -1;
}

}  // namespace eng
