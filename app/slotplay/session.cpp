/*
 * Runs parsed commands against the game without a window and writes what happens as time-stamped
 * transcript lines. The lines size, clock, profile and the sim settings are only stored; the first
 * command of another kind calls start(), which applies them, attaches observers and launches the
 * game. After that, input goes to the headless runner and runFrames moves the game on, while scene
 * changes, sounds, host lines and the exit come back through callbacks into emit(). Much of the
 * state behind this belongs to the whole process, so start() resets it before use and the
 * destructor detaches from it.
 */
#include "app/slotplay/session.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/slotplay/host_side.h"
#include "app/slotplay/transcript.h"
#include "bridge/incalls.h"
#include "bridge/jnihost.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless/runner.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/textfield.h"
#include "shell/app_shell.h"

namespace slotplay {
namespace {

// Script positions are given in this 800 by 480 space, whatever the window's size; toPixels scales
// them up and dumpTree scales them back.
constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;

std::string number(double value) {
    // Positions print to a hundredth so float noise does not reach the transcript.
    double rounded = std::round(value * 100) / 100;
    // A value such as -0.001 rounds to negative zero, which compares equal to 0 and is replaced by
    // the positive one.
    if (rounded == 0) rounded = 0;  // no "-0"
    return shortestFloat(rounded);
}

// The layer that names a scene: its first child that is a layer, else the scene.
std::string sceneName(eng::Scene* scene) {
    // While a transition runs, it is itself the running scene, so the scene coming in is named
    // instead. The null test comes after this because either pointer may be missing.
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(scene)) scene = fade->getInScene();
    if (!scene) return "none";
    for (eng::Node* child : scene->getChildren()) {
        if (dynamic_cast<eng::Layer*>(child)) return child->className();
    }
    return scene->className();
}

}  // namespace

// The day from the options is only a starting value; a `sim day` line before start replaces it.
Session::Session(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
    sim_.day = options_.day;
}

Session::~Session() {
    // The observer holds `this`, so it must be gone before the session is. Clearing it first also
    // keeps sounds made during the teardown out of the transcript.
    eng::AudioEngine::instance().setObserver(nullptr);
    // The scene still running when the script ends goes with its timers and
    // actions, so nothing the game made outlives the session.
    if (started_) eng::Director::instance().reset();
    // The host side goes after the director's reset, so it still exists while the running scene is
    // taken down.
    host_.reset();
    // Set only when start() made a temporary directory, so a profile directory named in the
    // options is never deleted. The error_code form is used because an exception leaving a
    // destructor would end the program.
    if (!freshProfile_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(freshProfile_, ec);
    }
}

// Writes one transcript line. The stamp is the engine's time in seconds with three decimals, so
// one and a half seconds prints as 1.500; start() sets that time to 0.
void Session::emit(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", eng::ticksToSeconds(eng::now()));
    out_ << stamp << escapeLine(text) << '\n';
}

// Runs commands until one fails and reports that command's script line. State stays in the session
// between calls, so a script can be fed in pieces. The output is flushed on both ways out.
bool Session::run(const std::vector<Command>& commands, ParseError& error) {
    for (const Command& c : commands) {
        if (auto err = execute(c)) {
            error = {c.line, *err};
            out_.flush();
            return false;
        }
    }
    out_.flush();
    return true;
}

// Does nothing after the first success, so execute() can call it before each command. The order
// matters: the profile path is set before the store opens, and observers and host are in place
// before the launch, so that what the launch does reaches the transcript.
std::optional<std::string> Session::start() {
    if (started_) return std::nullopt;
    std::string profile = options_.profileDir;
    if (profile.empty()) {
        // Never fall back to the player's own profile directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "slotplay-XXXXXX").string();
        // mkdtemp writes the real name over the X characters, so it needs the string's own buffer,
        // and `pattern` is the directory's path afterwards.
        if (!::mkdtemp(pattern.data())) return std::string("cannot make a fresh profile directory");
        freshProfile_ = profile = pattern;
    }
    // Set only once a profile directory is known; if making one fails, the session still counts as
    // not started.
    started_ = true;
    auto& files = eng::FileUtils::instance();
    if (!options_.assets.empty()) files.setAssetRoot(options_.assets);
    files.setWritablePath(profile);
    auto& store = eng::UserDefault::open(files.getWritablePath());
    // The script's presets and what the launch stores are one write of the
    // profile, as a frame's flushes are.
    eng::UserDefault::beginFrame();
    // Applied in script order, so a later preset for the same key overwrites an earlier one. The
    // conversions do not test for errors because parseScript has checked the values against their
    // types.
    for (const auto& [key, preset] : presets_) {
        if (preset.type == "bool") {
            store.setBoolForKey(key, preset.value == "true" || preset.value == "1");
        } else if (preset.type == "int") {
            store.setIntegerForKey(key, std::atoi(preset.value.c_str()));
        } else if (preset.type == "float") {
            store.setFloatForKey(key, std::strtof(preset.value.c_str(), nullptr));
        } else {
            store.setStringForKey(key, preset.value);
        }
    }
    if (!presets_.empty()) store.flush();

    auto& director = eng::Director::instance();
    // Director, host and clock may still hold what an earlier session in this process left, so
    // they are reset before the runner is made.
    director.reset();
    jnihost::reset();
    eng::setNow(0);
    eng::setWallClockBase(clock_);
    runner_.emplace(static_cast<float>(width_), static_cast<float>(height_));
    director.addSceneObserver([this](eng::Scene* scene) { emit("scene " + sceneName(scene)); });
    director.addEndObserver([this] {
        // The flag keeps `exit` to one line even when the end is signalled more than once.
        if (!ended_) emit("exit");
        ended_ = true;
    });
    eng::AudioEngine::instance().setObserver([this](eng::SoundEvent event, const std::string& path) {
        switch (event) {
            case eng::SoundEvent::Effect:
                emit("sound " + path);
                break;
            case eng::SoundEvent::Music:
                emit("music " + path);
                break;
            case eng::SoundEvent::MusicStop:
                emit("music stop");
                break;
        }
    });
    host_ = std::make_unique<HostSide>(
        options_.simHost, sim_, [this](const std::string& line) { emit(line); }, options_.onHostCall);
    // A launch function given in the options takes the place of the application's normal start.
    if (options_.launch) {
        options_.launch();
    } else {
        AppShell::instance().applicationDidFinishLaunching();
    }
    eng::UserDefault::endFrame();
    return std::nullopt;
}

