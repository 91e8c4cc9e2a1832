// The frame's own 1:1 copies must give the pixels SDL's software blits give,
// for every way a picture is drawn: blended or not, tinted, faded or both.
#include "engine/sdl/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Makes a picture of repeatable noise. The seed is passed by reference and moves on, so pictures
// made one after another differ while each run of the test gets the same ones.
SurfacePtr surface(int w, int h, std::uint32_t& seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    for (int y = 0; y < h; ++y) {
        // Rows are found by the pitch, in bytes, because a surface may pad its rows beyond w
        // pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after few steps, so the high bits are mixed
            // into them. The unsigned products simply wrap.
            std::uint32_t pixel = seed ^ (seed >> 15) * 2654435761u;
            // No alpha and full alpha take their own ways through SDL's
            // blitters, and runs of them through ours.
            const int run = (x / 16 + y) % 4;
            // In row 0, x 0 to 15 gives run 0, all clear; 16 to 31 gives run 1, all opaque; 32 to
            // 47 gives run 2, where bits of the seed choose for each pixel between clear, opaque
            // and alpha left as it fell. Each row down shifts the pattern by one block.
            const std::uint32_t kind = run < 2 ? static_cast<std::uint32_t>(run) : (seed >> 8) % 4;
            if (kind == 0) pixel &= 0x00ffffffu;
            if (kind == 1) pixel |= 0xff000000u;
            row[x] = pixel;
        }
    }
    return s;
}

// Takes the whole surface, so a pixel written outside the copied part counts as a difference too.
std::vector<std::uint8_t> bytesOf(const SDL_Surface& s) {
    const auto* p = static_cast<const std::uint8_t*>(s.pixels);
    return {p, p + static_cast<std::size_t>(s.pitch) * s.h};
}

TEST(OwnBlit, GivesSDLsPixels) {
    struct Case {
        const char* name;
        bool blend;
        SDL_Color tint;
        int width;  // of the part copied: eight pixels go at a time, the rest under a mask
    } cases[] = {
        {"blended", true, {255, 255, 255, 255}, 37},
        {"blended, narrower than a run of eight", true, {255, 255, 255, 255}, 7},
        {"tinted", true, {200, 120, 90, 255}, 37},
        {"faded", true, {255, 255, 255, 128}, 40},
        {"tinted and faded", true, {10, 250, 77, 3}, 37},
        {"tinted and faded, narrow", true, {10, 250, 77, 200}, 5},
        {"copied", false, {255, 255, 255, 255}, 37},
        {"copied tinted", false, {150, 150, 150, 255}, 37},
        {"copied tinted, narrow", false, {1, 254, 99, 255}, 3},
    };
    std::uint32_t seed = 2024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SurfacePtr picture = surface(48, 30, seed);
        const SurfacePtr byOurs = surface(64, 40, seed);
        // Duplicated before anything is drawn, so both ways start from the same background.
        SurfacePtr bySdl(SDL_DuplicateSurface(byOurs.get()), SDL_FreeSurface);
        // Set for the plain copies too, since SDL gives a surface with alpha blending by default.
        SDL_SetSurfaceBlendMode(picture.get(), c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(picture.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(picture.get(), c.tint.a);
        // Even the widest case stays inside both surfaces: 5 + 40 is within 48 and 11 + 40 within
        // 64. SDL therefore clips nothing, and the bare pointers below stay in bounds.
        SDL_Rect part{5, 3, c.width, 21};
        SDL_Rect at{11, 9, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture.get(), &part, bySdl.get(), &at), 0) << SDL_GetError();

        eng::sdl::Blit b;
        b.source =
            static_cast<const std::uint32_t*>(picture->pixels) + part.y * (picture->pitch / 4) + part.x;
        // Pitches are in bytes in SDL and in 32-bit pixels here, hence the division by 4.
        b.sourcePitch = picture->pitch / 4;
        b.target = static_cast<std::uint32_t*>(byOurs->pixels) + 9 * (byOurs->pitch / 4) + 11;
        b.targetPitch = byOurs->pitch / 4;
        b.width = part.w;
        b.height = part.h;
        b.r = c.tint.r;
        b.g = c.tint.g;
        b.b = c.tint.b;
        b.a = c.tint.a;
        b.blend = c.blend;
        // Must be taken before blit draws into byOurs, or the second way would start from a
        // finished picture.
        SurfacePtr oneByOne(SDL_DuplicateSurface(byOurs.get()), SDL_FreeSurface);
        eng::sdl::blit(b);
        b.target = static_cast<std::uint32_t*>(oneByOne->pixels) + 9 * (oneByOne->pitch / 4) + 11;
        eng::sdl::blitOneAtATime(b);

        const std::vector<std::uint8_t> sdls = bytesOf(*bySdl);
        for (const SDL_Surface* ours : {byOurs.get(), oneByOne.get()}) {
            const std::vector<std::uint8_t> pixels = bytesOf(*ours);
            ASSERT_EQ(pixels.size(), sdls.size());
            std::size_t differing = 0;
            // Counting the bytes that differ keeps a failure down to one number instead of two
            // long dumps.
            for (std::size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != sdls[i];
            EXPECT_EQ(differing, 0u) << (ours == oneByOne.get() ? "one at a time" : "as the machine can");
        }
    }
}

}  // namespace
