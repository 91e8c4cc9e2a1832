/*
 * Reads the manifest text into checked entries and takes looks apart into recipes. Each line is
 * split at tabs and passes through checkFields, which fills an Entry and gives the reason when it
 * is unusable; parseManifest then files it under entries or errors. The generator relies on these
 * checks: a path that stays under slot/, an extension that fits the kind, and picture sizes from 1
 * to 4096.
 */
#include "assets/gen/manifest.h"

#include <charconv>
#include <set>

namespace assetgen {
namespace {

// The whole text has to be a number: "12x", "" and "+5" fail, and so does a value too large for
// int. "-3" does parse and is turned away by the range check in checkFields.
bool parseSize(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Empty when the line is good, else the reason.
std::string checkFields(const std::vector<std::string>& fields, Entry& entry) {
    // The checks stop at the first problem. The entry may be half filled by then, which does no
    // harm as parseManifest drops it.
    if (fields.size() != 5) return "expected 5 tab-separated fields, found " + std::to_string(fields.size());
    entry.path = fields[0];
    // The length test refuses a bare "slot/", which names no file.
    if (entry.path.rfind("slot/", 0) != 0 || entry.path.size() <= 5) return "path must start with slot/";
    // Two dots are refused anywhere, so even "slot/a..b.png" is turned away.
    if (entry.path.find("..") != std::string::npos || entry.path.find('\\') != std::string::npos ||
        entry.path.find("//") != std::string::npos)
        return "path must stay inside the asset root";
    const std::string& kind = fields[1];
    if (kind == "png") {
        entry.kind = Kind::Png;
        if (!endsWith(entry.path, ".png")) return "a png entry must be a .png file";
    } else if (kind == "jpg") {
        entry.kind = Kind::Jpg;
        if (!endsWith(entry.path, ".jpg")) return "a jpg entry must be a .jpg file";
    } else if (kind == "sound") {
        entry.kind = Kind::Sound;
        if (!endsWith(entry.path, ".ogg") && !endsWith(entry.path, ".mp3") && !endsWith(entry.path, ".wav"))
            return "a sound must be a .ogg, .mp3 or .wav file";
    } else {
        return "unknown kind '" + kind + "' (png, jpg or sound)";
    }
    if (!parseSize(fields[2], entry.width) || !parseSize(fields[3], entry.height))
        return "width and height must be whole numbers";
    if (entry.kind == Kind::Sound) {
        if (entry.width != 0 || entry.height != 0) return "a sound has width and height 0";
    } else if (entry.width < 1 || entry.height < 1 || entry.width > 4096 || entry.height > 4096) {
        return "picture size must be 1 to 4096 pixels each way";
    }
    entry.look = fields[4];
    if (entry.look.empty()) return "the look is empty";
    return {};
}

}  // namespace

Manifest parseManifest(std::istream& in) {
    Manifest manifest;
    std::set<std::string> seen;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // Files with CRLF line ends leave a '\r' that would otherwise end up in the look.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        Entry entry;
        entry.line = line;
        std::string reason = checkFields(split(text, '\t'), entry);
        // Only a line that passed its checks claims its path. Of two good lines with one path the
        // first is kept and the second reported.
        if (reason.empty() && !seen.insert(entry.path).second) reason = "duplicate path " + entry.path;
        if (reason.empty()) {
            manifest.entries.push_back(std::move(entry));
        } else {
            manifest.errors.push_back("line " + std::to_string(line) + ": " + reason);
        }
    }
    return manifest;
}

// An empty argument counts as absent, so "word:A:" gets the same default style as "word:A".
std::string Recipe::arg(size_t i, const std::string& fallback) const {
    return i < args.size() && !args[i].empty() ? args[i] : fallback;
}

Recipe parseRecipe(const std::string& look) {
    std::vector<std::string> parts = split(look, ':');
    Recipe recipe;
    // parts[0] exists even for an empty look, because split never returns an empty list.
    recipe.name = parts[0];
    recipe.args.assign(parts.begin() + 1, parts.end());
    return recipe;
}

// Keeps empty pieces: "a::b" gives "a", "", "b" and "a:" gives "a", "". After a trailing separator
// start equals the text's length, which substr accepts and answers with an empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace assetgen
