#include "engine/texture.h"

// Private to this file, so another user of stb_image in the library cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <limits>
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

Texture* TextureCache::addImageData(const std::string& key, std::string bytes) {
    const std::string full = FileUtils::instance().fullPath(key);
    if (auto it = textures_.find(full); it != textures_.end()) return it->second;
    int width = 0, height = 0, channels = 0;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &width, &height, &channels)) {
        warn("TextureCache: no picture in the bytes given for %s", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture();  // the cache keeps this first reference
    texture->path = key;
    texture->width = width;
    texture->height = height;
    texture->data = std::make_shared<const std::string>(std::move(bytes));
    textures_.emplace(full, texture);
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(FileUtils::instance().fullPath(path));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::reloadAllTextures() {
    for (auto& [full, texture] : textures_) {
        if (texture->data) continue;  // its bytes are in memory, and so is its size
        const std::optional<PictureSize> size = readPictureSize(full);
        if (!size) {
            warn("TextureCache: cannot reload %s", texture->path.c_str());
            continue;
        }
        texture->width = size->width;
        texture->height = size->height;
    }
}

void TextureCache::removeAll() {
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

namespace {

std::optional<Pixels> decoded(stbi_uc* data, int width, int height, const std::string& name) {
    if (!data) {
        warn("loadPixels: cannot decode %s: %s", name.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    Pixels pixels{width, height, std::vector<std::uint8_t>(data, data + std::size_t(width) * height * 4)};
    stbi_image_free(data);
    return pixels;
}

}  // namespace

std::optional<Pixels> loadPixels(const std::string& path) {
    const std::string full = FileUtils::instance().fullPath(path);
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(full.c_str(), &width, &height, &channels, 4);
    return decoded(data, width, height, path);
}

std::optional<Pixels> loadPixels(const Texture& texture) {
    if (!texture.data) return loadPixels(texture.path);
    const std::string& bytes = *texture.data;  // its size was checked when it was added
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    return decoded(data, width, height, texture.path);
}

}  // namespace eng
