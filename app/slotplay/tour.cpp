/*
 * Replays a fixed list of script steps through one headless session with the simulated host and
 * saves a PNG after each step that ends on the expected scene. The steps share one running game,
 * so each starts from the state the step before it left, and a skipped step doesn't stop those
 * that follow. The session writes to an in-memory transcript, which is read after each step to
 * find the running scene and is copied into tour.log once the session has ended. Single
 * screenshots use the same drawing helper, but with a renderer of their own for each call.
 */
#include "app/slotplay/tour.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/slotplay/desktop_payment.h"
#include "app/slotplay/recorder.h"
#include "app/slotplay/script.h"
#include "app/slotplay/session.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl/renderer.h"

namespace slotplay {
namespace {

// The tour plays the host's part for the account: 3000 coins and VIP 1 open
// the rooms of stakes 1 and 10; the regal room asks for its pass.
constexpr const char* kAccount = R"(host goOnActivityUser "3000" "3" "tour" "20" "1" "0" "0" "" "0" "1" "2"
host sendActivitys ["Daily bonus"] ["Sign in every day for more coins."] ["1"]
host sendActivitysStatues 1 0
host sendActivitysPic ["act_daily.png"]
host sendDetailActivitys 1 ["500", "100", "1"] ["Welcome gift: 500 coins", "Welcome gift: 100 diamonds", "Welcome gift: the Lucky Goddess"] ["0", "1", "3"] ["1", "2", "3"]
host goOnActivityCaijing [5000, 50000, 500000]
host YaoSendCoin "0" "600000" "0"
host getPublicInfor "0" ""
host sendLoginSuccessFlag "2"
)";

// Draws the director's current frame, reads it back and writes it as PNG; no frame of the game
// runs here, so the picture shows the state the last command left. `error` may be null. A null
// `sheet` means the picture holds the game alone.
bool shoot(eng::sdl::Renderer& renderer, const std::string& path, std::string* error,
           const PaymentSheet* sheet = nullptr) {
    renderer.drawDirector();
    // The sheet is not part of the director's scene, so it has to be drawn after the scene to lie
    // on top, and before the pixels are read.
    if (sheet) sheet->draw(renderer);
    auto pixels = renderer.readPixels();
    if (!pixels) {
        if (error) *error = "cannot read the frame back";
        return false;
    }
    return eng::sdl::writePng(path, *pixels, error);
}

// The class of the running scene's layer, from the transcript's last `running` line.
std::string runningScene(const std::string& transcript) {
    const std::string tag = " running ";
    const std::size_t at = transcript.rfind(tag);
    // No such line means no scene was reported in the text passed in; "none" then fails the
    // caller's comparison and shows up in its skip message.
    if (at == std::string::npos) return "none";
    const std::size_t end = transcript.find('\n', at);
    // The name runs from behind the tag to the end of the line. For "x running Main\n", `at` is 1,
    // the tag is 9 characters long and `end` is 14, so 4 characters are taken from position 10:
    // "Main". Without a closing newline, npos as the count takes the rest of the text.
    return transcript.substr(at + tag.size(), end == std::string::npos ? end : end - at - tag.size());
}

}  // namespace

