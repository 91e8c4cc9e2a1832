// Announcements scrolling in over the board: big wins of this player and the
// broadcasts and default line the host sends.
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/game.h"
#include "game/game_util.h"

using gameutil::text;

namespace {

constexpr int kAskForLineTick = 15;
constexpr float kFontSize = 14;
constexpr float kBarMargin = 12;  // each side, inside the bar's frame

// The line's font size: smaller when the text would run past the bar.
float fittedSize(const std::string& line, float barWidth) {
    const float room = barWidth - 2 * kBarMargin;
    const float width = eng::Font::instance().lineWidth(line, kFontSize);
    return width <= room || width <= 0 ? kFontSize : kFontSize * room / width;
}

}  // namespace

void Game::PublicWinScore(const std::string& line) {
    if (ShowWinFlag) return;  // one at a time; others are dropped
    eng::Sprite* bar = eng::Sprite::create("slot/game/bg_announcement2.png");
    if (!bar) return;
    ShowWinFlag = true;
    // The bar slides in behind the board's inner window, never over the lamps round it.
    eng::Node* window = eng::Node::create();
    window->setClipRect(eng::Rect(frame_.at(299, 293), eng::Size(413 * frame_.sx, 206 * frame_.sy)));
    addChild(window, 2);
    bar->setPosition(505 * frame_.sx, frame_.H + 20 * frame_.sy);
    frame_.fit(bar);
    window->addChild(bar);
    // The text rides on the bar, so one action moves both.
    const eng::Size& size = bar->getContentSize();
    // The line stays inside the bar, so it never runs over the lamps beside it.
    eng::LabelTTF* label = eng::LabelTTF::create(line, "Arial", fittedSize(line, size.width));
    label->setPosition(size.width / 2, size.height / 2);
    bar->addChild(label);
    bar->runAction(eng::Sequence::create(eng::MoveTo::create(1.0f, frame_.at(505, 120)),
                                         eng::DelayTime::create(5.0f),
                                         eng::CallFuncN::create(this, &Game::information)));
}

void Game::information(eng::Node* node) {
    node->getParent()->removeFromParent();  // the bar's window
    ShowWinFlag = false;
}

void Game::ShuaXinPublic(float) {
    // A broadcast that meets a scrolling announcement waits for the next tick.
    if (!jnihost::WinMessageLog || ShowWinFlag) return;
    PublicWinScore(jnihost::WinMessage);
    jnihost::WinMessageLog = false;
}

void Game::ShuaXinMoRenPublic(float) {
    if (Game_ShuaxinTimes == 0) {
        if (jnihost::WinMORenMessage.empty()) return;  // the room's line has not come yet
        PublicWinScore(jnihost::WinMORenMessage);
        Game_ShuaxinTimes = 1;
        return;
    }
    ++Game_ShuaxinTimes;
    if (Game_ShuaxinTimes == kAskForLineTick)
        JNImethod::getMessageInit(text(machine_->stake()), text(machine_->jackpot()));
    if (Game_ShuaxinTimes > kAskForLineTick && !jnihost::WinMessageLog) {
        PublicWinScore(jnihost::WinMORenMessage);
        Game_ShuaxinTimes = 1;
    }
}
