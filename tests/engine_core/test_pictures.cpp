#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/file_utils.h"
#include "tests/engine_core/engine_fixture.h"

namespace enginetest {
namespace {

// Removed again when the test program ends.
struct TempRoot {
    std::string dir;
    TempRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine_core_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        std::filesystem::create_directories(std::filesystem::path(dir) / "pic");
    }
    ~TempRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const std::string& root() {
    static const TempRoot temp;
    return temp.dir;
}

}  // namespace

void useTestAssetRoot() {
    eng::FileUtils::instance().setAssetRoot(root());
}

std::string picture(int width, int height) {
    const std::string rel = "pic/w" + std::to_string(width) + "h" + std::to_string(height) + ".png";
    const std::string full = root() + "/" + rel;
    if (!std::filesystem::exists(full)) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4), 200);
        stbi_write_png(full.c_str(), width, height, 4, rgba.data(), width * 4);
    }
    return rel;
}

std::string notAPicture() {
    const std::string rel = "pic/broken.png";
    std::ofstream(root() + "/" + rel) << "not a picture";
    return rel;
}

}  // namespace enginetest
