#pragma once

#include <cstdint>

namespace eng::sdl {

// A picture copied 1:1 onto the frame, both ARGB8888, mixed as SDL's
// software blitters mix it: the frame's own copies give SDL's pixels byte for
// byte, several pixels at a time, and read the decoded picture where it is.
struct Blit {
    const std::uint32_t* source = nullptr;  // the part's first pixel
    int sourcePitch = 0;                    // pixels from one row to the next
    std::uint32_t* target = nullptr;
    int targetPitch = 0;
    int width = 0;
    int height = 0;
    // The colour and opacity the picture is drawn with (255: unchanged).
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;  // false: the picture's pixels replace the frame's
};

// Eight pixels at a time where the processor has AVX2, else one at a time.
void blit(const Blit& blit);
// The same pixels one at a time, as machines without AVX2 mix them.
void blitOneAtATime(const Blit& blit);

}  // namespace eng::sdl
