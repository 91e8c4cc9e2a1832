#pragma once
// Host data: what the host's in-calls deliver, read by the scenes from their
// timers. Only the game thread touches these fields; in-calls reach them
// through the main-thread queue.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bridge/jnihost_fields.h"

using HostTextList = std::vector<std::string>;
using HostTexts10 = std::array<std::string, 10>;
using HostInts3 = std::array<int, 3>;
using HostInts8 = std::array<int, 8>;

class jnihost {
  public:
    jnihost() = delete;

#define SLOT_DECLARE_HOST_FIELD(type, name, initial) static type name;
    SLOT_JNIHOST_FIELDS(SLOT_DECLARE_HOST_FIELD)
#undef SLOT_DECLARE_HOST_FIELD

    // Leading decimal digits of a host text (0 when none), saturating at the
    // int range; logs the text it was given.
    static int getScore(const std::string& text);

    // Ends the application through exitHandler, which the app shell sets.
    static void exitApp();
    static std::function<void()> exitHandler;

    // Every field back to its value at library load; for tests and replays
    // that start over in one process.
    static void reset();
};
