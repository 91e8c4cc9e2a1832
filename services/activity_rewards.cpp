/*
 * Turns a claimed reward into the profile key to change and its new text, and keeps the host's
 * four parallel reward lists in step. Nothing here writes the profile: rewardCredit() only
 * computes, so the caller stores the result. The lists are global and may differ in length, so
 * rows are counted by the shortest one.
 */
#include "services/activity_rewards.h"

#include <algorithm>
#include <cstdint>

#include "bridge/number_text.h"
#include "frame/profile_keys.h"
#include "frame/wallet.h"

namespace services {

const char* rewardKey(int kind) {
    switch (kind) {
        case 0:
            return keys::InternetMoney;
        case 1:
            return keys::internetDiamonds;
        case 2:
            return keys::UserVip;
        case 3:
            return keys::GameTools;
        case 4:
            return keys::UserVip_Tree;
        default:
            return nullptr;
    }
}

RewardCredit rewardCredit(int kind, const std::string& amount, const std::string& current) {
    RewardCredit credit;
    credit.key = rewardKey(kind);
    if (!credit.key) return credit;
    // The prop does not add up: the stored text becomes "3" whatever the amount or current text
    // says.
    if (kind == 3) {
        credit.value = "3";
        return credit;
    }
    const int n = std::max(0, bridge::leadingNumber<int>(amount));
    // The sum is made in 64 bits, so two large ints cannot overflow before saturatingInt() narrows
    // the result.
    int value = wallet::saturatingInt(std::int64_t{bridge::leadingNumber<int>(current)} + n);
    // Reaching the cap counts as hitting it: 18 + 1 gives 19 uncapped, while 19 + 1 and 18 + 5
    // both give 20 with capped set.
    if ((kind == 2 || kind == 4) && value > kLevelCap - 1) {
        credit.capped = true;
        value = kLevelCap;
    }
    credit.value = std::to_string(value);
    return credit;
}

unsigned rewardCount() {
    return static_cast<unsigned>(
        std::min({jnihost::ActDetailNum.size(), jnihost::ActDetailContent.size(),
                  jnihost::ActDetailStyle.size(), jnihost::ActDetailBianHao.size()}));
}

void removeRewards(const std::string& serial) {
    const int number = bridge::leadingNumber<int>(serial);
    HostTextList* lists[] = {&jnihost::ActDetailNum, &jnihost::ActDetailContent, &jnihost::ActDetailStyle,
                             &jnihost::ActDetailBianHao};
    const unsigned n = rewardCount();
    // Cutting surplus tails first makes one index valid in all four lists.
    for (HostTextList* list : lists) list->resize(n);
    // Runs from the end so that an erase does not shift entries still to be checked.
    for (unsigned i = n; i-- > 0;) {
        if (bridge::leadingNumber<int>(jnihost::ActDetailBianHao[i]) != number) continue;
        for (HostTextList* list : lists) list->erase(list->begin() + i);
    }
}

unsigned activityRows() {
    const std::size_t rows = std::min(
        {jnihost::ActsPICS.size(), jnihost::ActTitle.size(), static_cast<std::size_t>(kMaxActivityRows)});
    return static_cast<unsigned>(rows);
}

const std::string& entryOr(const HostTextList& list, unsigned i) {
    static const std::string none;
    return i < list.size() ? list[i] : none;
}

}  // namespace services
