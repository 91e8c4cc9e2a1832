#pragma once
// The three rooms of rising stake: the facts the hall and the machine share.
#include <string>

namespace rooms {

struct Room {
    int stake;               // coins a unit costs (Game::GameRank inside)
    int jackpot;             // index into jnihost::CaijinMoney
    const char* place;       // analytics place of the machine in this room
    int luckDiamonds;        // diamonds a luck-lamp stop gives
    const char* titleImage;  // the machine's room title
};

inline constexpr Room kRooms[] = {
    {1, 0, "7", 1, "slot/game/words_novice.png"},
    {10, 1, "8", 3, "slot/game/words_intermediate.png"},
    {100, 2, "9", 9, "slot/game/words_regal.png"},
};

// The room of a stake; any stake that is not 10 or 100 plays as the novice room.
inline const Room& forStake(int stake) {
    for (const Room& room : kRooms) {
        if (room.stake == stake) return room;
    }
    return kRooms[0];
}

// The machine's picture of the diamonds a streak or a luck stop gives in the room.
inline std::string diamondsImage(const Room& room) {
    return "slot/game/diamondnumber_" + std::to_string(room.luckDiamonds) + ".png";
}

}  // namespace rooms