// The table is built on the first call and shared from then on; `TourOptions` copies it as its
// default. The order of the rows matters: each script goes on from the screen, dialogs, coins and
// purchases the earlier ones left. The prop bought in step 24, for example, is the one found owned
// in step 28 and switched on in step 29. A row put in between must therefore leave the game where
// the next row expects it. Waits are in virtual time, so "wait 70" is a number of frames to run
// and not a pause of 70 seconds.
const std::vector<TourStep>& tourSteps() {
    // Each screen after the one before it; a later screen adds its row here.
    static const std::vector<TourStep> steps = {
        {"01-loading.png", "Welcome", "start\nwait 0.5\n"},
        {"02-main-signin.png", "Main",
         std::string(kAccount) + "wait 2.5\n"
                                 "tap 639 133  # closes the first start's announcement: the sign-in reward\n"
                                 "wait 0.3\n"},
        {"03-main-settings.png", "Main",
         "press 1  # receive the first day's coins\n"
         "wait 0.3\n"
         "press 12  # settings panel open\n"
         "wait 0.5\n"},
        {"04-main-tree.png", "Main",
         "press 12  # settings closed again\n"
         "press 11  # the money tree\n"
         "wait 0.5\n"
         "host YaoSendCoin \"40\" \"75000\" \"0\"  # full at level 1, ready to shake\n"
         "wait 2.2\n"},
        {"05-tree-levelup.png", "Main", "press 112  # the tree's level-up offer\nwait 0.5\n"},
        {"06-info.png", "Info",
         "press 202  # no level-up\n"
         "press 111  # the tree closed\n"
         "press 12\n"
         "press 16  # the player information\n"
         "wait 0.5\n"},
        {"07-hall.png", "Hall",
         "press 1  # back to the main menu\n"
         "wait 0.5\n"
         "tap 400 264  # the front card: the rooms with jackpots\n"
         "wait 1.5\n"},
        {"08-game-prop-offer.png", "Game",
         "press 7  # novice room, stake 1\n"
         "wait 1.5\n"
         "press 501  # the first visit's guide\n"
         "wait 0.3\n"
         "press 15  # the used-up prop: the offer to buy it\n"
         "wait 0.3\n"},
        {"09-game-running.png", "Game",
         "press 17  # not now\n"
         "press 201\npress 202\npress 203\npress 204\npress 205\npress 206\npress 207\npress 208\n"
         "press 11  # start\n"
         "wait 1.2\n"},
        {"10-double-up-guide.png", "Game",
         "wait 6.8  # the light stops on 777: a big win, held for the double-up\n"},
        {"11-double-up-offer.png", "Game",
         "press 501  # the double-up guide\n"
         "wait 0.3\n"},
        {"12-double-up-flip.png", "Game", "press 12  # heads\nwait 0.8\n"},
        {"13-double-up-judged.png", "Game", "wait 2.6\n"},
        {"14-game-paying.png", "Game",
         "press 14  # take the doubled win home: it flies in as coins\n"
         "wait 0.4\n"},
        {"15-hall-room-pass.png", "Hall",
         "wait 4\n"
         "key back  # back to the hall\n"
         "wait 1\n"
         "press 9  # regal room, stake 100: its pass\n"
         "wait 0.5\n"},
        {"16-room-100.png", "Game",
         "press 13  # buy the pass: paid a second later\n"
         "wait 3\n"},
        {"17-ranking.png", "Ranking",
         "wait 4\n"
         "key back  # back to the hall\n"
         "wait 1\n"
         "press 3  # the leader boards\n"
         "wait 0.5\n"
         "press 5  # the earnings: the host's list comes in\n"
         "wait 0.2\n"
         "press 5  # and shows\n"
         "wait 0.3\n"},
        {"18-activities.png", "Activities",
         "key back\n"
         "wait 0.5\n"
         "press 10  # the activities, with the host's pictures\n"
         "wait 2.7\n"},
        {"19-activity-detail.png", "Activities", "press 100\nwait 0.3\n"},
        {"20-rewards.png", "Activities",
         "press 5  # close the detail\n"
         "press 3  # the rewards\n"
         "wait 0.3\n"},
        {"21-game-prop-gift.png", "Game",
         "press 102  # claim the prop: full, not bought\n"
         "wait 0.2\n"
         "press 101  # claim the diamonds\n"
         "wait 0.2\n"
         "key back\n"
         "wait 0.5\n"
         "press 7  # novice room\n"
         "wait 1.5\n"
         "press 15\n"
         "wait 0.3\n"},
        {"22-shop-coins.png", "Market",
         "press 17\n"
         "key back\n"
         "wait 1\n"
         "press 4  # the shop\n"
         "wait 0.5\n"},
        {"23-shop-props.png", "Market", "press 103\nwait 0.3\n"},
        {"24-shop-exchange.png", "Market",
         "press 200  # buy the prop: the payment is confirmed a second later\n"
         "wait 1.5\n"
         "press 102\n"
         "wait 0.3\n"
         "press 200  # phone credit of 10 for 100 diamonds\n"
         "wait 0.2\n"
         "edit \"13800138000\"\n"
         "wait 0.2\n"},
        {"25-shop-exchange-wait.png", "Market", "press 31  # send it\nwait 0.3\n"},
        {"26-help.png", "Help",
         "wait 2  # confirmed\n"
         "key back  # back to the hall\n"
         "wait 0.5\n"
         "press 12\n"
         "press 5  # help\n"
         "wait 0.5\n"},
        {"27-help-questions.png", "Help", "press 3\nwait 0.3\n"},
        {"28-game-prop-owned.png", "Game",
         "key back  # the hall\n"
         "wait 1\n"
         "press 7  # novice room: the bought prop is full\n"
         "wait 1.5\n"
         "press 15\n"
         "wait 0.3\n"},
        {"29-game-prop-charging.png", "Game",
         "press 16  # switch it on\n"
         "wait 0.5\n"
         "press 201\n"
         "press 11  # a run on the prop: a chance lamp\n"
         "wait 70\n"
         "press 15\n"
         "wait 0.3\n"},
        {"30-game-purchase.png", "Game",
         "press 17\n"
         "press 10  # recharge\n"
         "wait 0.3\n"},
        {"31-payment-sheet.png", "Game",
         "press 25  # 1000 coins: the host's payment sheet asks\n"
         "wait 0.3\n",
         true},
        {"32-main-signin-next-day.png", "Main",
         "wait 2  # paid: the coins come in and the dialog closes\n"
         "key back  # the hall\n"
         "wait 1\n"
         "host sendLoginSuccessFlag \"1\"  # a day later\n"
         "key back  # the main menu\n"
         "wait 1.5\n"},
        {"33-banker.png", "Fight",
         "press 1  # receive the second day's coins\n"
         "wait 0.3\n"
         "swipe 480 240 420 240 0.1  # the banker card to the front\n"
         "wait 0.3\n"
         "tap 400 264\n"
         "wait 0.6\n"
         "host getJoinGameInfor \"3\" [\"Welcome to the banker table\", \"9\", \"Rosa\", \"250000\", \"5\", "
         "\"7\", \"4\", \"6\", \"0\", \"1\"] [1200, 800, 650, 400, 300, 150, 90, 25000]\n"
         "wait 0.6\n"
         "press 7  # the first visit's guide\n"
         "press 203\npress 205\npress 208\npress 208\n"
         "wait 1.2\n"},
        {"34-banker-seat.png", "Fight",
         "press 1  # ask for the banker's seat\n"
         "wait 1.5\n"},
        {"35-banker-results.png", "Fight",
         "press 4\n"
         "wait 16.5  # the round ends: its results\n"},
        {"36-banker-chat.png", "Fight",
         "wait 4  # the results closed\n"
         "press 3  # chat\n"
         "wait 0.3\n"
         "edit \"Good luck everybody\"\n"
         "press 6\n"
         "wait 1.5\n"
         "edit \"Rosa pays well today\"\n"
         "press 6\n"
         "wait 1.5\n"
         "edit \"Who takes the seat next?\"\n"
         "press 6\n"
         "wait 1.5\n"},
    };
    return steps;
}

