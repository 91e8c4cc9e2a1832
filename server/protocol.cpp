/*
 * Translates between JSON text and table messages whose arguments have a position but no name. The
 * shape tables tie the two together: the order of a shape's fields is the order of the arguments,
 * and encode() and decode() both walk it. hello, welcome and refused are not table calls, so they
 * have their own writers and their own branches in decode(). Bad input is reported through the
 * outcome and error of the Decoded value, with a known type that has wrong fields kept apart from
 * text that is no message at all.
 */
#include "server/protocol.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace wire {
namespace {

using nlohmann::json;
using K = Kind;

// No message of the protocol nests deeper; deeper text is garbage before it is parsed.
constexpr int kMostNesting = 4;

// Counts brackets without parsing and gives up at the fifth open level. Brackets inside strings do
// not count, so a chat line such as "[[[[[" is no deeper than the object around it.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMostNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string dump(const json& j) {
    // Text that is not UTF-8 goes out with replacement characters, never as an exception.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The result points into the given vector and is null for an unknown type.
const Shape* find(const std::vector<Shape>& shapes, std::string_view type) {
    for (const Shape& s : shapes) {
        if (type == s.type) return &s;
    }
    return nullptr;
}

// The generic lambda lets the json constructor pick the JSON type for whichever alternative the
// value holds.
json toJson(const table::Value& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

// Worded to follow "must be" in decode()'s errors, as in "bets must be an array of texts".
const char* kindName(Kind kind) {
    switch (kind) {
        case K::Text:
            return "a text";
        case K::Flag:
            return "true or false";
        case K::Ints:
            return "an array of whole numbers";
        case K::Texts:
            return "an array of texts";
    }
    return "a value";
}

// Nothing is converted: the number 5 is no text and "5" is no whole number. One wrong item refuses
// its whole array, while an empty array is accepted.
std::optional<table::Value> fromJson(const json& j, Kind kind) {
    switch (kind) {
        case K::Text:
            if (j.is_string()) return j.get<std::string>();
            break;
        case K::Flag:
            if (j.is_boolean()) return j.get<bool>();
            break;
        case K::Ints: {
            if (!j.is_array()) break;
            std::vector<int> values;
            for (const json& item : j) {
                // A number written as 1.0 is a floating-point value to the parser and is refused
                // here.
                if (!item.is_number_integer()) return std::nullopt;
                const auto v = item.get<long long>();
                // Compared in the wider type before the cast, so 2147483648 is refused and not
                // turned into a negative number.
                if (v < INT_MIN || v > INT_MAX) return std::nullopt;
                values.push_back(static_cast<int>(v));
            }
            return values;
        }
        case K::Texts: {
            if (!j.is_array()) break;
            std::vector<std::string> values;
            for (const json& item : j) {
                if (!item.is_string()) return std::nullopt;
                values.push_back(item.get<std::string>());
            }
            return values;
        }
    }
    return std::nullopt;
}

// An absent field and one of another type give the same empty result; an empty text is a valid
// value.
std::optional<std::string> textField(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// The calls a client may send. Reordering the fields of an entry changes which argument the
// receiver gets at which position, although the JSON would look the same.
const std::vector<Shape>& upShapes() {
    static const std::vector<Shape> shapes = {
        {"loginService", {{"mode", K::Text}}},
        {"GetTimes", {{"what", K::Text}}},
        {"GetZhuang", {{"name", K::Text}, {"coins", K::Text}}},
        {"SendUserCoin", {{"coins", K::Text}}},
        {"SendlocalChatmsg", {{"line", K::Text}}},
        {"sendFightYaFend", {{"bets", K::Texts}}},
        {"exitFight", {{"what", K::Text}}},
    };
    return shapes;
}

// The calls that go to the client, under the same rule of order: in SendTimes, argument 0 is
// "seconds" and argument 3 is "ready".
const std::vector<Shape>& downShapes() {
    static const std::vector<Shape> shapes = {
        {"getJoinGameInfor", {{"own", K::Text}, {"infos", K::Texts}, {"totals", K::Ints}}},
        {"sendFightFail", {{"code", K::Text}}},
        {"getfightFruitBroad", {{"totals", K::Ints}}},
        {"SendZhuangRank", {{"rank", K::Text}, {"text", K::Text}}},
        {"SendTimes", {{"seconds", K::Text}, {"stop", K::Text}, {"text", K::Text}, {"ready", K::Flag}}},
        {"SendZhuangResult", {{"bankrupt", K::Flag}, {"pending", K::Flag}, {"result", K::Text}}},
        {"SendZhuangInfor",
         {{"level", K::Text},
          {"sex", K::Text},
          {"first", K::Flag},
          {"own", K::Text},
          {"name", K::Text},
          {"coins", K::Text},
          {"picture", K::Text},
          {"isNew", K::Flag}}},
        {"NewLoginMan", {{"show", K::Flag}, {"text", K::Text}}},
        {"SendChatMes", {{"isNew", K::Flag}, {"line", K::Text}}},
        {"SendChatMesTotal", {{"lines", K::Texts}, {"changed", K::Flag}}},
    };
    return shapes;
}

// A "sendFightFail" with the argument "3" becomes {"code":"3","type":"sendFightFail"}. A method
// without a shape is sent with its type alone.
std::string encode(const table::Message& message, const std::vector<Shape>& shapes) {
    json j;
    j["type"] = message.method;
    if (const Shape* shape = find(shapes, message.method)) {
        // Stops at the shorter of the two lists: surplus arguments are left out, and a missing one
        // leaves its field out, which decode() on the other side reports as malformed.
        for (std::size_t k = 0; k < shape->fields.size() && k < message.args.size(); ++k) {
            j[shape->fields[k].name] = toJson(message.args[k]);
        }
    }
    return dump(j);
}

Decoded decode(std::string_view text, const std::vector<Shape>& shapes) {
    Decoded d;
    // Both checks come before the parser, which therefore sees only short, shallow text. Here and
    // in the other returns that set only an error, the outcome stays as Decoded initialises it.
    if (text.size() > kMostMessageBytes || nestsTooDeep(text)) {
        d.error = "not a message";
        return d;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested next.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        d.error = "not a JSON object";
        return d;
    }
    const auto type = textField(j, "type");
    if (!type) {
        d.error = "no type";
        return d;
    }
    // Recognised whatever shapes were passed in, so it is for the caller to decide whether such a
    // message may come from that side.
    if (*type == "hello" || *type == "welcome") {
        auto protocol = j.find("protocol");
        if (protocol == j.end() || !protocol->is_number_integer()) {
            d.outcome = Decoded::Outcome::Malformed;
            d.error = "protocol must be a whole number";
            return d;
        }
        // Clamped and not simply cast: 4294967297 cut to an int would be 1 and could pass for a
        // real version, while clamped it is 2147483647.
        d.protocol = static_cast<int>(std::clamp<long long>(protocol->get<long long>(), INT_MIN, INT_MAX));
        if (*type == "welcome") {
            auto table = j.find("table");
            auto resumed = j.find("resumed");
            if (table == j.end() || !table->is_number_integer() || resumed == j.end() ||
                !resumed->is_boolean()) {
                d.outcome = Decoded::Outcome::Malformed;
                d.error = "welcome needs table and resumed";
                return d;
            }
            d.outcome = Decoded::Outcome::Welcome;
            // A negative table number becomes 0.
            d.table = static_cast<int>(std::clamp<long long>(table->get<long long>(), 0, INT_MAX));
            d.resumed = resumed->get<bool>();
            return d;
        }
        // Only the presence and type of the two texts are checked; whether the name is acceptable
        // is for the caller to test.
        auto name = textField(j, "name");
        auto build = textField(j, "build");
        if (!name || !build) {
            d.outcome = Decoded::Outcome::Malformed;
            d.error = "hello needs a name and a build";
            return d;
        }
        d.outcome = Decoded::Outcome::Hello;
        d.name = *name;
        d.build = *build;
        return d;
    }
    if (*type == "refused") {
        auto call = textField(j, "call");
        auto reason = textField(j, "reason");
        if (!call || !reason) {
            d.outcome = Decoded::Outcome::Malformed;
            d.error = "refused needs call and reason";
            return d;
        }
        d.outcome = Decoded::Outcome::Refused;
        d.call = *call;
        d.reason = *reason;
        return d;
    }
    const Shape* shape = find(shapes, *type);
    if (!shape) {
        d.error = "unknown type";
        return d;
    }
    // Set before the fields are checked, so a malformed result still names the call and the
    // connection can say which one it refused.
    d.message.method = shape->type;
    // Walks the shape and not the JSON, which puts the arguments in shape order however the sender
    // ordered them; fields the shape does not name are ignored.
    for (const Field& field : shape->fields) {
        auto it = j.find(field.name);
        std::optional<table::Value> value;
        if (it != j.end()) value = fromJson(*it, field.kind);
        // A missing field and one of the wrong type give the same error. The arguments read before
        // it stay in the message, so they are complete only when the outcome is Message.
        if (!value) {
            d.outcome = Decoded::Outcome::Malformed;
            d.error = std::string(field.name) + " must be " + kindName(field.kind);
            return d;
        }
        d.message.args.push_back(std::move(*value));
    }
    d.outcome = Decoded::Outcome::Message;
    return d;
}

std::string hello(std::string_view name, std::string_view build) {
    // The braces form an object only because each inner list is a pair that starts with a text; an
    // entry of another length would turn the whole into an array.
    return dump({{"type", "hello"}, {"protocol", kProtocolVersion}, {"name", name}, {"build", build}});
}

// Carries the protocol version as the hello does, because decode() requires it of both.
std::string welcome(int table, bool resumed) {
    return dump(
        {{"type", "welcome"}, {"protocol", kProtocolVersion}, {"table", table}, {"resumed", resumed}});
}

// Answers one call without ending the connection; decode() needs both fields to be texts.
std::string refused(std::string_view call, std::string_view reason) {
    return dump({{"type", "refused"}, {"call", call}, {"reason", reason}});
}

}  // namespace wire
