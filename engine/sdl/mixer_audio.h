#pragma once
// Effects and music through SDL2_mixer, as the engine's audio back end.
#include <memory>
#include <string>

#include "engine/audio.h"

namespace eng::sdl {

// Opens the audio device; nullptr (with `error` filled) when there is none,
// and the game then runs silent.
std::unique_ptr<AudioBackend> openMixerAudio(std::string* error = nullptr);

}  // namespace eng::sdl
