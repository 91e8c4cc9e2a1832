#pragma once
// Pictures the host stores in the writable directory (activity pictures).
// Their names come from outside and are not trusted: a picture is used only
// when the name leads, after every link, to a regular file inside that
// directory that decodes as a PNG of bounded size.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/texture.h"

namespace frame {

// The largest picture taken: width x height in pixels, and file bytes.
inline constexpr long long kMaxHostPicturePixels = 1024LL * 1024;
inline constexpr std::size_t kMaxHostPictureBytes = 4u << 20;

// The file inside `dir` that `name` leads to (relative to `dir`, or absolute),
// with every link and ".." resolved; empty when there is none or it lies
// outside `dir` or is no regular file.
std::string confinedFile(const std::string& dir, const std::string& name);

// The pixels of `bytes` when they are a whole PNG of at most
// kMaxHostPicturePixels pixels; nullopt otherwise.
std::optional<eng::Pixels> decodeBoundedPng(const std::string& bytes);
inline bool isBoundedPng(const std::string& bytes) {
    return decodeBoundedPng(bytes).has_value();
}

// The texture of the host's picture `name` in the writable directory, or
// nullptr (and a log line) when it fails any rule above.
eng::Texture* loadHostPicture(const std::string& name);

}  // namespace frame
