// Announcements over the board: one at a time, the room's default line on its
// drawn interval, and broadcasts waiting for a free moment.
#include "engine/font.h"
#include "engine/label.h"
#include "engine/sprite.h"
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

TEST_F(AnnouncementTest, TheLineStaysInsideItsBar) {
    open(0, 300);
    const std::string line(200, 'W');
    game_->PublicWinScore(line);
    const auto labels = showing<eng::LabelTTF>(line);
    ASSERT_EQ(labels.size(), 1u);
    const auto bars = showing<eng::Sprite>("slot/game/bg_announcement2.png");
    ASSERT_EQ(bars.size(), 1u);
    const float width = eng::Font::instance().lineWidth(line, labels[0]->getFontSize());
    EXPECT_LE(width, bars[0]->getContentSize().width) << "it would run over the lamps beside the bar";
    game_->information(bars[0]);
    game_->PublicWinScore("short");
    EXPECT_FLOAT_EQ(showing<eng::LabelTTF>("short")[0]->getFontSize(), 14)
        << "a line that fits keeps its size";
}

}  // namespace
}  // namespace gametest
