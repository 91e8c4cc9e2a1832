/*
 * Pairs each tab with pointers to the host's own lists instead of copies, and decides from the
 * first value of the third list whether that tab still needs a request.
 */
#include "services/ranking_lists.h"

namespace services {

RankList rankList(RankTab tab) {
    switch (tab) {
        case RankTab::TodayRecharge:
            return {&jnihost::moneyName,
                    &jnihost::moneyTotal,
                    &jnihost::todaychargeCoinTotal,
                    "Renminbi",
                    "Songjinbi",
                    "1",
                    600};
        case RankTab::AllRecharge:
            return {
                &jnihost::totalmoneyName, &jnihost::totalmoneyTotal, nullptr, "Renminbi", nullptr, "2", 3050};
        case RankTab::Earnings:
            return {&jnihost::CoinName,
                    &jnihost::CoinTotal,
                    &jnihost::todayearnCoinTotal,
                    "Jinbi",
                    "Songjinbi",
                    "0",
                    980000};
        case RankTab::Richest:
            break;
    }
    return {&jnihost::imei, &jnihost::money, nullptr, "Jinbi", nullptr, nullptr, 0};
}

std::optional<std::string> rankRequest(RankTab tab) {
    const RankList list = rankList(tab);
    // The null test comes first, so Richest stops here and its list is not read. For Earnings, a
    // first value that reads as 980000 gives "0", and a different one gives nullopt.
    if (!list.request || jnihost::getScore((*list.third)[0]) != list.defaultFirst) return std::nullopt;
    return list.request;
}

}  // namespace services
