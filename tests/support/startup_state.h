#pragma once
// The process-wide start-up state as it is when the library has just been
// loaded, so each test starts the game afresh: clock, loading-tick counters,
// the main menu's exit flag, the hall's balance and the room.
#include "engine/clock.h"
#include "frame/welcome.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"

namespace test {

inline void resetStartUpState() {
    eng::setWallClockBase(1767225600);
    scheduleTimes = 0;
    FLAG = false;
    Main::DataFlag = false;
    Hall::initgoldnumber = "0";
    Game::GameRank = 1;
}

}  // namespace test
