// The lobby's purchases across a restart: a payment asked for before the
// application ended is credited by its own rule when the answer comes after.
#include <string>

#include "bridge/jnihost.h"
#include "engine/store.h"
#include "frame/payment_poll.h"
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

struct AwaitedCase {
    const char* name;
    const char* record;  // "PaymentAwaited" as the request stored it
    const char* bought;  // the key that shows what was bought
    const char* value;
};

class AwaitedPaymentTest : public LobbyTest, public ::testing::WithParamInterface<AwaitedCase> {};

TEST_P(AwaitedPaymentTest, IsCreditedOnceWithWhatItBuys) {
    const AwaitedCase& c = GetParam();
    store().setStringForKey("InternetMoney", "100");
    store().setStringForKey("UserVip_Tree", "3");
    store().setStringForKey("PaymentAwaited", c.record);
    payment::reset();  // a new process
    payment::resume();
    jnihost::BuyMoney = "4000";
    payment::check();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "2100") << "half the amount as coins";
    EXPECT_EQ(store().getStringForKey(c.bought), c.value);
    EXPECT_EQ(store().getStringForKey("PaymentAwaited"), "");
    jnihost::BuyMoney = "4000";
    payment::check();
    EXPECT_EQ(store().getStringForKey("InternetMoney"), "2100") << "once";
}

INSTANTIATE_TEST_SUITE_P(Purchases, AwaitedPaymentTest,
                         ::testing::Values(AwaitedCase{"RoomPass", "3\n4000\n", "isGameRank", "true"},
                                           AwaitedCase{"TreeLevelUp", "2\n4000\n111", "UserVip_Tree", "5"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
