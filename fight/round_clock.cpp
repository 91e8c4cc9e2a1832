// The round clock: joining the server, the betting countdown, closing a
// round and waiting for the next round's time.
#include "banker/round_clock.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/navigation.h"
#include "frame/popup_layer.h"
#include "frame/profile_keys.h"
#include "frame/text_table.h"

void Fight::Loading() {
    loading_ = addPopup(5);
    // Without a popup the join simply goes on unseen; joined() tests loading_ before removing it.
    if (!loading_) return;
    addText(loading_, TextTable::text("Loadingtitle"), 20, {255, 255, 255}, 400, 270, 1);
    if (eng::Sprite* wheel = eng::Sprite::create("slot/public/loadingbar.png")) {
        wheel->setPosition(frame_.at(400, 230));
        frame_.fit(wheel);
        loading_->addChild(wheel, 1);
        wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360)));
    }
}

// Here -1 means that no answer has come, because init cleared the seconds before the login. The
// wait ends in joined() or giveUpJoining(), and both stop this timer.
void Fight::FightShuaXinloading(float) {
    if (banker::joinWaitOver(loadingFlag)) {
        unschedule(&Fight::FightShuaXinloading);
        // Join data that lands on the last tick still joins: the round has begun on the server.
        if (fightmsg::roundSeconds() != -1 && !fightmsg::refused()) {
            joined();
            return;
        }
        giveUpJoining();
        return;
    }
    // Refusal is tested before the seconds, so a refused player does not join even if a round time
    // has arrived.
    if (fightmsg::refused()) {
        giveUpJoining();
        return;
    }
    if (fightmsg::roundSeconds() == -1) return;
    joined();
}

// Unlike leave(), this sends no exit and asks nothing of the table, as the player has not joined.
// The wallet watch is released by the destructor.
void Fight::giveUpJoining() {
    JNImethod::ShowToast(TextTable::text("loginFail"));
    unscheduleAllSelectors();
    leaving_ = true;
    updateBackKey();
    nav::fadeTo(nav::Screen::Main);
}

void Fight::joined() {
    if (loading_) {
        loading_->removeFromParent();
        loading_ = nullptr;
    }
    unschedule(&Fight::FightShuaXinloading);
    // The round the player joins is in its betting phase.
    BroadTrue = true;
    ShuaXinInitData();
    applyJoinBanker();
    announcement_->setString(jnihost::fightInfors[0]);
    if (fightmsg::roundSeconds() >= 0) {
        startCountdown();
        schedule(&Fight::update, 1.0f);
    }
    // A profile without the key counts as a first visit. The flag is stored and flushed before the
    // guide opens, so the guide does not return even if the game is closed while it is up.
    if (eng::UserDefault::instance().getBoolForKey(keys::firsttip, true)) {
        eng::UserDefault::instance().setBoolForKey(keys::firsttip, false);
        eng::UserDefault::instance().flush();
        GuideTips();
    }
}

void Fight::startCountdown() {
    countdown = fightmsg::roundSeconds();
    // The stop belongs to the round whose time it came with; a later message cannot move it.
    table_->beginRound(fightmsg::stopValue());
    // A negative countdown has to become 0 before the cast, since -5 as an unsigned value would be
    // a huge repeat count.
    schedule(&Fight::timeloading, 1.0f, static_cast<unsigned>(std::max(countdown, 0)));
}

void Fight::showDigit(int digit, float x) {
    eng::Sprite* sprite = eng::Sprite::create("slot/fight/number_red.png",
                                              eng::Rect(static_cast<float>(digit) * 36, 0, 36, 54));
    if (!sprite) return;
    sprite->setPosition(frame_.at(x, 190));
    frame_.fit(sprite);
    addChild(sprite, 3);
    sprite->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f), eng::RemoveSelf::create()));
}

