/*
 * Turns the top dictionary of an XML property list into a map from key to scalar value.
 * readPlistDict() loads the text, parses it, finds the dictionary and walks its children in pairs,
 * and scalar() picks each value's kind from its tag. A failure to read, to parse or to find a
 * dictionary logs a warning and ends with an empty map.
 */
#include "engine/plist.h"

#include <tinyxml2.h>

#include <cstring>
#include <optional>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace eng {
namespace {

std::optional<PlistValue> scalar(const tinyxml2::XMLElement& e) {
    const char* name = e.Name();
    const char* text = e.GetText();
    // GetText() is null for an element with no text, and a std::string must not be built from
    // null; an empty string element thus gives empty text.
    std::string content = text ? text : "";
    if (std::strcmp(name, "string") == 0) return PlistValue{PlistValue::Kind::String, content};
    if (std::strcmp(name, "integer") == 0) return PlistValue{PlistValue::Kind::Integer, content};
    if (std::strcmp(name, "real") == 0) return PlistValue{PlistValue::Kind::Real, content};
    if (std::strcmp(name, "true") == 0) return PlistValue{PlistValue::Kind::Bool, "true"};
    if (std::strcmp(name, "false") == 0) return PlistValue{PlistValue::Kind::Bool, "false"};
    return std::nullopt;
}

}  // namespace

PlistDict readPlistDict(const std::string& path) {
    PlistDict dict;
    std::optional<std::string> content = FileUtils::instance().readFile(path);
    if (!content) {
        warn("plist: cannot read %s", path.c_str());
        return dict;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(content->data(), content->size()) != tinyxml2::XML_SUCCESS) {
        warn("plist: %s is not well-formed XML: %s", path.c_str(), doc.ErrorStr());
        return dict;
    }
    // tinyxml2 accepts a document with no element: only a declaration or comments, or a stray end tag.
    const tinyxml2::XMLElement* root = doc.RootElement();
    // A root other than dict is searched for its first dict child; a null root passes through to
    // the check below.
    const tinyxml2::XMLElement* top =
        !root || std::strcmp(root->Name(), "dict") == 0 ? root : root->FirstChildElement("dict");
    if (!top) {
        warn("plist: %s has no dictionary", path.c_str());
        return dict;
    }
    // Children alternate key, value; a key with no value after it is dropped.
    for (const auto* e = top->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0) continue;
        const tinyxml2::XMLElement* value = e->NextSiblingElement();
        if (!value || std::strcmp(value->Name(), "key") == 0) continue;
        const char* key = e->GetText();
        // A value of a kind scalar() does not know, such as an array, adds no entry.
        if (std::optional<PlistValue> v = scalar(*value)) dict[key ? key : ""] = std::move(*v);
        e = value;
    }
    return dict;
}

}  // namespace eng
