#pragma once
// The four leader boards: which host lists each tab shows, and when a list
// still holds the built-in defaults the host has not replaced yet.
#include <optional>
#include <string>

#include "bridge/jnihost.h"

namespace services {

enum class RankTab { TodayRecharge, AllRecharge, Earnings, Richest };
inline constexpr int kRankTabCount = 4;

struct RankList {
    const HostTexts10* names;
    const HostTexts10* third;
    const HostTexts10* fourth;  // nullptr: the column is empty
    const char* thirdHeader;    // text keys of the changeable headers
    const char* fourthHeader;   // nullptr: no header
    const char* request;        // getMoreRank's argument; nullptr: never asked for
    int defaultFirst;           // the first value of the built-in list
};

// The host lists and headers of a tab.
RankList rankList(RankTab tab);

// getMoreRank's argument while the tab's list still holds its defaults
// (its first value reads as the built-in one); nullopt otherwise.
std::optional<std::string> rankRequest(RankTab tab);

}  // namespace services
