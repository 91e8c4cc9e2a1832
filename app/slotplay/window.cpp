#include "app/slotplay/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/slotplay/desktop_bug_report.h"
#include "app/slotplay/desktop_help.h"
#include "app/slotplay/desktop_keys.h"
#include "app/slotplay/desktop_payment.h"
#include "app/slotplay/desktop_toasts.h"
#include "app/slotplay/recorder.h"
#include "app/slotplay/script.h"
#include "app/slotplay/tour.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/editbox.h"
#include "engine/file_utils.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/window.h"
#include "engine/store.h"
#include "engine/textfield.h"
#include "frame/text_table.h"
#include "host/sim_host.h"

namespace slotplay {
namespace {

using Clock = std::chrono::steady_clock;
using eng::sdl::Color4B;
using eng::sdl::WindowEvent;
using eng::sdl::WindowKey;

// The window, the director's frame and the overlay positions all use this one size.
constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr std::size_t kFrameWindow = 600;  // frame times kept for the overlay: ten seconds

constexpr Color4B kPanel{24, 24, 32, 230};
constexpr Color4B kText{255, 255, 255, 255};

// Takes bytes off the end until one is not of the form 10xxxxxx. For 61 E2 82 AC it removes AC, 82
// and E2 and leaves 61, where removing a single byte would leave broken UTF-8. An empty text stays
// empty.
void eraseLastCharacter(std::string& utf8) {
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after a lead byte
    }
}

// A design point of the 800 x 480 frame as a script writes it: "X D", D from the top.
std::string designPoint(const eng::Vec2& pixel) {
    return shortestFloat(static_cast<double>(pixel.x)) + " " +
           shortestFloat(kHeight - static_cast<double>(pixel.y));
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Desktop {
  public:
    Desktop(const WindowOptions& options, eng::sdl::Window& window) : options_(options), window_(window) {}
    ~Desktop();
    int run();

  private:
    void start();
    // One frame of the game (inputs run their own).
    void frame();
    // Every input reaches the game as a script line, run and recorded at once.
    void play(const std::string& line);
    void handle(const WindowEvent& event);
    bool handlePayment(const WindowEvent& event);
    bool handleTyping(const WindowEvent& event);
    bool handlePlayKey(const WindowEvent& event);
    void toGame(const WindowEvent& event);
    void afterRelease(const eng::Vec2& point);
    void beginTyping(eng::Node* node);
    void endTyping(bool commit);
    void toast(std::string text);
    void nextDay();
    void screenshot();
    void bugReport();
    void drawOverlays();
    void drawBox(const eng::Rect& rect, const std::string& text, float size);

    WindowOptions options_;
    eng::sdl::Window& window_;
    std::unique_ptr<Recorder> recorder_;
    std::optional<std::string> profileAtStart_;  // the profile file's bytes when the session began
    bool running_ = true;
    bool inBackground_ = false;  // minimised

    PaymentSheet payment_;
    Toasts toasts_;
    HelpPanel help_;
    // A digit down: pressed once; the keyboard's repeat holds its button.
    std::optional<WindowKey> heldKey_;
    // Where the game's finger is while the mouse is held for it.
    std::optional<eng::Vec2> gameTouch_;

    // Being set is what marks typing mode; typed_ is the text so far and reaches the node when
    // typing is finished with Return.
    eng::RefPtr<eng::Node> typingTarget_;
    std::string typed_;

    bool showStats_ = false;
    // Work times in milliseconds in the order they were measured, newest at the back.
    std::deque<double> frameMs_;
};

Desktop::~Desktop() {
    // The session ends first: the scene it leaves may still play a sound.
    recorder_.reset();
    eng::AudioEngine::instance().end();
}

void Desktop::start() {
    auto& files = eng::FileUtils::instance();
    if (!options_.assets.empty()) files.setAssetRoot(options_.assets);
    // No popup's first frame waits for its pictures to decode.
    window_.renderer().decodePackAhead();

    std::string error;
    if (auto audio = eng::sdl::openMixerAudio(&error)) {
        eng::AudioEngine::instance().setBackend(std::move(audio));
    } else {
        std::fprintf(stderr, "slotplay: %s; playing without sound\n", error.c_str());
    }

    // The recording begins with the profile as it is; a fresh one is the session's own, removed at its end.
    RecordedStart begin;
    begin.clock = options_.clock ? options_.clock : std::time(nullptr);
    begin.simHost = options_.simHost;
    begin.day = options_.day;
    begin.seed = slothost::SimBankerSetup{}.seed;
    Options session;
    session.assets = options_.assets;
    session.simHost = options_.simHost;
    session.day = options_.day;
    if (!options_.fresh) {
        session.profileDir = files.getWritablePath();
        auto& store = eng::UserDefault::open(session.profileDir);
        begin.profile = store.entries();
        profileAtStart_ = readFile(store.filePath());
    }
    session.onHostCall = [this](const slothost::HostCall& call) {
        if (call.method == "ShowToast" && !call.args.empty()) {
            toast(call.args[0]);
        } else if (call.method == "ShowQiutToast") {
            std::string text;
            for (const std::string& piece : call.args) text += piece;
            toast(text);
        } else if (call.method == "feedback") {
            // The phone's own form; the desktop has none, so it says what would open.
            toast("Feedback: the phone opens its feedback form here");
        } else if (call.method == "exitGameApp") {
            running_ = false;
        }
    };
    error.clear();
    recorder_ = std::make_unique<Recorder>(std::move(session), begin, options_.record, &error);
    if (!error.empty()) std::fprintf(stderr, "slotplay: %s; recording in memory only\n", error.c_str());
    if (auto* sim = recorder_->session().simHost()) payment_.attach(*sim);
    std::printf("slotplay: profile in %s\n", files.getWritablePath().c_str());
    if (!options_.record.empty() && error.empty()) {
        std::printf("slotplay: recording %s and %s\n", options_.record.c_str(),
                    transcriptPath(options_.record).c_str());
    }
    std::fflush(stdout);
}

void Desktop::frame() {
    recorder_->frame();
    if (recorder_->session().ended()) running_ = false;
}

void Desktop::play(const std::string& line) {
    if (auto error = recorder_->run(line)) eng::log("slotplay: %s: %s", line.c_str(), error->c_str());
    if (recorder_->session().ended()) running_ = false;
}

// The simulated calendar a day on: the server reports the sign-in and the
// tree again; the main menu shows the sign-in when it opens next.
void Desktop::nextDay() {
    auto* sim = recorder_->session().simHost();
    if (!sim) return toast("The day moves on with the simulated host only");
    play("sim next-day");
    toast("Day " + std::to_string(sim->server().calendar.today) + ": open the main menu for the sign-in");
}

void Desktop::toast(std::string text) {
    toasts_.show(std::move(text), Clock::now());
}

void Desktop::screenshot() {
    // The stamp takes 15 characters and a terminator. It is exact to the second, so two shots
    // within one second get the same name.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string path = screenshotDir() + "/shot-" + stamp + ".png";
    std::string error;
    if (saveScreenshot(path, &error)) {
        std::printf("slotplay: screenshot %s\n", path.c_str());
        std::fflush(stdout);
        toast("Screenshot " + path);
    } else {
        toast("No screenshot: " + error);
    }
}

// While the payment sheet is up it takes every pointer and every key that
// would reach the game: Return pays, Escape and Backspace cancel.
bool Desktop::handlePayment(const WindowEvent& event) {
    if (!payment_.isOpen()) return false;
    // The phone's payment channel says so when nothing was bought.
    const auto answer = [this](PaymentSheet::Answer a) {
        if (auto text = payment_.answer(a)) play("host getBuyCoin " + scriptText(*text));
        if (const char* note = PaymentSheet::note(a)) toast(note);
    };
    const bool down = event.kind == WindowEvent::Kind::Key && !event.repeat;
    switch (event.kind) {
        case WindowEvent::Kind::PointerUp:
            if (auto pressed = payment_.buttonAt(event.point)) answer(*pressed);
            return true;
        case WindowEvent::Kind::PointerDown:
        case WindowEvent::Kind::PointerMove:
            return true;
        case WindowEvent::Kind::Key:
        case WindowEvent::Kind::KeyUp:
            if (down && event.key == WindowKey::Return) {
                answer(PaymentSheet::Answer::Pay);
            } else if (down && (event.key == WindowKey::Escape || event.key == WindowKey::Backspace)) {
                answer(PaymentSheet::Answer::Cancel);
            }
            return event.key == WindowKey::Return || event.key == WindowKey::Escape ||
                   event.key == WindowKey::Backspace || event.key == WindowKey::F1 || playKey(event.key);
        default:
            return false;
    }
}

// While typing, every key edits the text: none reaches the game or a shortcut.
bool Desktop::handleTyping(const WindowEvent& event) {
    if (!typingTarget_) return false;
    if (event.kind == WindowEvent::Kind::Text) {
        // An edit box's capitals and limit show as they are typed, as on the phone's keyboard.
        auto* box = dynamic_cast<eng::EditBox*>(typingTarget_.get());
        typed_ = box ? box->shape(typed_ + event.text) : typed_ + event.text;
    } else if (event.kind == WindowEvent::Kind::Key && event.key == WindowKey::Backspace) {
        eraseLastCharacter(typed_);
    } else if (event.kind == WindowEvent::Kind::Key && event.key == WindowKey::Return) {
        endTyping(true);
    } else if (event.kind == WindowEvent::Kind::Key && event.key == WindowKey::Escape) {
        endTyping(false);
    } else {
        return event.kind == WindowEvent::Kind::Key || event.kind == WindowEvent::Kind::KeyUp;
    }
    return true;
}

// A play key presses its button; a digit kept down (the keyboard repeats it)
// holds its bet button until it comes up.
bool Desktop::handlePlayKey(const WindowEvent& event) {
    if (event.kind != WindowEvent::Kind::Key && event.kind != WindowEvent::Kind::KeyUp) return false;
    if (event.kind == WindowEvent::Kind::KeyUp) {
        if (heldKey_ != event.key) return false;
        heldKey_.reset();
        if (recorder_->holding()) {
            recorder_->release();
            if (recorder_->session().ended()) running_ = false;
        }
        return true;
    }
    const auto key = playKey(event.key);
    if (!key) return false;
    if (!event.repeat) {
        play("press " + std::to_string(key->tag));
        heldKey_ = key->holds ? std::optional<WindowKey>(event.key) : std::nullopt;
    } else if (heldKey_ == event.key && !recorder_->holding()) {
        recorder_->hold(key->tag);
    }
    return true;
}

void Desktop::beginTyping(eng::Node* node) {
    typingTarget_ = node;
    // An edit box's typing replaces its text; a text field's adds to it.
    auto* box = dynamic_cast<eng::EditBox*>(node);
    // The edit box starts from its present text, because what is committed takes the place of the
    // whole; for a text field an empty start keeps the old text from being added twice.
    typed_ = box ? box->getText() : std::string();
    window_.setTextInput(true);
}

// The text reaches the game as an `edit` line. A text field's keyboard
// closes on cancel too, which is an edit of nothing; an edit box keeps its text.
void Desktop::endTyping(bool commit) {
    eng::RefPtr<eng::Node> target = std::move(typingTarget_);
    typingTarget_.reset();
    window_.setTextInput(false);
    if (!target) return;
    if (commit) {
        play("edit " + scriptText(typed_));
    } else if (dynamic_cast<eng::TextFieldTTF*>(target.get())) {
        play("edit \"\"");
    }
    typed_.clear();
}

// After a tap has reached the game: a text field it opened the keyboard for,
// else the edit box or text field under the finger, starts typing.
void Desktop::afterRelease(const eng::Vec2& point) {
    // A tap during typing keeps the present target.
    if (typingTarget_) return;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return;
    eng::Node* attached = nullptr;
    eng::Node* under = nullptr;
    // The whole scene is visited, and where several fields match, the last one visited is kept.
    scene->visit([&](eng::Node& node, const eng::VisitInfo&) {
        if (!dynamic_cast<eng::TextInput*>(&node)) return;
        auto* field = dynamic_cast<eng::TextFieldTTF*>(&node);
        if (field && field->isAttachedWithIME()) attached = &node;
        if (node.worldBoundingBox().containsPoint(point)) under = &node;
    });
    // An attached field wins over the one under the finger, because the game may open the keyboard
    // from a button elsewhere.
    if (attached || under) beginTyping(attached ? attached : under);
}

void Desktop::handle(const WindowEvent& event) {
    if (event.kind == WindowEvent::Kind::Quit) {
        // Closing the window is leaving the app: the game reports as it would going to the background.
        if (!inBackground_) play("background");
        running_ = false;
        return;
    }
    if (handlePayment(event) || handleTyping(event)) return;
    if (help_.isOpen() && event.kind == WindowEvent::Kind::Key && event.key == WindowKey::Escape) {
        if (!event.repeat) help_.close();
        return;
    }
    if (event.kind == WindowEvent::Kind::Key && !event.repeat) {
        switch (event.key) {
            case WindowKey::F3:
                showStats_ = !showStats_;
                return;
            case WindowKey::H:
                help_.toggle();
                return;
            case WindowKey::F5:
                TextTable::reload();
                toast("Text asset reloaded: new screens show it");
                return;
            case WindowKey::F6:
                nextDay();
                return;
            case WindowKey::F9:
                bugReport();
                return;
            case WindowKey::F12:
                screenshot();
                return;
            default:
                break;
        }
    }
    if (handlePlayKey(event)) return;
    toGame(event);
}

// The phone's own input: the finger, its back and menu keys, the background.
void Desktop::toGame(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEvent::Kind::PointerDown:
            play("touch down " + designPoint(event.point));
            break;
        case WindowEvent::Kind::PointerMove:
            play("touch move " + designPoint(event.point));
            break;
        case WindowEvent::Kind::PointerUp:
            play("touch up " + designPoint(event.point));
            afterRelease(event.point);
            break;
        case WindowEvent::Kind::Key:
            if (event.repeat) break;
            if (event.key == WindowKey::Escape || event.key == WindowKey::Backspace) play("key back");
            if (event.key == WindowKey::F1) play("key menu");
            break;
        case WindowEvent::Kind::Hidden:
            play("background");
            inBackground_ = true;
            break;
        case WindowEvent::Kind::Shown:
            play("foreground");
            inBackground_ = false;
            break;
        default:
            break;
    }
}

void Desktop::bugReport() {
    // A held bet ends here, so that the script holds all the transcript does.
    recorder_->release();
    BugReport report;
    report.script = recorder_->script();
    report.transcript = recorder_->transcript();
    report.profileAtStart = profileAtStart_;
    std::string error;
    const auto dir =
        saveBugReport(options_.reports.empty() ? bugReportDir() : options_.reports, report, &error);
    if (!dir) return toast("No bug report: " + error);
    std::printf("slotplay: bug report %s\n", dir->c_str());
    std::fflush(stdout);
    toast("Bug report saved in " + *dir);
    if (!error.empty()) toast(error);
}

void Desktop::drawBox(const eng::Rect& rect, const std::string& text, float size) {
    eng::sdl::Renderer& r = window_.renderer();
    r.fillRect(rect, kPanel);
    const float width = eng::Font::instance().lineWidth(text, size);
    const float height = eng::Font::instance().lineHeight(size);
    // Half the text's width and height are taken from the middle of the box, which centres it.
    r.drawText(text, size, {rect.getMidX() - width / 2, rect.getMidY() - height / 2}, kText);
}

void Desktop::drawOverlays() {
    eng::sdl::Renderer& r = window_.renderer();
    payment_.draw(r);
    if (typingTarget_) {
        drawBox({0, kHeight - 40, kWidth, 40},
                "Typing: " + typed_ + "_   (Return to finish, Escape to cancel)", 16);
    }
    if (const std::string* text = toasts_.current(Clock::now())) {
        const float width = eng::Font::instance().lineWidth(*text, 16) + 30;
        drawBox({(kWidth - width) / 2, 60, width, 32}, *text, 16);
    }
    help_.draw(r);  // over the toasts: it is what the player asked for
    if (showStats_ && !frameMs_.empty()) {
        std::vector<double> sorted(frameMs_.begin(), frameMs_.end());
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        char line[128];
        std::snprintf(line, sizeof line, "frame %.2f ms  p99 %.2f ms  max %.2f ms  speed x%g",
                      frameMs_.back(), p99, sorted.back(), options_.speed);
        r.fillRect({0, kHeight - 22, 330, 22}, kPanel);
        r.drawText(line, 13, {6, kHeight - 19}, {120, 255, 120, 255});
    }
}

int Desktop::run() {
    start();
    const bool realTime = !options_.drive;
    double owed = 0;  // frames of virtual time due
    auto last = Clock::now();
    auto next = last;
    while (running_) {
        if (options_.drive) options_.drive(recorder_->session().frames(), window_.renderer());
        const long long before = recorder_->session().frames();
        const std::vector<WindowEvent> events = window_.poll();
        for (std::size_t i = 0; i < events.size() && running_; ++i) {
            // A finger reports where it is once a frame: of the moves between two frames the last counts.
            const bool movesOn =
                i + 1 < events.size() && events[i + 1].kind == WindowEvent::Kind::PointerMove;
            if (events[i].kind == WindowEvent::Kind::PointerMove && movesOn) continue;
            handle(events[i]);
        }
        if (!running_) break;
        // Inputs run frames of their own; they are part of what is due.
        owed -= static_cast<double>(recorder_->session().frames() - before);
        if (realTime) {
            const auto now = Clock::now();
            owed += std::chrono::duration<double>(now - last).count() / kFrameSeconds * options_.speed;
            last = now;
        } else {
            owed += options_.speed;
        }
        // After a stall (a dragged window, a debugger) the game does not race to catch up, nor
        // wait long after a burst of input.
        owed = std::clamp(owed, -4.0, 4 * std::max(1.0, options_.speed));
        const auto work = Clock::now();
        for (; owed >= 1 && running_; owed -= 1) frame();
        // The sheet takes the pointer: the game's finger lifts, so a held bet stops.
        if (payment_.isOpen() && gameTouch_) {
            play("touch up " + designPoint(*gameTouch_));
            gameTouch_.reset();
        }
        window_.renderer().drawDirector();
        frameMs_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - work).count());
        if (frameMs_.size() > kFrameWindow) frameMs_.pop_front();
        drawOverlays();
        window_.renderer().present();
        if (!realTime) continue;
        // Vsync may not pace us (software renderer, no compositor): sleep out the frame.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        const auto after = Clock::now();
        if (next > after) {
            std::this_thread::sleep_until(next);
        } else if (after - next > std::chrono::milliseconds(100)) {
            next = after;
        }
    }
    return 0;
}

}  // namespace

// An empty result means that no window could be opened, which tells the caller that the game never
// started.
std::optional<int> runWindow(const WindowOptions& options) {
    std::string error;
    auto window = eng::sdl::Window::open("slot", kWidth, kHeight, &error);
    if (!window) {
        std::fprintf(stderr, "slotplay: %s\n", error.c_str());
        return std::nullopt;
    }
    // Declared after the window and so destroyed before it, as Desktop needs.
    Desktop desktop(options, *window);
    return desktop.run();
}

}  // namespace slotplay
