/*
 * Opens an SDL window with a renderer on it and turns SDL's event queue into WindowEvent values.
 * open() builds the SDL objects in order into Handles, whose destructor takes them down again, so
 * a failure halfway needs no cleanup of its own. poll() is then called repeatedly; it carries the
 * pressed and hidden states from call to call, so that pointer and visibility events come out in
 * matched order.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

namespace eng::sdl {

// Exists only once SDL_InitSubSystem has succeeded, because the destructor gives that one
// initialisation back.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int height = 0;

    // The renderer goes before the window it draws into, and the video subsystem last. Either
    // pointer may still be null when open() gave up early.
    ~Handles() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

WindowKey keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        // The system's back key, as on Android, acts as Escape.
        case SDLK_AC_BACK:
            return WindowKey::Escape;
        case SDLK_BACKSPACE:
            return WindowKey::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return WindowKey::Return;
        case SDLK_SPACE:
            return WindowKey::Space;
        case SDLK_LEFT:
            return WindowKey::Left;
        case SDLK_RIGHT:
            return WindowKey::Right;
        case SDLK_F1:
            return WindowKey::F1;
        case SDLK_F3:
            return WindowKey::F3;
        case SDLK_F5:
            return WindowKey::F5;
        case SDLK_F6:
            return WindowKey::F6;
        case SDLK_F9:
            return WindowKey::F9;
        case SDLK_F12:
            return WindowKey::F12;
        case SDLK_h:
            return WindowKey::H;
        default:
            // SDL's digit keycodes are consecutive, so '3' is 2 past SDLK_1 and gives Digit1 + 2 =
            // Digit3. 9 and 0 fall through to Other.
            if (code >= SDLK_1 && code <= SDLK_8) {
                return static_cast<WindowKey>(static_cast<int>(WindowKey::Digit1) + (code - SDLK_1));
            }
            return WindowKey::Other;
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> self(new Window());
    // From here on, returning nullptr destroys self, and Handles releases whatever was made so
    // far.
    self->handles_ = std::make_unique<Handles>();
    Handles& h = *self->handles_;
    h.height = height;
    h.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!h.window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the renderer can make
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    h.renderer = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Without a renderer that can wait for vertical sync, SDL's software one is tried before
    // giving up.
    if (!h.renderer) h.renderer = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_SOFTWARE);
    if (!h.renderer) {
        if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    self->renderer_ = Renderer::createFor(h.renderer, width, height);
    // SDL may start with text input already on; stopping it here keeps Text events away until
    // setTextInput(true).
    SDL_StopTextInput();
    return self;
}

Window::~Window() {
    renderer_.reset();  // its textures belong to the window's renderer
}

std::vector<WindowEvent> Window::poll() {
    std::vector<WindowEvent> events;
    // Mouse positions arrive in frame pixels already (the renderer's logical size), y down.
    auto point = [&](int x, int y) {
        // Flips y with the frame height given to open(), not the resized window's: in a frame 640
        // high, y = 600 becomes 40.
        return Vec2(static_cast<float>(x), static_cast<float>(handles_->height - y));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Made anew for each SDL event, so no field carries over from the one before.
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                // Pushed untouched, since a new WindowEvent already has the kind Quit.
                events.push_back(out);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                pressed_ = true;
                out.kind = WindowEvent::Kind::PointerDown;
                out.point = point(e.button.x, e.button.y);
                events.push_back(out);
                break;
            case SDL_MOUSEMOTION:
                if (!pressed_) break;
                out.kind = WindowEvent::Kind::PointerMove;
                out.point = point(e.motion.x, e.motion.y);
                events.push_back(out);
                break;
            case SDL_MOUSEBUTTONUP:
                // A release without a press seen before it is dropped, so a PointerUp always
                // follows a PointerDown.
                if (e.button.button != SDL_BUTTON_LEFT || !pressed_) break;
                pressed_ = false;
                out.kind = WindowEvent::Kind::PointerUp;
                out.point = point(e.button.x, e.button.y);
                events.push_back(out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::Key : WindowEvent::Kind::KeyUp;
                out.key = keyOf(e.key.keysym.sym);
                out.repeat = e.key.repeat != 0;
                // Keys without a WindowKey of their own are dropped; what they type can still
                // arrive as Text.
                if (out.key != WindowKey::Other) events.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                // Minimised is the phone's background; any way back from it is the foreground.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !hidden_) {
                    // The flag makes Hidden and Shown alternate: a second minimise adds nothing,
                    // nor does a restore or the window's first appearance when it was not
                    // minimised.
                    hidden_ = true;
                    out.kind = WindowEvent::Kind::Hidden;
                    events.push_back(out);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_SHOWN ||
                            e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                           hidden_) {
                    hidden_ = false;
                    out.kind = WindowEvent::Kind::Shown;
                    events.push_back(out);
                }
                break;
            case SDL_TEXTINPUT:
                out.kind = WindowEvent::Kind::Text;
                // Copied into the string, as the buffer belongs to the SDL event that the next
                // turn overwrites.
                out.text = e.text.text;
                events.push_back(out);
                break;
            default:
                break;
        }
    }
    return events;
}

void Window::setTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace eng::sdl
