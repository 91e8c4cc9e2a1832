// Picture sizes against what the scenes do with them: the rectangles they cut out, the number
// strips they index, and the neighbours they lay side by side.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/assets/pack_files.h"

namespace {

// Gives a blank entry for an unknown path, so a test fails on its size checks instead of following
// a null pointer.
const assetgen::Entry& entry(const std::string& path) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const assetgen::Entry kMissing{};
    const assetgen::Entry* e = packtest::find(path);
    return e ? *e : kMissing;
}

// The offset and size of a rectangle, in pixels of the picture.
struct Cut {
    const char* path;
    double x, y, w, h;
};

// Rectangles the scenes take from their pictures.
const Cut kCuts[] = {
    {"slot/welcome/loading_point0.png", 0, 0, 31, 5}, {"slot/welcome/loading_point1.png", 0, 0, 31, 5},
    {"slot/welcome/loading_point2.png", 0, 0, 31, 5}, {"slot/welcome/loading_point3.png", 0, 0, 31, 5},
    {"slot/fight/number_screen.png", 0, 0, 288, 54},  {"slot/game/coin_positive.png", 0, 0, 100, 110},
    {"slot/game/coin_negative.png", 0, 0, 100, 110},  {"slot/info/radio_male.png", 29, 6, 30, 30},
    {"slot/info/radio_female.png", 25, 6, 30, 30},    {"slot/fight/light_cz.png", 0, 0, 118, 118},
    {"slot/fight/light_ld.png", 0, 0, 118, 118},      {"slot/fight/light_ld2.png", 0, 0, 118, 118},
    {"slot/fight/light_mg.png", 0, 0, 118, 118},      {"slot/fight/light_mg2.png", 0, 0, 118, 118},
    {"slot/fight/light_bar50.png", 0, 0, 118, 118},   {"slot/fight/light_bar100.png", 0, 0, 118, 118},
    {"slot/fight/light_pg.png", 0, 0, 118, 118},      {"slot/fight/light_xg.png", 0, 0, 118, 118},
    {"slot/fight/light_xg2.png", 0, 0, 118, 118},     {"slot/fight/light_77.png", 0, 0, 118, 118},
    {"slot/fight/light_772.png", 0, 0, 118, 118},     {"slot/fight/light_sx.png", 0, 0, 118, 118},
    {"slot/fight/light_sx2.png", 0, 0, 118, 118},     {"slot/fight/light_my.png", 0, 0, 118, 118},
    {"slot/fight/light_jh.png", 0, 0, 118, 118},      {"slot/fight/light_luck.png", 0, 0, 118, 118},
};

TEST(AssetLayout, CutRectanglesLieInsideTheirPictures) {
    for (const Cut& c : kCuts) {
        const assetgen::Entry& e = entry(c.path);
        SCOPED_TRACE(c.path);
        // Checked first so that a missing picture is reported as such and not as a rectangle that
        // is too large. An ASSERT leaves the test, so the cuts after it are not checked in that
        // run.
        ASSERT_GT(e.width, 0) << "not in the manifest";
        // Offset plus size is the far edge. For radio_male.png that is 29 + 30 = 59 across and 6 +
        // 30 = 36 down, so the picture must be at least 59 x 36. A larger one passes too.
        EXPECT_LE(c.x + c.w, e.width);
        EXPECT_LE(c.y + c.h, e.height);
    }
}

// Glyph sizes are doubles because a glyph may be a fraction of a pixel wide, as in the 21.6 strip.
struct Strip {
    const char* path;
    double glyphWidth, glyphHeight;
    int glyphs;
};

// Atlas strips: the code finds glyph n at n x glyph width, so the width is exactly the strip.
const Strip kStrips[] = {
    {"slot/fight/number_red.png", 36, 54, 10},     // digits from "0"
    {"slot/tree/numbers_tree.png", 21.6, 57, 10},  // digits from "0"
};

TEST(AssetLayout, NumberStripsHoldExactlyTheirGlyphs) {
    for (const Strip& s : kStrips) {
        const assetgen::Entry& e = entry(s.path);
        SCOPED_TRACE(s.path);
        // Ten glyphs of 21.6 make 216 pixels. The product is a double that can miss the whole
        // number by a tiny amount, so it is rounded before the exact comparison. Unlike the cuts,
        // a strip that is too wide fails as well, since glyph n would no longer start at n x glyph
        // width.
        EXPECT_EQ(e.width, std::lround(s.glyphWidth * s.glyphs));
        EXPECT_EQ(e.height, std::lround(s.glyphHeight));
    }
}

// One pair of pictures and the gap between their centres. The vertical flag says whether they are
// stacked, so that heights are compared, or side by side, so that widths are. The same path may
// stand on both sides for a row of equal buttons.
struct Neighbours {
    const char* first;
    const char* second;
    double distance;  // between their centres in the design frame
    bool vertical;
};

