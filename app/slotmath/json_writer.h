#pragma once
// slotmath's JSON and CSV numbers, and a JSON writer for the shapes it prints:
// members and arrays, comma-separated, on one line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace slotmath {

// Shortest text that reads back as the same double; "null" when not finite.
std::string number(double v);
// Shortest text that reads back as the same float: a weight as the table holds it.
std::string number(float v);

class Json {
  public:
    explicit Json(std::FILE* out) : out_(out) {}
    void open(const char* key, char bracket);
    void close(char bracket);
    void value(const char* key, double v) { raw(key, number(v)); }
    void value(const char* key, float v) { raw(key, number(v)); }
    void value(const char* key, std::int64_t v) { raw(key, std::to_string(v)); }
    void value(const char* key, int v) { raw(key, std::to_string(v)); }
    void boolean(const char* key, bool v) { raw(key, v ? "true" : "false"); }
    // Only fixed texts of this tool are written: no characters to escape.
    void text(const char* key, std::string_view v) { raw(key, "\"" + std::string(v) + "\""); }
    template <typename T>
    void array(const char* key, const T& values) {
        open(key, '[');
        for (const auto v : values) value(nullptr, v);
        close(']');
    }

  private:
    void comma(const char* key);
    void raw(const char* key, const std::string& v);
    std::FILE* out_;
    bool first_ = true;
};

}  // namespace slotmath
