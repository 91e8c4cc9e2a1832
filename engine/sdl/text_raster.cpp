/*
 * Turns a laid-out block of text lines into one white picture whose alpha holds the glyph
 * coverage. The constructor opens a FreeType library and a single face kept for the object's life;
 * render aligns each line and hands it to drawLine, which walks a pen along the baseline and
 * merges the glyphs in. The lines share that face, so drawLine sets its size anew for each line.
 * Without a face, render still returns a picture of the size asked for.
 */
#include "engine/sdl/text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/log.h"

namespace eng::sdl {

TextRaster::TextRaster(const std::string& fontFile) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        log("sdl: FreeType does not start; labels are drawn empty");
        return;
    }
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        warn("sdl: cannot open the font %s; labels are drawn empty", fontFile.c_str());
    }
}

// The face goes first: FT_Done_FreeType also frees the library's faces, so the reverse order would
// touch freed memory.
TextRaster::~TextRaster() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

Pixels TextRaster::render(const TextBlock& block) {
    Pixels out;
    if (block.width <= 0 || block.height <= 0) return out;
    out.width = block.width;
    out.height = block.height;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    // drawLine writes alpha alone, so the colour is set here, also where nothing is drawn; black
    // there could darken glyph edges when the picture is scaled.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    if (!face_) return out;

    const float units = static_cast<float>(face_->units_per_EM);
    // Font units to pixels: an ascender of 1500 in an em of 2000 is 15 pixels at size 20.
    const float ascender = static_cast<float>(face_->ascender) / units * block.pixelSize;
    const float blockHeight = block.lineHeight * static_cast<float>(block.lines.size());
    // Three lines of 20 in a picture 100 high start at 0, 20 (Center) or 40 (Bottom). Text taller
    // than the picture gives a negative start, which drawLine clips.
    float top = 0;
    if (block.vAlignment == TextVAlignment::Center)
        top = (static_cast<float>(block.height) - blockHeight) / 2;
    if (block.vAlignment == TextVAlignment::Bottom) top = static_cast<float>(block.height) - blockHeight;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const float width = i < block.lineWidths.size() ? block.lineWidths[i] : 0;
        float x = 0;
        if (block.hAlignment == TextHAlignment::Center) x = (static_cast<float>(block.width) - width) / 2;
        if (block.hAlignment == TextHAlignment::Right) x = static_cast<float>(block.width) - width;
        const float baseline = top + block.lineHeight * static_cast<float>(i) + ascender;
        drawLine(out, decodeUtf8(block.lines[i]), block.pixelSize, x, baseline);
    }
    return out;
}

void TextRaster::drawLine(Pixels& out, std::u32string_view text, float pixelSize, float x, float baseline) {
    // The size is in 1/64 points, and at 72 dpi a point is a pixel: 12.5 becomes 800.
    if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) != 0) return;
    const float unitsToPixels = pixelSize / static_cast<float>(face_->units_per_EM);
    const bool kerned = FT_HAS_KERNING(face_);
    float pen = x;
    FT_UInt previous = 0;
    for (char32_t cp : text) {
        const FT_UInt index = FT_Get_Char_Index(face_, cp);
        if (kerned && previous && index) {
            FT_Vector kern;
            if (FT_Get_Kerning(face_, previous, index, FT_KERNING_UNSCALED, &kern) == 0) {
                pen += static_cast<float>(kern.x) * unitsToPixels;
            }
        }
        previous = index;
        // The glyph is drawn at its fractional pen position, so spacing stays even.
        const float whole = std::floor(pen);
        // A pen at 10.4 gives whole 10 and a shift of 26/64. The shift must be set before the
        // glyph loads, since it is rendered there.
        FT_Vector shift{static_cast<FT_Pos>(std::lround((pen - whole) * 64)), 0};
        FT_Set_Transform(face_, nullptr, &shift);
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(whole) + slot->bitmap_left;
        // Rows count downwards while bitmap_top measures up from the baseline, hence the
        // subtraction.
        const int top = static_cast<int>(std::lround(baseline)) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= out.height) continue;
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = left + static_cast<int>(col);
                if (px < 0 || px >= out.width) continue;
                std::uint8_t& alpha = out.rgba[(static_cast<std::size_t>(y) * out.width + px) * 4 + 3];
                // Neighbouring glyphs can overlap; the stronger coverage wins, so a faint edge
                // never erases ink already drawn.
                alpha = std::max(alpha, src[col]);
            }
        }
        // Unhinted advance (16.16), the one the engine's widths add up.
        pen += static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    }
    FT_Set_Transform(face_, nullptr, nullptr);
}

}  // namespace eng::sdl
