// The machine's layout in the design frame: board, player panel, the number
// displays, menus, streak lamps, the running light and the decoration.
#include <string>

#include "bridge/jnihost.h"
#include "core/rooms.h"
#include "engine/action_interval.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "frame/machine_layout.h"
#include "frame/profile_keys.h"
#include "frame/scene_ui.h"
#include "frame/text_table.h"
#include "game/game.h"
#include "game/game_util.h"

using gameutil::profile;
using gameutil::text;

// --- the parts ---

void Game::buildBoard() {
    // Each build method here reads machine_, so the machine must exist before the first of them
    // runs.
    addSprite(this, "slot/fight/bg.jpg", 400, 240, 0);

    const bool standAlone = !machine_->inRoom();
    const int s = machine_->stake();
    // A stake of 10 or 100 takes "Bettitle" and gets its number in a label of its own. Any other
    // stake leaves stakeText empty and takes "Bettitle1" in a room or "Bettitle0" stand-alone.
    std::string title = "Bettitle0", stakeText;
    if (s == 10 || s == 100) {
        title = "Bettitle";
        stakeText = text(s);
    } else if (!standAlone) {
        title = "Bettitle1";
    }
    const eng::Color3B titleColour(252, 245, 131);
    // Anchored at its left edge, so 500 plus the label's width is where the title ends and the
    // stake can follow.
    eng::LabelTTF* titleLabel = addText(TextTable::text(title), 18, titleColour, 500, 120, 0, {0.0f, 0.5f});
    // The stake follows the title one blank on, as it does inside "Stake: 1".
    const float stakeX = 500 + titleLabel->getContentSize().width + eng::Font::instance().lineWidth(" ", 18);
    addText(stakeText, 18, titleColour, stakeX, 120, 0, {0.0f, 0.5f});

    // Looked up by stake even stand-alone, because the diamonds picture below comes from the room
    // in both cases.
    const rooms::Room& room = rooms::forStake(s);
    const char* word = standAlone ? "slot/game/words_standalone.png" : room.titleImage;
    addSprite(this, word, standAlone ? 110 : 78, 240, 0);
    // Built in both cases and only hidden stand-alone, where the machine's jackpot stays at 0.
    addSprite(this, "slot/game/words_caijin.png", 142, 240, 2)->setVisible(!standAlone);
    // Above the chasing lights of a win, which would cover the caption.
    addSprite(this, "slot/game/words_wincoins.png", 505, 168, 2);

    addSprite(this, rooms::diamondsImage(room), 540, 331, 0);
    addSprite(this, "slot/fight/zuanshi.png", 540, 328, 0);
}

void Game::buildPlayerPanel() {
    addSprite(this, "slot/fight/bg_makers.png", 110, 93, 0, 1, 0.866f);

    addSprite(this, ui::headPicture(profile().getIntegerForKey(keys::headnumber)), 48, 48, 1, 0.667f, 0.667f);
    addSprite(this, "slot/fight/frame2.png", 48, 48, 1, 0.75f, 0.75f);

    layout().playerTag(this, 38);

    addSprite(this, "slot/public/icon_vip.png", 91, 64, 0);
    // Anchored at the left, so a level with more digits grows to the right, away from the icon.
    levelText_ = addText(text(machine_->level()), 16, {252, 203, 0}, 108, 63, 3, {0.0f, 0.5f});

    levelBar_ = layout().levelBar(this, 63);
    // The bar moves to the stored percentage in 0.1 s, the same time a LevelBar event takes later.
    levelBar_->runAction(eng::ProgressTo::create(0.1f, machine_->levelPercent()));
}

// Digits are at depth 3, above the screens at 0 and the highlights at 2. Each number's x is its
// strip's x plus 72: 122 gives 194, 110 gives 182 and 505 gives 577.
void Game::buildDisplays() {
    // Coins.
    addSprite(this, "slot/fight/screen_gold.png", 110, 99, 0);
    addStrip(122, 99);
    // The coin and diamond labels start from mygoldnumber and diamond_number, not from the machine
    // as the jackpot and the win do, so both must be set before this runs.
    coinLabel_ = addNumber(this, mygoldnumber, 194, 99, 3);
    addSprite(this, "slot/fight/highlight_screengold.png", 110, 99, 2);
    addSprite(this, "slot/public/jinbi.png", 38, 99, 0, 0.4f, 0.4f);

    // The jackpot pool.
    addSprite(this, "slot/fight/screen_winnings.png", 110, 281, 0);
    addStrip(110, 293);
    jackpotLabel_ = addNumber(this, text(machine_->jackpot()), 182, 293, 3);
    addSprite(this, "slot/fight/highlight_winnings.png", 110, 281, 2);

    // Diamonds.
    addStrip(122, 142);
    diamondLabel_ = addNumber(this, diamond_number, 194, 142, 3);
    addSprite(this, "slot/public/icon_diamond.png", 38, 142, 0, 0.7f, 0.9f);

    // This round's win.
    addSprite(this, "slot/fight/screen_gold.png", 505, 202, 0);
    addStrip(505, 202);
    winLabel_ = addNumber(this, text(machine_->win()), 577, 202, 3);
}

