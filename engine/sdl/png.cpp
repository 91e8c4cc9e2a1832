/*
 * Writes an RGBA picture to a PNG file with stb_image_write, after checking that its buffer covers
 * the stated size.
 */
#include <cstdio>

#include "engine/sdl/renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::sdl {

bool writePng(const std::string& path, const Pixels& pixels, std::string* error) {
    // The cast makes the product a size_t, so large sizes do not overflow int. A 2x2 picture needs
    // 16 bytes; a longer buffer passes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace eng::sdl