void Session::runFrames(long long count) {
    for (long long i = 0; i < count; ++i) {
        if (options_.pace > 0) {
            // A table server's rounds run on the wall clock: so do the frames.
            if (paced_++ == 0) paceStart_ = std::chrono::steady_clock::now();
            // Each deadline is counted from the first paced frame, not from the previous one, so
            // small delays do not add up, and a late frame is followed at once by the next. At
            // pace 2, frame 120 is due 120 / 60 / 2 = 1 second after the start.
            std::this_thread::sleep_until(paceStart_ +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(paced_ / 60.0 / options_.pace)));
        }
        runner_->frame();
        ++frames_;
        if (options_.afterFrame) options_.afterFrame();
    }
}

void Session::runFor(double seconds) {
    runFrames(std::llround(seconds * 60));
}

// `d` counts down from the top edge, while the engine's y counts up from the bottom, hence the
// subtraction. In a 1600 by 960 window, (400, 100) becomes (800, 960 - 200 = 760).
Session::Point Session::toPixels(double x, double d) const {
    float sx = width_ / kDesignWidth;
    float sy = height_ / kDesignHeight;
    return {static_cast<float>(x * sx), static_cast<float>(height_ - d * sy)};
}

// Phases are 0 down, 1 move and 2 up. One frame runs after each, so the game sees them one by one;
// a tap therefore takes two frames.
void Session::touch(int phase, Point p) {
    const eng::Vec2 at(p.x, p.y);
    if (phase == 0) runner_->touchDown(at);
    if (phase == 1) runner_->touchMove(at);
    if (phase == 2) runner_->touchUp(at);
    runFrames(1);
}