// Three separate menus, so that one can be hidden or locked without touching the others. Each is
// placed at 0, 0, and its buttons are told apart by their tags.
void Game::buildMenus() {
    rechargeMenu_ = eng::Menu::create();
    rechargeMenu_->setPosition(0, 0);
    addChild(rechargeMenu_, 3);
    addButton(rechargeMenu_, "slot/game/btn_recharge.png", "slot/game/btn_recharge_press.png", kRechargeTag,
              110, 200);

    startMenu_ = eng::Menu::create();
    startMenu_->setPosition(0, 0);
    addChild(startMenu_, 3);
    addButton(startMenu_, "slot/game/btn_start.png", "slot/game/btn_start_press.png", kStartTag, 722, 426);

    doubleMenu_ = eng::Menu::create();
    doubleMenu_->setPosition(0, 0);
    addChild(doubleMenu_, 3);
    addButton(doubleMenu_, "slot/game/btn_positive.png", "slot/game/btn_positive_press.png", kPositiveTag,
              410, 262);
    addButton(doubleMenu_, "slot/game/btn_negative.png", "slot/game/btn_negative_press.png", kNegativeTag,
              506, 262);
    addButton(doubleMenu_, "slot/game/btn_exchange_coin.png", "slot/game/btn_exchange_coin_press.png",
              kTakeTag, 602, 262);
    // Hidden until a big win is held and the machine offers the double-up.
    doubleMenu_->setVisible(false);
}

void Game::buildStreakLamps() {
    for (int k = 0; k < 5; ++k) {
        const char* path = k < 2 ? "slot/public/light_off.png" : "slot/public/diamond_off.png";
        // Only the 38 by 32 part at the picture's origin is shown. The lamps stand 29 apart, at x
        // 50, 79, 108, 137 and 166: two plain lights, then three diamonds. The array counts from
        // 0, while a StreakLamp event counts from 1.
        streakLamps_[k] = placeSprite(this, eng::Sprite::create(path, eng::Rect(0, 0, 38, 32)), path,
                                      50.0f + 29.0f * static_cast<float>(k), 266, 3);
    }
}

void Game::buildRunLights() {
    light_ = addSprite(this, "slot/game/move.png", 264, 52, 3);
    // Starts at the light's own position but below it, at depth 1 against 3; markStop() moves it
    // to where the light has stopped and shows it.
    highlight_ = addSprite(this, "slot/game/move2.png", 264, 52, 1);
    highlight_->setVisible(false);
}

void Game::buildDecoration() {
    // Two sparkles drifting across the board and changing colour.
    struct Drift {
        // Start point, end point and the seconds for one way, so a full cycle takes twice that: 8
        // s for the first sparkle and 10 s for the second.
        float x0, d0, x1, d1, seconds;
        eng::Color3B tint;
    };
    const Drift drifts[] = {{330, 175, 680, 175, 4.0f, {255, 220, 90}},
                            {680, 300, 330, 300, 5.0f, {120, 220, 255}}};
    for (const Drift& d : drifts) {
        eng::Sprite* star = addSprite(this, "slot/public/stars.png", d.x0, d.d0, 1);
        // The move and the tint run together. The target passes through frame_.at() because MoveTo
        // is given a finished position, while addSprite() is given the design coordinates
        // themselves.
        auto* there = eng::Spawn::create(eng::MoveTo::create(d.seconds, frame_.at(d.x1, d.d1)),
                                         eng::TintTo::create(d.seconds, d.tint.r, d.tint.g, d.tint.b));
        // The way back ends at the start point and in white, so the repeat joins on without a jump
        // in place or colour.
        auto* back = eng::Spawn::create(eng::MoveTo::create(d.seconds, frame_.at(d.x0, d.d0)),
                                        eng::TintTo::create(d.seconds, 255, 255, 255));
        star->runAction(eng::RepeatForever::create(eng::Sequence::create(there, back)));
    }
}
