#pragma once
// The machine model (game/machine.h) as slotmath's simulations play it: a
// profile in memory, and the outcome engine's draws from a seeded stream of
// the simulation's own, so that a stream gives the same starts on any thread.
#include <cstdint>
#include <map>
#include <string>

#include "core/par_sheet.h"
#include "game/machine.h"

namespace slotmath {

// The profile in memory: nothing is stored.
class MemoryProfile : public machine::Profile {
  public:
    std::string getString(const char* key) const override;
    void setString(const char* key, const std::string& value) override;
    int getInt(const char* key) const override;
    void setInt(const char* key, int value) override;
    bool getBool(const char* key, bool fallback) const override;
    void setBool(const char* key, bool value) override;
    float getFloat(const char* key) const override;
    void setFloat(const char* key, float value) override;
    void flush() override {}

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

// The outcome engine's draws from lrand48-range values of an nrand48 state of
// its own, from the given tables. The player's table is either the one the
// sheet assumes (`assumed`: a named table, or the start's figures with the
// diamonds the start has added so far) or, without it, the one the machine's
// own figures select, as in the game.
class StreamOutcomes : public machine::Outcomes {
  public:
    StreamOutcomes(const par::Odds& odds, const par::Player* assumed, long seed, std::int64_t stream);
    // The machine's diamonds when a start begins.
    void beginStart(std::int64_t diamonds) { startDiamonds_ = diamonds; }
    // The player's table for a draw with these figures.
    int playerSelector(int diamonds, int bought, int coins, int runs) const;

    int stopLamp(int diamonds, int bought, int coins, int runs, bool bonus, bool firstPropUse) override;
    int bonusRuns(bool firstPropUse, bool propOn) override;
    long draw() override;
    int coinFace(int face, int diamonds, int bought, int coins, int streak, int runs) override;

  private:
    const par::Odds& odds_;
    const par::Player* assumed_;
    unsigned short state_[3]{};
    drand48_data data_{};  // the generator's constants, per stream: nothing shared between threads
    std::int64_t startDiamonds_ = 0;
};

// One unit at a time, as the buttons place them.
void placeBets(machine::Machine& m, const board::Units& bet);
// A started run settled through its bonus and jackpot runs, until the round is
// over or a big win is held; throws when it never settles.
void settleStart(machine::Machine& m);

}  // namespace slotmath
