#include "app/slotplay/desktop_keys.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "fight/fight.h"
#include "game/game.h"

namespace slotplay {
namespace {

using eng::sdl::WindowKey;

// The running scene's layer of type T, if that is what runs. Other scenes
// have buttons with the same tags that mean something else.
template <typename T>
bool running() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return false;
    for (eng::Node* child : scene->getChildren()) {
        if (dynamic_cast<T*>(child)) return true;
    }
    return false;
}

}  // namespace

std::optional<PlayKey> playKey(WindowKey key) {
    const bool machine = running<Game>();
    if (key >= WindowKey::Digit1 && key <= WindowKey::Digit8) {
        // Both scenes number their eight bet buttons the same way.
        static_assert(static_cast<int>(Game::kBetButtonTag) == static_cast<int>(Fight::kBetButtonTag));
        if (!machine && !running<Fight>()) return std::nullopt;
        const int slot = static_cast<int>(key) - static_cast<int>(WindowKey::Digit1);
        return PlayKey{Game::kBetButtonTag + slot, true};
    }
    if (!machine) return std::nullopt;
    switch (key) {
        case WindowKey::Space:
            return PlayKey{Game::kStartTag, false};
        case WindowKey::Left:
            return PlayKey{Game::kPositiveTag, false};
        case WindowKey::Right:
            return PlayKey{Game::kNegativeTag, false};
        case WindowKey::Return:
            return PlayKey{Game::kTakeTag, false};
        default:
            return std::nullopt;
    }
}

}  // namespace slotplay
