// The service screens: the ranking lists, the activity pictures and rewards,
// and the phone-credit exchange.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/file_utils.h"
#include "engine/log.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

using Texts = std::vector<std::string>;

// The server's leader boards, ten rows each, different from the game's built-in ones.
const Texts kChargeNames = {"kiwi", "lemon", "lime", "plum", "pear", "fig", "date", "sloe", "yuzu", "quince"};
// Row i of a list is entry i of each of its columns, so the columns of one list must keep the same
// length and order: kiwi goes out with 880 and 20000.
const Texts kChargeYuan = {"880", "640", "500", "320", "300", "200", "120", "100", "60", "30"};
const Texts kChargeBonus = {"20000", "15000", "10000", "8000", "6000", "5000", "3000", "2000", "1000", "500"};
const Texts kTotalNames = {"ruby",  "opal",  "jade",  "onyx",  "topaz",
                           "pearl", "amber", "beryl", "coral", "agate"};
const Texts kTotalYuan = {"9800", "7600", "5400", "4300", "3100", "2500", "1900", "1500", "1200", "1000"};
const Texts kWinNames = {"ace",   "king",  "queen", "jack",    "joker",
                         "spade", "heart", "club",  "diamond", "seven"};
const Texts kWinCoins = {"1500000", "1200000", "990000", "870000", "760000",
                         "650000",  "540000",  "430000", "320000", "210000"};
const Texts kWinBonus = {"8000", "7000", "6000", "5000", "4000", "3000", "2500", "2000", "1500", "1000"};
const Texts kRichNames = {"midas", "croesus", "goldie", "penny",   "nickel",
                          "dime",  "buck",    "grand",  "bullion", "ingot"};
const Texts kRichCoins = {"5000000", "4200000", "3900000", "3100000", "2800000",
                          "2200000", "1900000", "1500000", "1200000", "900000"};

// Offline, or with no argument, the request gets no reply at all. The in-calls go out without a
// hold from SimTiming, unlike the pictures and the exchange below.
void answerRanking(SimHost& host, const HostCall& call) {
    if (!host.server().online || call.args.empty()) return;
    const std::string& list = call.args[0];
    if (list == "1") {
        host.send("sendMorenPaiHangNameAndCoinCharge", {kChargeNames, kChargeYuan, kChargeBonus});
        // The richest list is never asked for; it comes along with the first.
        host.send("goOnActivityPaiming", {kRichNames, kRichCoins});
    } else if (list == "2") {
        // This list has no bonus column, so its in-call takes two lists where those for "1" and
        // "0" take three.
        host.send("sendMorenPaiHangNameAndCoinChargeTotal", {kTotalNames, kTotalYuan});
    } else if (list == "0") {
        host.send("sendMorenPaiHangNameAndCoinWin", {kWinNames, kWinCoins, kWinBonus});
    } else {
        eng::log("simhost: getMoreRank for unknown list '%s' is not answered", list.c_str());
    }
}

