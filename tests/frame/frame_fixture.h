#pragma once
// The start-up tests on the shared scene set-up, with the process-wide
// start-up state at its load values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/jnihost.h"
#include "engine/clock.h"
#include "engine/store.h"
#include "frame/welcome.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/startup_state.h"

namespace frametest {

// The out-calls, with a view of start-up's own.
class HostRecorder : public test::HostRecorder {
  public:
    // The calls of start-up and the app shell only: once the main menu opens
    // it talks to the host too, and that is not what these tests are about.
    std::vector<std::string> startupCalls() const {
        static const char* const kStartup[] = {"UMengPoint 1 ",  "UMengPoint 2 ", "getInternetData ",
                                               "getActNomoney ", "UMengGamePay ", "BackChange ",
                                               "SendLog ",       "BackData "};
        std::vector<std::string> kept;
        for (const std::string& c : calls) {
            for (const char* prefix : kStartup) {
                if (c.rfind(prefix, 0) == 0) {
                    kept.push_back(c);
                    break;
                }
            }
        }
        return kept;
    }
};

using ProfileTest = test::ProfileTest;

class StartTest : public test::SceneTest<HostRecorder> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        test::resetStartUpState();
    }

    // A profile that has been through a first start and a server sync.
    void presetLaterStart(int coins, int diamonds, const std::string& vip) {
        Welcome::isHaveSaveFile();
        store().setStringForKey("userName", "p1042");
        store().setStringForKey("UserVip", vip);
        store().flush();
        Game::setCoinAndDiamonds("InternetMoney", coins);
        Game::setCoinAndDiamonds("internetDiamonds", diamonds);
    }

    // The server's account and one activity, as the host's in-calls leave them.
    static void serverAnswers(int coins, int diamonds = 0) {
        jnihost::Usermoney = coins;
        jnihost::UserDiamonds = diamonds;
        jnihost::ActLength = 1;
    }
};

}  // namespace frametest
