// The player information: what leaving commits, and the avatar chooser.
#include "lobby/info.h"

#include <string>

#include "lobby/avatar_chooser.h"
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// These tests store a state, open the player information on it, and check what is drawn, saved or
// sent to the host. The state has to be in place before opening, so the table tests open a new
// screen for each case. Leaving through the back button commits the name, while an avatar is
// stored by confirming it in the chooser.
class InfoTest : public LobbyTest {
  protected:
    Info* openInfo() {
        Info* info = open<Info>();
        EXPECT_NE(info, nullptr);
        return info;
    }
    // Finds the box by the name it shows, so call it before typing; it returns null when no box
    // shows that name.
    static eng::EditBox* nameBox() {
        const auto boxes = showing<eng::EditBox>(jnihost::UserNameOnly);
        return boxes.empty() ? nullptr : boxes.front();
    }
};

TEST_F(InfoTest, ANameWithMarkupAndOtherLettersSurvivesTheProfileOnDisk) {
    jnihost::UserNameOnly = "ann";
    openInfo();
    eng::EditBox* box = nameBox();
    ASSERT_NE(box, nullptr);
    box->insertTextAsKeyboard("<&\"'Zoë東京xyz");  // eleven characters, more bytes than that
    ASSERT_TRUE(press(Info::kBack));
    // The limit counts characters: these eight take eleven bytes in UTF-8. The o becomes a
    // capital, while ë stays as it is.
    const std::string typed = "<&\"'ZOë東";  // eight characters, capitals as typed
    EXPECT_EQ(jnihost::UserNameOnly, typed);
    // Reading the file again proves that quotes, < and & survive saving, which the values in
    // memory could not show.
    reloadFromDisk();
    EXPECT_EQ(store().getStringForKey("userName"), typed);
    EXPECT_EQ(host_.of("putChangeUser"), (std::vector<std::string>{"putChangeUser 1|" + typed}));
}

TEST_F(InfoTest, TheChooserOpensAgainOnTheLastChoice) {
    store().setIntegerForKey("headnumber", 0);  // no valid choice yet: the first picture
    openInfo();
    ASSERT_TRUE(press(Info::kHead));
    eng::Node* marker = node("slot/info/select_avatar.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), at(264, 184));
    // Tags count from zero, so an offset of 3 is the fourth picture.
    ASSERT_TRUE(press(lobby::AvatarChooser::kFirstTag + 3));  // picture 4
    ASSERT_TRUE(press(lobby::AvatarChooser::kConfirmTag));
    EXPECT_FALSE(shown("slot/info/photo1_male.png").empty()) << "the confirmed picture is shown";
    ASSERT_TRUE(press(Info::kHead));
    // The marker is looked up again because the chooser was opened anew, and the earlier pointer
    // may belong to nodes that are gone.
    marker = node("slot/info/select_avatar.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), at(354, 274));
    EXPECT_EQ(store().getIntegerForKey("headnumber"), 4);
}

// Owning her or having a charge above zero is enough: "3" shows her unowned, "0" and "-1" do not.
TEST_F(InfoTest, TheShelfShowsTheLuckyGoddessTheMachineShows) {
    struct Case {
        bool owned;
        const char* charge;
        bool shown;
    };
    for (const Case& c :
         {Case{false, "0", false}, Case{false, "3", true}, Case{true, "0", true}, Case{false, "-1", false}}) {
        SCOPED_TRACE(std::string(c.owned ? "owned, " : "not owned, ") + c.charge);
        store().setBoolForKey("isGameToolhave", c.owned);
        store().setStringForKey("GameTools", c.charge);
        openInfo();
        EXPECT_EQ(shown("slot/props/icon_props_nvshen.png").size(), c.shown ? 1u : 0u);
    }
}

// Leading digits count and the result is kept in range: "12abc" gives 12, 999 drops to 50 and -3
// rises to 0.
TEST_F(InfoTest, TheLevelShownIsTheStoredOneInItsRangeAsTheHallShowsIt) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const Case& c : {Case{"999", "50"}, Case{"-3", "0"}, Case{"12abc", "12"}, Case{"", "0"}}) {
        SCOPED_TRACE(c.stored);
        store().setStringForKey("UserVip", c.stored);
        openInfo();
        EXPECT_FALSE(showing<eng::LabelTTF>(c.shown).empty());
        if (std::string(c.stored) == "999") {
            EXPECT_TRUE(showing<eng::LabelTTF>("999").empty());
        }
    }
}

}  // namespace
