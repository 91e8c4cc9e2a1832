/*
 * Starts and stops the lobby's looping music by a flag kept in the store, and builds a level bar
 * that animates to its value. The flag carries the player's choice from scene to scene: starting
 * obeys it, the toggle flips it.
 */
#include "lobby/lobby_ui.h"

#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/progress.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace lobby {
namespace {

constexpr const char* kMusic = "slot/bgmusic.mp3";

}  // namespace

bool addLevelBar(eng::Node* parent, const DesignFrame& f, const std::string& picture, float x, float top,
                 int z, float percent) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(picture));
    if (!bar) return false;
    bar->setType(eng::ProgressTimerType::Bar);
    // Midpoint x 0 with change rate (1, 0) pins the left edge and lets just the width vary.
    bar->setMidpoint(eng::Vec2(0, 0.5f));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setPosition(f.at(x, top));
    f.fit(bar);
    parent->addChild(bar, z);
    bar->setPercentage(100);
    bar->runAction(eng::ProgressTo::create(0.1f, percent));
    return true;
}

void startLobbyMusic() {
    auto& audio = eng::AudioEngine::instance();
    auto& store = eng::UserDefault::instance();
    if (audio.isBackgroundMusicPlaying() || !store.getBoolForKey(keys::isplay, true)) return;
    audio.playBackgroundMusic(kMusic, true);
    // Storing true even when the key was unset matters to toggleSound, whose default is false: its
    // next press then stops the music.
    store.setBoolForKey(keys::isplay, true);
}

void toggleSound() {
    auto& audio = eng::AudioEngine::instance();
    auto& store = eng::UserDefault::instance();
    if (store.getBoolForKey(keys::isplay, false)) {
        audio.stopBackgroundMusic();
        store.setBoolForKey(keys::isplay, false);
    } else {
        audio.playBackgroundMusic(kMusic, true);
        store.setBoolForKey(keys::isplay, true);
    }
    store.flush();
}

}  // namespace lobby
