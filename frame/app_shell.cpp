/*
 * Starts the director on an empty scene at launch; going to the background stops the frame loop
 * and then pauses the music, and coming back restarts both in the same order.
 */
#include "frame/app_shell.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"

AppShell& AppShell::instance() {
    static AppShell shell;
    return shell;
}

bool AppShell::applicationDidFinishLaunching() {
    auto& director = eng::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(eng::Scene::create());
    return true;
}

void AppShell::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
}

void AppShell::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::AudioEngine::instance().resumeBackgroundMusic();
}