void Fight::timeloading(float) {
    const banker::CountdownTick tick = banker::countdownTick(countdown);
    if (tick.shown >= 0) {
        // Both places are filled: 37 shows as 3 and 7, and 5 as 0 and 5. A negative value shows
        // nothing.
        showDigit(tick.shown / 10, 488);
        showDigit(tick.shown % 10, 524);
    }
    if (tick.runSound) playEffect("slot/run.wav");
    if (tick.voice) {
        if (tick.seedFirst) srand48(static_cast<long>(eng::wallTime()));
        static const char* const voices[] = {"slot/wrc_add_voice_full.ogg", "slot/wrc_add_voice_1.ogg",
                                             "slot/wrc_add_voice_2.ogg", nullptr};
        // The null entry is one of the four choices, so about one pick in four stays silent.
        if (const char* voice = voices[lrand48() % 4]) playEffect(voice);
    }
    if (tick.runStarts) {
        countdown = fightmsg::roundSeconds();
        // The timer is stopped before the run begins, and the return below means that this tick
        // reports no bets.
        unschedule(&Fight::timeloading);
        working();
        return;
    }
    if (tick.report) reportBets();
}

void Fight::update(float) {
    if (jnihost::ChatFlag) {
        ChatMessage(jnihost::ChatName);
        // Cleared once shown, or the same message would come up again every second.
        jnihost::ChatFlag = false;
    }
    ShuaXinInitData();
}

// The timer's way into getNextTimes, which takes this timer off again.
void Fight::closeResults(float) {
    getNextTimes(0);
}

void Fight::getNextTimes(int) {
    if (leaving_) return;
    if (resultsShown) {
        if (jnihost::BaoZhuangSta) Baozhuang();
        if (table_->bigBankerWin(fightmsg::bankerResult())) winflash(0);
        // init sets this to 0, so the point is sent once per scene, when its first results close.
        if (firstRoundReported == 0) {
            JNImethod::UMengPoint("4", "47");
            firstRoundReported = 1;
        }
        setZero();
        if (results_) {
            results_->removeFromParent();
            results_ = nullptr;
        }
        resultsShown = false;
        updateBackKey();
    }
    setButtonEnabled(true);
    setButtonDown(false);
    playEffect("slot/slot_end.ogg");
    fightmsg::forgetRoundSeconds();
    // Only the answer to this request starts the next round; one sent earlier is stale.
    jnihost::TimeFlag = false;
    fightmsg::askNextRound();
    unschedule(&Fight::closeResults);
    schedule(&Fight::timesFlash, 0.05f);
}

void Fight::timesFlash(float) {
    switch (banker::roundWaitTick(totalTime)) {
        case banker::RoundWait::Waiting:
            break;
        case banker::RoundWait::AskAgain:
            JNImethod::ShowToast(TextTable::text("FightOutService"));
            jnihost::TimeFlag = false;
            fightmsg::askNextRound();
            // The flag was cleared just above, so there is no answer to look at before the next
            // tick.
            return;
        case banker::RoundWait::GiveUp:
            JNImethod::ShowToast(TextTable::text("FightOutService"));
            JNImethod::ShowToast(TextTable::text("FightOutService"));
            leave(true, true);
            return;
    }
    if (!jnihost::TimeFlag) return;
    BroadTrue = true;
    // The counter is static: left as it is, this wait's ticks would count against the next wait,
    // even in a later scene.
    totalTime = 0;
    jnihost::TimeFlag = false;
    unschedule(&Fight::timesFlash);

    const banker::RoundCount count = table_->countRound();
    if (count.show) roundsLabel_->setString(std::to_string(count.games));
    // Returning here keeps startCountdown from beginning a round on a table that has just been
    // left.
    if (count.leave) {
        leave(true, false);
        return;
    }
    // A new banker takes the seat before startCountdown begins the round on the table.
    if (jnihost::ZhuangNew) applyNewBanker();
    startCountdown();
}

void Fight::setButtonEnabled(bool on) {
    // A column held down at this moment would otherwise go on adding to its bet.
    if (!on) stopHoldTimers();
    // The pointers are used unchecked, so Bet() must have filled all ten; init fails when Bet
    // does.
    for (eng::ControlButton* button : buttons_) button->setEnabled(on);
}

void Fight::setButtonDown(bool down) {
    for (eng::ControlButton* button : buttons_) button->setHighlighted(down);
    const float top = down ? 454 : 452;
    for (int c = 0; c < 8; ++c) {
        // Here top counts down from the upper edge while the engine counts up from the bottom.
        // With H 480 and sy 1, 452 gives 28 and 454 gives 26, so icons and odds sink by 2 along
        // with the pressed buttons.
        icons_[c]->setPositionY(frame_.H - top * frame_.sy);
        odds_[c]->setPositionY(frame_.H - top * frame_.sy);
    }
}
