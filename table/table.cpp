/*
 * Runs the rounds of one banker table. A round goes changeBankerIfDue, startRound, bets and
 * simulatedSecond, then closeBetting, which settles the drawn stop against allBets on the banker's
 * coins. Stakes sit in two places, the players' own columns and simulated_, which also takes over
 * those of players who leave, so sums must read both. holder_ is empty for the house; otherwise it
 * must name an entry of players_, where the banker's coins are looked up directly. The draws share
 * one generator, so an extra draw shifts the later stops.
 */
#include "table/table.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace table {
namespace {

const char* const kSimNames[] = {"Lily", "Tom", "Ming", "Rosa", "Kai", "Vera"};
const char* const kSimLines[] = {"GOOD LUCK", "BIG WIN", "ONE MORE", "777 PLEASE", "NICE"};
constexpr std::size_t kChatKept = 10;

// Plain lamps weigh 5 each, every special 1: a special about one round in
// seventeen, each lamp as likely as its neighbour.
int drawStop(std::mt19937& rng) {
    // Built once, on the first call. With 19 plain stops the list holds 19 * 5 + 6 = 101 entries,
    // 6 of them specials.
    static const std::vector<int> values = [] {
        std::vector<int> v;
        for (int value = 0; value < kFirstSpecial; ++value) {
            if (!isStopValue(value)) continue;
            for (int k = 0; k < 5; ++k) v.push_back(value);
        }
        for (int code = kFirstSpecial; code <= kLastSpecial; ++code) v.push_back(code);
        return v;
    }();
    return values[rng() % values.size()];
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

const char* reasonText(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return "accepted";
        case Refusal::NotAtTable:
            return "not at the table";
        case Refusal::NotBetting:
            return "betting is closed";
        case Refusal::FromSeat:
            return "the banker does not bet";
        case Refusal::OverCap:
            return "over the column cap";
        case Refusal::BadNumber:
            return "not a number";
        case Refusal::BadChat:
            return "chat is up to 15 letters of text";
        case Refusal::ChatAsOther:
            return "chat only as yourself";
        case Refusal::SeatForOther:
            return "seat requests only for yourself";
    }
    return "refused";
}

// rng_ and houseCoins_ read setup_, not the moved-from parameter, which works because setup_ is
// declared before them.
Table::Table(Setup setup) : setup_(std::move(setup)), rng_(setup_.seed), houseCoins_(setup_.houseCoins) {}

bool Table::seated(std::string_view name) const {
    auto found = players_.find(name);
    return found != players_.end() && !found->second.gone;
}

std::vector<std::string> Table::players() const {
    std::vector<std::string> names;
    for (const auto& [name, player] : players_) {
        if (!player.gone) names.push_back(name);
    }
    return names;
}

Mail Table::join(const std::string& name, Coins coins) {
    // try_emplace leaves an existing player alone, so a return keeps bets and coins and ignores
    // the coins passed in. Clearing gone lets a banker who left take up the seat again.
    auto [at, fresh] = players_.try_emplace(name);
    at->second.gone = false;
    if (!fresh) return {};
    at->second.coins = coins;
    Mail mail;
    for (const std::string& other : players()) {
        if (other != name) mail.push_back({other, {"NewLoginMan", {true, name + " joined the table"}}});
    }
    return mail;
}

Message Table::joinInfo(const std::string& name, int secondsLeft) const {
    const bool house = holder_.empty();
    const std::string own = house ? "2" : name == holder_ ? "1" : "0";
    const Coins coins = house ? houseCoins_ : players_.find(holder_)->second.coins;
    std::vector<std::string> infos = {announcement(),
                                      std::to_string(secondsLeft),
                                      house ? setup_.houseName : holder_,
                                      std::to_string(coins),
                                      "1",
                                      std::to_string(stop_),
                                      std::to_string(holderRoundsLeft_),
                                      house ? setup_.houseLevel : "1",
                                      "0",
                                      house ? setup_.houseSex : "1"};
    return {"getJoinGameInfor", {own, std::move(infos), std::get<std::vector<int>>(totals().args[0])}};
}

void Table::leave(const std::string& name) {
    auto found = players_.find(name);
    if (found == players_.end()) return;
    // Keeps every queued name a present player, which changeBankerIfDue relies on when it seats
    // the front.
    std::erase_if(queue_, [&](const QueueEntry& e) { return e.name == name; });
    // A sitting banker's entry must stay, since holder_ still names it; dropGone removes it once
    // the seat has changed.
    if (name == holder_) {
        found->second.gone = true;
        return;
    }
    // Erasing the player would drop the stakes from allBets, so they move first: 300 on a column
    // stays 300 in the totals and in the banker's result.
    for (int c = 0; c < kColumns; ++c) simulated_[c] += found->second.bets[c];
    players_.erase(found);
}

void Table::rename(const std::string& from, const std::string& to) {
    if (from == to || players_.contains(to)) return;
    auto node = players_.extract(from);
    if (node.empty()) return;
    node.key() = to;
    players_.insert(std::move(node));
    if (holder_ == from) holder_ = to;
    for (QueueEntry& e : queue_) {
        if (e.name == from) e.name = to;
    }
}

// Clears simulated_ too, and with it the stakes of players who left, so closeBetting must have
// settled the old round before this.
void Table::startRound() {
    ++round_;
    stop_ = drawStop(rng_);
    simulated_.fill(0);
    for (auto& [name, player] : players_) player.bets.fill(0);
    betting_ = true;
}

Message Table::roundTimes(int seconds) const {
    return {"SendTimes", {std::to_string(seconds), std::to_string(stop_), announcement(), true}};
}

std::string Table::announcement() const {
    return "Round " + std::to_string(round_) + ": the banker is " +
           (holder_.empty() ? setup_.houseName : holder_);
}

Table::Visitors Table::drawVisitors() {
    Visitors visitors;
    if (!setup_.simulatedVisitors) return visitors;
    // Arrivals come in rounds 1, 4, 7 and so on, chat lines in even rounds, so round 4 has both.
    if (round_ % 3 == 1)
        visitors.arrival = std::string(kSimNames[rng_() % std::size(kSimNames)]) + " joined the table";
    if (round_ % 2 == 0) {
        const std::string line = std::string(kSimNames[rng_() % std::size(kSimNames)]) + ": " +
                                 kSimLines[rng_() % std::size(kSimLines)];
        visitors.chatLine = line;
    }
    return visitors;
}

void Table::simulatedSecond() {
    static const Coins chips[] = {10, 50, 100, 500};
    for (int p = 0; p < setup_.simulatedPlayers; ++p) {
        if (rng_() % 3 != 0) continue;
        // No column cap applies here. The chip is drawn before the column, because since C++17 the
        // right side of += is evaluated first.
        simulated_[rng_() % 8] += chips[rng_() % std::size(chips)];
    }
}

Columns Table::allBets() const {
    Columns all = simulated_;
    for (const auto& [name, player] : players_) {
        for (int c = 0; c < kColumns; ++c) all[c] += player.bets[c];
    }
    return all;
}

Message Table::totals() const {
    const Columns all = allBets();
    // The host lists the totals from the apple column to the bar column.
    std::vector<int> list(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        // Column 0 lands at index 7 and column 7 at index 0. The sums are 64-bit but the message
        // carries ints, so larger ones are held at INT_MAX.
        list[static_cast<std::size_t>(kColumns - 1 - c)] = static_cast<int>(std::min<Coins>(all[c], INT_MAX));
    }
    return {"getfightFruitBroad", {std::move(list)}};
}

Refusal Table::bet(const std::string& name, const Columns& report) {
    auto found = players_.find(name);
    if (found == players_.end() || found->second.gone) return Refusal::NotAtTable;
    if (!betting_) return Refusal::NotBetting;
    if (name == holder_) return Refusal::FromSeat;
    Player& player = found->second;
    for (int c = 0; c < kColumns; ++c) {
        // Every column is checked before one is added to, so a refused report changes nothing. The
        // sum counts: with 9000 held, 999 more is accepted and 1000 more refused.
        if (report[c] < 0 || player.bets[c] + report[c] > kColumnMost) return Refusal::OverCap;
    }
    for (int c = 0; c < kColumns; ++c) player.bets[c] += report[c];
    return Refusal::None;
}

Refusal Table::bet(const std::string& name, const std::vector<std::string>& report) {
    if (report.size() != kColumns) return Refusal::BadNumber;
    Columns columns{};
    for (int c = 0; c < kColumns; ++c) {
        // A column past the most a player holds is over the cap, whatever its digits.
        auto coins = parseCoins(report[static_cast<std::size_t>(c)], INT64_MAX / 100);
        if (!coins) return Refusal::BadNumber;
        columns[c] = *coins;
    }
    // A number that parsed may still be over the cap; the parse bound keeps the sum in that check
    // from overflowing.
    return bet(name, columns);
}

Refusal Table::reportCoins(const std::string& name, std::string_view coins) {
    auto found = players_.find(name);
    if (found == players_.end() || found->second.gone) return Refusal::NotAtTable;
    auto value = parseCoins(coins, INT64_MAX / 100);
    if (!value) return Refusal::BadNumber;
    // For a sitting banker this is the same balance that closeBetting settles.
    found->second.coins = *value;
    return Refusal::None;
}

Coins& Table::holderCoins() {
    return holder_.empty() ? houseCoins_ : players_.find(holder_)->second.coins;
}

Mail Table::closeBetting() {
    betting_ = false;
    Coins result = bankerTake(stop_, allBets());
    Coins& coins = holderCoins();
    bool bankrupt = false;
    // The banker loses at most what they have, and reaching exactly zero also counts as bankrupt:
    // 3000 coins with a result of -5000 become 0, and the reported result is -3000.
    if (coins + result <= 0) {
        bankrupt = true;
        result = -coins;
    }
    coins += result;
    // The next changeBankerIfDue takes this to -1 and so changes the seat, however many rounds
    // were left.
    if (bankrupt) holderRoundsLeft_ = 0;
    lastResult_ = result;
    lastBankrupt_ = bankrupt;
    Mail mail;
    for (const std::string& name : players()) {
        mail.push_back({name, {"SendZhuangResult", {bankrupt, name == holder_, std::to_string(result)}}});
    }
    return mail;
}

Message Table::seatMessage(const std::string& to) const {
    if (holder_.empty()) {
        return {"SendZhuangInfor",
                {setup_.houseLevel, setup_.houseSex, false, std::string("2"), setup_.houseName,
                 std::to_string(houseCoins_), std::string("2"), true}};
    }
    const bool own = to == holder_;
    const bool first = own && firstSeat_ == holder_;
    return {"SendZhuangInfor",
            {std::string("1"), std::string("0"), first, std::string(own ? "1" : "0"), holder_,
             std::to_string(players_.find(holder_)->second.coins), std::string("1"), true}};
}

// Call this after holder_ has moved on, or the banker's entry could vanish while still being
// looked up. The predicate also hands the stakes to simulated_ before the entry goes.
void Table::dropGone() {
    std::erase_if(players_, [&](const auto& entry) {
        if (!entry.second.gone) return false;
        for (int c = 0; c < kColumns; ++c) simulated_[c] += entry.second.bets[c];
        return true;
    });
}

Mail Table::changeBankerIfDue() {
    // Waits count down before the front is checked, so an entry with 2 rounds to wait can take the
    // seat on the second call.
    for (QueueEntry& e : queue_) {
        if (e.waitRounds > 0) --e.waitRounds;
    }
    // A player seated for 5 rounds leaves on the fifth call; the house starts at 1, so its turn is
    // up at the next one.
    if (--holderRoundsLeft_ > 0) return {};
    firstSeat_.clear();
    // The queue is read only while the house banks, so a player's turn is followed by at least one
    // house round. Checking the front alone is enough: entries join at the back with the same
    // starting wait, so none behind it is due sooner.
    if (holder_.empty() && !queue_.empty() && queue_.front().waitRounds == 0) {
        holder_ = queue_.front().name;
        queue_.erase(queue_.begin());
        holderRoundsLeft_ = setup_.seatRounds;
        if (hadSeat_.insert(holder_).second) firstSeat_ = holder_;
    } else {
        holder_.clear();
        holderRoundsLeft_ = 1;
        // A house that went bankrupt gets its coins back here, when it next takes the seat.
        if (houseCoins_ <= 0) houseCoins_ = setup_.houseCoins;
    }
    dropGone();
    Mail mail;
    for (const std::string& name : players()) mail.push_back({name, seatMessage(name)});
    return mail;
}

SeatAnswer Table::requestSeat(const std::string& name, const std::string& forName, std::string_view coins) {
    SeatAnswer answer;
    auto found = players_.find(name);
    if (found == players_.end() || found->second.gone) {
        answer.refusal = Refusal::NotAtTable;
        return answer;
    }
    if (forName != name) {
        answer.refusal = Refusal::SeatForOther;
        return answer;
    }
    auto value = parseCoins(coins, INT64_MAX / 100);
    if (!value) {
        answer.refusal = Refusal::BadNumber;
        return answer;
    }
    // Stored before the seat limit is tested, so the balance is updated even when the request
    // falls short.
    found->second.coins = *value;
    if (*value < setup_.seatCoins) {
        answer.text = "The seat needs " + std::to_string(setup_.seatCoins) + " coins";
        return answer;
    }
    answer.enoughCoins = true;
    auto entry =
        std::find_if(queue_.begin(), queue_.end(), [&](const QueueEntry& e) { return e.name == name; });
    // A repeated request keeps its place and remaining wait. The result of insert must replace
    // entry, because growing the vector can invalidate the old iterator.
    if (entry == queue_.end()) entry = queue_.insert(queue_.end(), {name, setup_.seatQueueRounds});
    answer.place = static_cast<int>(entry - queue_.begin()) + 1;
    answer.waitRounds = entry->waitRounds;
    return answer;
}

Refusal Table::checkChat(const std::string& name, std::string_view text) const {
    if (!seated(name)) return Refusal::NotAtTable;
    if (!isChatText(text)) return Refusal::BadChat;
    // A line is shown as "name: text"; one that starts with someone else's
    // name and a colon would read as theirs.
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // Trimmed so that "House : hi" is caught as well as "House: hi".
        const std::string_view speaker = trimmed(text.substr(0, colon));
        bool other = speaker == setup_.houseName;
        for (const char* sim : kSimNames) other = other || speaker == sim;
        // Players may open with their own name, unless the house or a simulated player bears it
        // too. A banker who left but still holds the seat counts as someone else.
        other = other || (speaker != name && players_.contains(speaker));
        if (other) return Refusal::ChatAsOther;
    }
    return Refusal::None;
}

std::string Table::shownLine(const std::string& name, std::string_view text) {
    return name + ": " + std::string(text);
}

Mail Table::say(const std::string& line) {
    chat_.push_back(line);
    // Cut before the list is sent, so the list holds the new line and at most ten in all.
    if (chat_.size() > kChatKept) chat_.erase(chat_.begin());
    return {{"", {"SendChatMes", {true, line}}}, {"", {"SendChatMesTotal", {chat_, true}}}};
}

}  // namespace table
