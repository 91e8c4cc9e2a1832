/*
 * Makes small image files on demand for the engine tests, in one temporary directory shared by the
 * whole test program. Callers get names relative to that directory, so useTestAssetRoot() has to
 * point the engine at it before such names can be loaded.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "tests/engine_core/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace enginetest {
namespace {

// Removed again when the test program ends.
const std::string& root() {
    // Created on the first call and kept until exit, so files made by one test can be used again
    // by later ones.
    static const test::TempDir temp;
    if (temp.path().empty()) std::abort();
    return temp.path();
}

}  // namespace

void useTestAssetRoot() {
    eng::FileUtils::instance().setAssetRoot(root());
}

std::string picture(int width, int height) {
    const std::string rel = "pic/w" + std::to_string(width) + "h" + std::to_string(height) + ".png";
    const std::string full = root() + rel;
    // The name holds the size, so a second request for the same size reuses the file. Four bytes
    // per pixel are filled, for example 31 * 5 * 4 = 620.
    if (!std::filesystem::exists(full)) {
        test::writePng(full, width, height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200));
    }
    return rel;
}

std::string notAPicture() {
    const std::string rel = "pic/broken.png";
    test::writeFile(root() + rel, "not a picture");
    return rel;
}

}  // namespace enginetest
