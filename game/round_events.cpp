// The scene's side of the model's events: each is shown, played or sent in
// the order the model returned them.
#include "bridge/jnimethod.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "frame/text_table.h"
#include "game/game.h"
#include "game/game_util.h"

namespace {

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the handler by the event's type. A type added to Event without a handler in apply fails to
// compile.
template <class... Handlers>
struct Visit : Handlers... {
    using Handlers::operator()...;
};
// Lets the compiler work out the template arguments from the lambdas in the braces, whose types
// cannot be written by name.
template <class... Handlers>
Visit(Handlers...) -> Visit<Handlers...>;

}  // namespace

// The model has finished its operation before the first event is handled, so its state may be
// ahead of the screen. That is why most handlers use the values carried in the event instead of
// asking the machine.
void Game::apply(const machine::Events& events) {
    using namespace machine;
    const Visit handle{
        [this](const Sound& e) { playEffect(e.path); },
        [](const Toast& e) { JNImethod::ShowToast(TextTable::text(e.textKey)); },
        [](const Analytics& e) { JNImethod::UMengPoint(e.code, e.label); },
        [](const WalletReport& e) {
            // All five values arrive as text, and their order must match the host call, since the
            // compiler would not notice two of them swapped.
            JNImethod::BackData(e.coins, e.jackpotShare, e.stake, e.diamonds, e.vip);
        },
        [](const HostLog& e) { JNImethod::SendLog(e.text); },
        [](const Broadcast& e) { JNImethod::sendPrice(e.kind, e.stake, e.amount, e.name, e.extra); },
        [this](const Show& e) {
            // The text is shown as it comes. After a fifth right guess, for example, the diamonds,
            // coins and jackpot are set first and the win is set to 0 last.
            switch (e.display) {
                case Display::Coins:
                    coinLabel_->setString(e.value);
                    break;
                case Display::Diamonds:
                    diamondLabel_->setString(e.value);
                    break;
                case Display::Win:
                    winLabel_->setString(e.value);
                    break;
                case Display::Jackpot:
                    jackpotLabel_->setString(e.value);
                    break;
                case Display::Level:
                    levelText_->setString(e.value);
                    break;
            }
        },
        [this](const ShowBet& e) { betLabels_[e.slot]->setString(gameutil::text(e.units)); },
        [this](const LevelBar& e) { levelBar_->runAction(eng::ProgressTo::create(0.1f, e.percent)); },
        [this](const PropCharge& e) { showPropCharge(e.charge, e.animate); },
        [this](const Play& e) {
            switch (e.effect) {
                case Effect::Flower:
                    flowerEffect();
                    break;
                case Effect::Snow:
                    snowEffects();
                    break;
                case Effect::BigWin:
                    // Big wins and level-ups share one effect method, told apart by the argument:
                    // 0 here, 1 for a level-up.
                    winflash(0);
                    break;
                case Effect::LevelUp:
                    winflash(1);
                    break;
                case Effect::Diamonds:
                    diamondflash();
                    break;
                case Effect::WinningLights:
                    winningLights();
                    break;
                case Effect::FallingStars:
                    fallingStars();
                    break;
            }
        },
        [this](const CoinFlight& e) {
            // The model has landed what was still flying; only the pictures go.
            clearCoinPictures();
            // Coins that landed early are already in the model's balance but not yet on the label,
            // so it is refreshed before the new flight starts. With nothing landed the label is
            // left alone.
            if (e.landed != 0) showCoins();
            coinflash(e.amount);
        },
        [this](const ShowGuide& e) { GuideTips(static_cast<int>(e.guide)); },
        [this](const Announce& e) { PublicWinScore(TextTable::text(e.textKey)); },
        [this](const OpenPurchase&) { Buygoldcoin(); },
        [this](const OfferRoomChange& e) { Changefield(e.kind); },
        [this](const OfferDoubleUp&) { ShowyafenBtn(); },
        [this](const CoinFlip& e) { Showyafenflash(e.face); },
        [this](const StreakLamp& e) { lightStreakLamp(e.lamp); },
        [this](const Buttons& e) { e.enabled ? OpenButton() : LockButton(); },
        [this](const HideDoubleUp&) { doubleMenu_->setVisible(false); },
        [this](const CloseDoubleUp&) { CloseYaFen(); },
        [this](const StartRun&) { startLight(); },
        [this](const StartBonusRun&) { startBonusRun(); },
    };
    // The order matters: judgeFlip, for one, closes the double-up before it unlocks the buttons.
    for (const Event& event : events) {
        std::visit(handle, event);
        // Runs after each event, not once at the end, so the shared state is brought up to date
        // before the next handler runs.
        syncShared();
    }
}
