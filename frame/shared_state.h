#pragma once
// Process-wide state that scenes of several folders share. Each scene class
// derives from its holder, so inside the scene the names stay the game's own
// (`Game::mygoldnumber`, `Hall::initgoldnumber`); a scene of another folder
// names the holder (`GameShared::mygoldnumber`), never the other scene.
#include <string>

#include "core/levels.h"

// The machine's balances and room, and the profile's reads and writes of
// the wallet (frame/wallet.h, the one owner of the balances).
class GameShared {
  public:
    // The balances shown, decimal text: set when a game scene is created and
    // moved by every amount the wallet moves, so what a scene took off them
    // stays taken; a model that declares what it keeps in flight (the
    // machine) sets them from the wallet itself.
    static std::string mygoldnumber;
    static std::string diamond_number;
    // 0 stand-alone, 1 room game; the room's stake 1, 10 or 100.
    static int GameStatue;
    static int GameRank;

    // The leading decimal integer of the stored text (0 when absent or not a number).
    static int getCoinAndDiamonds(const std::string& key);
    // Stores the decimal text and flushes at once; a balance through the
    // wallet's set(), which a running model must not use.
    static void setCoinAndDiamonds(const std::string& key, int value);
    // Level-bar percentage after betting `amount` at `level`.
    static float getYaCoinTotal(int level, int amount, bool steep);
    // The highest player level.
    static constexpr int kTopLevel = levels::kTop;
    // The player's level as stored ("UserVip"), read into 0 to kTopLevel: a
    // stored value out of its range is clamped where it is read.
    static int storedLevel(const std::string& text);
    // The same from the stored percentage `stored` ("YaZhuTotalBaiFenBi").
    static float levelPercent(double stored, int level, int amount, bool steep);
};

// The room hall's balance at its creation and at every button press, which
// the machine measures a room visit against.
class HallShared {
  public:
    // The coin balance as decimal text: "0" until the hall is first created.
    static std::string initgoldnumber;
};
