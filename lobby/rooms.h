#pragma once
// The room hall's buttons for the three rooms, and who may enter them.
#include "core/rooms.h"

namespace lobby {

struct Room {
    int tag;
    const char* normal;
    const char* pressed;
    float x;  // design x of the room button and its decorations
    const rooms::Room& room;
    const char* code;  // the room as getMessageInit names it
    bool passable;     // a room pass opens it
    int minCoins;      // without a pass: enough coins ...
    int minLevel;      // ... or a high enough player level
};

inline constexpr Room kRooms[] = {
    {7, "slot/hall/btn_novice.png", "slot/hall/btn_novice_press.png", 136, rooms::kRooms[0], "1", false, 0,
     0},
    {8, "slot/hall/btn_intermediate.png", "slot/hall/btn_intermediate_press.png", 400, rooms::kRooms[1], "10",
     true, 500, 1},
    {9, "slot/hall/btn_regal.png", "slot/hall/btn_regal_press.png", 664, rooms::kRooms[2], "100", true, 5000,
     5},
};

// The room of a button tag; nullptr for any other tag.
const Room* roomForTag(int tag);

enum class Entry {
    Open,      // into the machine
    NeedPass,  // offer the room pass
    Refused,   // a toast, and the player stays
};

// The novice room turns away only a negative balance; the upper rooms open
// with enough coins, a high enough level or the room pass.
Entry entryFor(const Room& room, int coins, int level, bool pass);

}  // namespace lobby
