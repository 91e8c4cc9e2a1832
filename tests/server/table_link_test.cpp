// The desktop player's link to a table server, in process: banker out-calls
// go up, in-calls come down, and a connection cut in the middle of a round
// comes back to the same seat with what was sent meanwhile.
#include "host/table_link.h"

#include <gtest/gtest.h>

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "bridge/outcalls.h"
#include "engine/main_queue.h"
#include "host/sim_host.h"
#include "server/server.h"
#include "tests/server/table_client.h"

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// A loopback relay between a client and the server, whose connections can be cut.
class Relay {
  public:
    explicit Relay(unsigned short upstream)
        : upstream_(upstream), acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
        // The first accept is queued before the thread starts; otherwise run() would find no work
        // and return at once.
        accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~Relay() {
        io_.stop();
        thread_.join();
    }
    unsigned short port() const { return acceptor_.local_endpoint().port(); }
    // Every connection through the relay goes, as when a network drops.
    void cut() {
        // The sockets and pairs_ belong to the relay thread, so the cut is posted there and cut()
        // returns before it has happened. Closing fails the pending reads, which ends both pumps,
        // while the acceptor stays open for the client to reconnect on the same port.
        asio::post(io_, [this] {
            for (auto& pair : pairs_) {
                boost::system::error_code ignored;
                pair->first.close(ignored);
                pair->second.close(ignored);
            }
            pairs_.clear();
        });
    }

  private:
    using Pair = std::pair<tcp::socket, tcp::socket>;
    void accept() {
        acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket client) {
            if (ec) return;
            auto pair = std::make_shared<Pair>(std::move(client), tcp::socket(io_));
            pair->second.connect({asio::ip::address_v4::loopback(), upstream_});
            pairs_.push_back(pair);
            pump(pair, pair->first, pair->second);
            pump(pair, pair->second, pair->first);
            accept();
        });
    }
    // Carries one direction; accept starts two per connection. The handler holds pair because from
    // and to refer into it, and holds buffer until the read is done. The next read starts only
    // after all n bytes are written, which keeps their order.
    void pump(std::shared_ptr<Pair> pair, tcp::socket& from, tcp::socket& to) {
        auto buffer = std::make_shared<std::array<char, 4096>>();
        from.async_read_some(asio::buffer(*buffer),
                             [this, pair, buffer, &from, &to](boost::system::error_code ec, std::size_t n) {
                                 if (ec) return;
                                 boost::system::error_code ignored;
                                 asio::write(to, asio::buffer(buffer->data(), n), ignored);
                                 pump(pair, from, to);
                             });
    }

    unsigned short upstream_;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::vector<std::shared_ptr<Pair>> pairs_;
    std::thread thread_;
};

// Frames of the game thread until `landed` holds, for up to `seconds` of real time.
bool landsWithin(double seconds, const std::function<bool()>& landed) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // What the link receives reaches the game's state through this queue, so the condition can
        // only come true if the waiting thread drains it.
        eng::MainThreadQueue::instance().drain();
        if (landed()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(TableLink, ACutConnectionComesBackToItsSeatWithWhatWasSentMeanwhile) {
    tableserver::Settings settings;
    settings.port = 0;
    settings.speed = 20;
    settings.table.bettingSeconds = 60;  // three real seconds of betting
    settings.showSeconds = 2;
    asio::io_context io;
    tableserver::Server server(io, settings);
    std::thread serverThread([&] { io.run(); });
    Relay relay(server.port());

    // Bob connects straight to the server, not through the relay, so the cut hits ann alone and he
    // can watch the table throughout.
    servertest::TableClient bob(server.port());
    ASSERT_TRUE(bob.hello("bob"));
    bob.send({"loginService", {std::string("Fight")}});
    ASSERT_TRUE(bob.waitFor("getJoinGameInfor"));

    std::string error;
    ASSERT_TRUE(slothost::playBankerAt("ws://127.0.0.1:" + std::to_string(relay.port()), "ann", &error))
        << error;
    jnihost::reset();
    jnihost::UserNameOnly = "ann";
    {
        // The bridge keeps a pointer to this host, so the link is set back to null before the
        // block ends and the host is destroyed.
        slothost::SimHost host;
        bridge::setHostLink(&host);
        mloginService("Fight");
        ASSERT_TRUE(landsWithin(5, [] { return jnihost::fightInfors[1] != "-1"; }));
        EXPECT_EQ(jnihost::ZhuangOwn, "2");

        relay.cut();
        // cut() only queues the closing, so this pause lets it happen before the bet and the chat
        // line are sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Sent while the link is down: they wait for it.
        sendFightYaFend("0", "0", "0", "0", "0", "0", "0", "7");
        SendlocalChatmsg("BACK AGAIN");
        // Ann's own line comes back only by way of the server, so its arrival shows that the link
        // is up again and has sent what was waiting.
        ASSERT_TRUE(landsWithin(5, [] { return jnihost::NewMes; }));
        EXPECT_EQ(jnihost::ChatMsgs.back(), "ann: BACK AGAIN");
        auto totals = bob.waitFor("getfightFruitBroad");
        // Bob may still have totals queued from before the bet, so up to 40 more are read until
        // the first entry is nonzero. The bet's last argument, "7", appears there at index 0.
        for (int k = 0; k < 40 && totals && std::get<std::vector<int>>(totals->message.args[0])[0] == 0;
             ++k) {
            totals = bob.waitFor("getfightFruitBroad");
        }
        ASSERT_TRUE(totals);
        EXPECT_EQ(std::get<std::vector<int>>(totals->message.args[0])[0], 7) << "ann's bet reached the table";
        mexitFight("out");
        bridge::setHostLink(nullptr);
    }
    slothost::playBankerAt("", "", &error);
    // The server's thread must have ended before server and io are destroyed at the end of the
    // test.
    io.stop();
    serverThread.join();
}

}  // namespace
