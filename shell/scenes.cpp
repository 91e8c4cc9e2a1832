/*
 * Maps each navigation screen to the scene factory of its class and hands that mapping to the
 * navigation code while the library loads, so navigation can open a scene without including its
 * header.
 */
#include "shell/scenes.h"

#include "fight/fight.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/info.h"
#include "lobby/main.h"
#include "services/activities.h"
#include "services/help.h"
#include "services/market.h"
#include "services/ranking.h"

namespace shell {

eng::Scene* buildScene(nav::Screen screen) {
    switch (screen) {
        case nav::Screen::Main:
            return Main::scene();
        case nav::Screen::Hall:
            return Hall::scene();
        case nav::Screen::Game:
            return Game::scene();
        case nav::Screen::Fight:
            return Fight::scene();
        case nav::Screen::Info:
            return Info::scene();
        case nav::Screen::Market:
            return Market::scene();
        case nav::Screen::Ranking:
            return Ranking::scene();
        case nav::Screen::Activities:
            return Activities::scene();
        case nav::Screen::Help:
            return Help::scene();
    }
    // Each listed screen has returned by now, so only a value outside the cases gets here.
    return nullptr;
}

// Runs during static initialization through the constant below, so it must not depend on globals
// of other source files being constructed yet.
void installScenes() {
    nav::setSceneBuilder(&buildScene);
}

namespace {
// Every process that loads the library navigates, the app shell's or a test's.
const bool installed = (installScenes(), true);
}  // namespace

}  // namespace shell
