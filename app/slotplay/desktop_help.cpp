/*
 * Draws the list of the window's keys as a centred panel in two columns, keys on the left and
 * their meaning on the right. One static table feeds both the measuring and the drawing, so a new
 * row there widens and heightens the panel by itself. Nothing is drawn while the panel is closed.
 */
#include "app/slotplay/desktop_help.h"

#include <algorithm>

#include "engine/font.h"
#include "engine/sdl/renderer.h"

namespace slotplay {
namespace {

constexpr eng::sdl::Color4B kPanel{24, 24, 32, 255};  // opaque: the keys read over any screen
constexpr eng::sdl::Color4B kTitle{255, 220, 120, 255};
constexpr eng::sdl::Color4B kKey{160, 220, 255, 255};
constexpr eng::sdl::Color4B kText{255, 255, 255, 255};
constexpr float kTitleSize = 22;
constexpr float kSize = 15;
// The step from one row to the next; it must stay above kSize or the rows run into each other.
constexpr float kLine = 21;
constexpr float kMargin = 18;

}  // namespace

const std::vector<std::pair<std::string, std::string>>& windowKeys() {
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"Mouse", "the finger"},
        {"1 - 8", "bet on a symbol (held: keep betting)"},
        {"Space", "start"},
        {"Left, Right", "double-up: pick a face"},
        {"Return", "double-up: take the win"},
        {"Escape, Backspace", "the phone's back key"},
        {"F1", "the phone's menu key"},
        {"F3", "frame times"},
        {"F5", "reload the texts"},
        {"F6", "the next day"},
        {"F9", "save a bug report"},
        {"F12", "a screenshot"},
        {"H", "these keys (Escape closes)"},
    };
    return keys;
}

void HelpPanel::draw(eng::sdl::Renderer& r) const {
    if (!open_) return;
    eng::Font& font = eng::Font::instance();
    float keyWidth = 0;
    float textWidth = 0;
    for (const auto& [key, text] : windowKeys()) {
        // Measured at the size the rows are drawn in below; with another size the columns would
        // not fit the panel.
        keyWidth = std::max(keyWidth, font.lineWidth(key, kSize));
        textWidth = std::max(textWidth, font.lineWidth(text, kSize));
    }
    const float rows = static_cast<float>(windowKeys().size());
    // Three margins: left of the keys, between the columns and right of the texts.
    const float width = kMargin * 3 + keyWidth + textWidth;
    // With 13 rows this is 36 + 22 + 10 + 273 = 341, so in a frame 480 high the panel's bottom is
    // at 69.5.
    const float height = kMargin * 2 + kTitleSize + 10 + rows * kLine;
    // Frame pixels from the bottom left, centred.
    const float left = (static_cast<float>(r.width()) - width) / 2;
    const float bottom = (static_cast<float>(r.height()) - height) / 2;
    r.fillRect({left, bottom, width, height}, kPanel);
    float y = bottom + height - kMargin - font.lineHeight(kTitleSize);
    r.drawText("Keys of the window", kTitleSize, {left + kMargin, y}, kTitle);
    y -= 10;
    for (const auto& [key, text] : windowKeys()) {
        // y counts upwards, so each row is reached by going down before it is drawn.
        y -= kLine;
        r.drawText(key, kSize, {left + kMargin, y}, kKey);
        r.drawText(text, kSize, {left + kMargin * 2 + keyWidth, y}, kText);
    }
}

}  // namespace slotplay
