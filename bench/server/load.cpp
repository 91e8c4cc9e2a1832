// slotserver_load: many plain protocol clients on loopback against one
// slotserver process, for a bounded number of rounds. Every client bets each
// round and asks for the next; the bench reports whether every client got
// every result, the delay from the close of betting to the result at the
// client (against the close the server logs on the same monotonic clock) as
// a share of a round, the server's CPU per table-round and its
// memory per connection. docs/server.md has the figures.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "server/protocol.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the server the
// same environment as the bench.
extern char** environ;

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using Clock = std::chrono::steady_clock;

// The settings of one run; run() replaces the defaults from the command line, except
// deadlineSeconds, which has no option. Clients keep a reference to it, so it must outlive them.
struct Plan {
    int clients = 1000;
    int seats = 10;  // so 100 tables
    int rounds = 10;
    double speed = 10;
    int betting = 4;
    double show = 2;
    double deadlineSeconds = 120;
    double closeAfter() const { return (betting + 0.75) / speed; }
    // The betting and show times are given at speed 1 and shrink with the speed. With the defaults
    // a round lasts (4 + 0.75 + 2) / 10 = 0.675 s.
    double roundSeconds() const { return (betting + 0.75 + show) / speed; }
};

// One player: joins, bets a chip on each round, asks for the next round's
// time after each result, and notes when each result came.
class Client : public std::enable_shared_from_this<Client> {
  public:
    // Opens nothing yet: shared_from_this() works only once a shared_ptr owns the object, so
    // connecting is left to start().
    Client(asio::io_context& io, const Plan& plan, std::string name)
        : ws_(io), plan_(plan), name_(std::move(name)) {}

    // Runs connect, handshake and login as a chain of callbacks, then leaves the client reading.
    // Each callback holds a shared_ptr to the client, which keeps it alive while an operation is
    // pending.
    void start(unsigned short port) {
        auto self = shared_from_this();
        boost::beast::get_lowest_layer(ws_).async_connect(
            {asio::ip::address_v4::loopback(), port}, [self](boost::beast::error_code ec) {
                if (ec) return self->fail("connect");
                boost::beast::error_code ignored;
                // With Nagle's algorithm on, a small frame could wait for the acknowledgement of
                // the one before it, and that wait would show up in the measured delays.
                boost::beast::get_lowest_layer(self->ws_).socket().set_option(asio::ip::tcp::no_delay(true),
                                                                              ignored);
                self->ws_.async_handshake("127.0.0.1", "/", [self](boost::beast::error_code ec2) {
                    if (ec2) return self->fail("handshake");
                    // Set before the login is sent, so the CPU measurement that starts when every
                    // client is connected includes the logins.
                    self->connected = true;
                    self->send(wire::hello(self->name_, "load"));
                    self->send(wire::encode({"loginService", {std::string("Fight")}}, wire::upShapes()));
                    self->read();
                });
            });
    }

    // A failed client counts as done, otherwise a single refused connection would hold the bench
    // until its deadline.
    bool done() const { return failed || static_cast<int>(results.size()) >= plan_.rounds; }
    // Closes the TCP socket without a websocket close. The pending read then ends with an error
    // and starts no other, which lets io.run() run out of work and return.
    void stop() {
        boost::beast::error_code ignored;
        boost::beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    bool connected = false;
    bool failed = false;
    int table = 0;
    // Each result: the round it closed and when it came, in monotonic seconds.
    struct Result {
        int round;
        double at;
    };
    std::vector<Result> results;

  private:
    void fail(const char* what) {
        if (!failed) std::fprintf(stderr, "load: %s %s failed\n", name_.c_str(), what);
        // The first failure is the one printed; a later one on the same client stays silent.
        failed = true;
    }

    void read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](boost::beast::error_code ec, std::size_t) {
            if (ec) {
                // After stop() the read ends with an error as well. It is a failure only for a
                // client that still lacks results.
                if (!self->done()) self->fail("read");
                return;
            }
            const auto data = self->buffer_.cdata();
            self->receive(std::string_view(static_cast<const char*>(data.data()), data.size()));
            // receive() gets a view into this buffer, so the bytes may be dropped only after it
            // returns.
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void receive(std::string_view text) {
        // Taken before decoding, so that the client's own parsing does not count as server delay.
        const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        const wire::Decoded d = wire::decode(text, wire::downShapes());
        // The table number is half of the key under which run() looks up the close of betting in
        // the server's log.
        if (d.outcome == wire::Decoded::Outcome::Welcome) table = d.table;
        if (d.outcome != wire::Decoded::Outcome::Message) return;
        const std::string& type = d.message.method;
        if (type == "getJoinGameInfor" || type == "SendTimes") {
            // The round's text says its number: "Round N: ...".
            const std::string announcement =
                type == "SendTimes" ? std::get<std::string>(d.message.args[2])
                                    : std::get<std::vector<std::string>>(d.message.args[1]).at(0);
            // Skips the six characters of "Round " and stops at the colon: "Round 12: ..." gives
            // 12.
            round_ = std::atoi(announcement.c_str() + 6);
            std::vector<std::string> bets(8, "0");
            bets[7] = "10";
            send(wire::encode({"sendFightYaFend", {bets}}, wire::upShapes()));
        } else if (type == "SendZhuangResult") {
            // A result with no announced round before it has nothing to be matched with and is not
            // recorded. Clearing round_ also keeps a second result from counting twice for one
            // round.
            if (round_ > 0) results.push_back({round_, now});
            round_ = 0;
            send(wire::encode({"GetTimes", {std::string("times")}}, wire::upShapes()));
        }
    }

    // A websocket stream allows one asynchronous write at a time, so texts wait in queue_. A size
    // of 1 after the push means that no write is under way; otherwise the running write's callback
    // picks the new text up.
    void send(std::string text) {
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) write();
    }