std::string screenshotDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link can't be read, as on a system without /proc, the folder goes under the
    // current directory instead.
    const std::filesystem::path base = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    return (base / "screenshots").string();
}

bool saveScreenshot(const std::string& path, std::string* error) {
    // The size comes from the director, so the application must have set it up before this is
    // called; width and height are cut to whole pixels.
    const eng::Size& size = eng::Director::instance().getWinSize();
    auto renderer = eng::sdl::Renderer::createOffscreen(static_cast<int>(size.width),
                                                        static_cast<int>(size.height), error);
    if (!renderer) return false;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent, and there is nothing to create for it. The error code keeps
    // this call from throwing; success or failure is told by the write that follows.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return shoot(*renderer, path, error);
}

int runTour(const TourOptions& options, std::ostream& report) {
    const std::filesystem::path dir = options.outDir.empty() ? screenshotDir() : options.outDir;
    std::error_code ec;
    // Before anything is removed: the last tour's pictures stay when this one cannot run.
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets, ec)) {
        report << "tour: no asset folder at " << options.assets << '\n';
        return 1;
    }
    std::filesystem::create_directories(dir, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (ec) {
        report << "tour: cannot make " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    // Old pictures go first, so that a step skipped this time can't leave one from an earlier tour
    // that looks current. Only files named by the steps are removed, and one that doesn't exist is
    // no error.
    for (const TourStep& step : options.steps) std::filesystem::remove(dir / step.file, ec);
    std::ofstream log(dir / "tour.log");
    // Debug lines go with the transcript; the terminal gets the summary.
    eng::setLogSink([&log](const std::string& line) { log << "log: " << line << '\n'; });

    // `profileDir` stays empty, which gives the session a fresh profile: the scripts count on
    // first-start dialogs and first-visit guides. `pace` stays 0, so frames don't wait for the
    // wall clock.
    Options sessionOptions;
    sessionOptions.assets = options.assets;
    sessionOptions.simHost = true;
    sessionOptions.launch = options.launch;
    std::stringstream transcript;
    std::string drawError;  // no offscreen renderer could be made
    std::unique_ptr<eng::sdl::Renderer> renderer;
    std::vector<std::string> written, skipped;
    {
        // The block ends the session before the transcript is copied and the log sink removed, so
        // what it writes or logs while closing still gets into tour.log. The sheet is declared
        // after the session and is therefore destroyed before it.
        Session session(sessionOptions, transcript);
        PaymentSheet sheet;
        for (const TourStep& step : options.steps) {
            // Null for ordinary steps, which makes `settle` do nothing and keeps the sheet out of
            // the picture. It is also null until the session has started, so a payment step needs
            // an earlier step that runs `start`.
            slothost::SimHost* sim = step.paymentSheet ? session.simHost() : nullptr;
            // Attached before the script runs, because the payment is asked for by one of the
            // script's own commands.
            if (sim) sheet.attach(*sim);
            // Whatever became of the step, its payment is paid and the host decides alone again.
            const auto settle = [&] {
                if (!sim) return;
                // The sheet's answer reaches the game as the host's in-call, as in the window.
                if (const auto paid = sheet.answer(PaymentSheet::Answer::Pay)) {
                    std::vector<Command> answer;
                    ParseError error;
                    if (parseScript("host getBuyCoin " + scriptText(*paid) + "\n", answer, error)) {
                        session.run(answer, error);
                    }
                }
                sim->setPaymentPrompt({});
            };
            std::vector<Command> commands;
            ParseError failure;
            // Marks where this step's output begins. Only the text after it is searched for the
            // scene, so a line from an earlier step can't pass for this one's result.
            const std::size_t seen = transcript.str().size();
            // The added `dump scene` provides the `running` line that is read below. A script that
            // doesn't parse runs none of its commands; one that fails midway keeps the effects of
            // those already run. The reported line counts within this step's script, so in step 2
            // the nine account lines come before "wait 2.5".
            bool ok = parseScript(step.script + "dump scene\n", commands, failure) &&
                      session.run(commands, failure);
            const std::string scene = runningScene(transcript.str().substr(seen));
            if (!ok) {
                skipped.push_back(step.file + ": line " + std::to_string(failure.line) + ": " +
                                  failure.message);
                settle();
                continue;
            }
            // Every command may succeed and still leave the game on another screen; a picture of
            // that under this step's name would mislead.
            if (scene != step.scene) {
                skipped.push_back(step.file + ": the running scene is " + scene + ", not " + step.scene);
                settle();
                continue;
            }
            // Made at the first step that has something to draw, when the application is running
            // and the director's size is known, then reused for the later steps.
            if (!renderer) {
                const eng::Size& size = eng::Director::instance().getWinSize();
                renderer = eng::sdl::Renderer::createOffscreen(static_cast<int>(size.width),
                                                               static_cast<int>(size.height), &drawError);
                // Later steps would need the same renderer, so the tour ends here and `drawError`
                // is reported after the session has closed.
                if (!renderer) break;
            }
            const std::string path = (dir / step.file).string();
            std::string error;
            if (shoot(*renderer, path, &error, sim ? &sheet : nullptr)) {
                written.push_back(path);
            } else {
                skipped.push_back(step.file + ": " + error);
            }
            settle();
        }
        // The renderer is declared outside the block and would otherwise outlive the session.
        renderer.reset();
    }
    // Log lines were written as they came, the transcript only now, so in tour.log it follows them
    // as one piece and is not interleaved.
    log << transcript.str();
    eng::setLogSink(nullptr);

    if (!drawError.empty()) {
        report << "tour: cannot draw offscreen: " << drawError << '\n';
        return 1;
    }
    report << "tour: " << written.size() << " screenshot" << (written.size() == 1 ? "" : "s") << " in "
           << dir.string() << '\n';
    for (const std::string& path : written) report << "  " << path << '\n';
    for (const std::string& why : skipped) report << "  skipped " << why << '\n';
    report << "  transcript and log: " << (dir / "tour.log").string() << '\n';
    // Skipped steps alone don't fail the tour: with 35 pictures written and one step skipped the
    // result is 0, and with none written it is 1.
    return written.empty() ? 1 : 0;
}

}  // namespace slotplay
