// slotserver: the banker tables several players play at (docs/server.md).
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "server/server.h"
#include "server/settings.h"

namespace {

// The defaults are plain text here and not taken from Settings, so a changed default has to be
// changed in both places.
void usage() {
    std::printf(
        "usage: slotserver [--port N] [--seats N] [--fill N] [--betting S] [--show S] [--speed X]\n"
        "                  [--seat-coins N] [--seat-rounds N] [--reconnect S] [--tables N] [--seed N] "
        "[--verbose]\n"
        "  Banker tables on ws://127.0.0.1:PORT (docs/server.md has the protocol).\n"
        "--port N       port on the loopback address (default 7777; 0 picks a free one)\n"
        "--seats N      players a table takes (default 8); the next player opens a new table\n"
        "--fill N       simulated players make up a table of fewer people to N, with arrivals and chat (0)\n"
        "--betting S    seconds of betting a round (default 12)\n"
        "--show S       seconds from the close of betting to the next round (default 14)\n"
        "--speed X      the tables' clocks run X times real time (tests; default 1)\n"
        "--seat-coins N coins a player needs for the banker seat (default 10000)\n"
        "--seat-rounds N rounds a player holds the seat (default 5)\n"
        "--reconnect S  seconds a dropped player's seat and bets are held (default 30)\n"
        "--tables N     most tables (default 1000)\n"
        "--seed N       the first table's seed; table k draws from seed + k\n"
        "--verbose      every message in the log, not only the table events\n");
}

// A number within [low, high], or the program stops with a message.
double number(const char* option, const char* text, double low, double high) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Refuses text with no number in it, anything after the number ("12x"), and values out of
    // range. The range test is written as a negated "inside" because "nan" parses as a number and
    // fails both comparisons, so it is refused too.
    if (end == text || *end != '\0' || !(value >= low && value <= high)) {
        std::fprintf(stderr, "slotserver: %s is a number from %g to %g, not '%s'\n", option, low, high, text);
        std::exit(2);
    }
    return value;
}

}  // namespace

// Returns 0 after help or a stop by signal, 2 for a wrong command line, and 1 when an exception
// ends the server. When an option is repeated, the last one counts.
int main(int argc, char** argv) {
    tableserver::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not take it for an option; call it once per
        // option. Whatever follows is taken, so "--port --seed" fails in number() with "--seed" as
        // the bad value.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "slotserver: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (arg == "--port") {
            settings.port = static_cast<unsigned short>(number("--port", value(), 0, 65535));
        } else if (arg == "--seats") {
            // Fractions pass the range check and are cut by the cast: 2.9 seats become 2. The same
            // holds for the other whole-number options.
            settings.seats = static_cast<int>(number("--seats", value(), 1, 1000));
        } else if (arg == "--fill") {
            settings.fill = static_cast<int>(number("--fill", value(), 0, 100));
            // Follows the cut value, so "--fill 0" and "--fill 0.5" both leave the simulated
            // players off.
            settings.table.simulatedVisitors = settings.fill > 0;
        } else if (arg == "--betting") {
            settings.table.bettingSeconds = static_cast<int>(number("--betting", value(), 1, 99));
        } else if (arg == "--show") {
            settings.showSeconds = number("--show", value(), 0, 600);
        } else if (arg == "--speed") {
            settings.speed = number("--speed", value(), 0.01, 1000);
        } else if (arg == "--seat-coins") {
            // The upper bound is below 2^53, so a double holds every whole amount up to it
            // exactly.
            settings.table.seatCoins = static_cast<table::Coins>(number("--seat-coins", value(), 0, 1e15));
        } else if (arg == "--seat-rounds") {
            settings.table.seatRounds = static_cast<int>(number("--seat-rounds", value(), 1, 1000));
        } else if (arg == "--reconnect") {
            settings.reconnectSeconds = number("--reconnect", value(), 0, 3600);
        } else if (arg == "--tables") {
            settings.mostTables = static_cast<int>(number("--tables", value(), 1, 100000));
        } else if (arg == "--seed") {
            // The bound is the largest 32-bit value; a larger double would make the cast
            // undefined.
            settings.table.seed = static_cast<std::uint32_t>(number("--seed", value(), 0, 4294967295.0));
        } else if (arg == "--verbose") {
            settings.verbose = true;
        } else {
            std::fprintf(stderr, "slotserver: unknown option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }
    try {
        // One thread runs all handlers, as the hint of 1 says and the single run() below ensures;
        // the connections depend on it. Declared before the server so that it outlives it.
        boost::asio::io_context io(1);
        tableserver::Server server(io, settings);
        // Asks the server for the port, because with "--port 0" the setting does not say which one
        // was picked.
        std::printf("slotserver: listening on ws://127.0.0.1:%u\n", server.port());
        // Output to a pipe or file is buffered, and run() blocks next; without the flush a program
        // waiting for this line would not see it.
        std::fflush(stdout);
        boost::asio::signal_set stop(io, SIGINT, SIGTERM);
        // Stopping makes run() return without waiting for open connections, and the server is then
        // destroyed in the normal way.
        stop.async_wait([&](boost::system::error_code, int) { io.stop(); });
        io.run();
    } catch (const std::exception& e) {
        // Catches what the server's construction throws and also what a handler throws, since asio
        // passes that on through run().
        std::fprintf(stderr, "slotserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
