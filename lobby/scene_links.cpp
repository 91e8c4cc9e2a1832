/*
 * Gives each lobby destination a function and makes the switch between scenes. Main, hall and game
 * ask their class for a scene; the rest return nullptr, which fadeTo turns into a log line and
 * false, so a caller may pass it a result unchecked.
 */
#include "lobby/scene_links.h"

#include "engine/director.h"
#include "engine/log.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"

namespace lobby {

eng::Scene* mainScene() {
    return Main::scene();
}
eng::Scene* hallScene() {
    return Hall::scene();
}
eng::Scene* gameScene() {
    return Game::scene();
}
eng::Scene* fightScene() {
    return nullptr;
}
eng::Scene* marketScene() {
    return nullptr;
}
eng::Scene* rankingScene() {
    return nullptr;
}
eng::Scene* helpScene() {
    return nullptr;
}
eng::Scene* infoScene() {
    return nullptr;
}
eng::Scene* activitiesScene(int) {
    return nullptr;
}

bool fadeTo(eng::Scene* scene, const char* what) {
    if (!scene) {
        eng::log("lobby: no %s scene to go to", what);
        return false;
    }
    eng::Director::instance().replaceScene(eng::TransitionFade::create(0.2f, scene));
    return true;
}

}  // namespace lobby
