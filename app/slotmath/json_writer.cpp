/*
 * Formats numbers as short texts that read back exactly, and writes JSON straight to a FILE, with
 * the flag first_ deciding where commas go.
 */
#include "app/slotmath/json_writer.h"

#include <cmath>
#include <cstdlib>

namespace slotmath {

std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // 17 significant digits are enough for every double, so the loop ends with a match; 0.1
    // already matches at precision 1.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string number(float v) {
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

void Json::open(const char* key, char bracket) {
    comma(key);
    std::fputc(bracket, out_);
    first_ = true;
}

void Json::close(char bracket) {
    std::fputc(bracket, out_);
    // The closed object or array is itself an item of the one around it, so whatever follows needs
    // a comma.
    first_ = false;
}

void Json::comma(const char* key) {
    if (!first_) std::fputc(',', out_);
    first_ = false;
    if (key != nullptr) std::fprintf(out_, "\"%s\":", key);
}

void Json::raw(const char* key, const std::string& v) {
    comma(key);
    std::fputs(v.c_str(), out_);
}

}  // namespace slotmath
