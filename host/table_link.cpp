/*
 * Runs a WebSocket client to a loopback table server on its own thread and puts it behind the
 * simulated host's banker out-calls. A call from the game is posted to the link's io_context,
 * encoded into a queue and written one message at a time; what the server sends is decoded and
 * handed to bridge::deliverInCall on the link's thread. A connection passes through TCP connect,
 * handshake, hello and the server's welcome, and queued messages move only after the last of
 * these. The state flags need no lock because only posted work and handlers touch them.
 */
#include "host/table_link.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

#include "bridge/incalls.h"
#include "bridge/jnihost.h"
#include "engine/log.h"
#include "host/sim_host.h"
#include "server/protocol.h"

namespace slothost {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using boost::beast::error_code;

// Counted from the first loss after a welcome, not from each attempt, and checked only when an
// attempt fails.
constexpr int kRetrySeconds = 30;
// What the game sends while the link is down waits, up to this many messages.
constexpr std::size_t kMostWaiting = 64;

std::string& serverUrl() {
    static std::string url;
    return url;
}

std::string& playerName() {
    static std::string name;
    return name;
}

struct Address {
    asio::ip::address host;
    unsigned short port = 0;
};

std::optional<Address> parseUrl(std::string_view url, std::string* error) {
    constexpr std::string_view scheme = "ws://";
    if (!url.starts_with(scheme)) {
        *error = "the table server is ws://HOST:PORT";
        return std::nullopt;
    }
    url.remove_prefix(scheme.size());
    if (url.ends_with("/")) url.remove_suffix(1);
    // The last colon marks the port, so the colons within ::1 stay with the host.
    const std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos) {
        *error = "the table server's address needs a port";
        return std::nullopt;
    }
    std::string_view host = url.substr(0, colon);
    const std::string_view portText = url.substr(colon + 1);
    unsigned port = 0;
    // Parsing into a wider type lets 70000 be refused by the range check instead of wrapping, and
    // the `end` test refuses trailing text such as "80x".
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (ec != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535) {
        *error = "the port is a number from 1 to 65535";
        return std::nullopt;
    }
    if (host == "localhost") host = "127.0.0.1";
    error_code bad;
    const asio::ip::address address = asio::ip::make_address(std::string(host), bad);
    if (bad || !address.is_loopback()) {
        *error = "the table server must be on this machine (127.0.0.1)";
        return std::nullopt;
    }
    return Address{address, static_cast<unsigned short>(port)};
}

// The WebSocket and its state, on a thread of its own. Every handler runs
// there; the game thread only posts to it.
class TableLink {
  public:
    // The work guard keeps run() from returning while there is no connection to wait for.
    explicit TableLink(Address address)
        : address_(address), work_(asio::make_work_guard(io_)), retry_(io_), thread_([this] { io_.run(); }) {}
    // stop() abandons whatever is still queued, so an exitFight posted just before may not go out.
    // The join must come before the members are destroyed, since handlers use them, and so the
    // link cannot be destroyed from its own thread.
    ~TableLink() {
        work_.reset();
        io_.stop();
        thread_.join();
    }
    TableLink(const TableLink&) = delete;
    TableLink& operator=(const TableLink&) = delete;

    // Starts a fresh session on the link's thread. On an open connection the join goes out as soon
    // as the writer is free; otherwise it waits in the queue for the welcome.
    void login(std::string name) {
        asio::post(io_, [this, name = std::move(name)] {
            name_ = name;
            wanted_ = true;
            // A login on a connection still open (a join the game gave up on) keeps it.
            if (!socket_) welcomed_ = false;
            joinPending_ = true;
            timesPending_ = false;
            // Leftovers of an earlier session are dropped, which also makes the join the first
            // message in the queue.
            waiting_.clear();
            up({"loginService", {std::string("Fight")}});
            if (!socket_) connect();
        });
    }

    void send(table::Message message) {
        asio::post(io_, [this, message = std::move(message)] {
            // Outside a session nothing is queued, so a late call cannot turn up in the next
            // login.
            if (!wanted_) return;
            if (message.method == "GetTimes") timesPending_ = true;
            up(message);
        });
    }

    // Leaving does not cut the connection: exitFight is queued last, and write() closes once the
    // queue is empty. If the link is still connecting, that happens after the welcome.
    void leave() {
        asio::post(io_, [this] {
            if (!wanted_) return;
            up({"exitFight", {std::string("out")}});
            wanted_ = false;
            joinPending_ = timesPending_ = false;
            retry_.cancel();
            leaving_ = true;
            if (connected_ && !writing_) write();
        });
    }

  private:
    // Encodes and queues one message, starting the writer if it is idle. When the queue is full
    // the new message is dropped, and the older ones keep their place.
    void up(const table::Message& message) {
        if (waiting_.size() >= kMostWaiting) {
            eng::warn("table link: %s not sent, the server is away", message.method.c_str());
            return;
        }
        waiting_.push_back(wire::encode(message, wire::upShapes()));
        if (connected_ && !writing_) write();
    }