// Pictures that sit side by side: together they must fit the distance between their centres, so a
// touch on one never lands on the other.
const Neighbours kNeighbours[] = {
    {"slot/fight/btn_bet_makers.png", "slot/fight/btn_bet_makers.png", 80, false},
    {"slot/fight/btn_bet_makers_press.png", "slot/fight/btn_bet_makers_press.png", 80, false},
    {"slot/fight/btn_bet_makers.png", "slot/fight/btn_switch.png", 685 - 606, false},
    {"slot/fight/btn_switch.png", "slot/fight/btn_continue.png", 758 - 685, false},
    {"slot/fight/btn_bet_makers.png", "slot/game/btn_start.png", 722 - 606, false},
    {"slot/fight/btn_golden.png", "slot/fight/btn_golden.png", 156 - 64, false},
    {"slot/game/btn_positive.png", "slot/game/btn_negative.png", 96, false},
    {"slot/game/btn_negative.png", "slot/game/btn_exchange_coin.png", 96, false},
    {"slot/public/btn_setting.png", "slot/public/btn_tree.png", 697 - 560, false},
    {"slot/public/btn_market.png", "slot/public/btn_activity2.png", 416 - 278, false},
    {"slot/public/btn_top.png", "slot/public/btn_market.png", 278 - 128, false},
    {"slot/public/btn_personal.png", "slot/public/btn_sound.png", 80, false},
    {"slot/public/btn_sound_closed.png", "slot/public/btn_helpnew.png", 80, false},
    {"slot/public/btn_helpnew.png", "slot/public/btn_feedback.png", 80, false},
    {"slot/hall/btn_novice.png", "slot/hall/btn_intermediate.png", 264, false},
    {"slot/hall/btn_intermediate.png", "slot/hall/btn_regal.png", 264, false},
    {"slot/public/icon_bg_blue.png", "slot/public/icon_bg_blue.png", 548 - 390, false},
    {"slot/game/words_sms.png", "slot/game/words_alipay.png", 410 - 225, false},
    {"slot/public/btn_bg_green.png", "slot/public/btn_bg_green.png", 474.5 - 324.5, false},
    {"slot/info/photo0_female.png", "slot/info/photo1_female.png", 90, false},
    {"slot/info/photo0_female.png", "slot/info/photo0_male.png", 274 - 184, true},
    {"slot/info/radio_male.png", "slot/info/radio_female.png", 100, false},
    {"slot/market/btn_buycoins.png", "slot/market/btn_buyprops.png", 180, false},
    {"slot/market/btn_buyprops.png", "slot/market/btn_conversioncharges.png", 180, false},
    {"slot/ranking/words_top_earn.png", "slot/ranking/words_top_rich.png", 624 - 479, false},
    {"slot/ranking/words_top_recharge_today.png", "slot/ranking/words_top_recharge_all.png", 333 - 187,
     false},
    {"slot/activity/btn_activitypage.png", "slot/activity/btn_reward.png", 504 - 294, false},
    {"slot/help/btn_rules.png", "slot/help/btn_faq.png", 504 - 294, false},
};

TEST(AssetLayout, NeighbouringButtonsDoNotOverlap) {
    for (const Neighbours& n : kNeighbours) {
        const assetgen::Entry& a = entry(n.first);
        const assetgen::Entry& b = entry(n.second);
        SCOPED_TRACE(std::string(n.first) + " beside " + n.second);
        // A blank entry would shrink the sum below and let the pair pass unnoticed, so both
        // pictures must be found before the distance is compared.
        ASSERT_GT(a.width, 0) << n.first << " is not in the manifest";
        ASSERT_GT(b.width, 0) << n.second << " is not in the manifest";
        // Each picture reaches half its size towards the other. Widths of 80 and 80 at distance 80
        // give 80 and just touch, which passes; 81 and 80 give 80.5 and fail. Dividing by 2.0
        // keeps that half pixel, where integer division would drop it.
        const double extent = n.vertical ? (a.height + b.height) / 2.0 : (a.width + b.width) / 2.0;
        EXPECT_LE(extent, n.distance);
    }
}

// The carousel enters the front card on a touch inside 260..540 x 133..297.
TEST(AssetLayout, FrontCardFillsItsTouchRectangle) {
    // The card must measure exactly 280 x 164. A smaller picture would leave touchable space
    // outside its edge, and a larger one would have a border that ignores touches. The numbers
    // repeat the touch rectangle, so a change to that rectangle has to be made here too.
    const assetgen::Entry& card = entry("slot/main/btn_bg_enter.png");
    EXPECT_EQ(card.width, 540 - 260);
    EXPECT_EQ(card.height, 297 - 133);
}

}  // namespace
