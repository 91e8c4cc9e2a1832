/*
 * Turns the host's texts into numbers and yes or no answers for the scene, and sends the scene's
 * requests out with amounts written as text. Nothing is cached: a read parses the current text
 * again, so it follows whatever the host stored last.
 */
#include "fight/host_messages.h"

#include "bridge/jnihost.h"
#include "bridge/outcalls.h"

namespace fightmsg {

int roundSeconds() {
    return jnihost::getScore(jnihost::fightInfors[1]);
}

void forgetRoundSeconds() {
    jnihost::fightInfors[1] = "-1";
}

int stopValue() {
    return jnihost::getScore(jnihost::fightInfors[5]);
}

bool refused() {
    return jnihost::getScore(jnihost::fightFailType) == 0;
}

bool playerHoldsSeat() {
    return jnihost::getScore(jnihost::ZhuangOwn) == 1;
}

int bankerResult() {
    return jnihost::getScore(jnihost::ZhuangSta);
}

int seatAnswer() {
    return jnihost::getScore(jnihost::ZhuangRank);
}

void leave() {
    mexitFight("out");
}

void askNextRound() {
    GetTimes("times");
}

void askSeat(const std::string& name, banker::Coins coins) {
    GetZhuang(name.c_str(), std::to_string(coins).c_str());
}

void reportBalance(banker::Coins coins) {
    SendUserCoin(std::to_string(coins).c_str());
}

void sendChat(const std::string& line) {
    SendlocalChatmsg(line.c_str());
}

void reportBets(const banker::Bets& b) {
    std::string t[8];
    for (int c = 0; c < 8; ++c) t[c] = std::to_string(b[c]);
    // The pointers belong to the local strings in t, so they are valid only until this function
    // returns.
    sendFightYaFend(t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(),
                    t[6].c_str(), t[7].c_str());
}

}  // namespace fightmsg
