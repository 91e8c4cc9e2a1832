// Where the tests find the manifest and the generated pack, and small file helpers.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/gen/manifest.h"
#include "tests/support/temp_dir.h"

namespace packtest {

namespace fs = std::filesystem;

inline std::string manifestPath() {
    if (const char* env = std::getenv("SLOT_MANIFEST_FILE")) return env;
#ifdef SLOT_MANIFEST_FILE
    return SLOT_MANIFEST_FILE;
#else
    return "assets/manifest.tsv";
#endif
}

inline fs::path packRoot() {
    if (const char* env = std::getenv("SLOT_ASSETS")) return env;
    return SLOT_BUILD_ASSET_ROOT;
}

using test::readFile;
using test::writeFile;

// The repository's manifest, parsed once.
inline const assetgen::Manifest& manifest() {
    static const assetgen::Manifest parsed = [] {
        std::ifstream in(manifestPath());
        return assetgen::parseManifest(in);
    }();
    return parsed;
}

inline const assetgen::Entry* find(const std::string& path) {
    for (const assetgen::Entry& e : manifest().entries)
        if (e.path == path) return &e;
    return nullptr;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The shared temporary folder, as a path to join names to.
class TempDir {
  public:
    fs::path path() const { return fs::path(dir_.path()).parent_path(); }

  private:
    test::TempDir dir_;
};

}  // namespace packtest
