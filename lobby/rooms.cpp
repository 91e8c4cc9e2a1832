/*
 * Finds a hall room by its button tag and picks the entry result; tag 8 with 499 coins at level 0
 * and no pass gives NeedPass.
 */
#include "lobby/rooms.h"

namespace lobby {

const Room* roomForTag(int tag) {
    for (const Room& room : kRooms) {
        if (room.tag == tag) return &room;
    }
    return nullptr;
}

Entry entryFor(const Room& room, int coins, int level, bool pass) {
    if (!room.passable) return coins < 0 ? Entry::Refused : Entry::Open;
    return coins >= room.minCoins || level >= room.minLevel || pass ? Entry::Open : Entry::NeedPass;
}

}  // namespace lobby
