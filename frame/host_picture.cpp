#include "frame/host_picture.h"

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

// Private to this file (PNG only), like the engine's own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/file_utils.h"
#include "engine/log.h"

namespace frame {
namespace {

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Every chunk after the signature lies whole inside the bytes, up to IEND,
// and no picture-data chunk is empty. The decoder takes chunk lengths on
// trust and grows its buffer to them before reading, so a few bytes could
// otherwise make it ask for gigabytes; and it copies an empty first data
// chunk into a buffer it has not made (a null pointer).
bool chunksFit(const std::string& bytes, std::size_t start) {
    std::size_t at = start;
    while (bytes.size() - at >= 12) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if (length > bytes.size() - at - 12) return false;
        if (length == 0 && bytes.compare(at + 4, 4, "IDAT") == 0) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + length;
    }
    return false;
}

}  // namespace

// Both paths are resolved before they are compared, so ".." and symbolic links are judged by where
// they lead. The root ends in a slash, so /data/files2/a does not pass as lying in /data/files. A
// path that does not exist resolves to an empty string and is refused.
std::string confinedFile(const std::string& dir, const std::string& name) {
    if (name.empty() || dir.empty() || name.find('\0') != std::string::npos) return {};
    std::string root = realPath(dir);
    if (root.empty()) return {};
    if (root.back() != '/') root += '/';
    std::string file = realPath(name.front() == '/' ? name : root + name);
    if (file.size() <= root.size() || file.compare(0, root.size(), root) != 0) return {};
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return file;
}

std::optional<eng::Pixels> decodeBoundedPng(const std::string& bytes) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || bytes.size() > kMaxHostPictureBytes) return std::nullopt;
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
    }
    if (!chunksFit(bytes, sizeof kSignature)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > kMaxHostPicturePixels) {
        return std::nullopt;
    }
    // A header alone proves nothing: the whole picture must decode.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    eng::Pixels decoded{
        width, height,
        std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return decoded;
}

eng::Texture* loadHostPicture(const std::string& name) {
    const std::string file = confinedFile(eng::FileUtils::instance().getWritablePath(), name);
    if (file.empty()) {
        eng::log("host picture: '%s' is no file inside the writable directory", name.c_str());
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    bytes.reserve(kMaxHostPictureBytes / 16);
    char chunk[4096];
    while (in && bytes.size() <= kMaxHostPictureBytes) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    std::optional<eng::Pixels> pixels = decodeBoundedPng(bytes);
    if (!pixels) {
        eng::log("host picture: '%s' is no whole PNG of bounded size", name.c_str());
        return nullptr;
    }
    // The picture checked is the picture drawn: the file may change after this.
    return eng::TextureCache::instance().addImageData(file, std::move(*pixels));
}

}  // namespace frame