    // One connection; its handlers hold it, so it lives until the last is
    // done, and a handler of a connection that is no longer the link's does nothing.
    struct Socket {
        explicit Socket(asio::io_context& io) : ws(io) {}
        websocket::stream<boost::beast::tcp_stream> ws;
        boost::beast::flat_buffer buffer;
        std::string outgoing;  // the message being written
    };

    // Opens a new connection in nested steps, each started by the handler of the one before.
    // connected_ stays false throughout; receive() sets it on the welcome.
    void connect() {
        socket_ = std::make_shared<Socket>(io_);
        connected_ = writing_ = false;
        auto s = socket_;
        auto& tcp = boost::beast::get_lowest_layer(s->ws);
        // This limit covers the TCP connect only. It is lifted once connected, because the
        // WebSocket stream has timeouts of its own and the two must not run together.
        tcp.expires_after(std::chrono::seconds(5));
        tcp.async_connect(asio::ip::tcp::endpoint(address_.host, address_.port), [this, s](error_code ec) {
            if (s != socket_) return;
            if (ec) return lost(false);
            auto& connected = boost::beast::get_lowest_layer(s->ws);
            connected.expires_never();
            error_code ignored;
            // Small messages go out without waiting to be merged. A failure here costs only some
            // delay, so it is not treated as a lost connection.
            connected.socket().set_option(asio::ip::tcp::no_delay(true), ignored);
            s->ws.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
            const std::string host = address_.host.to_string() + ":" + std::to_string(address_.port);
            s->ws.async_handshake(host, "/", [this, s](error_code ec2) {
                if (s != socket_) return;
                if (ec2) return lost(false);
                s->outgoing = wire::hello(name_, "slotplay");
                s->ws.text(true);
                // A stream allows one outstanding write, and the hello counts as one.
                writing_ = true;
                s->ws.async_write(asio::buffer(s->outgoing), [this, s](error_code ec3, std::size_t) {
                    if (s != socket_) return;
                    writing_ = false;
                    if (ec3) return lost(false);
                    read(s);
                });
            });
        });
    }

    // Keeps exactly one read outstanding; each completed read handles its message and starts the
    // next.
    void read(const std::shared_ptr<Socket>& s) {
        s->ws.async_read(s->buffer, [this, s](error_code ec, std::size_t) {
            if (s != socket_) return;
            // error::closed means the closing handshake took place, which lost() treats as a
            // dismissal; any other error is a drop that may be retried.
            if (ec) return lost(ec == websocket::error::closed);
            const auto data = s->buffer.cdata();
            // The view points into the buffer, so the text must be fully handled before consume().
            receive(std::string_view(static_cast<const char*>(data.data()), data.size()));
            s->buffer.consume(s->buffer.size());
            // Handling a welcome can close the link when the player has already left, and then
            // there is nothing more to read.
            if (s == socket_) read(s);
        });
    }

    void receive(std::string_view text) {
        using Outcome = wire::Decoded::Outcome;
        const wire::Decoded d = wire::decode(text, wire::downShapes());
        switch (d.outcome) {
            case Outcome::Welcome:
                connected_ = true;
                // A request the server may not have had before the drop goes again.
                if (welcomed_) {
                    // Both go to the front, the join last, so the order on the wire is
                    // loginService, GetTimes, then what was waiting.
                    if (timesPending_)
                        waiting_.push_front(
                            wire::encode({"GetTimes", {std::string("times")}}, wire::upShapes()));
                    if (joinPending_)
                        waiting_.push_front(
                            wire::encode({"loginService", {std::string("Fight")}}, wire::upShapes()));
                }
                // Set after the test above: on the first welcome the queue still holds the join
                // from login(), and a second copy would be sent otherwise.
                welcomed_ = true;
                lostSince_.reset();
                if (!writing_) write();
                return;
            case Outcome::Message:
                // Either answer settles the join, so a reconnect no longer repeats it.
                if (d.message.method == "getJoinGameInfor" || d.message.method == "sendFightFail")
                    joinPending_ = false;
                if (d.message.method == "SendTimes") timesPending_ = false;
                if (!bridge::deliverInCall(d.message.method, d.message.args)) {
                    eng::warn("table link: %s does not fit its in-call", d.message.method.c_str());
                }
                return;
            case Outcome::Refused:
                eng::warn("table link: the server refused %s: %s", d.call.c_str(), d.reason.c_str());
                return;
            default:
                eng::warn("table link: a message from the server that is not one: %s", d.error.c_str());
                return;
        }
    }

