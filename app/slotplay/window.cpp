#include "app/slotplay/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/slotplay/desktop_payment.h"
#include "app/slotplay/desktop_toasts.h"
#include "app/slotplay/tour.h"
#include "bridge/host_link.h"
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
#include "shell/app_shell.h"

namespace slotplay {
namespace {

using Clock = std::chrono::steady_clock;
using eng::sdl::Color4B;
using eng::sdl::WindowEvent;
using eng::sdl::WindowKey;

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr std::size_t kFrameWindow = 600;  // frame times kept for the overlay: ten seconds

constexpr Color4B kPanel{24, 24, 32, 230};
constexpr Color4B kText{255, 255, 255, 255};

void eraseLastCharacter(std::string& utf8) {
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after a lead byte
    }
}

class Desktop {
  public:
    Desktop(const WindowOptions& options, eng::sdl::Window& window) : options_(options), window_(window) {}
    ~Desktop();
    int run();

  private:
    void start();
    void handle(const WindowEvent& event);
    bool handlePayment(const WindowEvent& event);
    bool handleTyping(const WindowEvent& event);
    void afterRelease(const eng::Vec2& point);
    void beginTyping(eng::Node* node);
    void endTyping(bool commit);
    void toast(std::string text);
    void nextDay();
    void screenshot();
    void drawOverlays();
    void drawBox(const eng::Rect& rect, const std::string& text, float size);

    WindowOptions options_;
    eng::sdl::Window& window_;
    std::unique_ptr<slothost::ScriptedHost> host_;
    std::string freshProfile_;
    bool running_ = true;

    PaymentSheet payment_;
    Toasts toasts_;
    // Where the game's finger is while the mouse is held for it.
    std::optional<eng::Vec2> gameTouch_;

    std::optional<eng::Vec2> released_;
    eng::RefPtr<eng::Node> typingTarget_;
    std::string typed_;

    bool showStats_ = false;
    std::deque<double> frameMs_;
};

Desktop::~Desktop() {
    eng::AudioEngine::instance().end();
    bridge::setHostLink(nullptr);
    if (!freshProfile_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(freshProfile_, ec);
    }
}

void Desktop::start() {
    auto& files = eng::FileUtils::instance();
    if (!options_.assets.empty()) files.setAssetRoot(options_.assets);
    // No popup's first frame waits for its pictures to decode.
    window_.renderer().decodePackAhead();
    if (options_.fresh) {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotplay-fresh-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            freshProfile_ = pattern;
            files.setWritablePath(freshProfile_);
        } else {
            eng::warn("slotplay: no temporary folder for a fresh profile; using the saved one");
        }
    }
    eng::UserDefault::open(files.getWritablePath());
    std::printf("slotplay: profile in %s\n", files.getWritablePath().c_str());
    std::fflush(stdout);

    std::string error;
    if (auto audio = eng::sdl::openMixerAudio(&error)) {
        eng::AudioEngine::instance().setBackend(std::move(audio));
    } else {
        std::fprintf(stderr, "slotplay: %s; playing without sound\n", error.c_str());
    }

    if (options_.simHost) {
        auto sim = std::make_unique<slothost::SimHost>();
        sim->startDaysLater(options_.day);
        payment_.attach(*sim);
        host_ = std::move(sim);
    } else {
        host_ = std::make_unique<slothost::ScriptedHost>();
    }
    host_->setObserver([this](const slothost::HostCall& call) {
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
    });
    bridge::setHostLink(host_.get());

    auto& director = eng::Director::instance();
    director.setFrameSize(kWidth, kHeight);
    director.addEndObserver([this] { running_ = false; });
    AppShell::instance().applicationDidFinishLaunching();
    if (auto* sim = dynamic_cast<slothost::SimHost*>(host_.get())) sim->start();
}

// The simulated calendar a day on: the server reports the sign-in and the
// tree again; the main menu shows the sign-in when it opens next.
void Desktop::nextDay() {
    auto* sim = dynamic_cast<slothost::SimHost*>(host_.get());
    if (!sim) return toast("The day moves on with the simulated host only");
    sim->nextDay();
    toast("Day " + std::to_string(sim->server().calendar.today) + ": open the main menu for the sign-in");
}

void Desktop::toast(std::string text) {
    toasts_.show(std::move(text), Clock::now());
}

void Desktop::screenshot() {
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

// While the payment sheet is up it takes every pointer and the Return and Escape keys.
bool Desktop::handlePayment(const WindowEvent& event) {
    if (!payment_.isOpen()) return false;
    // The phone's payment channel says so when nothing was bought.
    const auto answer = [this](PaymentSheet::Answer a) {
        payment_.answer(a);
        if (const char* note = PaymentSheet::note(a)) toast(note);
    };
    if (event.kind == WindowEvent::Kind::PointerUp) {
        if (auto pressed = payment_.buttonAt(event.point)) answer(*pressed);
    } else if (event.kind == WindowEvent::Kind::Key && event.key == WindowKey::Return) {
        answer(PaymentSheet::Answer::Pay);
    } else if (event.kind == WindowEvent::Kind::Key && event.key == WindowKey::Escape) {
        answer(PaymentSheet::Answer::Cancel);
    } else if (event.kind != WindowEvent::Kind::PointerDown && event.kind != WindowEvent::Kind::PointerMove) {
        return false;
    }
    return true;
}

// While typing, keys edit the text instead of reaching the game.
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
        return false;
    }
    return true;
}