// A picture of the activity: a gift box with a ribbon on a gradient in a
// colour of its own, so a row shows a picture and not a plain square.
bool writePicture(const std::filesystem::path& file, std::size_t index) {
    // The shapes below are in fixed pixels for this size, and the shade relies on it too: a larger
    // picture would push the shade past 255 and wrap the colour bytes.
    constexpr int kSize = 100;
    static const std::uint8_t kColours[][3] = {{220, 80, 60}, {60, 160, 220}, {90, 190, 90}, {230, 180, 40}};
    // The colours repeat after the fourth activity: index 4 takes the first one again.
    const std::uint8_t* colour = kColours[index % std::size(kColours)];
    // The right and bottom bounds are exclusive, so the lid (rows 28 to 41) and the box (from row
    // 42) meet without sharing a row.
    const auto inBox = [](int x, int y, int x0, int y0, int x1, int y1) {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    };
    const auto inCircle = [](int x, int y, int cx, int cy, int r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = &rgba[(y * kSize + x) * 4];
            // Runs from 155 at the top left to 254 at the bottom right, so a channel of 220 goes
            // from 133 to 219 and never exceeds its base colour.
            const int shade = 155 + (x + y) / 2;
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) rgb[c] = static_cast<std::uint8_t>(colour[c] * shade / 255);
            // A vertical band with two loops of the bow above it. It is tested before the lid and
            // the box, so it is painted over both.
            const bool ribbon =
                (inBox(x, y, 45, 28, 55, 88)) || inCircle(x, y, 40, 22, 8) || inCircle(x, y, 60, 22, 8);
            const bool lid = inBox(x, y, 14, 28, 86, 42);
            const bool box = inBox(x, y, 20, 42, 80, 88);
            if (ribbon) {
                rgb[0] = rgb[1] = rgb[2] = 250;
            } else if (lid || box) {
                // The border is two pixels wide. The box has none along its top, where its inner
                // area also starts at row 42, because the lid's border already closes it there.
                const bool edge = lid ? !inBox(x, y, 16, 30, 84, 40) : !inBox(x, y, 22, 42, 78, 86);
                rgb[0] = edge ? 150 : lid ? 235 : 250;
                rgb[1] = edge ? 100 : lid ? 170 : 200;
                rgb[2] = edge ? 20 : lid ? 40 : 70;
            }
            for (int c = 0; c < 3; ++c) p[c] = rgb[c];
            p[3] = 255;
        }
    }
    // The last argument is the length of a row in bytes; the writer returns 0 on failure.
    return stbi_write_png(file.c_str(), kSize, kSize, 4, rgba.data(), kSize * 4) != 0;
}

// The host writes only plain file names into the writable directory.
bool plainName(const std::string& name) {
    // An activity's picture is empty by default and fails here, so such an activity gets no file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The files are written at once and only the flag is held, so they are in place before the game
// hears of them. A picture that fails is logged and does not stop the rest or the flag.
void answerPictures(SimHost& host, const HostCall&) {
    const SimServer& server = host.server();
    if (!server.online) return;
    const std::filesystem::path dir = eng::FileUtils::instance().getWritablePath();
    for (std::size_t i = 0; i < server.activities.size(); ++i) {
        const std::string& name = server.activities[i].picture;
        // The name must be tested first: the short circuit keeps writePicture from being called
        // with a path built from a rejected name.
        if (!plainName(name) || !writePicture(dir / name, i)) {
            eng::log("simhost: no picture written for activity %zu ('%s')", i, name.c_str());
        }
    }
    host.sendLater(server.timing.pictureFrames, "sendActPicFlag", {true});
}

// Only the number of arguments is checked, not what they hold. With the default timing the
// confirmation comes after 90 frames, or 1.5 seconds.
void answerExchange(SimHost& host, const HostCall& call) {
    const SimServer& server = host.server();
    if (!server.online || !server.confirmExchanges || call.args.size() != 3) return;
    host.sendLater(server.timing.exchangeFrames, "sendChargeSuccess", {true});
}

// A claimed reward is gone from the server.
void answerClaim(SimHost& host, const HostCall& call) {
    if (call.args.empty()) return;
    auto& rewards = host.server().rewards;
    // Every reward with this serial goes, and an unknown serial removes nothing. No in-call
    // follows; the shorter list shows the next time sendRewards runs.
    std::erase_if(rewards, [&](const SimReward& r) { return r.serial == call.args[0]; });
}

}  // namespace

// Turns the list of rewards into parallel columns, one entry per reward in each: the default two
// give amounts "500", "100" and serials "1", "2". It does not check whether the server is online,
// so the caller must, as the account answer does.
void sendRewards(SimHost& host) {
    Texts amounts, texts, kinds, serials;
    for (const SimReward& reward : host.server().rewards) {
        amounts.push_back(reward.amount);
        texts.push_back(reward.text);
        kinds.push_back(reward.kind);
        serials.push_back(reward.serial);
    }
    // The leading flag tells whether there are rewards. With none left the call is still sent,
    // with false and four empty lists.
    host.send("sendDetailActivitys", {!amounts.empty(), amounts, texts, kinds, serials});
}

// A later on() for the same name replaces the handler, so a test that wants its own answer to one
// of these must set it after this runs.
void installServiceAnswers(SimHost& host) {
    host.on("getMoreRank", answerRanking);
    host.on("getLocalActPic", answerPictures);
    host.on("BackputChargeData", answerExchange);
    host.on("cleanActNum", answerClaim);
}

}  // namespace slothost
