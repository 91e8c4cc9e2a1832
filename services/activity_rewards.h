#pragma once
// The activities screen's rules as plain functions: what claiming a reward
// credits, which rewards a claim removes, and how many rows the host's lists
// can fill without reading past any of them.
#include <string>

#include "bridge/jnihost.h"

namespace services {

// The VIP and money-tree levels a reward can raise end at this.
inline constexpr int kLevelCap = 20;
// Activity rows with a picture of their own.
inline constexpr unsigned kMaxActivityRows = 10;

// What claiming a reward changes in the profile.
struct RewardCredit {
    const char* key = nullptr;  // nullptr: an unknown kind credits nothing
    std::string value;          // the new stored text
    bool capped = false;        // the level cap was hit ("ActUseVip")
};

// The credit of a reward of `kind` with amount text `amount`, from the key's
// current stored text `current` (kinds: 0 coins, 1 diamonds, 2 VIP level,
// 3 the prop, 4 money-tree level). An amount below 0 counts as 0, and coins
// and diamonds saturate at the int range instead of wrapping.
RewardCredit rewardCredit(int kind, const std::string& amount, const std::string& current);
// The profile key a reward kind changes; nullptr for an unknown kind.
const char* rewardKey(int kind);

// Rewards the four lists describe together (the shortest list's length).
unsigned rewardCount();
// Removes from the four reward lists every entry whose serial reads as the
// same number as `serial`; lists stay aligned.
void removeRewards(const std::string& serial);

// Activity rows: one per picture, at most kMaxActivityRows, and never more
// than there are titles (texts and kinds are padded to the titles).
unsigned activityRows();
// The entry of a host list, or "" past its end.
const std::string& entryOr(const HostTextList& list, unsigned i);

}  // namespace services
