#pragma once
// What slotserver is started with (its command line), and its log.
#include <chrono>
#include <cstdio>
#include <string>

#include "table/table.h"

namespace tableserver {

struct Settings {
    unsigned short port = 7777;  // 0: any free port, printed when listening
    int seats = 8;               // players a table takes
    int mostTables = 1000;
    // Every table's rules; the seed of table k is seed + k.
    table::Setup table = [] {
        table::Setup s;
        s.simulatedPlayers = 0;
        s.simulatedVisitors = false;
        s.seatQueueRounds = 0;
        return s;
    }();
    // After betting closes the clients run the light and show the results;
    // the next round starts this many seconds later.
    double showSeconds = 14;
    double speed = 1;  // the tables' clocks run this many times faster than real time
    double reconnectSeconds = 30;
    // Simulated players make up a table of fewer people to this many, with
    // simulated arrivals and chat; 0: none.
    int fill = 0;
    bool verbose = false;
};

// One line per table event; with --verbose also every message. Each line
// starts with the seconds of the machine's monotonic clock, so a client on
// the same machine can time itself against the table's events.
class Log {
  public:
    explicit Log(bool verbose) : verbose_(verbose) {}
    template <typename... Args>
    void event(const char* format, Args... args) const {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%.6f ", std::chrono::duration<double>(now).count());
        std::printf(format, args...);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    template <typename... Args>
    void detail(const char* format, Args... args) const {
        if (verbose_) event(format, args...);
    }

  private:
    bool verbose_;
};

}  // namespace tableserver
