#pragma once
// Picture sizes for layout. Headless nothing is decoded: the cache reads each
// file's header for its size. Pixels are decoded only on request (loadPixels).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"

namespace eng {

struct Texture : Ref {
    std::string path;  // as the game named it
    int width = 0;
    int height = 0;
};

class TextureCache {
  public:
    static TextureCache& instance();

    // The cached texture of the picture (path as FileUtils resolves it), or
    // nullptr when the file is missing or not a picture. Failures are not
    // cached: a picture written later (activity pictures) is found then.
    Texture* addImage(const std::string& path);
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

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

// Decodes a picture to RGBA; nullopt (and a log line) when it cannot.
std::optional<Pixels> loadPixels(const std::string& path);

// The picture's size from its file's header; nullopt when it is no picture.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> readPictureSize(const std::string& path);

}  // namespace eng
