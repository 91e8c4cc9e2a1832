// Writing pictures and sounds to files. Each function returns an empty string on success,
// else a message saying what failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) RGBA, row-major, width * height * 4 bytes.
std::string writePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height);
std::string writeJpg(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height);

constexpr int kSampleRate = 22050;

// Mono samples in [-1, 1] at kSampleRate.
std::string writeWav(const std::string& file, const std::vector<float>& samples);
// serial is the Ogg stream serial number; fixed per file so the bytes never change.
std::string writeOgg(const std::string& file, const std::vector<float>& samples, int serial);
std::string writeMp3(const std::string& file, const std::vector<float>& samples);

}  // namespace assetgen
