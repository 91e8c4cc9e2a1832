#pragma once
// Transcript lines stay one event a line, whatever texts the game sends.
#include <string>
#include <string_view>

namespace slotplay {

// The line with newline, carriage return and tab written as \n, \r and \t,
// every other control character and every byte that is not part of valid
// UTF-8 as \xHH. Inside quoted texts a real backslash is already \\, so the
// escapes read back unambiguously there.
std::string escapeLine(std::string_view line);

}  // namespace slotplay
