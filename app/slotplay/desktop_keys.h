#pragma once
// Playing from the keyboard: the button a key presses in the running scene,
// as a finger would press it (the digits on the eight symbols, Space the
// start, the arrows the double-up's faces, Return the take).
#include <optional>

#include "engine/sdl/window.h"

namespace slotplay {

struct PlayKey {
    int tag;     // the button's
    bool holds;  // kept down, the key holds the button down (a bet's repeat)
};

// What `key` presses in the running scene; nullopt where it plays nothing
// (only the machine and banker mode are played from the keyboard).
std::optional<PlayKey> playKey(eng::sdl::WindowKey key);

}  // namespace slotplay
