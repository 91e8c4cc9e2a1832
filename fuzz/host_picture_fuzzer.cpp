// The loader of host-named pictures on an arbitrary name and file: the input
// is the name, a newline, then the bytes of the writable directory's
// "pic.png". Whatever the name, a picture is used only from a regular file
// inside the writable directory, only as a whole PNG within the pixel bound,
// and never a fault. Beside the directory lies a real picture, and a link
// inside leads out to it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/file_utils.h"
#include "engine/texture.h"
#include "frame/host_picture.h"
#include "fuzz/fuzz_support.h"

namespace {

// A real 1 x 1 PNG.
const unsigned char kTinyPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                  0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                                  0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                  0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                                  0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

void write(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good());
}

struct Setup {
    std::string dir;   // the writable directory, canonical, with '/'
    std::string real;  // a real picture outside it
};

const Setup& setup() {
    static const Setup s = [] {
        fuzz::quietLog();
        const std::string root = std::filesystem::canonical(fuzz::scratchDir()).string() + "/";
        Setup made{root + "profile/", root + "outside.png"};
        std::filesystem::create_directories(made.dir);
        write(made.real, reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
        FUZZ_CHECK(::symlink(made.real.c_str(), (made.dir + "out.png").c_str()) == 0);
        eng::FileUtils::instance().setWritablePath(made.dir);
        return made;
    }();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Setup& s = setup();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string name = input.substr(0, cut);
    const std::string bytes = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    write(s.dir + "pic.png", bytes.data(), bytes.size());
    // Each input judged afresh, not by a texture an earlier one left in the cache.
    eng::TextureCache::instance().removeAll();

    const eng::Texture* texture = frame::loadHostPicture(name);
    if (texture) {
        const std::string file = std::filesystem::canonical(texture->path).string();
        FUZZ_CHECK(file.compare(0, s.dir.size(), s.dir) == 0);
        FUZZ_CHECK(std::filesystem::is_regular_file(file));
        FUZZ_CHECK(texture->width > 0 && texture->height > 0);
        FUZZ_CHECK(static_cast<long long>(texture->width) * texture->height <= frame::kMaxHostPicturePixels);
    }
    // The one file the input wrote is used exactly when its bytes are a bounded PNG.
    if (name == "pic.png") FUZZ_CHECK((texture != nullptr) == frame::isBoundedPng(bytes));
    FUZZ_CHECK(frame::loadHostPicture("out.png") == nullptr);
    FUZZ_CHECK(frame::loadHostPicture(s.real) == nullptr);
    return 0;
}
