#pragma once
// Every host data field once: type, name, value at library load. Expanded into
// the jnihost declarations, their definitions, the reset and the dump by name.
// Types with commas go through the aliases of jnihost.h.
//
// X(type, name, initial)
#define SLOT_JNIHOST_FIELDS(X)                                                                        \
    /* player account */                                                                              \
    X(int, Usermoney, -1)                                                                             \
    X(int, UserDiamonds, 0)                                                                           \
    X(int, Usernumber, 0)                                                                             \
    X(std::string, UserNameOnly, "0")                                                                 \
    X(std::string, MyUserVip, "1")                                                                    \
    X(std::string, MyUserSex, "0")                                                                    \
    X(std::string, MyUserYaoDengJi, "0")                                                              \
    X(std::string, UserTou, "1")                                                                      \
    X(std::string, JBstatue, "0")                                                                     \
    X(std::string, JBmoney, "0")                                                                      \
    /* connection and status */                                                                       \
    X(bool, NetStatue, true)                                                                          \
    X(bool, LoginSuccess, false)                                                                      \
    X(bool, UpdateFlag, false)                                                                        \
    X(int, visitedStatue, 0)                                                                          \
    X(bool, ChargeSuccess, false)                                                                     \
    X(bool, FankuiSuccess, false)                                                                     \
    X(bool, NVShenYesBuy, false)                                                                      \
    X(std::string, BuyMoney, "0")                                                                     \
    /* money tree, jackpot, broadcast */                                                              \
    X(int, Yaocoin, 0)                                                                                \
    X(int, Yaotimes, 0)                                                                               \
    X(int, YaocoinTimes, 0)                                                                           \
    X(HostInts3, CaijinMoney, (HostInts3{300, 300, 300}))                                             \
    X(std::string, PublicID, "0")                                                                     \
    X(std::string, PublicContent, "")                                                                 \
    X(std::string, WinMessage, "0")                                                                   \
    X(bool, WinMessageLog, false)                                                                     \
    X(std::string, WinMORenMessage, "0")                                                              \
    /* activities */                                                                                  \
    X(int, ActLength, 0)                                                                              \
    X(HostTextList, ActTitle, {})                                                                     \
    X(HostTextList, ActContent, {})                                                                   \
    X(HostTextList, ActStyle, {})                                                                     \
    X(HostTextList, ActsPICS, {})                                                                     \
    X(bool, ActYes, false)                                                                            \
    X(bool, NewAct, false)                                                                            \
    X(bool, PicStatue, false)                                                                         \
    X(bool, ActDetailStatue, false)                                                                   \
    X(HostTextList, ActDetailNum, {})                                                                 \
    X(HostTextList, ActDetailContent, {})                                                             \
    X(HostTextList, ActDetailStyle, {})                                                               \
    X(HostTextList, ActDetailBianHao, {})                                                             \
    /* rankings, index 0 the top; the defaults are shown until the host sends lists */                \
    X(HostTexts10, imei, (HostTexts10{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}))             \
    X(HostTexts10, money, (HostTexts10{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}))            \
    X(HostTexts10, CoinName,                                                                          \
      (HostTexts10{"htc01342", "ZA24334", "GT-P34532", "XT89876", "FDT45215", "LG923y4", "Z5S98554",  \
                   "OPPO4344", "vivo56783", "OKAY34543"}))                                            \
    X(HostTexts10, CoinTotal,                                                                         \
      (HostTexts10{"980000", "903421", "872355", "7642243", "653320", "601220", "600000", "580000",   \
                   "540340", "510000"}))                                                              \
    X(HostTexts10, todayearnCoinTotal,                                                                \
      (HostTexts10{"5000", "4550", "3500", "3150", "2580", "2200", "1750", "1352", "1025", "820"}))   \
    X(HostTexts10, moneyName,                                                                         \
      (HostTexts10{"XT89836", "FDT45256", "LG9232f", "Z5S98523", "OPPO4351", "vivo56765", "ZA24368",  \
                   "htc013645", "htc0134248", "htc01333"}))                                           \
    X(HostTexts10, moneyTotal,                                                                        \
      (HostTexts10{"600", "582", "564", "520", "468", "460", "440", "420", "410", "400"}))            \
    X(HostTexts10, todaychargeCoinTotal,                                                              \
      (HostTexts10{"10000", "9580", "8350", "7470", "6580", "5260", "4420", "3520", "2680", "1450"})) \
    X(HostTexts10, totalmoneyName,                                                                    \
      (HostTexts10{"XT54265", "FDT84535", "LG65456", "Z5S25467", "OPPO3545", "vivo85465", "ZA95452",  \
                   "htc565457", "htc4545", "htc945455"}))                                             \
    X(HostTexts10, totalmoneyTotal,                                                                   \
      (HostTexts10{"3050", "2890", "2450", "2024", "1850", "1640", "1460", "1250", "1090", "950"}))   \
    /* banker mode */                                                                                 \
    X(std::string, ZhuangRank, "0")                                                                   \
    X(std::string, lowcoin, "0")                                                                      \
    X(std::string, ZhuangSta, "0")                                                                    \
    X(std::string, ZhuangOwn, "-1")                                                                   \
    X(std::string, ZhuangName, "0")                                                                   \
    X(std::string, ZhuangCoin, "0")                                                                   \
    X(std::string, ZhuangSex, "1")                                                                    \
    X(std::string, ZhuangDengji, "1")                                                                 \
    X(std::string, ChatName, "0")                                                                     \
    X(std::string, PlayName, "null")                                                                  \
    X(std::string, fightFailType, "-1")                                                               \
    X(HostTexts10, fightInfors, (HostTexts10{"", "-1", "0", "0", "1", "0", "1", "1", "-1", "1"}))     \
    X(HostInts8, fruits, (HostInts8{0, 0, 0, 0, 0, 0, 0, 0}))                                         \
    X(HostTextList, ChatMsgs, {})                                                                     \
    X(bool, FirstTimesOwn, false)                                                                     \
    X(bool, ZhuangEverOwn, false)                                                                     \
    X(bool, ZhuangNew, false)                                                                         \
    X(bool, BaoZhuangSta, false)                                                                      \
    X(bool, TimeFlag, false)                                                                          \
    X(bool, PlayNewFlag, false)                                                                       \
    X(bool, NewMes, false)                                                                            \
    X(bool, ChatFlag, false)
