#pragma once
// Text labels. LabelTTF sets text in the engine's one font (see font.h) and
// takes the size of the text, or of its box when it has dimensions;
// LabelAtlas shows characters cut from a strip picture of equal cells.
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

struct Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class LabelTTF : public Node {
  public:
    // Without dimensions the label is as big as its text (lines split at '\n').
    // With a box width the text is wrapped to it; a box height of 0 takes the
    // height of the wrapped lines. Anchored at its centre.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(),
                            TextHAlignment hAlignment = TextHAlignment::Center,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    // The size the text is set at: the font size, or less when it shrinks to fit.
    float getFontSize() const { return fontSize_; }
    // With a box, the text is set at the largest size from the font size
    // down to `smallest`, in steps of one, whose lines fit the box: none
    // wider than it, and no taller than a box height that is set; for text of
    // a length not known in advance. 0 (the default) never shrinks.
    void setShrinkToFit(float smallest);
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlignment_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment a) { vAlignment_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The lines as laid out, for a back end that draws them.
    const std::vector<std::string>& lines() const { return lines_; }
    std::string describe() const override { return text_; }

    LabelTTF() = default;

  protected:
    // What the label shows; a text field shows its placeholder when empty.
    void showText(const std::string& text);

  private:
    void layout();
    bool fitsBox() const;

    std::string text_;
    std::string fontName_;
    float requestedSize_ = 12;
    float fontSize_ = 12;
    float smallestSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
};

class LabelAtlas : public Node {
  public:
    // Cells of itemWidth x itemHeight in the picture, the first holding
    // startChar. nullptr when the picture cannot be read.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                              float itemHeight, int startChar);
    bool init(const std::string& text, const std::string& charMapFile, float itemWidth, float itemHeight,
              int startChar);

    // Each byte is one cell: the size is characters x itemWidth by itemHeight.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_; }
    // The cell of the i-th character, or -1 when the picture has no such cell.
    int cellIndex(std::size_t i) const;
    std::string describe() const override { return text_; }

    LabelAtlas() = default;

  private:
    std::string text_;
    Texture* texture_ = nullptr;  // held by the texture cache
    float itemWidth_ = 0;
    float itemHeight_ = 0;
    int startChar_ = 0;
    int cells_ = 0;
};

}  // namespace eng
