#pragma once
// Scene-to-scene navigation. The scene folders never include one another: a
// scene names the screen it goes to, and the app shell, the one place that
// knows every scene, builds it.
#include "engine/scene.h"

namespace nav {

enum class Screen { Main, Hall, Game, Fight, Info, Market, Ranking, Activities, Help };

// Where the screens opened from several places go back to: one record for
// the process, set by the screen that opens them. The scenes keep the game's
// names for its fields (`Main::TiaoZhuanFlag`, `Activities::ActivitysFlag`).
struct ReturnTo {
    bool hall = false;        // ranking, help and the shop go back to the hall, else the main menu
    bool ranking = false;     // the shop goes back to the ranking
    bool activities = false;  // the shop goes back to the activities
    int activitiesBack = 0;   // the activities go back to: 0 main menu, 1 hall, 2 shop

    // Ranking and help.
    Screen service() const { return hall ? Screen::Hall : Screen::Main; }
    // The shop: the first of activities, ranking, hall that is set.
    Screen shop() const { return activities ? Screen::Activities : ranking ? Screen::Ranking : service(); }
    // The shop is left by its way back: a way back to the activities or the
    // ranking is used once, since those screens lead on by their own records.
    Screen leaveShop();
    // The player information screen: stored as "mainTOinfo", so it survives a restart inside Info.
    static void setInfoFromMain(bool fromMain);
    static Screen info();
};
ReturnTo& returnTo();

// Builds the scene of a screen; nullptr while that screen does not exist yet
// or when its scene cannot be built. Installed once by the app shell.
using SceneBuilder = eng::Scene* (*)(Screen);
void setSceneBuilder(SceneBuilder builder);
eng::Scene* sceneFor(Screen screen);

// Replaces the running scene with a 0.2 s fade to the screen's scene. Without
// a scene nothing changes, a line is logged and the result is false.
bool fadeTo(Screen screen);

const char* screenName(Screen screen);

}  // namespace nav
