#pragma once
// The banker scene on a played-before profile, joined to a round whose
// countdown and stop the test chooses; host data set directly, as in-calls
// store it.
#include <gtest/gtest.h>

#include <string>

#include "bridge/jnihost.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/label.h"
#include "fight/fight.h"
#include "frame/text_table.h"
#include "tests/support/scene_fixture.h"

namespace fighttest {

class FightTest : public test::SceneTest<> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        eng::setWallClockBase(1767225600);
        TextTable::reload();
        store().setBoolForKey("firsttip", false);
        store().setStringForKey("UserVip", "1");
        store().setStringForKey("InternetMoney", "1000");
        store().flush();
        Fight::loadingFlag = 0;
        Fight::totalTime = 0;
    }

    // Opens the scene and joins a round of `seconds` stopping on `stop`.
    Fight* join(int seconds = 20, int stop = 1, const std::string& owner = "2") {
        eng::Scene* scene = Fight::scene();
        if (!scene) {
            ADD_FAILURE() << "no Fight scene";
            return nullptr;
        }
        eng::Director::instance().runWithScene(scene);
        runner_.frame();
        fight_ = dynamic_cast<Fight*>(scene->getChildren().front());
        jnihost::fightInfors = {
            "", std::to_string(seconds), "Rosa", "5000", "3", std::to_string(stop), "5", "4", "0", "1"};
        jnihost::ZhuangOwn = owner;
        run(0.55);
        return fight_;
    }

    void run(double seconds) { runner_.runSeconds(seconds); }
    void press(int tag) { EXPECT_TRUE(runner_.press(tag)) << "no button " << tag; }
    bool called(const std::string& line) const {
        for (const auto& c : host_.calls) {
            if (c == line) return true;
        }
        return false;
    }
    // The text of the running scene's label at design point (x, top d).
    static std::string labelAt(float x, float top) {
        std::string text = "(none)";
        eng::Director::instance().getRunningScene()->visit([&](eng::Node& node, const eng::VisitInfo&) {
            auto* label = dynamic_cast<eng::LabelTTF*>(&node);
            const eng::Vec2 at = node.getPosition();
            if (label && at.x == x && at.y == 480 - top) text = label->getString();
        });
        return text;
    }

    // The banker's rounds as the label beside "TURNS" shows them.
    static std::string roundsShown() {
        std::string text = "(none)";
        eng::Director::instance().getRunningScene()->visit([&](eng::Node& node, const eng::VisitInfo&) {
            auto* label = dynamic_cast<eng::LabelTTF*>(&node);
            if (label && node.getPosition().y == 480 - 20) text = label->getString();
        });
        return text;
    }

    Fight* fight_ = nullptr;
};

}  // namespace fighttest
