// Sound through SDL2_mixer: without a device the game runs silent, and a
// sound file that is missing or broken is passed over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/sdl/mixer_audio.h"

// SDL keeps its per-thread error text in a buffer it never frees; the leak
// check of sanitizer builds passes over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n";
}

namespace sdltest {
namespace {

TEST(MixerAudio, NoDeviceMeansNoBackendAndASayingWhy) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(eng::sdl::openMixerAudio(&error), nullptr);
    EXPECT_NE(error.find("audio"), std::string::npos) << error;
    unsetenv("SDL_AUDIODRIVER");
}

// ALSA's own lines for a card that is not there stay off the terminal: the
// caller's one warning says what failed. (On a machine with a sound card
// there is nothing to say either.)
TEST(MixerAudio, OpeningSaysNothingOnTheTerminalItself) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "slot-no-such-card", 1);
    const std::string caught = (std::filesystem::temp_directory_path() / "slot-audio-stderr.txt").string();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(caught.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    std::string error;
    auto audio = eng::sdl::openMixerAudio(&error);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    audio.reset();
    std::ifstream in(caught);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(caught);
    EXPECT_EQ(said, "");
    unsetenv("ALSA_CARD");
    unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerAudio, MissingAndBrokenSoundsArePassedOver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = eng::sdl::openMixerAudio(&error);
    ASSERT_NE(audio, nullptr) << error;
    const std::string broken = (std::filesystem::temp_directory_path() / "slot-broken.ogg").string();
    std::ofstream(broken) << "not a sound";
    for (const std::string& path : {std::string("/no/such/sound.wav"), broken}) {
        audio->preloadEffect(path);
        audio->playEffect(path, 1);
        audio->playEffect(path, 0.5f);  // remembered, not loaded again
        audio->playMusic(path, true, 1);
        audio->pauseMusic();
        audio->resumeMusic();
        audio->stopMusic();
    }
    audio.reset();
    std::filesystem::remove(broken);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace sdltest
