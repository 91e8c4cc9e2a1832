#pragma once
// A desktop window for the game: the director's frame drawn into it (scaled
// to fit when the window is resized), mouse and keyboard read as events.
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/sdl/renderer.h"

namespace eng::sdl {

enum class WindowKey {
    Escape,
    Backspace,
    Return,
    Space,
    Left,
    Right,
    F1,
    F3,
    F5,
    F6,
    F9,
    F12,
    H,
    Digit1,  // the digits 1 to 8 follow one another
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Other
};

struct WindowEvent {
    // Hidden and Shown: the window is minimised and comes back.
    enum class Kind { Quit, PointerDown, PointerMove, PointerUp, Key, KeyUp, Text, Hidden, Shown };
    Kind kind = Kind::Quit;
    Vec2 point;  // pointer: frame pixels from the bottom left
    WindowKey key = WindowKey::Other;
    bool repeat = false;  // a held key
    std::string text;     // typed text, UTF-8
};

class Window {
  public:
    // nullptr (with `error` filled) when no window can be opened, e.g. without a display.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                        std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer() { return *renderer_; }
    // What happened since the last call. A pointer moves only while pressed,
    // as a finger does.
    std::vector<WindowEvent> poll();
    // Typed text arrives as Text events while on.
    void setTextInput(bool on);

    struct Handles;

  private:
    Window() = default;

    std::unique_ptr<Handles> handles_;
    std::unique_ptr<Renderer> renderer_;
    bool pressed_ = false;
    bool hidden_ = false;
};

}  // namespace eng::sdl
