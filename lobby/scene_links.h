#pragma once
// The scenes the lobby leads to, each behind one function so that a screen
// still being built is a one-line switch. A function gives nullptr while its
// screen does not exist yet, or when its scene could not be built.
#include "engine/scene.h"

namespace lobby {

eng::Scene* mainScene();
eng::Scene* hallScene();
// The machine, for the room chosen in Game::GameStatue and Game::GameRank.
eng::Scene* gameScene();
eng::Scene* fightScene();
eng::Scene* marketScene();
eng::Scene* rankingScene();
eng::Scene* helpScene();
eng::Scene* infoScene();
// `returnTo` is where the activities screen goes back to: 0 the main menu, 1 the room hall.
eng::Scene* activitiesScene(int returnTo);

// Replaces the running scene with a 0.2 s fade to `scene`. Without a scene
// nothing changes, `what` is logged and the result is false.
bool fadeTo(eng::Scene* scene, const char* what);

}  // namespace lobby
