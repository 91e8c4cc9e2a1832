#include "engine/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <unordered_map>

#include "engine/log.h"

namespace eng::sdl {
namespace {

// ALSA writes its own lines to stderr for every device it cannot open; SDL
// then says what failed, which the caller reports once. The library SDL
// loads is the one found here, so its error handler is set to say nothing.
void sayNothing(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto* set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(sayNothing);
    }
    // Kept loaded: the handler lives in it for as long as SDL uses it.
}

int mixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 1.0 gives 128.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class MixerAudio : public AudioBackend {
  public:
    ~MixerAudio() override {
        // Playback halts before the chunks and music are freed, and both are freed while the
        // device is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : effects_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadEffect(const std::string& fullPath) override { effect(fullPath); }

    void playEffect(const std::string& fullPath, float volume) override {
        if (Mix_Chunk* chunk = effect(fullPath)) {
            // The volume belongs to the cached chunk, so playing an effect again also changes
            // copies of it still sounding.
            Mix_VolumeChunk(chunk, mixerVolume(volume));
            // All channels busy: this effect is skipped, as a phone drops it.
            Mix_PlayChannel(-1, chunk, 0);
        }
    }

    void playMusic(const std::string& fullPath, bool loop, float volume) override {
        // The old track ends first, so music_ owns at most one; if the new file fails to load, no
        // music plays.
        stopMusic();
        music_ = Mix_LoadMUS(fullPath.c_str());
        if (!music_) {
            warn("sdl: cannot play music %s: %s", fullPath.c_str(), Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(volume));
        Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

  private:
    // Loaded once; a file that cannot be read is remembered and stays silent.
    Mix_Chunk* effect(const std::string& fullPath) {
        auto it = effects_.find(fullPath);
        if (it != effects_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) warn("sdl: cannot load sound %s: %s", fullPath.c_str(), Mix_GetError());
        effects_.emplace(fullPath, chunk);
        return chunk;
    }

    std::unordered_map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerAudio(std::string* error) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::make_unique<MixerAudio>();
}

}  // namespace eng::sdl
