// slotserver in process on a free loopback port, with plain protocol clients:
// refusals, drops with a close reason, and a seat held for a player who drops.
#include "server/server.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <thread>

#include "tests/server/table_client.h"

namespace {

using servertest::TableClient;
using Outcome = wire::Decoded::Outcome;

// Runs a server on its own thread so the test thread can act as its clients. The destructor stops
// and joins that thread before the members go, so no handler runs while server_ is destroyed; io_
// is declared before server_ and therefore outlives it.
class RunningServer {
  public:
    explicit RunningServer(tableserver::Settings settings) : settings_(std::move(settings)) {
        // Port 0 lets the system pick a free port, whatever the caller's settings say, so clients
        // must ask port() for the real one. The server is built before the thread starts, which
        // leaves io_ untouched by two threads during construction.
        settings_.port = 0;
        server_ = std::make_unique<tableserver::Server>(io_, settings_);
        thread_ = std::thread([this] { io_.run(); });
    }
    ~RunningServer() {
        // Stopping makes run() return with work still pending; without it the join would wait for
        // as long as the server keeps work queued.
        io_.stop();
        thread_.join();
    }
    unsigned short port() const { return server_->port(); }

  private:
    tableserver::Settings settings_;
    boost::asio::io_context io_;
    std::unique_ptr<tableserver::Server> server_;
    std::thread thread_;
};

// Rounds of 4 table seconds of betting and 2 of show, 20 times real time.
tableserver::Settings fastTables() {
    tableserver::Settings s;
    // At this speed betting lasts 4 / 20 = 0.2 real seconds and the show 2 / 20 = 0.1, so a round
    // passes in about 0.3. Tests that must fit several steps into one round raise bettingSeconds
    // afterwards.
    s.speed = 20;
    s.table.bettingSeconds = 4;
    s.showSeconds = 2;
    s.table.seatCoins = 100;
    s.table.seatRounds = 1;
    return s;
}

table::Message bets(int apple) {
    std::vector<std::string> columns(8, "0");
    // The apple is the last of eight columns on the way up but the first in the totals that come
    // down: bets(3) sends "3" at index 7 and is seen as totals[0] == 3. Amounts travel as text.
    columns[7] = std::to_string(apple);
    return {"sendFightYaFend", {columns}};
}

// Joins the table; false when no join data came.
bool sitDown(TableClient& c, const std::string& name) {
    // The test is whether a welcome came at all, not the value inside the optional, so a fresh
    // seat (false) passes just as a resumed one does.
    if (!c.hello(name)) return false;
    c.send({"loginService", {std::string("Fight")}});
    return c.waitFor("getJoinGameInfor").has_value();
}

// The first totals with a bet on the apple column (the totals list it first).
std::vector<int> appleTotals(TableClient& c) {
    // Broadcasts sent before the bet was counted still show zero, so up to 30 are read. Running
    // out gives an empty vector, which fails the caller's comparison instead of throwing.
    for (int k = 0; k < 30; ++k) {
        auto t = c.waitFor("getfightFruitBroad");
        if (!t) break;
        auto totals = std::get<std::vector<int>>(t->message.args[0]);
        if (totals[0] > 0) return totals;
    }
    return {};
}

TEST(Server, RefusesWhatBreaksTheRulesWithItsReasonAndChangesNothingForOthers) {
    tableserver::Settings settings = fastTables();
    // 40 / 20 gives two real seconds of betting.
    settings.table.bettingSeconds = 40;  // every refusal comes within one betting phase
    RunningServer server(settings);
    TableClient ann(server.port()), bob(server.port());
    ASSERT_TRUE(sitDown(ann, "ann"));
    ASSERT_TRUE(sitDown(bob, "bob"));
    // Ann takes the seat at the next round; bob bets from the table.
    ann.send({"GetZhuang", {std::string("ann"), std::string("500")}});
    ASSERT_TRUE(ann.waitFor("SendZhuangRank"));
    // The seat changes hands only at a round's start, about 2.1 real seconds away at most with
    // this betting time and show, so the wait is longer than the default.
    auto seat = bob.waitFor("SendZhuangInfor", 10);
    ASSERT_TRUE(seat);
    ASSERT_EQ(std::get<std::string>(seat->message.args[4]), "ann");
    // The cases hold raw text because some cannot be built from a table::Message, such as a chat
    // call without its line. Ann must already be the banker for the second case to meet its
    // refusal.
    struct Case {
        TableClient* from;
        std::string text;
        const char* call;
        const char* reason;
    } cases[] = {
        {&bob, wire::encode(bets(10000), wire::upShapes()), "sendFightYaFend", "over the column cap"},
        {&ann, wire::encode(bets(5), wire::upShapes()), "sendFightYaFend", "the banker does not bet"},
        {&bob, wire::encode({"SendlocalChatmsg", {std::string("ann: I QUIT")}}, wire::upShapes()),
         "SendlocalChatmsg", "chat only as yourself"},
        {&bob, wire::encode({"GetZhuang", {std::string("ann"), std::string("500")}}, wire::upShapes()),
         "GetZhuang", "seat requests only for yourself"},
        {&bob, R"({"type":"sendFightYaFend","bets":["1","0","0","0","0","0","0","7x"]})", "sendFightYaFend",
         "not a number"},
        {&bob, R"({"type":"SendlocalChatmsg"})", "SendlocalChatmsg", "line must be a text"},
        {&bob, R"({"type":"GetZhuang","name":"bob","coins":500})", "GetZhuang", "coins must be a text"},
    };
    // All cases share the two open connections, so each later answer also shows that the refusals
    // before it did not drop the player. Broadcasts that arrive in between are skipped by waitFor.
    for (const Case& c : cases) {
        c.from->sendText(c.text);
        auto refusal = c.from->waitFor("refused");
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->call, c.call);
        EXPECT_EQ(refusal->reason, c.reason);
    }
    // One good bet: the totals both see hold it and nothing refused.
    bob.send(bets(3));
    // The whole vector is compared, so a refused bet that had been counted in any column would
    // show up beside the 3.
    EXPECT_EQ(appleTotals(ann), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0}));
    ann.send({"SendlocalChatmsg", {std::string("HI")}});
    // waitFor returns the first chat line to reach bob, so a forged one that had gone out earlier
    // would be found here instead of "ann: HI".
    auto line = bob.waitFor("SendChatMes");
    ASSERT_TRUE(line);
    EXPECT_EQ(std::get<std::string>(line->message.args[1]), "ann: HI") << "the refused line never went out";
}

