#pragma once
// The host's in-calls by name, for everything that delivers them without a
// Java VM (replay scripts, the simulated host) and for the JNI entries, which
// convert their Java arguments and then take the same path.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bridge {

// Parameter kinds, in the order the host class declares them.
enum class ParamKind { Text, Flag, IntArray, TextArray };

using InValue = std::variant<std::string, bool, std::vector<int>, std::vector<std::string>>;
using InArgs = std::vector<InValue>;

struct InCall {
    const char* method;
    std::vector<ParamKind> params;
    // Applies the call to jnihost; game thread only. The arguments match params.
    void (*store)(const InArgs& args);
    // The store builds on what earlier calls left (appends, fills only the
    // front of an array, or acts): every call must run. Otherwise a later call
    // overwrites all an earlier one stored.
    bool cumulative = false;
};

const std::vector<InCall>& inCalls();
const InCall* findInCall(std::string_view method);

// Hands the call to the game thread: the store runs at the next drain of the
// main-thread queue. Safe from any thread. False, with nothing posted, for an
// unknown method or arguments that do not match its parameters.
//
// A flood cannot grow the queue without limit. All waiting calls run together
// at one drain, with no game code between them, so of the calls of a method
// that is not cumulative only the latest need wait: it replaces the earlier
// one, and jnihost ends up exactly as if all had run. A cumulative call is
// refused (false, nothing posted) while the queue is full of tasks that must
// all run; that takes thousands of them within one frame.
bool deliverInCall(std::string_view method, InArgs args);

// A jnihost field as the replay transcript writes it: texts quoted with \" and
// \\ escapes, numbers bare, flags true/false, lists and arrays as [a, b].
// nullopt for a name that is no field.
std::optional<std::string> dumpHostField(std::string_view name);

// A text in double quotes with \" and \\ escaped.
std::string quoteText(std::string_view text);

}  // namespace bridge
