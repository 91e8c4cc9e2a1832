// Where the tests find the manifest and the generated pack, and small file helpers.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "assets/gen/manifest.h"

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
    return SLOT_DEFAULT_ASSET_ROOT;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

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

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "assets_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace packtest
