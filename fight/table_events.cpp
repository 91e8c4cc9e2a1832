// The banker model's events: what the player sees and hears and what the
// host is told, in the order the model gives them.
#include <string>

#include "bridge/jnimethod.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/text_table.h"

namespace {

// Joins a set of lambdas into one object with all their call operators, so that std::visit picks
// the handler by the event's type. There is no catch-all, so an event type added to the variant
// without a handler does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the compiler work out the lambda types from the braces in apply, since they cannot be
// written by name.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// Handles the events one by one in list order, on the calling thread. The shared balance is
// written after the loop from table_, so it is brought up to date even when the list is empty.
void Fight::apply(const banker::Events& events) {
    for (const banker::Event& event : events) {
        // Handlers take their figures from the event and not from table_, so each display or
        // report gets the amount the model put in that event. Only those that touch the screen
        // capture `this`.
        std::visit(Overloaded{
                       [](const banker::Toast& e) { JNImethod::ShowToast(TextTable::text(e.textKey)); },
                       [](const banker::StepToast& e) {
                           JNImethod::ShowQiutToast(TextTable::text(e.textKey), "", "");
                       },
                       [](const banker::Analytics& e) { JNImethod::UMengPoint(e.code, e.label); },
                       [this](const banker::OpenPurchase&) { Buygoldcoin(1); },
                       [](const banker::ReportBets& e) { fightmsg::reportBets(e.bets); },
                       [](const banker::ReportBalance& e) { fightmsg::reportBalance(e.coins); },
                       [](const banker::WalletReport& e) {
                           // The second and third fields are always sent as "0"; only coins,
                           // diamonds and level carry values.
                           JNImethod::BackData(std::to_string(e.coins), "0", "0", std::to_string(e.diamonds),
                                               std::to_string(e.level));
                       },
                       [](const banker::FirstSeat&) { JNImethod::sendBuyCoin("102"); },
                       [this](const banker::Show& e) {
                           const std::string value = std::to_string(e.value);
                           // A display without a case here would change nothing on screen and
                           // raise no error, so a new one needs its label added.
                           switch (e.display) {
                               case banker::Display::PlayerCoins:
                                   playerCoins_->setString(value);
                                   break;
                               case banker::Display::BankerCoins:
                                   bankerCoins_->setString(value);
                                   break;
                               case banker::Display::Chip:
                                   chipLabel_->setString(value);
                                   break;
                               case banker::Display::Level:
                                   playerVip_->setString(value);
                                   break;
                           }
                       },
                       [this](const banker::ShowBet& e) {
                           // The column indexes the labels directly, counting from 0, so the model
                           // must send one that has a label.
                           betLabels_[static_cast<std::size_t>(e.column)]->setString(std::to_string(e.value));
                       },
                       [this](const banker::ShowBets&) { showBets(); },
                       [this](const banker::FillLevelBar& e) {
                           // The bar glides to the new percentage over 0.1 s instead of jumping,
                           // so it reaches the value shortly after apply has returned.
                           levelBar_->runAction(eng::ProgressTo::create(0.1f, e.percent));
                       },
                   },
                   event);
    }
    // The other scenes read the balance in memory; the wallet is its one source.
    GameShared::mygoldnumber = std::to_string(table_->coins());
}
