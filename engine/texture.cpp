/*
 * Keeps one texture per resolved path and gets sizes and pixels of picture files through
 * stb_image. Adding a file reads its size without decoding it; loadPixels decodes it anew on each
 * call and caches nothing. Pixels handed to addImageData have no such source to go back to, so
 * they stay in the texture and loadPixels copies them from there. The cache owns one reference to
 * each texture until removeAll or its destructor releases it.
 */
#include "engine/texture.h"

// Private to this file, so another user of stb_image in the library cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <utility>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    removeAll();
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string full = FileUtils::instance().fullPath(path);
    // A hit returns before the file is checked, so a null result is never cached and a failed path
    // is tried again on the next call.
    if (auto it = textures_.find(full); it != textures_.end()) return it->second;
    std::optional<PictureSize> size;
    if (!FileUtils::instance().isFileExist(path) || !(size = readPictureSize(path))) {
        warn("TextureCache: no picture %s", path.c_str());
        return nullptr;
    }
    auto* texture = new Texture();  // the cache keeps this first reference
    texture->path = path;
    texture->width = size->width;
    texture->height = size->height;
    textures_.emplace(full, texture);
    return texture;
}

Texture* TextureCache::addImageData(const std::string& key, Pixels pixels) {
    const std::string full = FileUtils::instance().fullPath(key);
    if (auto it = textures_.find(full); it != textures_.end()) return it->second;
    // Sizes are tested for sign first, since a negative one would turn huge as size_t. The buffer
    // must be exact: 2 by 3 pixels need 2 * 3 * 4 = 24 bytes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        warn("TextureCache: no picture in the pixels given for %s", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture();  // the cache keeps this first reference
    texture->path = key;
    texture->width = pixels.width;
    texture->height = pixels.height;
    texture->data = std::make_shared<const Pixels>(std::move(pixels));
    textures_.emplace(full, texture);
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(FileUtils::instance().fullPath(path));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::reloadAllTextures() {
    for (auto& [full, texture] : textures_) {
        if (texture->data) continue;  // its pixels are in memory, and so is its size
        const std::optional<PictureSize> size = readPictureSize(full);
        // A failed read leaves the texture cached with its former size.
        if (!size) {
            warn("TextureCache: cannot reload %s", texture->path.c_str());
            continue;
        }
        texture->width = size->width;
        texture->height = size->height;
    }
}

void TextureCache::removeAll() {
    // Gives up just the cache's reference: a texture retained elsewhere lives on, but adding its
    // path again makes a second object.
    for (auto& [key, texture] : textures_) texture->release();
    textures_.clear();
}

std::optional<PictureSize> readPictureSize(const std::string& path) {
    PictureSize size;
    int channels = 0;
    if (!stbi_info(FileUtils::instance().fullPath(path).c_str(), &size.width, &size.height, &channels)) {
        return std::nullopt;
    }
    return size;
}

std::optional<Pixels> loadPixels(const std::string& path) {
    const std::string full = FileUtils::instance().fullPath(path);
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; channels receives the file's own
    // count.
    stbi_uc* data = stbi_load(full.c_str(), &width, &height, &channels, 4);
    if (!data) {
        warn("loadPixels: cannot decode %s: %s", path.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    Pixels pixels{width, height, std::vector<std::uint8_t>(data, data + std::size_t(width) * height * 4)};
    stbi_image_free(data);
    return pixels;
}

std::optional<Pixels> loadPixels(const Texture& texture) {
    if (texture.data) return *texture.data;
    return loadPixels(texture.path);
}

}  // namespace eng