TEST(Server, DropsGarbageFloodsAndStrangersWithACloseReason) {
    RunningServer server(fastTables());
    struct Case {
        const char* name;  // nullptr: no hello
        std::vector<std::string> texts;
        const char* reason;
    } cases[] = {
        {nullptr, {R"({"type":"GetTimes","what":"times"})"}, "hello first"},
        {nullptr, {R"({"type":"hello","protocol":2,"name":"zed","build":"x"})"}, "protocol 1 only"},
        {nullptr, {R"({"type":"hello","protocol":1,"name":"a b","build":"x"})"}, "not a player name"},
        {"cat", {"not json"}, "garbage: not a JSON object"},
        {"dan", {R"({"type":"payMe"})"}, "garbage: unknown type"},
        {"eve", {"[[[[[[[[[[1]]]]]]]]]]"}, "garbage: not a message"},
        {"fay", std::vector<std::string>(100, R"({"type":"GetTimes","what":"times"})"), "flood"},
        {"gil", {std::string(9000, ' ')}, "message too big"},
    };
    // Each case needs a fresh connection, since the server ends the one before.
    for (const Case& c : cases) {
        TableClient client(server.port());
        if (c.name) {
            ASSERT_TRUE(client.hello(c.name));
        }
        for (const std::string& text : c.texts) client.sendText(text);
        // Reads away whatever came before the close. The loop also ends when five seconds pass
        // without a message, which is why closed() is checked after it.
        while (client.next()) {
        }
        EXPECT_TRUE(client.closed()) << c.reason;
        EXPECT_EQ(client.closeReason(), c.reason);
    }
    TableClient binary(server.port());
    ASSERT_TRUE(binary.hello("hal"));
    binary.sendBinary("{}");
    while (binary.next()) {
    }
    EXPECT_EQ(binary.closeReason(), "garbage: not text");

    TableClient first(server.port());
    ASSERT_TRUE(first.hello("gus"));
    TableClient second(server.port());
    // The name counts as in use only while first is connected, so first has to stay in scope until
    // the close reason is read.
    second.sendText(wire::hello("gus", "x"));
    while (second.next()) {
    }
    EXPECT_EQ(second.closeReason(), "name in use");
}

