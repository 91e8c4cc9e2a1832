#pragma once
// Reader of XML property-list dictionaries (<plist><dict><key>K</key><string>V</string>...).
// Scalar values are kept with their text; nested dicts and arrays are skipped.
#include <map>
#include <string>

namespace eng {

struct PlistValue {
    enum class Kind { String, Integer, Real, Bool };
    Kind kind = Kind::String;
    std::string text;  // as written; a bool is "true" or "false"
};

using PlistDict = std::map<std::string, PlistValue>;

// The top-level dictionary of the file (path as FileUtils resolves it). A
// missing or broken file gives an empty dictionary and a log line; when a key
// appears twice the later value wins.
PlistDict readPlistDict(const std::string& path);

}  // namespace eng
