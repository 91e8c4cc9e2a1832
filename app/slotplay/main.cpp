// slotplay: the desktop player and replay driver.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/slotplay/monkey.h"
#include "app/slotplay/script.h"
#include "app/slotplay/session.h"
#include "app/slotplay/tour.h"
#include "app/slotplay/window.h"
#include "engine/log.h"
#include "host/table_link.h"

namespace {

// Prints to stderr even for --help, so standard output carries nothing but what a run writes. It
// does not exit; the caller picks the status, 0 for --help and 2 for a bad command line.
void usage() {
    std::fprintf(
        stderr,
        "usage: slotplay [--fresh] [--speed N] [--day N] [--host sim|scripted] [--assets DIR] [--record "
        "FILE]\n"
        "  Plays in a window against the simulated host; without a display, tours the game.\n"
        "  --record writes the session as a replay script into FILE as it plays (and the transcript\n"
        "  beside it, FILE.script giving FILE.transcript).\n"
        "       slotplay --tour [--assets DIR]\n"
        "  Writes a screenshot of every screen into screenshots/ beside slotplay.\n"
        "       slotplay --headless --script FILE [--host scripted|sim] [--day N] [--profile DIR] [--assets "
        "DIR]\n"
        "                [--screenshot PNG]\n"
        "  Replays FILE and prints the transcript on standard output (format: docs/replay.md);\n"
        "  --screenshot draws the last frame into PNG.\n"
        "       slotplay --headless --monkey SECONDS [--seed S] [--assets DIR]\n"
        "  The soak: random input and host calls for SECONDS of game time, invariants checked\n"
        "  every frame; exits 1 on a violation.\n"
        "--day N: the simulated host's calendar starts N days after the last visit (1 the next day of\n"
        "the sign-in run, 2 or more a broken run).\n"
        "--server ws://127.0.0.1:PORT [--name NAME]: banker mode at that table server (slotserver), as "
        "NAME;\n"
        "  headless, the script runs on the wall clock (--speed N times faster, as the server's --speed).\n"
        "--verbose (or SLOT_LOG set) also prints the game's debug lines; warnings always show.\n"
        "In the window: F1 menu key, Escape/Backspace back key, 1-8 bet, Space start, Left/Right\n"
        "double-up face, Return take, F3 frame times, F5 reload texts, F6 next day, F9 bug report,\n"
        "F12 screenshot, H the keys.\n");
}

}  // namespace