    // Sends the oldest message and calls itself again when that write completes, until the queue
    // is empty.
    void write() {
        if (!connected_ || waiting_.empty()) {
            // Closing waits for the empty queue so that exitFight is sent first.
            if (leaving_ && connected_) close();
            return;
        }
        auto s = socket_;
        writing_ = true;
        // asio::buffer only refers to the text, so it must live in the Socket, which the handler
        // keeps alive until the write ends.
        s->outgoing = std::move(waiting_.front());
        waiting_.pop_front();
        s->ws.text(true);
        s->ws.async_write(asio::buffer(s->outgoing), [this, s](error_code ec, std::size_t) {
            if (s != socket_) return;
            writing_ = false;
            // The message has already left the queue and is not put back; after a reconnect only a
            // pending join or GetTimes is repeated.
            if (ec) return lost(false);
            write();
        });
    }

    // The link lets the connection go at once; it closes on its own.
    void close() {
        // Emptying socket_ makes the outstanding read's handler return early, so its error does
        // not reach lost().
        auto s = std::move(socket_);
        connected_ = writing_ = leaving_ = false;
        s->ws.async_close(websocket::close_reason(websocket::close_code::normal, "left"), [s](error_code) {});
    }

    // The connection failed or went; `closedByServer`: it said why and meant it.
    void lost(bool closedByServer) {
        // The reason is read from the stream, so this must come before the reset.
        if (closedByServer)
            eng::warn("table link: the server closed: %s", socket_->ws.reason().reason.c_str());
        socket_.reset();
        connected_ = writing_ = leaving_ = false;
        if (!wanted_) return;
        if (!welcomed_ || closedByServer) {
            // Never at the table, or sent away: a join still waiting is refused.
            if (joinPending_) bridge::deliverInCall("sendFightFail", {std::string("0")});
            return giveUp();
        }
        const auto now = std::chrono::steady_clock::now();
        // Later failures keep the first time. With a loss at 0 s, a failure at 29 s is retried and
        // one at 31 s gives up.
        if (!lostSince_) lostSince_ = now;
        if (now - *lostSince_ > std::chrono::seconds(kRetrySeconds)) {
            eng::warn("table link: the table server is gone");
            return giveUp();
        }
        retry_.expires_after(std::chrono::seconds(1));
        retry_.async_wait([this](error_code ec) {
            // leave() cancels the timer, and a login during the wait may have opened a connection
            // already.
            if (!ec && wanted_ && !socket_) connect();
        });
    }

    // Ends the session; send() then ignores calls until the next login.
    void giveUp() {
        wanted_ = false;
        waiting_.clear();
        lostSince_.reset();
    }

    Address address_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::steady_timer retry_;
    std::shared_ptr<Socket> socket_;  // none while the link is down
    std::string name_;
    std::deque<std::string> waiting_;
    bool wanted_ = false;    // the game is in banker mode
    bool welcomed_ = false;  // the server took this login once
    // True from the server's welcome, not from the TCP connect, until the connection is lost or
    // closed.
    bool connected_ = false;
    bool writing_ = false;
    bool leaving_ = false;
    bool joinPending_ = false;
    bool timesPending_ = false;
    // The first loss since the last welcome; empty while the link is well.
    std::optional<std::chrono::steady_clock::time_point> lostSince_;
    std::thread thread_;  // last: it starts when everything else is there
};

}  // namespace

// A refused address leaves the previous server and name in place.
bool playBankerAt(std::string_view url, std::string_view name, std::string* error) {
    if (!url.empty() && !parseUrl(url, error)) return false;
    serverUrl() = url;
    playerName() = name;
    return true;
}

const std::string& bankerServer() {
    return serverUrl();
}

void installTableLink(SimHost& host) {
    std::string error;
    const auto address = parseUrl(bankerServer(), &error);
    // An empty url fails to parse as well, so the simulated handlers stay as they are.
    if (!address) return;
    if (!playerName().empty()) host.server().account.name = playerName();
    // The handlers share the link, which lives until the last of them is gone.
    auto link = std::make_shared<TableLink>(*address);
    // Fetched before on() replaces it, so that logins other than "Fight" still reach it.
    SimHost::Handler login = host.handler("loginService");
    host.on("loginService", [link, login](SimHost& h, const HostCall& call) {
        if (!call.args.empty() && call.args[0] == "Fight") return link->login(jnihost::UserNameOnly);
        if (login) login(h, call);
    });
    SimHost::Handler logout = host.handler("exitFight");
    host.on("exitFight", [link, logout](SimHost& h, const HostCall& call) {
        link->leave();
        if (logout) logout(h, call);
    });
    // The other banker out-calls go up as they are, argument for argument.
    for (const char* method : {"GetTimes", "GetZhuang", "SendUserCoin", "SendlocalChatmsg"}) {
        host.on(method, [link](SimHost&, const HostCall& call) {
            table::Message message{call.method, {}};
            for (const std::string& arg : call.args) message.args.emplace_back(arg);
            link->send(std::move(message));
        });
    }
    // The whole argument list travels as one list-valued argument, not as one argument per string.
    host.on("sendFightYaFend", [link](SimHost&, const HostCall& call) {
        link->send({"sendFightYaFend", {call.args}});
    });
}

}  // namespace slothost
