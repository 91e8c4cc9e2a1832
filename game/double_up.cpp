// The double-up offer after a big win, and taking the win. The coin flip
// itself (buttons 12 and 13) comes with its own dialog.
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/game.h"

void Game::ShowyafenBtn() {
    doubleMenu_->setVisible(true);
}

void Game::CloseYaFen() {
    for (int k = 0; k < 5; ++k) {
        const char* unlit = k < 2 ? "slot/public/light_off.png" : "slot/public/diamond_off.png";
        if (eng::SpriteFrame* frame = eng::SpriteFrame::create(unlit, eng::Rect(0, 0, 38, 32))) {
            streakLamps_[k]->setDisplayFrame(frame);
        }
    }
    doubleStreak = 0;
    doubleMenu_->setVisible(false);
}
