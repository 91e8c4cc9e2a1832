#pragma once
// Every visible sentence of the game, looked up by key in "slot/slot_strings.xml".
#include <string>

class TextTable {
  public:
    // The string stored under key; the empty text when the key or the asset is
    // missing. The dictionary is read once and kept.
    static std::string text(const std::string& key);
    // Forgets the kept dictionary: the next lookup reads the asset again
    // (the desktop player's reload key, tests that change the asset root).
    static void reload();
};
