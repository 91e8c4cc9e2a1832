/*
 * Maps a screen to a scene through one installed builder and fades to it, while a process-wide
 * record and one stored flag tell shared screens where to return. fadeTo() needs setSceneBuilder()
 * to have run: until then sceneFor() gives null and the running scene stays.
 */
#include "frame/navigation.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace nav {
namespace {

SceneBuilder builder = nullptr;

}  // namespace

ReturnTo& returnTo() {
    static ReturnTo record;
    return record;
}

// The target is read before any flag is cleared, and only the flag that chose it goes. With
// activities and ranking both set, the first call returns Activities, the second Ranking, later
// ones the hall or main menu. `hall` stays, since service() reads it too.
Screen ReturnTo::leaveShop() {
    const Screen back = shop();
    if (back == Screen::Activities) activities = false;
    if (back == Screen::Ranking) ranking = false;
    return back;
}

void ReturnTo::setInfoFromMain(bool fromMain) {
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey(keys::mainTOinfo, fromMain);
    store.flush();
}

Screen ReturnTo::info() {
    return eng::UserDefault::instance().getBoolForKey(keys::mainTOinfo) ? Screen::Main : Screen::Hall;
}

void setSceneBuilder(SceneBuilder build) {
    builder = build;
}

eng::Scene* sceneFor(Screen screen) {
    return builder ? builder(screen) : nullptr;
}

bool fadeTo(Screen screen) {
    eng::Scene* scene = sceneFor(screen);
    if (!scene) {
        eng::warn("lobby: no %s scene to go to", screenName(screen));
        return false;
    }
    eng::Director::instance().replaceScene(eng::TransitionFade::create(0.2f, scene));
    return true;
}

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::Main:
            return "main menu";
        case Screen::Hall:
            return "room hall";
        case Screen::Game:
            return "machine";
        case Screen::Fight:
            return "banker mode";
        case Screen::Info:
            return "player information";
        case Screen::Market:
            return "shop";
        case Screen::Ranking:
            return "ranking";
        case Screen::Activities:
            return "activities";
        case Screen::Help:
            return "help";
    }
    return "unknown";
}

}  // namespace nav
