#pragma once
// A simulated game server behind the host class: it answers out-calls the way
// the phone application's host does, by delivering in-calls that land on the
// game thread at the next frame. Everything it answers from is in SimServer,
// so a test or a player session sets the account it wants; nothing is random.
//
// Answers are a table of out-call handlers. Each mode installs its own from a
// file of its own (sim_answers.h); a test or the desktop player replaces any of
// them with on(). Out-calls nobody answers (analytics, reports, feedback,
// Update) are only recorded, as ScriptedHost records every call.
//
// Timing: an answer the phone takes a while to give is held for a number of
// frames (SimTiming). Held answers count frames on the engine's main-thread
// queue, which the director drains once at the start of every frame, so
// nothing has to call the host per frame; a test counts frames by draining.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/incalls.h"
#include "host/scripted_host.h"
#include "host/sim_fight.h"

namespace slothost {

// The player's server account, as texts the way goOnActivityUser sends them.
struct SimAccount {
    std::string coins = "300";  // a new server account
    std::string place = "0";
    std::string name = "sim00001";
    std::string diamonds = "0";
    std::string vip = "1";
    std::string correctionOrder = "0";  // "1"–"7" to correct the device's profile once
    std::string correctionAmount = "0";
    std::string sex = "0";
    std::string treeLevel = "0";
    std::string head = "2";  // photo0_male: a new account is male ("sex" 0) and looks it
};

struct SimActivity {
    std::string title;
    std::string text;
    std::string kind;
    std::string picture = {};  // a file name in the writable directory, written on getLocalActPic
};

// A reward the player can claim on the activities screen.
struct SimReward {
    std::string amount;
    std::string text;
    std::string kind;  // 0 coins, 1 diamonds, 2 VIP levels, 3 the prop, 4 money-tree levels
    std::string serial;
};

// Pay: getBuyCoin with the amount; Refuse: "-1"; Cancel: "1"; Never: no
// answer at all, as from a phone whose payment channel is gone.
enum class PaymentOutcome { Pay, Refuse, Cancel, Never };

// What the game asks to buy: payCoin's offer and kind, as sent.
struct PaymentRequest {
    std::string offer;
    std::string kind;
    long long paid = 0;  // the coins getBuyCoin reports when it is paid
};

// What getBuyCoin says for that answer to the request; nothing for Never.
std::optional<std::string> buyCoinAnswer(const PaymentRequest& request, PaymentOutcome outcome);

// The money tree as the server keeps it. The stock grows by one step of the
// account's tree level at the end of every countdown of ten minutes of
// virtual time, up to the level's limit; `countdownMs` is what is left of the
// current countdown at virtual time `sinceMs`.
struct SimTree {
    int stock = 0;
    int countdownMs = 600000;
    int shakes = 0;  // used today
    long long sinceMs = 0;
};

// Days of the simulated calendar. The sign-in answer compares today with the
// day of the player's last visit: the same day, the next one, or later.
struct SimCalendar {
    int today = 0;
    int lastVisit = 0;
};

// Frames (1/60 s) an answer is held, to stand for the phone's round trips.
struct SimTiming {
    int loginFrames = 30;
    int paymentFrames = 60;
    int broadcastFrames = 30;
    int treeFrames = 20;      // within the second the game waits before it opens the tree
    int exchangeFrames = 90;  // a phone-credit exchange's confirmation
    int pictureFrames = 30;   // the activity pictures written
};

struct SimServer {
    bool online = true;
    SimAccount account;
    // The loading scene waits for at least one activity.
    std::vector<SimActivity> activities = {
        {"Daily bonus", "Sign in every day for more coins.", "1", "act_daily.png"}};
    std::vector<SimReward> rewards = {{"500", "Welcome gift: 500 coins", "0", "1"},
                                      {"100", "Welcome gift: 100 diamonds", "1", "2"}};
    bool activitiesUnseen = false;
    std::array<int, 3> jackpots = {5000, 50000, 500000};  // rooms of stake 1, 10, 100
    SimTree tree;
    SimCalendar calendar;
    std::string noticeId = "0";  // "0": no announcement; any other id is shown with noticeText
    std::string noticeText;
    bool updateAvailable = false;
    // Set by the room hall's login, cleared when the player leaves it; win
    // notices are relayed only meanwhile.
    bool loggedIn = false;
    // Phone-credit exchanges are confirmed (sendChargeSuccess) while this holds.
    bool confirmExchanges = true;

    // How payments end when no prompt decides (SimHost::setPaymentPrompt).
    PaymentOutcome payment = PaymentOutcome::Pay;
    // Coins credited for the room pass and, by price, for a money-tree
    // level-up; the game credits half of the answer, so the answer is twice
    // these. A level-up price not listed credits half the price.
    int roomPassCoins = 4000;
    std::map<int, int> treeLevelUpCoins = {{1000, 500}, {2500, 1000}, {4000, 1500}};

    SimTiming timing;
    SimBankerSetup banker;
};

class SimHost : public ScriptedHost {
  public:
    using Handler = std::function<void(SimHost&, const HostCall&)>;
    // Game thread only; a second answer to one request is ignored.
    using PaymentAnswer = std::function<void(PaymentOutcome)>;
    using PaymentPrompt = std::function<void(const PaymentRequest&, PaymentAnswer answer)>;

    explicit SimHost(SimServer server = {});
    // Held answers and prompt answers refer to this host.
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // What the host reports when the application starts: connectivity.
    void start();

    // The calendar moves on a day: the tree's shakes are new and its stock has
    // grown to the limit; the sign-in and the tree are reported again.
    void nextDay();
    // Before start(): the session begins `days` after the last visit, with
    // the tree grown overnight when that is a day or more.
    void startDaysLater(int days);

    // Sets the answer to one out-call, replacing any earlier one.
    void on(std::string method, Handler handler);
    // The answer installed for an out-call (empty when none), so a later mode can hand on what it does not
    // answer.
    Handler handler(std::string_view method) const;

    SimServer& server() { return server_; }

    // Someone to decide each well-formed payment, in their own time (the
    // desktop player's payment sheet); empty: server().payment decides.
    void setPaymentPrompt(PaymentPrompt prompt) { paymentPrompt_ = std::move(prompt); }
    const PaymentPrompt& paymentPrompt() const { return paymentPrompt_; }

    // Delivers one in-call through the registry; a mismatch is a bug in a
    // handler and is logged.
    void send(std::string_view method, bridge::InArgs args);
    // The same, landing that many frames after send() would; a host destroyed
    // meanwhile sends nothing.
    void sendLater(int frames, std::string method, bridge::InArgs args);
    // A callable that sends later on, or does nothing once this host is gone.
    std::function<void(std::string_view, bridge::InArgs)> sender();

  protected:
    void answer(const HostCall& call) override;

  private:
    struct Held {
        int frames;
        std::string method;
        bridge::InArgs args;
    };
    void postFrameCount();
    void countFrame();

    SimServer server_;
    std::map<std::string, Handler, std::less<>> handlers_;
    PaymentPrompt paymentPrompt_;
    std::vector<Held> held_;
    // Expires with the host; queued work checks it before touching the host.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace slothost
