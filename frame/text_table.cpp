/*
 * Looks up strings in a dictionary read on first use. The pointer is null only until that read, so
 * even an empty dictionary is kept and not read again before reload().
 */
#include "frame/text_table.h"

#include <memory>

#include "engine/plist.h"

namespace {

const char* const kAsset = "slot/slot_strings.xml";

std::unique_ptr<eng::PlistDict>& cached() {
    static std::unique_ptr<eng::PlistDict> dict;
    return dict;
}

}  // namespace

std::string TextTable::text(const std::string& key) {
    auto& dict = cached();
    if (!dict) dict = std::make_unique<eng::PlistDict>(eng::readPlistDict(kAsset));
    auto it = dict->find(key);
    if (it == dict->end() || it->second.kind != eng::PlistValue::Kind::String) return {};
    return it->second.text;
}

void TextTable::reload() {
    cached().reset();
}
