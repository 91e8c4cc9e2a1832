// The profile store's loader on an arbitrary UserDefault.xml. What it recovers
// must read back through every getter, survive a rewrite and load again the
// same; a damaged file must be kept aside byte for byte.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/number_text.h"
#include "engine/file_utils.h"
#include "engine/store.h"
#include "fuzz/fuzz_support.h"

namespace {

using eng::UserDefault;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool sameEntries(const std::vector<UserDefault::Entry>& a, const std::vector<UserDefault::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].key != b[k].key || a[k].type != b[k].type || a[k].value != b[k].value) return false;
    }
    return true;
}

size_t filesIn(const std::string& dir) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.is_regular_file();
    return n;
}

// The getters agree with the text entries() gives for the entry's own type.
void checkGetters(const UserDefault& store, const UserDefault::Entry& e) {
    FUZZ_CHECK(store.hasKey(e.key));
    FUZZ_CHECK(store.getStringForKey(e.key, "<none>") == e.value);
    switch (e.type) {
        case UserDefault::Type::Bool:
            FUZZ_CHECK(e.value == "true" || e.value == "false");
            FUZZ_CHECK(store.getBoolForKey(e.key, e.value != "true") == (e.value == "true"));
            break;
        case UserDefault::Type::Int: {
            int parsed = 0;
            auto [end, ec] = std::from_chars(e.value.data(), e.value.data() + e.value.size(), parsed);
            FUZZ_CHECK(ec == std::errc() && end == e.value.data() + e.value.size());
            FUZZ_CHECK(store.getIntegerForKey(e.key, parsed ^ 1) == parsed);
            break;
        }
        case UserDefault::Type::String: {
            // Where the text starts with a number, the store's own reading of it
            // must agree with the bridge's (both stop at the int range).
            size_t digit = !e.value.empty() && (e.value[0] == '+' || e.value[0] == '-') ? 1 : 0;
            if (digit < e.value.size() && e.value[digit] >= '0' && e.value[digit] <= '9') {
                FUZZ_CHECK(store.getIntegerForKey(e.key) == bridge::leadingNumber<int>(e.value));
            }
            break;
        }
        case UserDefault::Type::Float:
        case UserDefault::Type::Double:
            break;
    }
    // The conversions to the other types run too; they must only not fault.
    (void)store.getBoolForKey(e.key);
    (void)store.getIntegerForKey(e.key);
    (void)store.getFloatForKey(e.key);
    (void)store.getDoubleForKey(e.key);
}

// Sets the entry again to the value its own getter gives, which marks the store
// changed, so flush() writes every entry even when the file loaded clean.
void setAgain(UserDefault& store, const UserDefault::Entry& e) {
    switch (e.type) {
        case UserDefault::Type::Bool:
            store.setBoolForKey(e.key, store.getBoolForKey(e.key));
            break;
        case UserDefault::Type::Int:
            store.setIntegerForKey(e.key, store.getIntegerForKey(e.key));
            break;
        case UserDefault::Type::Float:
            store.setFloatForKey(e.key, store.getFloatForKey(e.key));
            break;
        case UserDefault::Type::Double:
            store.setDoubleForKey(e.key, store.getDoubleForKey(e.key));
            break;
        case UserDefault::Type::String:
            store.setStringForKey(e.key, store.getStringForKey(e.key));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static UserDefault& store = []() -> UserDefault& {
        fuzz::quietLog();
        // The store's first use loads the writable folder: make that ours, not the player's.
        eng::FileUtils::instance().setWritablePath(fuzz::scratchDir());
        return UserDefault::instance();
    }();
    const std::string& dir = fuzz::scratchDir();
    const std::string file = dir + "UserDefault.xml";
    const std::string aside = file + ".damaged-1";
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::clearScratch();
    {
        std::ofstream out(file, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        FUZZ_CHECK(out.good());
    }

    store.load(dir);
    if (std::filesystem::exists(aside)) {
        FUZZ_CHECK(readAll(aside) == input);
        FUZZ_CHECK(std::filesystem::exists(file));
    } else {
        FUZZ_CHECK(readAll(file) == input);  // a clean load leaves the file alone
    }
    const std::vector<UserDefault::Entry> loaded = store.entries();
    for (const UserDefault::Entry& e : loaded) checkGetters(store, e);
    for (const UserDefault::Entry& e : loaded) setAgain(store, e);
    FUZZ_CHECK(sameEntries(store.entries(), loaded));

    FUZZ_CHECK(store.flush());
    const size_t files = filesIn(dir);
    store.load(dir);
    FUZZ_CHECK(sameEntries(store.entries(), loaded));
    FUZZ_CHECK(filesIn(dir) == files);  // what flush() wrote is never taken for damaged
    return 0;
}
