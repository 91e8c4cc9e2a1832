// Every numeric profile key at the edges of its type, through a round in the
// machine and a visit to the hall: no overflow (the sanitizer builds abort on
// one), and a level out of range is read into 0 to 50.
#include <climits>

#include "engine/label.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// One profile key and the text stored under it before the machine opens.
struct Extreme {
    const char* key;
    const char* value;
};

// The index keeps names unique, since each key appears with four values. The value itself cannot
// be used: googletest names allow no minus sign.
std::string caseName(const ::testing::TestParamInfo<Extreme>& info) {
    std::string name = std::string(info.param.key) + "_" + std::to_string(info.index);
    return name;
}

class ExtremeProfileTest : public GameTest, public ::testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeProfileTest, ARoundAndTheHallStayWithinRange) {
    const Extreme& c = GetParam();
    // open() writes its coin argument into InternetMoney. For that key the extreme value is
    // therefore read back and passed on; a plain 300 would overwrite the very thing under test.
    const bool coins = std::string(c.key) == "InternetMoney";
    store().setStringForKey(c.key, c.value);
    store().flush();
    Game* game = open(0, coins ? GameShared::getCoinAndDiamonds(c.key) : 300);
    ASSERT_NE(game, nullptr);
    // Checked for every key, not just UserVip, so a level derived from another extreme figure
    // would have to stay in range too.
    EXPECT_GE(game->model().level(), 0);
    EXPECT_LE(game->model().level(), GameShared::kTopLevel);
    bet(7);
    press(Game::kStartTag);
    runUntilIdle();
    runner_.key(eng::Key::Back);
    run(1);

    // The hall is entered directly because the back key leads from stand-alone play to the main
    // scene.
    eng::Director::instance().replaceScene(Hall::scene());
    run(1);
    const std::string level = store().getStringForKey("UserVip");
    if (std::string(c.key) == "UserVip") {
        // The bound applies to the level as storedLevel() reads it, not to the text in the store.
        const int stored = GameShared::storedLevel(level);
        EXPECT_GE(stored, 0);
        EXPECT_LE(stored, GameShared::kTopLevel);
    }
}

// Fifteen keys times four values make 60 cases: the two limits of a 32-bit int, and two numbers of
// twenty digits that do not fit into 64 bits either.
INSTANTIATE_TEST_SUITE_P(Keys, ExtremeProfileTest, ::testing::ValuesIn([] {
                             std::vector<Extreme> cases;
                             for (const char* key :
                                  {"InternetMoney", "internetDiamonds", "UserVip", "UserVip_Tree",
                                   "GameTools", "GameTimes", "PlayTimes", "PayMoneyTotal",
                                   "YaZhuTotalGameTool", "YaZhuTotalBaiFenBi", "headnumber", "tipsnumber",
                                   "userPaiMing", "placenum", "YaoCoin"}) {
                                 for (const char* value : {"2147483647", "-2147483648",
                                                           "99999999999999999999", "-99999999999999999999"})
                                     cases.push_back({key, value});
                             }
                             return cases;
                         }()),
                         caseName);

}  // namespace
}  // namespace gametest