    void write() {
        auto self = shared_from_this();
        ws_.text(true);
        // The buffer refers to the front string without copying it, so the string is popped only
        // when the write has finished. Pushing at the back of a deque leaves that reference valid.
        ws_.async_write(asio::buffer(queue_.front()), [self](boost::beast::error_code ec, std::size_t) {
            if (ec) return self->fail("write");
            self->queue_.pop_front();
            if (!self->queue_.empty()) self->write();
        });
    }

    websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    const Plan& plan_;
    std::string name_;
    std::deque<std::string> queue_;
    int round_ = 0;  // the round whose result comes next
};

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses and may itself hold spaces or
    // parentheses, so counting starts behind the last ')'. The next field is number 3; skipping
    // eleven leads to utime, field 14, and stime, field 15. Both are in clock ticks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int k = 0; k < 11; ++k) fields >> skip;
    long long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long long residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return 0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The index is rounded down: for 10 values p 0.99 gives 8.91, so the ninth smallest is taken.
    // No interpolation is done.
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

int run(int argc, char** argv) {
    Plan plan;
    // Options come as pairs of name and value. An unknown name, or a last name without a value, is
    // ignored; a value that is no number reads as 0 and is raised to the option's minimum.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const double v = std::atof(argv[i + 1]);
        if (arg == "--clients") plan.clients = std::clamp(static_cast<int>(v), 1, 5000);
        if (arg == "--seats") plan.seats = std::clamp(static_cast<int>(v), 1, 1000);
        if (arg == "--rounds") plan.rounds = std::clamp(static_cast<int>(v), 1, 100);
        if (arg == "--betting") plan.betting = std::clamp(static_cast<int>(v), 1, 99);
        if (arg == "--show") plan.show = std::clamp(v, 0.0, 60.0);
        if (arg == "--speed") plan.speed = std::clamp(v, 1.0, 100.0);
    }
    // Every client and its server side are a descriptor each.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raising the soft limit to the hard one needs no privilege. The spawned server inherits the
    // limit, so this has to come before the spawn.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    // The server, with its log in a file.
    char logPath[] = "/tmp/slotserver_load_XXXXXX";
    const int logFd = mkstemp(logPath);
    const std::string betting = std::to_string(plan.betting), show = std::to_string(plan.show),
                      speed = std::to_string(plan.speed), seats = std::to_string(plan.seats);
    std::vector<std::string> args = {SLOTSERVER_EXE, "--port",   "0",      "--seats", seats,
                                     "--betting",    betting,    "--show", show,      "--speed",
                                     speed,          "--tables", "100000"};
    // These pointers lead into the strings of args, which must not change until the spawn. The
    // closing nullptr marks the end of the list.
    std::vector<char*> argvServer;
    argvServer.reserve(args.size() + 1);
    for (auto& a : args) argvServer.push_back(a.data());
    argvServer.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Only standard output goes to the log file; the server's error output stays on the bench's
    // own.
    posix_spawn_file_actions_adddup2(&fa, logFd, 1);
    pid_t server = 0;
    if (posix_spawn(&server, argvServer[0], &fa, nullptr, argvServer.data(), environ) != 0) {
        std::fprintf(stderr, "load: cannot start %s\n", SLOTSERVER_EXE);
        return 1;
    }
    unsigned short port = 0;
    // Port 0 lets the system pick a free port, so the log is read again every 10 ms, up to 500
    // times, until a line names it. The searched text is ten characters long, hence the + 10.
    for (int k = 0; k < 500 && port == 0; ++k) {
        usleep(10000);
        std::ifstream log(logPath);
        std::string line;
        while (std::getline(log, line)) {
            auto at = line.find("127.0.0.1:");
            if (at != std::string::npos)
                port = static_cast<unsigned short>(std::atoi(line.c_str() + at + 10));
        }
    }
    if (port == 0) {
        std::fprintf(stderr, "load: the server did not say its port\n");
        kill(server, SIGKILL);
        return 1;
    }
    const long long idleKiB = residentKiB(server);

    // One thread runs every client callback and the watch below, inside io.run(), so the clients
    // need no locks.
    asio::io_context io(1);
    std::vector<std::shared_ptr<Client>> clients;
    for (int k = 0; k < plan.clients; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "p%04d", k);
        clients.push_back(std::make_shared<Client>(io, plan, name));
        clients.back()->start(port);
    }
    const auto started = Clock::now();
    // A negative value means that measuring has not begun; the watch sets it once, when no client
    // is still connecting.
    double cpuAtStart = -1;
    Clock::time_point measuredFrom;
    long long connectedKiB = 0;
    asio::steady_timer check(io);
    // Looks at all clients and arms the timer for another look 50 ms later. At the end it stops
    // the clients and leaves the timer unarmed, so that no work is left for io.run().
    std::function<void()> watch = [&] {
        const bool allConnected = std::all_of(clients.begin(), clients.end(),
                                              [](const auto& c) { return c->connected || c->failed; });
        if (allConnected && cpuAtStart < 0) {
            cpuAtStart = cpuSeconds(server);
            measuredFrom = Clock::now();
            connectedKiB = residentKiB(server);
        }
        const bool finished =
            std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->done(); });
        const bool late = Clock::now() - started > std::chrono::duration<double>(plan.deadlineSeconds);
        if (finished || late) {
            for (auto& c : clients) c->stop();
            return;
        }
        check.expires_after(std::chrono::milliseconds(50));
        check.async_wait([&](boost::system::error_code) { watch(); });
    };
    watch();
    io.run();
    // Read while the server still runs, because its /proc entry goes away once it has been waited
    // for.
    const double cpu = cpuSeconds(server) - std::max(0.0, cpuAtStart);
    const double wall = std::chrono::duration<double>(Clock::now() - measuredFrom).count();
    kill(server, SIGTERM);
    // The log is parsed only after the server's exit, so no line is added while it is being read.
    waitpid(server, nullptr, 0);

    // When each table closed each round, from the server's log.
    std::map<std::pair<int, int>, double> closed;
    {
        std::ifstream log(logPath);
        std::string line;
        while (std::getline(log, line)) {
            double at = 0;
            int table = 0, round = 0;
            // sscanf returns 3 as soon as the numbers are read, even if the text after them
            // differs, so the find checks for ": closed" itself. "12.5 table 3 round 7: closed"
            // stores 12.5 under table 3, round 7.
            if (std::sscanf(line.c_str(), "%lf table %d round %d: closed", &at, &table, &round) == 3 &&
                line.find(": closed") != std::string::npos) {
                closed[{table, round}] = at;
            }
        }
    }
    unlink(logPath);
    std::vector<double> delays;
    int complete = 0;
    for (const auto& c : clients) {
        if (!c->failed && static_cast<int>(c->results.size()) >= plan.rounds) ++complete;
        for (const Client::Result& r : c->results) {
            auto found = closed.find({c->table, r.round});
            // Results whose close is not in the log are left out, so the number of results printed
            // below counts matched ones only.
            if (found != closed.end()) delays.push_back(r.at - found->second);
        }
    }
    // Rounded up: 1000 clients at 10 seats need 100 tables, 1001 need 101.
    const int tables = (plan.clients + plan.seats - 1) / plan.seats;
    // Every table plays its rounds whether or not its players have had theirs.
    const double tableRounds = static_cast<double>(tables) * wall / plan.roundSeconds();
    std::printf("clients %d on %d tables, %d rounds of %.3f s (betting %d s, show %.1f s, speed %.0f)\n",
                plan.clients, tables, plan.rounds, plan.roundSeconds(), plan.betting, plan.show, plan.speed);
    std::printf("clients with every result: %d of %d (%zu results)\n", complete, plan.clients, delays.size());
    std::printf("close of betting to result: p50 %.2f ms (%.4f of a round), p99 %.2f ms (%.4f of a round)\n",
                percentile(delays, 0.5) * 1e3, percentile(delays, 0.5) / plan.roundSeconds(),
                percentile(delays, 0.99) * 1e3, percentile(delays, 0.99) / plan.roundSeconds());
    std::printf("server CPU %.2f s over %.1f s: %.3f ms a table-round\n", cpu, wall, cpu / tableRounds * 1e3);
    std::printf("server memory: %lld KiB idle, %lld KiB with every client: %.1f KiB a connection\n", idleKiB,
                connectedKiB, static_cast<double>(connectedKiB - idleKiB) / plan.clients);
    // The exit status tells a calling script whether every client got all its rounds; the delays
    // do not affect it.
    return complete == plan.clients ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "load: %s\n", e.what());
        return 1;
    }
}
