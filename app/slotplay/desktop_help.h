#pragma once
// The window's keys on screen: one panel with a title, toggled by H, closed by Escape.
#include <string>
#include <utility>
#include <vector>

namespace eng::sdl {
class Renderer;
}

namespace slotplay {

// Each key of the window and what it does, as the panel (and the README) list them.
const std::vector<std::pair<std::string, std::string>>& windowKeys();

class HelpPanel {
  public:
    bool isOpen() const { return open_; }
    void toggle() { open_ = !open_; }
    void close() { open_ = false; }
    void draw(eng::sdl::Renderer& renderer) const;

  private:
    bool open_ = false;
};

}  // namespace slotplay
