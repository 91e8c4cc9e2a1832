// The desktop decodes pictures through a second build of the decoder for
// AVX2 where the machine has it; both must give the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/decode_avx2.h"
#include "engine/texture.h"
#include "tests/support/temp_dir.h"

namespace {

// Built on x86-64 only.
#ifdef SLOT_DECODE_AVX2_TESTED
TEST(DecodeAvx2, GivesTheLibrarysPixelsForEveryKindOfPicture) {
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma") || !__builtin_cpu_supports("bmi") ||
        !__builtin_cpu_supports("bmi2"))
        GTEST_SKIP() << "this machine lacks AVX2, FMA or BMI";
    test::TempDir dir;
    constexpr int kWidth = 97, kHeight = 61;  // odd sizes: rows that do not end on a word
    // Busy pixels, so every row filter and code length the encoder picks is met.
    std::vector<std::uint8_t> busy(kWidth * kHeight * 4);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < busy.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        busy[i] =
            static_cast<std::uint8_t>((i % 4 == 3 ? 128 + (i / 4) % 128 : (i * 7) % 256) ^ (seed >> 28));
    }
    struct Case {
        const char* file;
        int channels;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    } cases[] = {{"grey.png", 1}, {"grey_alpha.png", 2}, {"rgb.png", 3}, {"rgba.png", 4}, {"photo.jpg", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::uint8_t> data;
        for (std::size_t p = 0; p < busy.size() / 4; ++p) {
            for (int k = 0; k < c.channels; ++k)
                data.push_back(busy[p * 4 + (c.channels < 3 && k == 1 ? 3 : k)]);
        }
        const std::string path = dir.file(c.file);
        const bool written =
            std::string(c.file).ends_with(".jpg")
                ? stbi_write_jpg(path.c_str(), kWidth, kHeight, c.channels, data.data(), 90)
                : stbi_write_png(path.c_str(), kWidth, kHeight, c.channels, data.data(), kWidth * c.channels);
        ASSERT_TRUE(written);
        const std::optional<eng::Pixels> plain = eng::loadPixels(path);
        ASSERT_TRUE(plain);
        int width = 0, height = 0;
        const char* failure = "";
        unsigned char* wide = slot_decode_avx2(path.c_str(), &width, &height, &failure);
        ASSERT_NE(wide, nullptr) << failure;
        EXPECT_EQ(width, plain->width);
        EXPECT_EQ(height, plain->height);
        EXPECT_TRUE(std::equal(plain->rgba.begin(), plain->rgba.end(), wide));
        slot_decode_avx2_free(wide);
    }
    // A file that is no picture fails in both, with a reason.
    test::writeFile(dir.file("broken.png"), "\x89PNG not really");
    EXPECT_FALSE(eng::loadPixels(dir.file("broken.png")));
    int width = 0, height = 0;
    const char* failure = nullptr;
    EXPECT_EQ(slot_decode_avx2(dir.file("broken.png").c_str(), &width, &height, &failure), nullptr);
    EXPECT_NE(failure, nullptr);
}
#endif

}  // namespace
