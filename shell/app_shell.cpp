#include "shell/app_shell.h"

#include <string>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/welcome.h"
#include "lobby/main.h"
#include "services/market_exchange.h"

AppShell& AppShell::instance() {
    static AppShell shell;
    return shell;
}

// Touching the audio engine first makes it outlive the shell at exit.
AppShell::AppShell() {
    eng::AudioEngine::instance();
}

AppShell::~AppShell() {
    eng::AudioEngine::instance().end();
}

bool AppShell::applicationDidFinishLaunching() {
    auto& director = eng::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    jnihost::exitHandler = [] { eng::Director::instance().end(); };
    // Building the first scene stores as a frame does: its flushes are one
    // write (two fsyncs) at its end, not one each.
    eng::UserDefault::beginFrame();
    // Money a killed process left set aside goes back before anything shows a balance.
    exchange::recover();
    eng::Scene* first = Welcome::scene();
    eng::UserDefault::endFrame();
    director.runWithScene(first);
    return true;
}

void AppShell::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
    if (Main::DataFlag) {
        Main::DataFlag = false;
        eng::Director::instance().end();
        return;
    }
    JNImethod::SendLog("send log");
    // Only a player who has been in the room hall has a room balance to report.
    if (bridge::leadingNumber<int>(HallShared::initgoldnumber) != 0) {
        JNImethod::BackData(std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney)), "0",
                            std::to_string(GameShared::GameRank),
                            std::to_string(GameShared::getCoinAndDiamonds(keys::internetDiamonds)),
                            std::to_string(GameShared::storedLevel(
                                eng::UserDefault::instance().getStringForKey(keys::UserVip))));
    }
}

void AppShell::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::AudioEngine::instance().resumeBackgroundMusic();
}