// Runs one command and returns its error, if any. Arguments are used without checks, so a command
// must have passed parseScript first.
std::optional<std::string> Session::execute(const Command& c) {
    const auto& a = c.args;
    if (c.name == "size" || c.name == "clock" || c.name == "profile") {
        if (started_) return "'" + c.name + "' must come before start";
        if (c.name == "size") {
            width_ = static_cast<int>(*asInteger(a[0]));
            height_ = static_cast<int>(*asInteger(a[1]));
        } else if (c.name == "clock") {
            clock_ = static_cast<std::time_t>(*asInteger(a[0]));
        } else {
            presets_.push_back({a[0].text, {a[1].text, a[2].text}});
        }
        return std::nullopt;
    }
    // Handled before start() because the sim settings must be stored without launching the game.
    if (c.name == "sim") return simLine(c);
    // Other commands launch the game when no `start` line has done so; for `start` itself nothing
    // is left to do afterwards.
    if (auto err = start()) return err;
    if (c.name == "start") return std::nullopt;
    if (c.name == "host") return deliverHostCall(c);
    if (c.name == "wait") {
        runFor(*asNumber(a[0]));
    } else if (c.name == "frames") {
        runFrames(*asInteger(a[0]));
    } else if (c.name == "tap") {
        Point p = toPixels(*asNumber(a[0]), *asNumber(a[1]));
        touch(0, p);
        touch(2, p);
    } else if (c.name == "touch") {
        int phase = a[0].text == "down" ? 0 : a[0].text == "move" ? 1 : 2;
        touch(phase, toPixels(*asNumber(a[1]), *asNumber(a[2])));
    } else if (c.name == "swipe") {
        Point from = toPixels(*asNumber(a[0]), *asNumber(a[1]));
        Point to = toPixels(*asNumber(a[2]), *asNumber(a[3]));
        // At least one step, so that a swipe of 0 seconds still moves. Half a second gives 30
        // moves, the last one exactly at `to`, and the down and up add two more frames.
        long long steps = std::max(1LL, std::llround(*asNumber(a[4]) * 60));
        touch(0, from);
        for (long long i = 1; i <= steps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(steps);
            touch(1, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        touch(2, to);
    } else if (c.name == "press" || c.name == "hold") {
        const int tag = static_cast<int>(*asInteger(a[0]));
        bool found = c.name == "press" ? runner_->press(tag) : runner_->hold(tag, *asNumber(a[1]));
        if (!found) return "no visible, enabled button with tag " + a[0].text;
    } else if (c.name == "edit") {
        eng::TextInput* input = eng::findTopmostTextInput(eng::Director::instance().getRunningScene());
        if (!input) return std::string("no visible edit box or text field");
        input->insertTextAsKeyboard(a[0].text);
    } else if (c.name == "key") {
        runner_->key(a[0].text == "back" ? eng::Key::Back : eng::Key::Menu);
        runFrames(1);
    } else if (c.name == "background") {
        AppShell::instance().applicationDidEnterBackground();
    } else if (c.name == "foreground") {
        AppShell::instance().applicationWillEnterForeground();
    } else if (c.name == "kill") {
        // The system ends the application where it stands: nothing more is
        // written, only what the game stored already survives.
        emit("killed");
        // SIGKILL runs no destructors and flushes no buffers, so the transcript stream goes first
        // and then the open stdio files. A temporary profile directory also stays on disk.
        out_.flush();
        std::fflush(nullptr);
        std::raise(SIGKILL);
    } else if (c.name == "dump") {
        const std::string& what = a[0].text;
        if (what == "profile") {
            dumpProfile();
        } else if (what == "host") {
            return dumpHost(a[1].text);
        } else if (what == "scene") {
            dumpScene();
        } else {
            dumpTree();
        }
    }
    return std::nullopt;
}

void Session::dumpProfile() {
    for (const auto& entry : eng::UserDefault::instance().entries()) {
        // A double is written as `float`, the word the `profile` command takes for its type.
        std::string type =
            entry.type == eng::UserDefault::Type::Double ? "float" : eng::UserDefault::typeName(entry.type);
        std::string value =
            entry.type == eng::UserDefault::Type::String ? bridge::quoteText(entry.value) : entry.value;
        emit("profile " + entry.key + " " + type + " " + value);
    }
}

void Session::dumpScene() {
    emit("running " + sceneName(eng::Director::instance().getRunningScene()));
}

void Session::dumpTree() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return;
    float sx = width_ / kDesignWidth;
    float sy = height_ / kDesignHeight;
    scene->visit(
        [&](eng::Node& node, const eng::VisitInfo& info) {
            // The point reported is the one that setting a node's position places: its anchor, or
            // its own origin when the anchor is ignored for positioning.
            eng::Vec2 anchor = node.getAnchorPointInPoints();
            if (node.isIgnoreAnchorPointForPosition()) anchor = eng::Vec2();
            eng::Vec2 world = info.world.apply(anchor);
            std::ostringstream line;
            line << "tree " << std::string(static_cast<size_t>(info.depth) * 2, ' ') << node.className();
            std::string shown = node.describe();
            if (!shown.empty()) line << ' ' << bridge::quoteText(shown);
            // Undoes toPixels, so the printed pair can be used as it stands in a `tap`: at 1600 by
            // 960, the world point (800, 760) prints as 400, top 100.
            line << " (" << number(world.x / sx) << ", top " << number((height_ - world.y) / sy) << ")"
                 << " z " << node.getZOrder() << " tag " << node.getTag()
                 << (node.isVisible() ? " visible" : " hidden");
            emit(line.str());
        },
        false);
}

std::optional<std::string> Session::deliverHostCall(const Command& c) {
    // execute() has called start() before it gets here, so host_ exists.
    return host_->deliver(c);
}

// The simulated host's settings come before start; the calendar moves after.
std::optional<std::string> Session::simLine(const Command& c) {
    if (!options_.simHost) return std::string("'sim' lines need --host sim");
    const std::string& what = c.args[0].text;
    if (what == "next-day") {
        // The calendar belongs to the host side, which exists only after start(), so `sim
        // next-day` launches the game if needed.
        if (auto err = start()) return err;
        host_->sim()->nextDay();
        return std::nullopt;
    }
    // start() hands sim_ to the host side when it builds it, so the settings are accepted only up
    // to that point.
    if (started_) return "'sim " + what + "' must come before start";
    if (what == "seed") sim_.seed = static_cast<std::uint32_t>(*asInteger(c.args[1]));
    if (what == "day") sim_.day = static_cast<int>(*asInteger(c.args[1]));
    if (what == "payment") sim_.payment = simPayment(c.args[1].text);
    return std::nullopt;
}

std::optional<std::string> Session::dumpHost(const std::string& field) {
    auto value = host_->dumpField(field);
    if (!value) return "unknown host field '" + field + "'";
    emit("host " + field + " " + *value);
    return std::nullopt;
}

}  // namespace slotplay
