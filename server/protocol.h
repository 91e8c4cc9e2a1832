#pragma once
// The banker table protocol: JSON text messages over a WebSocket. A client
// says hello (protocol version, name, build), then sends one message per
// banker out-call and gets one per banker in-call, field for field as the host
// messages take them; docs/server.md is the reference. Used by slotserver,
// the desktop player's transport and the load benchmark.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/table.h"

namespace wire {

constexpr int kProtocolVersion = 1;
// A message longer than this is garbage.
constexpr std::size_t kMostMessageBytes = 8192;

enum class Kind { Text, Flag, Ints, Texts };
struct Field {
    const char* name;
    Kind kind;
};
// A message type and its fields, in the order of the host call's arguments.
struct Shape {
    const char* type;
    std::vector<Field> fields;
};
// What a client sends: the banker out-calls.
const std::vector<Shape>& upShapes();
// What a client gets: the banker in-calls.
const std::vector<Shape>& downShapes();

// The message as JSON text; its arguments must fit the shape of its method.
std::string encode(const table::Message& message, const std::vector<Shape>& shapes);

// A message read from JSON text against the shapes.
struct Decoded {
    enum class Outcome { Message, Hello, Welcome, Refused, Malformed, Garbage } outcome = Outcome::Garbage;
    table::Message message;  // Message: method and arguments in shape order
    std::string error;       // Malformed, Garbage: what is wrong
    // Hello: the client's protocol version, name and build; Welcome: the
    // version, the table and whether a held seat was resumed; Refused: the
    // call refused and why.
    int protocol = 0;
    std::string name;
    std::string build;
    int table = 0;
    bool resumed = false;
    std::string call;
    std::string reason;
};
Decoded decode(std::string_view text, const std::vector<Shape>& shapes);

std::string hello(std::string_view name, std::string_view build);
std::string welcome(int table, bool resumed);
std::string refused(std::string_view call, std::string_view reason);

}  // namespace wire