void Desktop::beginTyping(eng::Node* node) {
    typingTarget_ = node;
    // An edit box's typing replaces its text; a text field's adds to it.
    auto* box = dynamic_cast<eng::EditBox*>(node);
    typed_ = box ? box->getText() : std::string();
    window_.setTextInput(true);
}

void Desktop::endTyping(bool commit) {
    eng::RefPtr<eng::Node> target = std::move(typingTarget_);
    typingTarget_.reset();
    window_.setTextInput(false);
    if (!target) return;
    if (commit) {
        if (auto* input = dynamic_cast<eng::TextInput*>(target.get())) input->insertTextAsKeyboard(typed_);
    } else if (auto* field = dynamic_cast<eng::TextFieldTTF*>(target.get())) {
        field->detachWithIME();
    }
    typed_.clear();
}

// After a tap has reached the game: a text field it opened the keyboard for,
// else the edit box or text field under the finger, starts typing.
void Desktop::afterRelease(const eng::Vec2& point) {
    if (typingTarget_) return;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return;
    eng::Node* attached = nullptr;
    eng::Node* under = nullptr;
    scene->visit([&](eng::Node& node, const eng::VisitInfo&) {
        if (!dynamic_cast<eng::TextInput*>(&node)) return;
        auto* field = dynamic_cast<eng::TextFieldTTF*>(&node);
        if (field && field->isAttachedWithIME()) attached = &node;
        if (node.worldBoundingBox().containsPoint(point)) under = &node;
    });
    if (attached || under) beginTyping(attached ? attached : under);
}

void Desktop::handle(const WindowEvent& event) {
    if (event.kind == WindowEvent::Kind::Quit) {
        // Closing the window is leaving the app: the game reports as it would going to the background.
        AppShell::instance().applicationDidEnterBackground();
        running_ = false;
        return;
    }
    if (handlePayment(event) || handleTyping(event)) return;
    if (event.kind == WindowEvent::Kind::Key && !event.repeat) {
        switch (event.key) {
            case WindowKey::F3:
                showStats_ = !showStats_;
                return;
            case WindowKey::H:
                for (const char* line :
                     {"Mouse: the finger", "Escape, Backspace: the phone's back key",
                      "F1: the phone's menu key", "F3: frame times", "F5: reload the texts",
                      "F6: the next day", "F12: a screenshot", "H: these keys"}) {
                    toast(line);
                }
                return;
            case WindowKey::F5:
                TextTable::reload();
                toast("Text asset reloaded: new screens show it");
                return;
            case WindowKey::F6:
                nextDay();
                return;
            case WindowKey::F12:
                screenshot();
                return;
            default:
                break;
        }
    }
    if (event.kind == WindowEvent::Kind::PointerDown || event.kind == WindowEvent::Kind::PointerMove) {
        gameTouch_ = event.point;
    } else if (event.kind == WindowEvent::Kind::PointerUp) {
        gameTouch_.reset();
    }
    eng::sdl::Window::forward(event);
}

void Desktop::drawBox(const eng::Rect& rect, const std::string& text, float size) {
    eng::sdl::Renderer& r = window_.renderer();
    r.fillRect(rect, kPanel);
    const float width = eng::Font::instance().lineWidth(text, size);
    const float height = eng::Font::instance().lineHeight(size);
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
    auto& director = eng::Director::instance();
    double owed = 0;  // frames of virtual time due
    auto last = Clock::now();
    auto next = last;
    while (running_) {
        for (const WindowEvent& event : window_.poll()) {
            const bool toGame = !payment_.isOpen();
            handle(event);
            if (event.kind == WindowEvent::Kind::PointerUp && toGame) released_ = event.point;
        }
        if (!running_) break;
        const auto now = Clock::now();
        owed += std::chrono::duration<double>(now - last).count() / kFrameSeconds * options_.speed;
        last = now;
        // After a stall (a dragged window, a debugger) the game does not race to catch up.
        owed = std::min(owed, 4 * std::max(1.0, options_.speed));
        const auto work = Clock::now();
        bool ran = false;
        for (; owed >= 1 && running_; owed -= 1, ran = true) {
            if (!director.mainLoop()) running_ = false;
        }
        // The sheet takes the pointer: the game's finger lifts, so a held bet stops.
        if (payment_.isOpen() && gameTouch_) {
            WindowEvent lift;
            lift.kind = WindowEvent::Kind::PointerUp;
            lift.point = *gameTouch_;
            eng::sdl::Window::forward(lift);
            gameTouch_.reset();
        }
        // A tap reaches the game in the frame after it; look for typing then.
        if (ran && released_) {
            afterRelease(*released_);
            released_.reset();
        }
        window_.renderer().drawDirector();
        frameMs_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - work).count());
        if (frameMs_.size() > kFrameWindow) frameMs_.pop_front();
        drawOverlays();
        window_.renderer().present();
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

std::optional<int> runWindow(const WindowOptions& options) {
    std::string error;
    auto window = eng::sdl::Window::open("slot", kWidth, kHeight, &error);
    if (!window) {
        std::fprintf(stderr, "slotplay: %s\n", error.c_str());
        return std::nullopt;
    }
    Desktop desktop(options, *window);
    return desktop.run();
}

}  // namespace slotplay