// Exits with 2 for a bad command line or an unreadable script, and with 1 when a script fails to
// parse or run, a screenshot cannot be saved or the monkey finds a violation. The modes are tried
// in a fixed order once every option is read: monkey, then window or tour when there is no script,
// then the headless replay. The window and the tour supply their own status.
int main(int argc, char** argv) {
    slotplay::Options options;
    std::string script;
    std::string screenshot;
    bool headless = false;
    bool tour = false;
    bool hostGiven = false;
    slotplay::WindowOptions window;
    slotplay::MonkeyOptions monkey;
    bool monkeying = false;
    std::string server;
    std::string playerName;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own index on, so the next turn starts after the value. Whatever follows
        // is taken as the value, even another option: `--script --headless` names a script
        // "--headless". An option in last place ends the program with 2.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "slotplay: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            script = value("--script");
        } else if (arg == "--assets") {
            options.assets = value("--assets");
        } else if (arg == "--profile") {
            options.profileDir = value("--profile");
        } else if (arg == "--host") {
            std::string host = value("--host");
            if (host != "scripted" && host != "sim") {
                std::fprintf(stderr, "slotplay: --host is scripted or sim, not '%s'\n", host.c_str());
                return 2;
            }
            options.simHost = host == "sim";
            // Remembers that the choice was explicit. The window defaults to the simulated host,
            // so it has to tell a requested `scripted` from no --host at all.
            hostGiven = true;
        } else if (arg == "--verbose") {
            eng::setVerbose(true);
        } else if (arg == "--tour") {
            tour = true;
        } else if (arg == "--monkey") {
            const char* text = value("--monkey");
            char* end = nullptr;
            monkey.seconds = std::strtod(text, &end);
            // `end == text` means no number was read, and a leftover character rejects input such
            // as "5s". The range test is written as a negation so that "nan" fails too, since both
            // its comparisons are false.
            if (end == text || *end != '\0' || !(monkey.seconds > 0 && monkey.seconds <= 86400)) {
                std::fprintf(stderr,
                             "slotplay: --monkey is a number of seconds above 0 and up to 86400, not '%s'\n",
                             text);
                return 2;
            }
            monkeying = true;
        } else if (arg == "--seed") {
            const char* text = value("--seed");
            char* end = nullptr;
            // Base 10 is fixed, so a leading zero does not switch to octal: "010" is seed 10.
            monkey.seed = std::strtoull(text, &end, 10);
            if (end == text || *end != '\0') {
                std::fprintf(stderr, "slotplay: --seed is a whole number, not '%s'\n", text);
                return 2;
            }
        } else if (arg == "--fresh") {
            window.fresh = true;
        } else if (arg == "--speed") {
            const char* text = value("--speed");
            char* end = nullptr;
            window.speed = std::strtod(text, &end);
            if (end == text || *end != '\0' || !(window.speed > 0 && window.speed <= 1000)) {
                std::fprintf(stderr, "slotplay: --speed is a number above 0 and up to 1000, not '%s'\n",
                             text);
                return 2;
            }
        } else if (arg == "--day") {
            const char* text = value("--day");
            char* end = nullptr;
            // Parsed as a long and range-checked before the cast to int. A number too big for long
            // comes back as the largest long, which the 3650 limit then rejects.
            const long day = std::strtol(text, &end, 10);
            if (end == text || *end != '\0' || day < 0 || day > 3650) {
                std::fprintf(stderr, "slotplay: --day is a whole number from 0 to 3650, not '%s'\n", text);
                return 2;
            }
            // Stored in both option sets, because which mode will run is not settled until all the
            // arguments are read.
            options.day = window.day = static_cast<int>(day);
        } else if (arg == "--record") {
            window.record = value("--record");
        } else if (arg == "--server") {
            server = value("--server");
        } else if (arg == "--name") {
            playerName = value("--name");
        } else if (arg == "--screenshot") {
            screenshot = value("--screenshot");
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "slotplay: unknown option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }
    // Without --assets or SLOT_ASSETS: the pack beside the program, where the build writes it.
    if (const char* env = std::getenv("SLOT_ASSETS"); options.assets.empty() && !(env && *env)) {
        std::error_code ec;
        // On Linux this link names the running program, so /opt/play/slotplay gives
        // /opt/play/assets whatever the working directory. Where the link cannot be read, the
        // error code is set instead of an exception thrown, and the asset path stays empty.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) options.assets = (self.parent_path() / "assets").string();
    }
    // Done before any mode starts, so that a refused server or name ends the program before a
    // session exists.
    if (!server.empty()) {
        std::string error;
        if (!slothost::playBankerAt(server, playerName, &error)) {
            std::fprintf(stderr, "slotplay: --server: %s\n", error.c_str());
            return 2;
        }
        // Overrides an explicit `--host scripted`. The window also ends up with the simulated
        // host, since it reads this same flag or defaults to true.
        options.simHost = true;
        options.pace = window.speed;
    }
    // Wins over --script, --tour and the window. The empty log sink drops every log line, warnings
    // included, so a long soak prints just its summary.
    if (monkeying) {
        monkey.assets = options.assets;
        eng::setLogSink([](const std::string&) {});
        return slotplay::runMonkey(monkey, std::cout).firstViolation.empty() ? 0 : 1;
    }
    // A --headless without a script also lands here and plays the tour.
    if (script.empty()) {
        if (!screenshot.empty()) {
            std::fprintf(stderr, "slotplay: --screenshot goes with --headless --script FILE\n");
            return 2;
        }
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as no display.
        const bool display = (x11 && *x11) || (wayland && *wayland);
        if (!window.record.empty() && (tour || headless || !display)) {
            std::fprintf(stderr, "slotplay: --record records a window session, and there is no window\n");
            return 2;
        }
        if (!tour && !headless && display) {
            window.assets = options.assets;
            window.simHost = hostGiven ? options.simHost : true;
            // A returned value is the window's exit status. An empty optional means no window came
            // up, and control falls through to the tour.
            if (auto code = slotplay::runWindow(window)) return *code;
            std::fprintf(stderr, "slotplay: no window; touring the game headless instead\n");
        }
        slotplay::TourOptions tourOptions;
        tourOptions.assets = options.assets;
        return slotplay::runTour(tourOptions, std::cout);
    }
    // A script is replayed only with --headless; it is never run in the window.
    if (!headless) {
        usage();
        return 2;
    }

    // Binary mode hands the parser the file's bytes without any newline translation.
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "slotplay: cannot read %s\n", script.c_str());
        return 2;
    }
    std::stringstream text;
    // An empty file sets the stream's fail bit here, but str() still gives an empty string, so it
    // is parsed as an empty script.
    text << in.rdbuf();

    std::vector<slotplay::Command> commands;
    slotplay::ParseError error;
    // The whole script is parsed before the session is made, so a syntax error in the last line
    // still stops the run before any transcript is printed.
    if (!slotplay::parseScript(text.str(), commands, error)) {
        std::fprintf(stderr, "error %d: %s\n", error.line, error.message.c_str());
        return 1;
    }
    // Debug lines go to stderr so the transcript on stdout stays clean.
    eng::setLogSink([](const std::string& line) {
        if (eng::verbose() || eng::isWarning(line)) std::fprintf(stderr, "log: %s\n", line.c_str());
    });
    slotplay::Session session(options, std::cout);
    const bool ok = session.run(commands, error);
    if (!ok) std::fprintf(stderr, "error %d: %s\n", error.line, error.message.c_str());
    // Also after a failed run: the last frame shows where it went wrong.
    std::string shotError;
    // The started() test skips a script that failed before its start, which has no frame to draw.
    // A screenshot that cannot be saved gives status 1 even after a good run.
    if (!screenshot.empty() && session.started() && !slotplay::saveScreenshot(screenshot, &shotError)) {
        std::fprintf(stderr, "slotplay: no screenshot: %s\n", shotError.c_str());
        return 1;
    }
    return ok ? 0 : 1;
}
