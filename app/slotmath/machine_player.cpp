/*
 * Plays the machine model for a simulation, with a profile in memory, a source of draws, and
 * helpers that place a bet and run a start to its end. StreamOutcomes keeps an nrand48 state of
 * its own, and each of its random results goes through draw, so the order of calls decides the
 * outcome. With an assumed player, beginStart must be called before each start, because
 * playerSelector counts the added diamonds from there.
 */
#include "app/slotmath/machine_player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "core/game_logic.h"

namespace slotmath {

namespace {

// A start settles in at most 1 + 5 bonus runs + a jackpot run's chance lamp and its runs.
constexpr int kMaxSettles = 64;

}  // namespace

std::string MemoryProfile::getString(const char* key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? "" : it->second;
}
void MemoryProfile::setString(const char* key, const std::string& value) {
    values_[key] = value;
}
int MemoryProfile::getInt(const char* key) const {
    return std::atoi(getString(key).c_str());
}
void MemoryProfile::setInt(const char* key, int value) {
    values_[key] = std::to_string(value);
}
// The fallback covers only a key that was never set; a stored value other than "true" reads as
// false.
bool MemoryProfile::getBool(const char* key, bool fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second == "true";
}
void MemoryProfile::setBool(const char* key, bool value) {
    values_[key] = value ? "true" : "false";
}
float MemoryProfile::getFloat(const char* key) const {
    return std::strtof(getString(key).c_str(), nullptr);
}
void MemoryProfile::setFloat(const char* key, float value) {
    values_[key] = std::to_string(value);
}

StreamOutcomes::StreamOutcomes(const par::Odds& odds, const par::Player* assumed, long seed,
                               std::int64_t stream)
    : odds_(odds), assumed_(assumed) {
    // splitmix64 of the seed and the stream: unrelated states for neighbouring streams.
    std::uint64_t z =
        static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(stream + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // nrand48 has 48 bits of state, so z fills three 16-bit parts from its low end and its top 16
    // bits go unused.
    for (auto& part : state_) {
        part = static_cast<unsigned short>(z & 0xFFFF);
        z >>= 16;
    }
}

int StreamOutcomes::playerSelector(int diamonds, int bought, int coins, int runs) const {
    if (assumed_ == nullptr) return CGameLogic::Pselcondition(diamonds, bought, coins, runs);
    // Subtracting in 64 bits cannot overflow, and a balance below the start's counts as nothing
    // added: 120 at the start and 150 now give 30, while 100 now gives 0.
    const std::int64_t more = std::clamp<std::int64_t>(std::int64_t{diamonds} - startDiamonds_, 0, INT_MAX);
    return assumed_->selectorWith(static_cast<int>(more));
}

int StreamOutcomes::stopLamp(int diamonds, int bought, int coins, int runs, bool bonus, bool firstPropUse) {
    // The prop's first use outranks the bonus flag, and only a draw with neither looks at the
    // player's figures.
    const int selector = firstPropUse ? CGameLogic::kPropSelector
                         : bonus      ? CGameLogic::kBonusSelector
                                      : playerSelector(diamonds, bought, coins, runs);
    return odds_.stopLamp(selector, draw());
}

int StreamOutcomes::bonusRuns(bool firstPropUse, bool propOn) {
    return CGameLogic::bonusRunsFrom(firstPropUse, propOn, [this] { return draw(); });
}

long StreamOutcomes::draw() {
    long value = 0;
    nrand48_r(state_, &data_, &value);
    return value;
}

int StreamOutcomes::coinFace(int face, int diamonds, int bought, int coins, int streak, int runs) {
    // A flip takes three draws whatever its chance, so the stream moves on by the same amount each
    // time. They are separate initialisers, which fixes their order.
    const long a = draw() % 2, b = draw() % 3, c = draw() % 4;
    const auto chance = CGameLogic::coinChance(playerSelector(diamonds, bought, coins, runs), streak);
    const int chosen = face == 0 ? 0 : 1;
    // A win shows the picked face and a loss the other one; a face other than 0 counts as 1.
    return CGameLogic::playerWins(chance, a, b, c) ? chosen : 1 - chosen;
}

void placeBets(machine::Machine& m, const board::Units& bet) {
    for (int slot = 0; slot < board::kSlotCount; ++slot) {
        for (int u = 0; u < bet[slot]; ++u) m.bet(slot);
    }
}

void settleStart(machine::Machine& m) {
    int settles = 0;
    // A held win also ends the loop, since taking or doubling it is the caller's decision.
    while (m.phase() != machine::Phase::Idle && m.phase() != machine::Phase::HeldForDoubleUp) {
        if (++settles > kMaxSettles) throw std::runtime_error("a start did not settle");
        m.settle(false);
    }
}

}  // namespace slotmath
