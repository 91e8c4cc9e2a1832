#pragma once
// Draws the engine's node tree with SDL2, the way the engine means each node
// to look: into a window, or offscreen into a software surface (screenshots,
// tests). Coordinates are the director's frame pixels, origin bottom left.
// SDL stays inside the back end: users of this header need none of its headers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/texture.h"

struct SDL_Renderer;

namespace eng {
class Node;
}

namespace eng::sdl {

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Renderer {
  public:
    // Software drawing into memory, no display needed; nullptr (with `error`
    // filled) when SDL cannot make it.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height, std::string* error = nullptr);
    // Draws through a window's renderer, letterboxing the frame into it; the
    // renderer stays the caller's.
    static std::unique_ptr<Renderer> createFor(SDL_Renderer* renderer, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const;
    int height() const;

    // Clears to black and draws what the director shows: the running scene,
    // or the two halves of a fade while one runs.
    void drawDirector();
    // Clears to black and draws one tree, its root placed by its own transform.
    void drawTree(Node* root);

    // Decodes every picture of the asset pack in the background, the largest
    // first, on threads that run when a processor is idle, so that a popup's
    // pictures are ready when it opens: a player's choice (up to 64 MB of
    // pixels held until drawn; a file changed since is decoded again).
    void decodePackAhead();

    // Overlays for the player's own tools, drawn over what is there.
    void fillRect(const Rect& rect, Color4B color);
    // One line of text with its box's bottom-left at `origin`.
    void drawText(const std::string& utf8, float fontSize, const Vec2& origin, Color4B color);

    // What has been drawn, at the output's own size; nullopt when it cannot be read.
    std::optional<Pixels> readPixels();
    // Shows the frame (a window); nothing offscreen.
    void present();

    struct Impl;

  private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// PNG of the pixels; false with `error` filled when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels, std::string* error = nullptr);

}  // namespace eng::sdl
