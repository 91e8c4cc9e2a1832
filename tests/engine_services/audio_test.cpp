/*
 * Checks which calls on the shared audio engine reach its observer and its backend, and how it
 * tracks playing, pausing and volume. Each test drives the one engine instance, so what a test
 * changes must be undone before the next. The observer writes into the fixture, while a recording
 * backend stands in for real sound output.
 */
#include "engine/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::AudioEngine;
using eng::SoundEvent;

// Writes each call as a line of text into a list owned by the test, which must outlive its use.
// Volumes are left out of the lines, and setMusicVolume() records nothing, so expected lists show
// playback calls alone.
class RecordingBackend : public eng::AudioBackend {
  public:
    explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
    void preloadEffect(const std::string& path) override { calls_->push_back("preload " + path); }
    void playEffect(const std::string& path, float) override { calls_->push_back("effect " + path); }
    void playMusic(const std::string& path, bool loop, float) override {
        calls_->push_back("music " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { calls_->push_back("stop"); }
    void pauseMusic() override { calls_->push_back("pause"); }
    void resumeMusic() override { calls_->push_back("resume"); }
    void setMusicVolume(float) override {}

  private:
    std::vector<std::string>* calls_;
};

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The call-back captures the fixture, which is destroyed after each test, while the engine
        // lives on. TearDown() therefore has to remove it.
        audio().setObserver([this](SoundEvent kind, const std::string& path) {
            // Indexed by the value of the event kind, so the order of these names must match the
            // enum.
            const char* names[] = {"sound", "music", "music stop"};
            seen.push_back(std::string(names[static_cast<int>(kind)]) + " " + path);
        });
    }
    void TearDown() override {
        // The observer goes first, so a stop caused by end() is not reported to a fixture that is
        // about to go away.
        audio().setObserver(nullptr);
        audio().end();
    }
    AudioEngine& audio() { return AudioEngine::instance(); }
    std::vector<std::string> seen;
};

TEST_F(AudioTest, ObserverSeesEffectsAndMusic) {
    audio().playEffect("slot/win.ogg");
    audio().playBackgroundMusic("slot/bgmusic.mp3", true);
    // Pausing and resuming leave no entry: the observer hears of a start and a stop, not of the
    // steps between.
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    audio().stopBackgroundMusic();  // nothing playing any more: not reported again
    EXPECT_THAT(seen, ::testing::ElementsAre("sound slot/win.ogg", "music slot/bgmusic.mp3",
                                             "music stop slot/bgmusic.mp3"));
}

TEST_F(AudioTest, PausedMusicIsNotPlaying) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("slot/bgmusic.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();  // resume after stop does not bring it back
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, BackendGetsFullPathsAndOnlyRealChanges) {
    std::vector<std::string> calls;
    // The engine takes ownership of the backend, but the backend just points to the local list.
    audio().setBackend(std::make_unique<RecordingBackend>(&calls));
    audio().preloadEffect("/abs/m2.wav");
    audio().playEffect("/abs/m2.wav");
    audio().pauseBackgroundMusic();  // no music: nothing to pause
    audio().playBackgroundMusic("/abs/bg.mp3", true);
    audio().pauseBackgroundMusic();
    // The music is already paused, so this second call must not reach the backend.
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    // The music is playing again at this point, so ending the engine sends the closing "stop".
    audio().end();
    EXPECT_THAT(calls, ::testing::ElementsAre("preload /abs/m2.wav", "effect /abs/m2.wav",
                                              "music /abs/bg.mp3 loop", "pause", "resume", "stop"));
}

TEST_F(AudioTest, VolumesAreClamped) {
    audio().setEffectsVolume(1.5f);
    audio().setBackgroundMusicVolume(-1);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // Puts the volumes back by hand, because the engine is shared and later tests would otherwise
    // start with silent music.
    audio().setEffectsVolume(1);
    audio().setBackgroundMusicVolume(1);
}

}  // namespace
