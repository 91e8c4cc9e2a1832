#pragma once
// Offscreen drawing for the back-end tests: a small frame, pictures written
// into a temporary asset root, and pixel probes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/texture.h"
#include "tests/support/temp_dir.h"

namespace sdltest {

struct Rgba {
    int r, g, b, a;
};

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255};

// A picture made of one colour per pixel, chosen by `paint`(x, y), rows top down.
bool writePicture(const std::string& path, int width, int height,
                  const std::function<Rgba(int x, int y)>& paint);

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override;
    void TearDown() override;

    // The picture at the asset root under `name`, made on first use.
    std::string picture(const std::string& name, int width, int height,
                        const std::function<Rgba(int, int)>& paint);
    // Four quadrants, as seen upright: red top left, green top right, blue
    // bottom left, white bottom right.
    std::string quadrants();

    // Draws the tree and reads the frame back.
    const eng::Pixels& draw(eng::Node* root);
    // The pixel at frame point (x, y), y up from the bottom as nodes are placed.
    Rgba at(int x, int y) const;

    test::TempDir temp_;
    std::string root_;  // the temporary asset root, ending with '/'
    std::unique_ptr<eng::sdl::Renderer> renderer_;
    eng::Pixels frame_;
};

// Each channel within `tolerance`.
::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance = 8);

}  // namespace sdltest
