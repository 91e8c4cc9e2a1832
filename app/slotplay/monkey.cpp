/*
 * Drives the game with random input through a Session and stops at the first broken rule.
 * runMonkey builds a Monkey, whose play loop alternates one random input with a run of single
 * frames, checks the wallet or the node count after a frame, and then gathers scene names from the
 * session's transcript. Counters and the first violation go into one report, which doubles as the
 * loop's stop signal. Commands are built as tokens here and skip the script parser, so they must
 * already have the shape that Session::execute expects.
 */
#include "app/slotplay/monkey.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/slotplay/session.h"
#include "bridge/incalls.h"
#include "bridge/number_text.h"
#include "engine/director.h"
#include "engine/headless/runner.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "game/game.h"
#include "lobby/main.h"

namespace slotplay {
namespace {

// Numbers for a command have to be made with word(), not quoted(), because asInteger and asNumber
// refuse a Text token.
Token word(const std::string& text) {
    return {Token::Kind::Word, text, {}};
}
Token quoted(const std::string& text) {
    return {Token::Kind::Text, text, {}};
}
Command command(const std::string& name, std::vector<Token> args = {}) {
    return {0, name, std::move(args)};
}

// The layer of the running scene, when one is running and no fade is under way.
template <class T>
T* running() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Looks at the front child alone. The cast gives null for a child of another type, so check()
    // can ask for Game and Main in turn.
    return dynamic_cast<T*>(scene->getChildren().front());
}

class Monkey {
  public:
    Monkey(const MonkeyOptions& options, MonkeyReport& report)
        : options_(options), report_(report), random_(options.seed) {
        // mkdtemp fills in the X's in place, hence the mutable string. On failure profile_ stays
        // empty, which play() reports before a session exists.
        std::string pattern = (std::filesystem::temp_directory_path() / "slotmonkey-XXXXXX").string();
        if (::mkdtemp(pattern.data())) profile_ = pattern;
    }
    // The session goes first, while its profile directory still exists. The error_code overload
    // keeps a failed removal from throwing out of the destructor.
    ~Monkey() {
        session_.reset();
        std::error_code ec;
        if (!profile_.empty()) std::filesystem::remove_all(profile_, ec);
    }

    void play() {
        if (profile_.empty()) {
            report_.firstViolation = "no temporary profile directory";
            return;
        }
        // Seconds become frames at 60 a second, so 60 seconds give 3600. The budget is charged for
        // the settle frames below; frames that an input runs by itself, as a swipe does, are not
        // counted.
        const auto frames = static_cast<std::uint64_t>(options_.seconds * 60);
        while (report_.frames < frames && report_.firstViolation.empty()) {
            if (!session_ || session_->ended()) restart();
            act();
            const int settle = pick(1, 30);
            for (int k = 0; k < settle && report_.firstViolation.empty(); ++k) {
                perform(command("frames", {word("1")}));
                ++report_.frames;
                // After the game has ended, check() is skipped and the outer loop restarts. The
                // frame was counted before this test, so a round adds at least one and the loop
                // cannot stall.
                if (session_->ended()) break;
                check();
            }
            countScenes();
        }
    }

  private:
    // Both bounds are included, so picking an index needs size - 1 and a list that is not empty.
    // The draws share random_, so adding or reordering one changes the rest of the run for a given
    // seed.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // Replaces the session but keeps the profile directory, so stored values carry over. The node
    // baseline is cleared because it belongs to a single session.
    void restart() {
        session_.reset();
        Options options;
        options.assets = options_.assets;
        options.profileDir = profile_;
        options.simHost = true;
        transcript_.str("");
        session_ = std::make_unique<Session>(options, transcript_);
        perform(command("start"));
        firstMenuNodes_ = 0;
    }

    void perform(const Command& c) {
        ParseError ignored;
        // A press that finds nothing, or a call the host refuses, is no fault of the game.
        session_->run({c}, ignored);
    }

    // Chooses by a roll of 0 to 99, half of them presses. Without buttons the first two branches
    // fail and rolls 0 to 69 all become taps: a roll of 30 presses a button where there is one and
    // taps otherwise.
    void act() {
        ++report_.inputs;
        const int roll = pick(0, 99);
        const std::vector<eng::Node*> buttons = eng::headless::Runner::buttons();
        auto randomButton = [&] {
            return std::to_string(buttons[pick(0, static_cast<int>(buttons.size()) - 1)]->getTag());
        };
        if (roll < 50 && !buttons.empty()) {
            perform(command("press", {word(randomButton())}));
        } else if (roll < 60 && !buttons.empty()) {
            perform(command("hold", {word(randomButton()), word(std::to_string(pick(1, 15) / 10.0))}));
        } else if (roll < 70) {
            perform(command("tap", {word(std::to_string(pick(0, 800))), word(std::to_string(pick(0, 480)))}));
        } else if (roll < 74) {
            // A braced list is evaluated from left to right, so the four picks are drawn in a
            // fixed order and a seed gives the same swipe.
            perform(command("swipe", {word(std::to_string(pick(0, 800))), word(std::to_string(pick(0, 480))),
                                      word(std::to_string(pick(0, 800))), word(std::to_string(pick(0, 480))),
                                      word("0.3")}));
        } else if (roll < 78) {
            perform(command("key", {word(chance(0.85) ? "back" : "menu")}));
        } else if (roll < 80) {
            perform(command("background"));
            perform(command("frames", {word(std::to_string(pick(1, 60)))}));
            perform(command("foreground"));
        } else if (roll < 90) {
            hostCall();
        } else {
            perform(command("frames", {word(std::to_string(pick(6, 180)))}));
        }
    }