TEST(Server, APlayerWhoDropsAndComesBackKeepsTheSeatAndTheRoundsBets) {
    tableserver::Settings settings = fastTables();
    // 20 / 20 gives one real second of betting, in which ann must bet, drop and return.
    settings.table.bettingSeconds = 20;  // one round spans the drop
    RunningServer server(settings);
    TableClient bob(server.port());
    ASSERT_TRUE(sitDown(bob, "bob"));
    {
        TableClient ann(server.port());
        ASSERT_TRUE(sitDown(ann, "ann"));
        ann.send(bets(7));
        ann.send({"GetZhuang", {std::string("ann"), std::string("500")}});
        // The rank answers the seat request, which was sent after the bet on the same connection.
        // Waiting for it keeps the drop from overtaking either message.
        ASSERT_TRUE(ann.waitFor("SendZhuangRank"));
        ann.drop();
    }
    TableClient back(server.port());
    // Comparing the optional with true separates three outcomes: a resumed seat passes, while a
    // fresh seat (false) and no welcome (nullopt) both fail.
    EXPECT_EQ(back.hello("ann"), true) << "resumed";
    // The round's totals still hold ann's bet, and the seat comes to her.
    EXPECT_EQ(appleTotals(bob), (std::vector<int>{7, 0, 0, 0, 0, 0, 0, 0}));
    // This connection sent only a hello and no loginService, so receiving the table's seat message
    // depends on the resumed place at the table.
    auto seat = back.waitFor("SendZhuangInfor", 10);
    ASSERT_TRUE(seat);
    EXPECT_EQ(std::get<std::string>(seat->message.args[3]), "1");
}

TEST(Server, SimulatedPlayersFillATableWithTheirBetsArrivalsAndChat) {
    tableserver::Settings settings = fastTables();
    settings.fill = 3;  // two simulated players beside ann
    settings.table.simulatedVisitors = true;
    RunningServer server(settings);
    TableClient ann(server.port());
    ASSERT_TRUE(sitDown(ann, "ann"));
    // The local flag bets hides the helper function of that name within this test.
    bool bets = false, arrival = false, chat = false;
    // The three signs may come in any order, so every message is checked until all were seen, with
    // 400 messages as the limit. Ann never bets, so a total above zero must be somebody else's.
    for (int k = 0; k < 400 && !(bets && arrival && chat); ++k) {
        auto d = ann.next();
        ASSERT_TRUE(d);
        const std::string& type = d->message.method;
        if (type == "getfightFruitBroad") {
            for (int total : std::get<std::vector<int>>(d->message.args[0])) bets = bets || total > 0;
        }
        arrival = arrival || type == "NewLoginMan";
        chat = chat || type == "SendChatMes";
    }
    EXPECT_TRUE(bets && arrival && chat) << bets << arrival << chat;
}

TEST(Server, ATableFullToItsFillHasNoSimulatedPlayers) {
    tableserver::Settings settings = fastTables();
    settings.fill = 1;
    settings.table.simulatedVisitors = true;
    RunningServer server(settings);
    TableClient ann(server.port());
    ASSERT_TRUE(sitDown(ann, "ann"));
    // From the next round on, ann alone makes the table's one.
    ASSERT_TRUE(ann.waitFor("SendZhuangInfor"));
    // Ann sends no bet, so a nonzero column in any of these twelve broadcasts would come from a
    // simulated player.
    for (int k = 0; k < 12; ++k) {
        auto totals = ann.waitFor("getfightFruitBroad");
        ASSERT_TRUE(totals);
        EXPECT_EQ(std::get<std::vector<int>>(totals->message.args[0]), std::vector<int>(8, 0));
    }
}

TEST(Server, ASeatHeldTooLongIsGivenUp) {
    tableserver::Settings settings = fastTables();
    settings.reconnectSeconds = 0.05;
    RunningServer server(settings);
    {
        TableClient ann(server.port());
        ASSERT_TRUE(sitDown(ann, "ann"));
        ann.drop();
    }
    // 300 ms is six times the 0.05 seconds for which a dropped player's seat is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TableClient back(server.port());
    EXPECT_EQ(back.hello("ann"), false) << "a new seat";
}

}  // namespace
