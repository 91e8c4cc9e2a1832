#include "engine/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace eng {
namespace {

std::string withSlash(std::string dir) {
    // The empty test must come first, since back() on an empty string is undefined.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Fixed once against the folder the program started in: a later change of
// folder must not move the player's files, and no reader may take a relative
// one for an asset path.
std::string absoluteDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(dir, ec);
    return withSlash(ec ? dir : full.string());
}

std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return absoluteDir(withSlash(xdg) + "slot");
    if (const char* home = std::getenv("HOME"); home && *home) {
        return absoluteDir(withSlash(home) + ".local/share/slot");
    }
    // No home at all (a bare service account): fall back to the temp dir rather than the cwd.
    return absoluteDir(withSlash(std::filesystem::temp_directory_path().string()) + "slot");
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() {
    const char* env = std::getenv("SLOT_ASSETS");
    // The packaged layout: the asset folder beside the program; the app shell may set another.
    assetRoot_ = withSlash(env && *env ? env : "assets");
}

void FileUtils::setAssetRoot(const std::string& dir) {
    assetRoot_ = withSlash(dir);
}

std::string FileUtils::fullPath(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return assetRoot_ + path;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload makes a failed look-up return false instead of throwing.
    return std::filesystem::is_regular_file(fullPath(path), ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    if (!isFileExist(path)) return std::nullopt;
    std::ifstream in(fullPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // For an empty file this sets the fail bit on content, not on in, so the caller gets an empty
    // string rather than nullopt.
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = absoluteDir(dir);
}

std::string FileUtils::getWritablePath() {
    // Empty means not chosen yet. Creation is tried once; if it fails, the path is still kept and
    // returned.
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        std::error_code ec;
        std::filesystem::create_directories(writablePath_, ec);
        if (ec) warn("FileUtils: cannot create %s: %s", writablePath_.c_str(), ec.message().c_str());
    }
    return writablePath_;
}

}  // namespace eng
