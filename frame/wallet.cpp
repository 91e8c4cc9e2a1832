// The process-wide game state and the wallet: balances and counters stored as
// signed decimal text in the profile.
#include <string>

#include "bridge/number_text.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/game.h"

std::string Game::mygoldnumber = "0";
std::string Game::diamond_number = "0";
int Game::GameStatue = 0;
int Game::GameRank = 1;

int Game::getCoinAndDiamonds(const std::string& key) {
    const std::string text = eng::UserDefault::instance().getStringForKey(key);
    eng::log("wallet %s: \"%s\"", key.c_str(), text.c_str());
    return bridge::leadingNumber<int>(text);
}

void Game::setCoinAndDiamonds(const std::string& key, int value) {
    auto& store = eng::UserDefault::instance();
    store.setStringForKey(key, std::to_string(value));
    store.flush();
}

float Game::getYaCoinTotal(int level, int amount, bool steep) {
    // 128 bits hold 200·L³ for every int level, so a level straight from the
    // server cannot overflow the cost.
    const __int128 l = level;
    const __int128 perLevel = (steep ? 200 * l * l * l : 200 * l * l) + 400 * l + 400;
    const double stored = eng::UserDefault::instance().getFloatForKey("YaZhuTotalBaiFenBi");
    return static_cast<float>(stored + amount / static_cast<double>(perLevel) * 100);
}
