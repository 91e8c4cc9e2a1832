/*
 * Accepts sockets on the loopback address, one pending accept at a time, and assigns player names
 * to rooms. A name enters names_ in admit and leaves it through the room's forget callback, so it
 * keeps its room while connected or held. Rooms are only added, which keeps the plain Room
 * pointers in names_ valid.
 */
#include "server/server.h"

#include <boost/asio/ip/address_v4.hpp>

#include "server/connection.h"

namespace tableserver {

// Both limits apply: 24 letters of three UTF-8 bytes each make 72 bytes and are refused.
bool isPlayerName(std::string_view name) {
    if (name.empty() || name.size() > 64 || !table::isText(name, 24)) return false;
    return name.find_first_of(": ") == std::string_view::npos;
}

Server::Server(boost::asio::io_context& io, const Settings& settings)
    : io_(io), settings_(settings), log_(settings.verbose), acceptor_(io), pause_(io) {
    // The loopback address only.
    const boost::asio::ip::tcp::endpoint at(boost::asio::ip::address_v4::loopback(), settings.port);
    acceptor_.open(at.protocol());
    acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
    acceptor_.bind(at);
    acceptor_.listen();
    accept();
}

unsigned short Server::port() const {
    return acceptor_.local_endpoint().port();
}

void Server::accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
        // The wait was cancelled, so this returns without touching the server, which may be going
        // away.
        if (ec == boost::asio::error::operation_aborted) return;
        if (!ec) {
            // No reference is kept here; the connection has to keep itself alive from start on.
            std::make_shared<Connection>(std::move(socket), *this, log_)->start();
            return accept();
        }
        // Out of descriptors and the like: the listener tries again a little later, not in a busy loop.
        log_.event("accept failed: %s", ec.message().c_str());
        pause_.expires_after(std::chrono::milliseconds(100));
        pause_.async_wait([this](boost::system::error_code waited) {
            if (!waited) accept();
        });
    });
}

Server::Admission Server::admit(const std::string& name, std::shared_ptr<Peer> peer) {
    Admission admission;
    if (auto known = names_.find(name); known != names_.end()) {
        Room* room = known->second;
        if (room->connected(name)) {
            admission.reason = "name in use";
            return admission;
        }
        // Known but not connected means the seat is held, so the player returns to that room even
        // if others have space.
        admission.room = room;
        admission.resumed = room->attach(name, std::move(peer));
        return admission;
    }
    Room* room = nullptr;
    for (auto& r : rooms_) {
        if (r->hasSeatFree()) {
            room = r.get();
            break;
        }
    }
    if (!room) {
        if (static_cast<int>(rooms_.size()) >= settings_.mostTables) {
            admission.reason = "server full";
            return admission;
        }
        // Rooms are not removed, so the count plus one is an unused id.
        const int id = static_cast<int>(rooms_.size()) + 1;
        log_.event("table %d opens", id);
        rooms_.push_back(std::make_unique<Room>(io_, id, settings_, log_,
                                                [this](const std::string& gone) { names_.erase(gone); }));
        room = rooms_.back().get();
    }
    names_[name] = room;
    admission.room = room;
    admission.resumed = room->attach(name, std::move(peer));
    return admission;
}

}  // namespace tableserver
