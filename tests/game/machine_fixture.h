/*
 * Runs the machine's rules with nothing but memory behind them: settings are kept as text in a
 * map, and random results come from queues that the test fills. A test opens a machine with a
 * balance, queues the results its rounds will draw, bets, then calls start and settle and reads
 * the model, the returned events or the stored text. The wallet and the machine are built on the
 * same profile, so the stored balance can be checked against both. A result has to be queued
 * before the call that draws it.
 */
#pragma once
// The machine's model without a scene: a profile in memory, scripted
// outcomes, and a machine opened on them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "game/machine.h"

namespace machinetest {

using machine::Events;
using machine::Machine;

class MapProfile : public machine::Profile {
  public:
    std::string getString(const char* key) const override {
        auto it = values.find(key);
        return it == values.end() ? "" : it->second;
    }
    void setString(const char* key, const std::string& value) override { values[key] = value; }
    int getInt(const char* key) const override { return std::atoi(getString(key).c_str()); }
    void setInt(const char* key, int value) override { values[key] = std::to_string(value); }
    // The fallback counts only for an absent key; a stored text other than "true" reads as false
    // even when the fallback is true.
    bool getBool(const char* key, bool fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second == "true";
    }
    void setBool(const char* key, bool value) override { values[key] = value ? "true" : "false"; }
    float getFloat(const char* key) const override { return std::strtof(getString(key).c_str(), nullptr); }
    void setFloat(const char* key, float value) override { values[key] = std::to_string(value); }
    // Set values are in the map at once, so a flush only raises the counter that tests compare.
    void flush() override { ++flushes; }

    std::map<std::string, std::string> values;
    int flushes = 0;
};

// Results in the order the machine asks for them; asking for one more is a fault.
class ScriptedOutcomes : public machine::Outcomes {
  public:
    // The figures passed in are ignored. Draws flagged as bonus are counted, redraws included,
    // while the draw of an ordinary start is not.
    int stopLamp(int, int, int, int, bool bonus, bool) override {
        bonusDraws += bonus;
        return next(lamps, "stop lamp");
    }
    int bonusRuns(bool, bool) override { return next(runs, "bonus runs"); }
    long draw() override { return next(raw, "raw draw"); }
    int coinFace(int, int, int, int, int, int) override { return next(faces, "coin face"); }

    std::deque<int> lamps;
    std::deque<int> faces;
    std::deque<int> runs;
    std::deque<long> raw;
    int bonusDraws = 0;

  private:
    template <class T>
    static T next(std::deque<T>& queue, const char* what) {
        // The failure does not end the test: a zero goes back to the machine, and the test runs on
        // with lamp, face or run count 0.
        if (queue.empty()) {
            ADD_FAILURE() << "the machine asked for an unscripted " << what;
            return T{};
        }
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

template <class E>
int count(const Events& events) {
    int n = 0;
    for (const auto& event : events) n += std::holds_alternative<E>(event);
    return n;
}

inline bool analytics(const Events& events, const std::string& code) {
    for (const auto& event : events) {
        if (const auto* a = std::get_if<machine::Analytics>(&event); a && a->code == code) return true;
    }
    return false;
}

class MachineTest : public ::testing::Test {
  protected:
    // A machine with this balance; no guides pending.
    Machine& open(int stake, std::int64_t coins, bool room = true) {
        profile_.values["InternetMoney"] = std::to_string(coins);
        for (const char* guide : {"zuanfirsttips", "yafirsttips", "daojufirsttips"})
            profile_.setBool(guide, false);
        machine::Setup setup;
        setup.inRoom = room;
        setup.stake = stake;
        setup.jackpot = jackpot_;
        // A second open destroys the earlier machine, so a reference returned before it must not
        // be used again.
        machine_.emplace(profile_, wallet_, setup, outcomes_);
        return *machine_;
    }
    void bet(int slot, int units) {
        for (int i = 0; i < units; ++i) machine_->bet(slot);
    }
    // A start whose run stops on `lamp`, settled; the events of the settlement.
    // Lamps scripted before the call are those of the runs that follow.
    Events playTo(int lamp) {
        outcomes_.lamps.push_front(lamp);
        machine_->start();
        return machine_->settle(false);
    }

    // The order matters: the wallet is built on the profile, and the machine, which gets all
    // three, is destroyed first.
    MapProfile profile_;
    wallet::Wallet wallet_{profile_};
    ScriptedOutcomes outcomes_;
    std::int64_t jackpot_ = 0;
    std::optional<Machine> machine_;
};

}  // namespace machinetest
