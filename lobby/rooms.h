#pragma once
// The room hall's three rooms of rising stake and who may enter them.
namespace lobby {

struct Room {
    int tag;
    const char* normal;
    const char* pressed;
    float x;           // design x of the room button and its decorations
    int stake;         // Game::GameRank inside
    const char* code;  // the room as getMessageInit names it
    int jackpot;       // index into jnihost::CaijinMoney
    bool passable;     // a room pass opens it
    int minCoins;      // without a pass: enough coins ...
    int minLevel;      // ... or a high enough player level
};

inline constexpr Room kRooms[] = {
    {7, "slot/hall/btn_novice.png", "slot/hall/btn_novice_press.png", 136, 1, "1", 0, false, 0, 0},
    {8, "slot/hall/btn_intermediate.png", "slot/hall/btn_intermediate_press.png", 400, 10, "10", 1, true, 500,
     1},
    {9, "slot/hall/btn_regal.png", "slot/hall/btn_regal_press.png", 664, 100, "100", 2, true, 5000, 5},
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