    // Mixes plain numbers with values on and past the edges: 2147483647 still fits a 32-bit int,
    // 2147483648 does not, and the 20-digit one overflows 64 bits too. One call in twenty gives a
    // long text instead.
    std::string garbageText() {
        static const char* const kTexts[] = {
            "",           "0",          "1",           "-1",
            "2",          "300",        "4000",        "7200",
            "2147483647", "2147483648", "-2147483649", "99999999999999999999",
            "abc",        "12abc",      " 5",          "\xe4\xb8\xad\xe6\x96\x87",
            "\xff\xfe",   "a\nb"};
        if (chance(0.05)) return std::string(static_cast<size_t>(pick(200, 2000)), 'x');
        return kTexts[pick(0, static_cast<int>(std::size(kTexts)) - 1)];
    }
    std::string garbageInt() {
        static const char* const kInts[] = {"0",  "1",  "-1", "2",  "3",          "9",          "14",
                                            "20", "27", "99", "-5", "2147483647", "-2147483648"};
        return kInts[pick(0, static_cast<int>(std::size(kInts)) - 1)];
    }

    // Takes the method and its parameter kinds from the bridge's table, so the arguments fit in
    // kind while their values are arbitrary. Arrays may be empty.
    void hostCall() {
        const auto& calls = bridge::inCalls();
        const bridge::InCall& call = calls[pick(0, static_cast<int>(calls.size()) - 1)];
        std::vector<Token> args{word(call.method)};
        for (bridge::ParamKind kind : call.params) {
            switch (kind) {
                case bridge::ParamKind::Text:
                    args.push_back(quoted(garbageText()));
                    break;
                case bridge::ParamKind::Flag:
                    args.push_back(word(chance(0.5) ? "1" : "0"));
                    break;
                case bridge::ParamKind::IntArray:
                case bridge::ParamKind::TextArray: {
                    Token array{Token::Kind::Array, "", {}};
                    const int n = pick(0, 12);
                    for (int k = 0; k < n; ++k) {
                        array.items.push_back(kind == bridge::ParamKind::IntArray ? word(garbageInt())
                                                                                  : quoted(garbageText()));
                    }
                    args.push_back(array);
                    break;
                }
            }
        }
        ++report_.hostCalls;
        perform(command("host", std::move(args)));
    }

    void check() {
        ++report_.checks;
        if (const Game* game = running<Game>()) checkMachine(game->model());
        if (running<Main>()) {
            const std::size_t nodes = eng::Node::liveCount();
            if (firstMenuNodes_ == 0) firstMenuNodes_ = nodes;
            report_.mostNodesAtMenu = std::max(report_.mostNodesAtMenu, nodes);
            // Back at the menu, whatever was visited before must have gone.
            if (nodes > 2 * firstMenuNodes_ + 500) {
                // With 300 nodes at first, 1100 are tolerated and 1101 are reported; the fixed 500
                // leaves room when the baseline is small.
                violation("nodes grow at the main menu: " + std::to_string(nodes) + " after " +
                          std::to_string(firstMenuNodes_));
            }
        }
    }

    // The wallet holds what the machine says is the player's: the balance
    // shown, the coins still flying, and bets not yet stored by a start.
    void checkMachine(const machine::Machine& m) {
        const std::int64_t wallet =
            bridge::leadingNumber<int>(eng::UserDefault::instance().getStringForKey("InternetMoney"));
        // Fresh bets leave the wallet when the run starts.
        const std::int64_t unstored = m.roundOver() || m.spinning() ? 0 : m.totalBet();
        // With 900 coins shown, 50 in flight, no held win and 100 bet before the start, 1050 is
        // expected. The sum is limited to the int range because the wallet text is read as an int:
        // 3000000000 would be compared as 2147483647.
        const std::int64_t expected = std::clamp<std::int64_t>(
            m.coins() + m.coinsInFlight() + m.heldWin() + unstored, INT_MIN, INT_MAX);
        if (wallet != expected) {
            violation("the wallet holds " + std::to_string(wallet) + ", the machine accounts for " +
                      std::to_string(expected));
        }
    }

    void violation(const std::string& what) {
        if (report_.firstViolation.empty()) {
            report_.firstViolation = what + " (frame " + std::to_string(report_.frames) + ")";
        }
    }

    void countScenes() {
        std::istringstream lines(transcript_.str());
        std::string line;
        while (std::getline(lines, line)) {
            // In a line such as "0.000 scene X" the match is at 5, and 7 more characters skip "
            // scene " to reach the name.
            const auto at = line.find(" scene ");
            if (at == std::string::npos) continue;
            ++report_.sceneChanges;
            report_.scenes.insert(line.substr(at + 7));
        }
        transcript_.str("");
    }

    const MonkeyOptions& options_;
    MonkeyReport& report_;
    std::mt19937_64 random_;
    std::string profile_;
    // Declared before session_, which writes into it, so it is also destroyed later.
    std::ostringstream transcript_;
    std::unique_ptr<Session> session_;
    std::size_t firstMenuNodes_ = 0;
};

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options, std::ostream& out) {
    MonkeyReport report;
    {
        Monkey monkey(options, report);
        monkey.play();
    }
    out << "monkey: seed " << options.seed << ", " << report.frames << " frames, " << report.inputs
        << " inputs (" << report.hostCalls << " host calls), " << report.sceneChanges << " scene changes, "
        << report.checks << " checks, at most " << report.mostNodesAtMenu
        << " nodes at the main menu; scenes";
    for (const std::string& scene : report.scenes) out << " " << scene;
    out << ": " << (report.firstViolation.empty() ? "no violation" : "violation: " + report.firstViolation)
        << "\n";
    return report;
}

}  // namespace slotplay
