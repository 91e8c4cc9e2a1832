// The window played offscreen by synthetic SDL events, recorded with
// --record, and the script replayed by the built program: the replay prints
// the transcript the window wrote, byte for byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/slotplay/window.h"
#include "engine/file_utils.h"
#include "engine/headless/runner.h"
#include "engine/node.h"
#include "engine/sdl/renderer.h"
#include "engine/store.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHeight = 480;
constexpr long long kSecond = 60;  // frames

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The program's transcript of a script against the simulated host.
std::string replay(const std::string& script, const std::string& dir) {
    const std::string out = dir + "replay.out";
    const std::string command = std::string(SLOTPLAY_EXE) + " --headless --host sim --script '" + script +
                                "' > '" + out + "' 2> '" + dir + "replay.err'";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir + "replay.err");
    return readFile(out);
}

void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

// A left button at design point (x, top d): the window's pixels are the design frame's.
void mouse(Uint32 type, int x, int d) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = d;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = d;
    }
    push(e);
}

void click(int x, int d) {
    mouse(SDL_MOUSEBUTTONDOWN, x, d);
    mouse(SDL_MOUSEBUTTONUP, x, d);
}

// A finger on the button with that tag in the running scene.
void clickButton(int tag) {
    const eng::Node* button = eng::headless::Runner::findButton(tag);
    ASSERT_NE(button, nullptr) << "no button " << tag;
    const eng::Vec2 centre = eng::headless::Runner::centreOf(button);
    click(static_cast<int>(centre.x), kHeight - static_cast<int>(centre.y));
}

void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    push(e);
}

void tapKey(SDL_Keycode code) {
    key(SDL_KEYDOWN, code);
    key(SDL_KEYUP, code);
}

void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    push(e);
}

void windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    push(e);
}

// The keys panel (dark, nearly opaque) covers the middle of the window: most
// pixels there are its colour, the rest its text.
bool panelShown(eng::sdl::Renderer& shown) {
    const auto pixels = shown.readPixels();
    if (!pixels) return false;
    int dark = 0, all = 0;
    for (int y = pixels->height / 2 - 40; y < pixels->height / 2 + 40; y += 4) {
        for (int x = pixels->width / 2 - 150; x < pixels->width / 2 + 150; x += 4, ++all) {
            const auto* p = &pixels->rgba[(static_cast<std::size_t>(y) * pixels->width + x) * 4];
            if (std::abs(p[0] - 24) < 16 && std::abs(p[1] - 24) < 16 && std::abs(p[2] - 32) < 16) ++dark;
        }
    }
    return dark * 2 > all;
}

// Steps of a session, each after a wait in frames from the one before.
struct Step {
    long long wait;
    std::function<void(eng::sdl::Renderer&)> act;
};

class RecordReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Drawn and shown by SDL itself: GL would load the system's GL libraries, whose
        // memory the leak checker cannot see once they are unloaded.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The player's saved profile: played before, no guides nor announcement in the way.
        eng::FileUtils::instance().setWritablePath(profile_.path());
        auto& store = eng::UserDefault::open(profile_.path());
        store.setBoolForKey("isHaveSavepublic", true);
        store.setBoolForKey("isHaveSaveTime", true);
        store.setBoolForKey("daojufirsttips", false);
        store.setBoolForKey("yafirsttips", false);
        store.setBoolForKey("zuanfirsttips", false);
        store.setBoolForKey("firsttip", false);
        store.setStringForKey("note", "two\nlines \"quoted\"");
        store.flush();
        options_.record = dir_.file("session.script");
        options_.reports = dir_.file("reports");
        // This clock's draws: the first run in the novice room wins enough for the double-up,
        // and the first guess is right.
        options_.clock = 1798880000;
        options_.speed = 4;  // frames a drawing: the session is the same at any speed
    }

    void play(std::vector<Step> steps) {
        std::size_t next = 0;
        long long due = steps.empty() ? 0 : steps[0].wait;
        options_.drive = [&](long long frames, eng::sdl::Renderer& shown) {
            if (next >= steps.size() || frames < due) return;
            steps[next].act(shown);
            if (++next < steps.size()) due = frames + steps[next].wait;
        };
        ASSERT_EQ(slotplay::runWindow(options_), 0);
        EXPECT_EQ(next, steps.size()) << "the window closed before the session's end";
    }

    test::TempDir dir_;
    test::TempDir profile_;
    slotplay::WindowOptions options_;
};

