// The plist reader on an arbitrary file: any bytes give a dictionary (maybe
// empty) and never a fault.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/plist.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        fuzz::quietLog();
        return fuzz::scratchDir() + "input.plist";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }
    const eng::PlistDict dict = eng::readPlistDict(path);
    for (const auto& [key, value] : dict) {
        if (value.kind == eng::PlistValue::Kind::Bool)
            FUZZ_CHECK(value.text == "true" || value.text == "false");
    }
    // The same file reads the same a second time (no state left behind).
    const eng::PlistDict again = eng::readPlistDict(path);
    FUZZ_CHECK(again.size() == dict.size());
    for (const auto& [key, value] : dict) {
        auto it = again.find(key);
        FUZZ_CHECK(it != again.end() && it->second.kind == value.kind && it->second.text == value.text);
    }
    return 0;
}
