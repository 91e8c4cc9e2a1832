#include "lobby/lobby_ui.h"

#include "engine/audio.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace lobby {
namespace {

constexpr const char* kMusic = "slot/bgmusic.mp3";

}  // namespace

void startLobbyMusic() {
    auto& audio = eng::AudioEngine::instance();
    auto& store = eng::UserDefault::instance();
    if (audio.isBackgroundMusicPlaying() || !store.getBoolForKey(keys::isplay, true)) return;
    audio.playBackgroundMusic(kMusic, true);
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