TEST_F(RecordReplay, TheReplayOfAWindowSessionPrintsItsTranscript) {
    bool panelOpened = false, panelClosedByH = false, panelClosedByEscape = false, panelWhileTyping = true;
    const auto quit = [](eng::sdl::Renderer&) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
    };
    play({
        // The main menu: its front card leads to the hall, the novice room.
        {150, [](auto&) { click(400, 264); }},
        {kSecond, [](auto&) { clickButton(7); }},
        // One unit on each symbol from the keyboard, and start.
        {kSecond,
         [](auto&) {
             for (SDL_Keycode k = SDLK_1; k <= SDLK_8; ++k) tapKey(k);
             tapKey(SDLK_SPACE);
         }},
        // The win is held: heads, right; take it.
        {10 * kSecond, [](auto&) { tapKey(SDLK_LEFT); }},
        {4 * kSecond, [](auto&) { tapKey(SDLK_RETURN); }},
        // Coins: paid on the sheet with Return, then refused with its button.
        {4 * kSecond, [](auto&) { clickButton(10); }},
        {kSecond / 2, [](auto&) { clickButton(24); }},
        {kSecond, [](auto&) { tapKey(SDLK_RETURN); }},
        {4 * kSecond, [](auto&) { clickButton(10); }},
        {kSecond / 2, [](auto&) { clickButton(24); }},
        {kSecond, [](auto&) { click(400, 290); }},
        {3 * kSecond, [](auto&) { clickButton(20); }},
        // A bet held from the keyboard, a run, a trip to the background.
        {kSecond, [](auto&) { key(SDL_KEYDOWN, SDLK_3); }},
        {30, [](auto&) { key(SDL_KEYDOWN, SDLK_3, true); }},
        {30, [](auto&) { key(SDL_KEYDOWN, SDLK_3, true); }},
        {30, [](auto&) { key(SDL_KEYUP, SDLK_3); }},
        {10, [](auto&) { tapKey(SDLK_SPACE); }},
        {10 * kSecond, [](auto&) { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }},
        {2 * kSecond, [](auto&) { windowEvent(SDL_WINDOWEVENT_RESTORED); }},
        // Back to the hall and the main menu; the next day; the keys panel.
        {2 * kSecond, [](auto&) { tapKey(SDLK_ESCAPE); }},
        {kSecond, [](auto&) { tapKey(SDLK_BACKSPACE); }},
        {2 * kSecond, [](auto&) { key(SDL_KEYDOWN, SDLK_F6); }},
        {kSecond, [](auto&) { tapKey(SDLK_h); }},
        {5, [&](auto& shown) { panelOpened = panelShown(shown), tapKey(SDLK_h); }},
        {5, [&](auto& shown) { panelClosedByH = !panelShown(shown), tapKey(SDLK_h); }},
        {5, [](auto&) { tapKey(SDLK_ESCAPE); }},
        {5, [&](auto& shown) { panelClosedByEscape = !panelShown(shown); }},
        // Banker mode: the banker card to the front and in.
        {kSecond,
         [](auto&) {
             mouse(SDL_MOUSEBUTTONDOWN, 480, 240);
             for (int x = 470; x >= 420; x -= 10) mouse(SDL_MOUSEMOTION, x, 240);
         }},
        {1, [](auto&) { mouse(SDL_MOUSEBUTTONUP, 420, 240); }},
        {20, [](auto&) { click(400, 264); }},
        {2 * kSecond,
         [](auto&) {
             tapKey(SDLK_1);
             tapKey(SDLK_2);
         }},
        {kSecond, [](auto&) { key(SDL_KEYDOWN, SDLK_5); }},
        {40, [](auto&) { key(SDL_KEYDOWN, SDLK_5, true); }},
        {20, [](auto&) { key(SDL_KEYUP, SDLK_5); }},
        // Chat: typing neither bets nor opens the keys panel.
        {kSecond, [](auto&) { clickButton(3); }},
        {kSecond / 2, [](auto&) { click(352, 349); }},
        {10,
         [](auto&) {
             key(SDL_KEYDOWN, SDLK_h);
             type("h");
             key(SDL_KEYUP, SDLK_h);
             key(SDL_KEYDOWN, SDLK_1);
             type("1");
             key(SDL_KEYUP, SDLK_1);
         }},
        {5, [&](auto& shown) { panelWhileTyping = panelShown(shown), tapKey(SDLK_RETURN); }},
        {kSecond, [](auto&) { clickButton(6); }},
        // A few rounds at the table, a bug report, and the window closes.
        {60 * kSecond, [](auto&) { tapKey(SDLK_F9); }},
        {kSecond, quit},
    });
    EXPECT_TRUE(panelOpened);
    EXPECT_TRUE(panelClosedByH);
    EXPECT_TRUE(panelClosedByEscape);
    EXPECT_FALSE(panelWhileTyping);

    const std::string script = readFile(options_.record);
    const std::string transcript = readFile(dir_.file("session.transcript"));
    // The session went where it was meant to: a double-up, payments, banker mode.
    for (const char* seen : {"scene Hall", "scene Game", "call UMengPoint \"16\"",
                             "call payCoin \"2500\" \"0\"", "scene Fight"}) {
        EXPECT_NE(transcript.find(seen), std::string::npos) << seen;
    }
    for (const char* line : {"\nprofile note string \"two\\nlines \\\"quoted\\\"\"\n", "\nsim day 0\n",
                             "\nhost getBuyCoin \"2500\"\n", "\nhost getBuyCoin \"-1\"\n", "\nhold 203 ",
                             "\nsim next-day\n", "\nbackground\n", "\nforeground\n", "\nedit \"H1\"\n"}) {
        EXPECT_NE(script.find(line), std::string::npos) << line << "\n" << script;
    }
    // What was typed into the chat is one edit (the chat box takes capitals): no key of it played.
    const std::size_t typed = script.find("touch up 352 349\n");
    ASSERT_NE(typed, std::string::npos);
    std::istringstream after(script.substr(typed));
    std::string line;
    std::getline(after, line);
    while (std::getline(after, line) && line.rfind("wait ", 0) == 0) {
    }
    EXPECT_EQ(line, "edit \"H1\"");
    EXPECT_EQ(replay(options_.record, dir_.path()), transcript);

    // The bug report holds the session so far, which replays to its transcript.
    ASSERT_TRUE(fs::is_directory(options_.reports));
    const fs::path report = fs::directory_iterator(options_.reports)->path();
    for (const char* file : {"session.script", "session.transcript", "screen.png", "profile-at-start.xml"}) {
        EXPECT_TRUE(fs::exists(report / file)) << file;
    }
    const std::string reported = readFile((report / "session.transcript").string());
    EXPECT_EQ(transcript.compare(0, reported.size(), reported), 0);
    EXPECT_EQ(replay((report / "session.script").string(), dir_.path()), reported);
}

}  // namespace
