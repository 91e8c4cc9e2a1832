/*
 * Plays the game at random for a set stretch of game time and stops at the first broken invariant.
 * A seeded generator picks each input, which is built as a replay command and run through a
 * Session with the simulated host. A scheduled callback counts and checks the frames, whichever
 * command ran them, and the play loop reads its progress and any violation back from the shared
 * report. When a session ends, a new one starts on the same temporary profile, so the stored state
 * carries over. Scene changes are read out of the transcript between inputs.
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
#include "engine/scheduler.h"
#include "engine/store.h"
#include "fight/fight.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/wallet.h"
#include "game/game.h"
#include "lobby/main.h"

namespace slotplay {
namespace {

Token word(const std::string& text) {
    return {Token::Kind::Word, text, {}};
}
// Tokens are built directly and never pass through the script's tokenizer, so the text may hold
// newlines, quotes or broken bytes without escaping.
Token quoted(const std::string& text) {
    return {Token::Kind::Text, text, {}};
}
Command command(const std::string& name, std::vector<Token> args = {}) {
    return {0, name, std::move(args)};
}

// The per-frame check's timer target: no scene's, so scene changes leave it running.
eng::Ref* checkTarget() {
    // Made once and never freed, so the pointer stays valid and the same across session restarts.
    static eng::Ref* target = new eng::Ref();
    return target;
}

// The layer of the running scene, when one is running and no fade is under way.
template <class T>
T* running() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Gives null when the first child is of another type, which lets callers use this as a test
    // for the scene on screen.
    return dynamic_cast<T*>(scene->getChildren().front());
}

// Owns the temporary profile and the session playing on it. It keeps references to the options and
// the report, so both must outlive it.
class Monkey {
  public:
    Monkey(const MonkeyOptions& options, MonkeyReport& report)
        : options_(options), report_(report), random_(options.seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotmonkey-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place. On failure profile_ stays empty,
        // and play() reports that as a violation instead of running.
        if (::mkdtemp(pattern.data())) profile_ = pattern;
    }
    ~Monkey() {
        // The session goes before its profile directory, so the files are not removed under a live
        // session. The error code overload keeps a failed removal from throwing out of a
        // destructor.
        session_.reset();
        std::error_code ec;
        if (!profile_.empty()) std::filesystem::remove_all(profile_, ec);
    }

    void play() {
        if (profile_.empty()) {
            report_.firstViolation = "no temporary profile directory";
            return;
        }
        // At 60 frames a second, 2.5 seconds is 150 frames. The fraction is cut off, so 0.01
        // seconds gives 0 frames and the loop never starts.
        const auto frames = static_cast<std::uint64_t>(options_.seconds * 60);
        // The frame count grows in the scheduled check, not here. An input that runs many frames
        // can therefore carry the run past the target before this test is reached again.
        while (report_.frames < frames && report_.firstViolation.empty()) {
            if (!session_ || session_->ended()) restart();
            act();
            // Leaves 1 to 30 frames between inputs, run one at a time so that the loop stops on
            // the frame that ends the session or breaks an invariant.
            const int settle = pick(1, 30);
            for (int k = 0; k < settle && report_.firstViolation.empty() && !session_->ended(); ++k) {
                perform(command("frames", {word("1")}));
            }
            countScenes();
        }
    }

  private:
    // A seed repeats the same choices only with the same standard library, because the standard
    // leaves the distributions' algorithm to each implementation.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void restart() {
        // The old session is dropped before the new one is made, since both would work on the same
        // director, scheduler and store.
        session_.reset();
        Options options;
        options.assets = options_.assets;
        options.profileDir = profile_;
        options.simHost = true;
        transcript_.str("");
        session_ = std::make_unique<Session>(options, transcript_);
        perform(command("start"));
        // Zero means no baseline yet; the first check at the main menu of this session sets it.
        firstMenuNodes_ = 0;
        // A new process: the wallet takes the profile as the start left it.
        wallet::shared().load();
        // Every frame, whatever command runs it (a hold, `frames N`, a press).
        eng::Scheduler::instance().schedule(
            checkTarget(), "monkey check",
            [this](float) {
                // Counted before check(), so a violation on the first frame is reported as frame
                // 1.
                ++report_.frames;
                check();
            },
            0, eng::kRepeatForever, 0, false);
    }

    void perform(const Command& c) {
        ParseError ignored;
        // A press that finds nothing, or a call the host refuses, is no fault of the game.
        session_->run({c}, ignored);
    }

    // Rolls 0-49 press, 50-59 hold, 60-69 tap, 70-73 swipe, 74-77 use a key, 78-79 go to the
    // background, 80-89 call from the host and 90-99 wait. With no buttons on screen, every roll
    // below 70 becomes a tap. One call counts as one input, however many commands it sends.
    void act() {
        ++report_.inputs;
        const int roll = pick(0, 99);
        const std::vector<eng::Node*> buttons = eng::headless::Runner::buttons();
        // Must not be called with no buttons, as the range would then end at -1. The tag is read
        // before the command runs, because the nodes may be gone after its frames.
        auto randomButton = [&] {
            return std::to_string(buttons[pick(0, static_cast<int>(buttons.size()) - 1)]->getTag());
        };
        // The machine and banker mode hold the money: the main menu's cards
        // lead there more often than chance would, and the back key leaves
        // them less often.
        if (running<Main>() && chance(0.3)) return enterACard();
        const bool playing = running<Game>() || running<Fight>();
        if (roll >= 74 && roll < 78 && playing && chance(0.8))
            return perform(command("frames", {word("30")}));
        if (roll < 50 && !buttons.empty()) {
            perform(command("press", {word(randomButton())}));
        } else if (roll < 60 && !buttons.empty()) {
            // Holds for 0.1 to 1.5 seconds: a pick of 7 is written as "0.700000".
            perform(command("hold", {word(randomButton()), word(std::to_string(pick(1, 15) / 10.0))}));
        } else if (roll < 70) {
            perform(command("tap", {word(std::to_string(pick(0, 800))), word(std::to_string(pick(0, 480)))}));
        } else if (roll < 74) {
            // The elements of a braced list are evaluated left to right, so the random picks come
            // in the same order for the same seed.
            perform(command("swipe", {word(std::to_string(pick(0, 800))), word(std::to_string(pick(0, 480))),
                                      word(std::to_string(pick(0, 800))), word(std::to_string(pick(0, 480))),
                                      word("0.3")}));
        } else if (roll < 78) {
            perform(command("key", {word(chance(0.85) ? "back" : "menu")}));
        } else if (roll < 80) {
            // The return to the foreground is part of the same input, so no later input is sent
            // while the game is in the background.
            perform(command("background"));
            perform(command("frames", {word(std::to_string(pick(1, 60)))}));
            perform(command("foreground"));
        } else if (roll < 90) {
            hostCall();
        } else {
            // From a tenth of a second to three seconds with no input.
            perform(command("frames", {word(std::to_string(pick(6, 180)))}));
        }
    }

    // Mixes plain numbers with values just past both ends of a 32-bit int, one too long for 64
    // bits, numbers with stray characters around them, bytes that are not valid UTF-8 and a line
    // break. One pick in twenty is a run of 200 to 2000 characters instead.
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
    // Stays within a 32-bit int, both ends included, since these go into arrays declared as ints.
    std::string garbageInt() {
        static const char* const kInts[] = {"0",  "1",  "-1", "2",  "3",          "9",          "14",
                                            "20", "27", "99", "-5", "2147483647", "-2147483648"};
        return kInts[pick(0, static_cast<int>(std::size(kInts)) - 1)];
    }

    // Picks from the bridge's own table, so a call added there is played without a change here.
    // Arguments follow the declared kinds and only their values are garbage. A new parameter kind
    // needs its own case, or its argument is left out.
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
                    // Each array draws its own length, so two arrays in one call may disagree, and
                    // either may be empty.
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

    // A card of the carousel to the front (or not), and into it.
    void enterACard() {
        switch (pick(0, 3)) {
            case 0:
                perform(command("tap", {word("200"), word("234")}));
                break;
            case 1:
                perform(command("tap", {word("600"), word("234")}));
                break;
            case 2:
                perform(command("swipe", {word("480"), word("240"), word("420"), word("240"), word("0.1")}));
                break;
            default:
                break;
        }
        // A third of a second for the carousel to move before the tap in the middle of the screen.
        perform(command("frames", {word("20")}));
        perform(command("tap", {word("400"), word("264")}));
    }

    void check() {
        ++report_.checks;
        checkWallet();
        if (running<Game>()) ++report_.machineFrames;
        if (running<Fight>()) ++report_.bankerFrames;
        if (running<Main>()) {
            const std::size_t nodes = eng::Node::liveCount();
            // The first menu frame of a session sets the baseline. With 300 nodes then, the limit
            // is 2 * 300 + 500 = 1100, and 1101 is a violation.
            if (firstMenuNodes_ == 0) firstMenuNodes_ = nodes;
            report_.mostNodesAtMenu = std::max(report_.mostNodesAtMenu, nodes);
            // Back at the menu, whatever was visited before must have gone.
            if (nodes > 2 * firstMenuNodes_ + 500) {
                violation("nodes grow at the main menu: " + std::to_string(nodes) + " after " +
                          std::to_string(firstMenuNodes_));
            }
        }
    }

    // Every stored balance was written by the wallet, and where a model runs,
    // the stored coins are the balance it shows plus what it has in flight
    // (bets not started, a held win, coins flying).
    void checkWallet() {
        const wallet::Wallet& w = wallet::shared();
        auto& store = eng::UserDefault::instance();
        for (const auto& [money, key] : {std::pair{wallet::Money::Coins, keys::InternetMoney},
                                         std::pair{wallet::Money::Diamonds, keys::internetDiamonds}}) {
            const std::int64_t stored = bridge::leadingNumber<int>(store.getStringForKey(key));
            // The text in the store is compared with what the wallet last wrote, so a write that
            // bypasses the wallet shows on the next frame.
            if (stored != w.lastStored(money)) {
                violation(std::string(key) + " holds " + std::to_string(stored) + ", the wallet stored " +
                          std::to_string(w.lastStored(money)) + ": written around the wallet");
            }
        }
        // Compares a running count with the last one seen, so a set is reported even if it
        // happened and was over between two checks.
        if (w.setsWhileDeclared() != setsSeen_) {
            setsSeen_ = w.setsWhileDeclared();
            violation("a balance was set, not changed by an amount, while a model runs");
        }
        // With no model declared there is no shown balance to compare with; the store check above
        // has already run.
        if (!w.declared()) return;
        const std::int64_t stored = w.stored(wallet::Money::Coins);
        // Added in 64 bits and then clamped to the int range. With 2147483600 shown and 100 in
        // flight, the sum 2147483700 is compared as 2147483647.
        const std::int64_t accounted = std::clamp<std::int64_t>(
            bridge::leadingNumber<std::int64_t>(GameShared::mygoldnumber) + w.inFlight(), INT_MIN, INT_MAX);
        if (stored != accounted) {
            violation("the wallet holds " + std::to_string(stored) + ", the running model accounts for " +
                      std::to_string(accounted) + " (" + GameShared::mygoldnumber + " shown, " +
                      std::to_string(w.inFlight()) + " in flight)");
        }
    }

    void violation(const std::string& what) {
        // Keeps the first finding, as later ones in the same frame may only follow from it.
        if (report_.firstViolation.empty()) {
            report_.firstViolation = what + " (frame " + std::to_string(report_.frames) + ")";
        }
    }

    void countScenes() {
        std::istringstream lines(transcript_.str());
        std::string line;
        while (std::getline(lines, line)) {
            const auto at = line.find(" scene ");
            if (at == std::string::npos) continue;
            ++report_.sceneChanges;
            // Skips the 7 characters of " scene ", so a line "12 scene Main" adds "Main".
            report_.scenes.insert(line.substr(at + 7));
        }
        // Emptied after each reading, so that no line is counted twice and the text does not grow
        // over a long run.
        transcript_.str("");
    }

    const MonkeyOptions& options_;
    MonkeyReport& report_;
    std::mt19937_64 random_;
    std::string profile_;
    std::ostringstream transcript_;
    // Declared after transcript_, so it is destroyed first and the stream it writes to is still
    // there.
    std::unique_ptr<Session> session_;
    std::size_t firstMenuNodes_ = 0;
    int setsSeen_ = 0;
};

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options, std::ostream& out) {
    MonkeyReport report;
    {
        // The inner block ends the session and removes the profile before the summary is written;
        // the report lives on outside it.
        Monkey monkey(options, report);
        monkey.play();
    }
    out << "monkey: seed " << options.seed << ", " << report.frames << " frames, " << report.inputs
        << " inputs (" << report.hostCalls << " host calls), " << report.sceneChanges << " scene changes, "
        << report.checks << " checks, at most " << report.mostNodesAtMenu << " nodes at the main menu; "
        << report.machineFrames << " frames in the machine, " << report.bankerFrames
        << " in banker mode; scenes";
    for (const std::string& scene : report.scenes) out << " " << scene;
    out << ": " << (report.firstViolation.empty() ? "no violation" : "violation: " + report.firstViolation)
        << "\n";
    return report;
}

}  // namespace slotplay
