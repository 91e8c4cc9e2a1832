/*
 * Records what music and volumes the game asked for, passes each request to the back end if there
 * is one, and then tells the observer. State and reports therefore stay the same without a back
 * end. Back ends get resolved paths, while the observer gets the path as the game gave it.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace eng {
namespace {

std::string resolve(const std::string& path) {
    const FileUtils& files = FileUtils::instance();
    // A missing file only warns; the request still goes ahead.
    if (!files.isFileExist(path)) warn("AudioEngine: no sound file %s", path.c_str());
    return files.fullPath(path);
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
}

void AudioEngine::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

void AudioEngine::notify(SoundEvent event, const std::string& path) const {
    if (observer_) observer_(event, path);
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::string full = resolve(path);
    if (backend_) backend_->preloadEffect(full);
}

void AudioEngine::playEffect(const std::string& path) {
    std::string full = resolve(path);
    if (backend_) backend_->playEffect(full, effectsVolume_);
    notify(SoundEvent::Effect, path);
}

// Starting new music over old reports Music alone, with no MusicStop, and clears a pause.
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = resolve(path);
    music_ = path;
    musicOn_ = true;
    paused_ = false;
    if (backend_) backend_->playMusic(full, loop, musicVolume_);
    notify(SoundEvent::Music, path);
}

void AudioEngine::stopBackgroundMusic() {
    if (!musicOn_) return;
    musicOn_ = false;
    paused_ = false;
    if (backend_) backend_->stopMusic();
    // music_ keeps its path after the stop, so the report can name it.
    notify(SoundEvent::MusicStop, music_);
}

void AudioEngine::pauseBackgroundMusic() {
    if (!musicOn_ || paused_) return;
    paused_ = true;
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!musicOn_ || !paused_) return;
    paused_ = false;
    if (backend_) backend_->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    // Nothing is sent to the back end: playEffect() passes the volume along, so a change affects
    // later effects.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioEngine::end() {
    // Must come before the reset, while there is still a back end to stop.
    stopBackgroundMusic();
    backend_.reset();
}

}  // namespace eng
