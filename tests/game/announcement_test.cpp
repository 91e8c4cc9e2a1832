// Announcements over the board: one at a time, the room's default line on its
// drawn interval, and broadcasts waiting for a free moment.
#include "engine/label.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class AnnouncementTest : public GameTest {
  protected:
    static size_t shown(const std::string& line) { return showing<eng::LabelTTF>(line).size(); }
};

TEST_F(AnnouncementTest, OneAtATimeForSixSeconds) {
    open(0, 300);
    game_->PublicWinScore("first");
    game_->PublicWinScore("second");
    run(5.9);
    EXPECT_EQ(shown("first"), 1u);
    EXPECT_EQ(shown("second"), 0u);
    run(0.2);
    EXPECT_EQ(shown("first"), 0u);
    game_->PublicWinScore("third");
    EXPECT_EQ(shown("third"), 1u);
}

TEST_F(AnnouncementTest, ARoomShowsItsDefaultLineAfterTheDrawnInterval) {
    jnihost::WinMORenMessage = "default line";
    open(10, 300);  // the fixture's draw makes the interval 19 s
    run(18.9);
    EXPECT_EQ(shown("default line"), 0u);
    run(0.2);
    EXPECT_EQ(shown("default line"), 1u);
    // Fourteen ticks later the host is asked for a fresh line, once.
    run(19 * 14);
    EXPECT_EQ(calls("getMessageInit 10 300"), 1);
}

TEST_F(AnnouncementTest, ABroadcastMeetingAnAnnouncementWaitsForTheNextTick) {
    open(0, 300);
    run(29);
    game_->PublicWinScore("a big win here");
    jnihost::WinMessage = "somebody won";
    jnihost::WinMessageLog = true;
    run(1.5);  // the 30 s tick finds the screen taken
    EXPECT_EQ(shown("somebody won"), 0u);
    EXPECT_TRUE(jnihost::WinMessageLog);
    run(30);
    EXPECT_EQ(shown("somebody won"), 1u);
    EXPECT_FALSE(jnihost::WinMessageLog);
}

}  // namespace
}  // namespace gametest
