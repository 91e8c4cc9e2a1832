#pragma once
// The single-player machine scene, and the process-wide game state that
// outlives it (balances, room) with the wallet operations every scene uses.
#include <string>

#include "engine/scene.h"

class Game : public eng::Layer {
public:
    // In-memory balances, decimal text; reloaded from the wallet when a game scene is created.
    static std::string mygoldnumber;
    static std::string diamond_number;
    // 0 stand-alone, 1 room game; the room's stake 1, 10 or 100.
    static int GameStatue;
    static int GameRank;

    // Wallet: the leading decimal integer of the stored text (0 when absent or not a number).
    static int getCoinAndDiamonds(const std::string& key);
    // Stores the decimal text and flushes at once.
    static void setCoinAndDiamonds(const std::string& key, int value);
    // Level-bar percentage after betting `amount` at `level`.
    static float getYaCoinTotal(int level, int amount, bool steep);
};
