#pragma once
// Rasterises label text with FreeType into a white coverage picture that a
// draw tints. Advances and kerning are the unhinted ones the engine's metrics
// use, so a line drawn here is as wide as the engine laid it out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "engine/texture.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace eng::sdl {

struct TextBlock {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;  // pixels at `pixelSize`, as the engine measures them
    float pixelSize = 12;
    float lineHeight = 14;
    int width = 0;  // the picture, in pixels
    int height = 0;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

class TextRaster {
  public:
    explicit TextRaster(const std::string& fontFile);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool loaded() const { return face_ != nullptr; }
    // White pixels whose alpha is the glyph coverage; empty (0 x 0) when the
    // block has no area. Without a font every pixel stays clear.
    Pixels render(const TextBlock& block);

  private:
    void drawLine(Pixels& out, std::u32string_view text, float pixelSize, float x, float baseline);

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace eng::sdl
