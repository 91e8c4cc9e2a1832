// slotplay: the desktop player and replay driver.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/slotplay/script.h"
#include "app/slotplay/session.h"
#include "engine/log.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: slotplay --headless --script FILE [--host scripted|sim] [--profile DIR] [--assets DIR]\n"
                 "  Replays FILE and prints the transcript on standard output (format: docs/replay.md).\n");
}

}  // namespace

int main(int argc, char** argv) {
    slotplay::Options options;
    std::string script;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "slotplay: unknown option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (!headless || script.empty()) {
        usage();
        return 2;
    }

    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "slotplay: cannot read %s\n", script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::vector<slotplay::Command> commands;
    slotplay::ParseError error;
    if (!slotplay::parseScript(text.str(), commands, error)) {
        std::fprintf(stderr, "error %d: %s\n", error.line, error.message.c_str());
        return 1;
    }
    // Debug lines go to stderr so the transcript on stdout stays clean.
    eng::setLogSink([](const std::string& line) { std::fprintf(stderr, "log: %s\n", line.c_str()); });
    slotplay::Session session(options, std::cout);
    if (!session.run(commands, error)) {
        std::fprintf(stderr, "error %d: %s\n", error.line, error.message.c_str());
        return 1;
    }
    return 0;
}
