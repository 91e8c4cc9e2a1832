#pragma once
// Picture sizes for layout. Headless nothing is decoded: the cache reads each
// picture's header for its size. Pixels are decoded only on request (loadPixels).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"

namespace eng {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

struct Texture : Ref {
    std::string path;  // as the game named it
    int width = 0;
    int height = 0;
    // A picture given as its pixels (addImageData): drawn from them, never
    // from the file at path. Null for a picture read from its file.
    std::shared_ptr<const Pixels> data;
};

class TextureCache {
  public:
    static TextureCache& instance();

    // The cached texture of the picture (path as FileUtils resolves it), or
    // nullptr when the file is missing or not a picture. Failures are not
    // cached: a picture written later (activity pictures) is found then.
    Texture* addImage(const std::string& path);
    // The same for a picture whose file the caller has read, checked and
    // decoded itself: these pixels are the picture, whatever the file holds
    // later. Cached under key (resolved as a path) like a file's picture;
    // nullptr for no pixels.
    Texture* addImageData(const std::string& key, Pixels pixels);
    Texture* textureForKey(const std::string& path) const;
    void removeAll();
    // After the drawing context was lost: reads every cached picture again.
    // The textures stay the same objects, so nodes holding them keep working;
    // a picture gone from disk keeps its last size (and is logged).
    void reloadAllTextures();

  private:
    TextureCache() = default;
    ~TextureCache();

    std::unordered_map<std::string, Texture*> textures_;  // by full path, retained
};

// Decodes a picture to RGBA; nullopt (and a log line) when it cannot.
std::optional<Pixels> loadPixels(const std::string& path);
// The texture's picture: its pixels when it was given them, else its file's.
std::optional<Pixels> loadPixels(const Texture& texture);

// The picture's size from its file's header; nullopt when it is no picture.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> readPictureSize(const std::string& path);

}  // namespace eng
