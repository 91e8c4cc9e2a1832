#pragma once
// Where files live: pictures, sounds and text assets under the asset root
// ("slot/..."), and the player's files under the writable directory.
#include <optional>
#include <string>

namespace eng {

class FileUtils {
  public:
    static FileUtils& instance();

    // Default root: $SLOT_ASSETS when set, else the build's asset folder.
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }

    // A relative path is taken from the asset root; an absolute one is kept.
    std::string fullPath(const std::string& path) const;
    // Both resolve the path as fullPath does; only regular files count.
    bool isFileExist(const std::string& path) const;
    std::optional<std::string> readFile(const std::string& path) const;

    // Absolute, and always ends with '/': a relative directory (set, or from
    // $XDG_DATA_HOME) is taken from the current folder when it is given.
    // Default: $XDG_DATA_HOME/slot/ or ~/.local/share/slot/, created on first
    // use; a directory that is set is used as it is.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath();

  private:
    FileUtils();

    std::string assetRoot_;
    std::string writablePath_;
};

}  // namespace eng
