/*
 * Forwards the typed reads and writes of machine::Profile to the engine's single UserDefault, so
 * code written against the port needs no engine type.
 */
#pragma once
// The machine's profile port over the engine's key-value store.
#include "engine/store.h"
#include "game/machine.h"

class StoreProfile : public machine::Profile {
  public:
    std::string getString(const char* key) const override { return store().getStringForKey(key); }
    void setString(const char* key, const std::string& value) override {
        store().setStringForKey(key, value);
    }
    int getInt(const char* key) const override { return store().getIntegerForKey(key); }
    void setInt(const char* key, int value) override { store().setIntegerForKey(key, value); }
    // Only the bool read carries a caller's fallback; the other getters pass just the key.
    bool getBool(const char* key, bool fallback) const override {
        return store().getBoolForKey(key, fallback);
    }
    void setBool(const char* key, bool value) override { store().setBoolForKey(key, value); }
    float getFloat(const char* key) const override { return store().getFloatForKey(key); }
    void setFloat(const char* key, float value) override { store().setFloatForKey(key, value); }
    void flush() override { store().flush(); }

  private:
    // Looked up on each call, so a StoreProfile holds no state and several of them see the same
    // values.
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
};
