#pragma once
// The banker mode's side of the host: what the scene reads from the host data
// the in-calls fill, and the six out-calls it sends, with numbers as text.
#include <string>

#include "banker/banker_round.h"

namespace fightmsg {

// --- read (numbers are the leading digits of the host's texts) ---
int roundSeconds();         // fightInfors[1]; -1 while no round time is known
void forgetRoundSeconds();  // back to -1 at the close of a round
int stopValue();            // fightInfors[5]
bool refused();             // the server refused the player ("0")
bool playerHoldsSeat();     // ZhuangOwn is 1
int bankerResult();         // ZhuangSta, signed
int seatAnswer();           // ZhuangRank

// --- send ---
void leave();                                                // exitFight "out"
void askNextRound();                                         // GetTimes "times"
void askSeat(const std::string& name, banker::Coins coins);  // GetZhuang
void reportBalance(banker::Coins coins);                     // SendUserCoin
void sendChat(const std::string& line);                      // SendlocalChatmsg
void reportBets(const banker::Bets& bets);                   // sendFightYaFend, bar column first

}  // namespace fightmsg
