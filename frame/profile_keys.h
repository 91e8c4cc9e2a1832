#pragma once
// Every key of the player's profile, named by its stored text. The texts are
// the profile file's format: a stored profile must still load, so they never change.
namespace keys {

inline constexpr char daojufirsttips[] = "daojufirsttips";
// The phone-credit exchange sent to the host and not settled (services/market_exchange.h).
inline constexpr char exchangeDiamonds[] = "exchangeDiamonds";
inline constexpr char exchangeWaiting[] = "exchangeWaiting";
inline constexpr char exchangeYuan[] = "exchangeYuan";
inline constexpr char firsttime[] = "firsttime";
inline constexpr char firsttip[] = "firsttip";
inline constexpr char GameTimes[] = "GameTimes";
inline constexpr char GameTools[] = "GameTools";
inline constexpr char headnumber[] = "headnumber";
inline constexpr char internetDiamonds[] = "internetDiamonds";
inline constexpr char InternetMoney[] = "InternetMoney";
inline constexpr char isGameRank[] = "isGameRank";
inline constexpr char isGameToolhave[] = "isGameToolhave";
inline constexpr char isGameTooltrue[] = "isGameTooltrue";
inline constexpr char isGameToolUseing[] = "isGameToolUseing";
inline constexpr char isHaveSaveFileXml[] = "isHaveSaveFileXml";
inline constexpr char isHaveSavepublic[] = "isHaveSavepublic";
inline constexpr char isFirstTime[] = "isFirstTime";
inline constexpr char isHaveSaveTime[] = "isHaveSaveTime";
inline constexpr char isopen[] = "isopen";
inline constexpr char isplay[] = "isplay";
inline constexpr char mainTOinfo[] = "mainTOinfo";
inline constexpr char PayMoneyTotal[] = "PayMoneyTotal";
inline constexpr char PaymentAwaited[] = "PaymentAwaited";
inline constexpr char placenum[] = "placenum";
inline constexpr char PlayTimes[] = "PlayTimes";
inline constexpr char PublicContent[] = "PublicContent";
inline constexpr char RoundOwed[] = "RoundOwed";
inline constexpr char publicId[] = "publicId";
// The sign-in reward decided and not yet received (lobby/sign_in.h).
inline constexpr char signInReward[] = "signInReward";
inline constexpr char tipsnumber[] = "tipsnumber";
inline constexpr char userName[] = "userName";
inline constexpr char Visited[] = "Visited";
inline constexpr char userPaiMing[] = "userPaiMing";
inline constexpr char UserSex[] = "UserSex";
inline constexpr char UserVip[] = "UserVip";
// A separate entry from `UserVip`, as is `vipnumber` below.
inline constexpr char UserVip_Tree[] = "UserVip_Tree";
inline constexpr char vipnumber[] = "vipnumber";
inline constexpr char yafirsttips[] = "yafirsttips";
inline constexpr char YaoCoin[] = "YaoCoin";
inline constexpr char YaZhuTotalBaiFenBi[] = "YaZhuTotalBaiFenBi";
inline constexpr char YaZhuTotalGameTool[] = "YaZhuTotalGameTool";
inline constexpr char zuanfirsttips[] = "zuanfirsttips";

}  // namespace keys
