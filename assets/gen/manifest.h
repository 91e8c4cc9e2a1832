// The asset manifest: one line per file of the pack, tab separated:
//   path  kind  width  height  look
// kind is png, jpg or sound; sounds have width and height 0. Lines starting with '#' and blank
// lines are ignored. The look is a recipe "name:arg:arg..." for the generator.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace assetgen {

enum class Kind { Png, Jpg, Sound };

struct Entry {
    std::string path;  // relative to the asset root, "slot/..."
    Kind kind = Kind::Png;
    int width = 0;
    int height = 0;
    std::string look;
    int line = 0;  // line number in the manifest, for messages
};

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // "line N: ..." for every rejected line
};

// Reads every line; a bad line is reported in errors and left out, the rest is kept.
Manifest parseManifest(std::istream& in);

// A look split at ':' into its name and arguments.
struct Recipe {
    std::string name;
    std::vector<std::string> args;

    // Argument i, or fallback when it is absent or empty.
    std::string arg(size_t i, const std::string& fallback = {}) const;
};

Recipe parseRecipe(const std::string& look);

// The pieces of text between separators; an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace assetgen
