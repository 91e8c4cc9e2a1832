#pragma once
// Sound effects and background music. The engine keeps the music state and
// tells an observer what the game asked for; a back end (SDL) makes the sound.
// Headless there is no back end and nothing is heard.
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class SoundEvent { Effect, Music, MusicStop };

// Paths given to a back end are full paths (asset root applied).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void playEffect(const std::string& fullPath, float volume) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

class AudioEngine {
  public:
    using Observer = std::function<void(SoundEvent, const std::string& path)>;

    static AudioEngine& instance();

    void setBackend(std::unique_ptr<AudioBackend> backend);  // null: record only
    // Sees every effect played, every music start and every stop of playing music.
    void setObserver(Observer observer);

    void preloadEffect(const std::string& path);
    void playEffect(const std::string& path);

    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();  // reported only when music was on
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Paused music does not count as playing.
    bool isBackgroundMusicPlaying() const { return musicOn_ && !paused_; }
    const std::string& backgroundMusic() const { return music_; }

    // Volumes are clamped to [0, 1].
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // Stops the music and lets the back end go (application exit).
    void end();

  private:
    AudioEngine() = default;
    void notify(SoundEvent event, const std::string& path) const;

    std::unique_ptr<AudioBackend> backend_;
    Observer observer_;
    std::string music_;
    bool musicOn_ = false;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
