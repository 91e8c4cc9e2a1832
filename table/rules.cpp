/*
 * Settles a stop against a set of bets and checks the raw text players send. payout asks
 * isStopValue first, then goes to lampPays for a plain lamp or to board::specialPayout for a
 * special, and bankerTake subtracts that result from the stakes. The text checks parseCoins and
 * isText stand apart from this, and nothing here keeps state.
 */
#include "table/rules.h"

#include "core/board.h"

namespace table {
namespace {

Coins lampPays(int lamp, const Columns& bets) {
    const board::Lamp& l = board::kLamps[static_cast<std::size_t>(lamp)];
    if (l.slot < 0) return 0;
    return bets[static_cast<std::size_t>(l.slot)] * l.multiplier;
}

}  // namespace

bool isStopValue(int value) {
    if (value >= kFirstSpecial && value <= kLastSpecial) return true;
    // The lucky lamps have no symbol: a stop there comes only as a special.
    return value >= 0 && value < board::kLampCount &&
           board::kLamps[static_cast<std::size_t>(value)].slot >= 0;
}

Coins payout(int stop, const Columns& bets) {
    if (!isStopValue(stop)) return 0;
    if (stop < kFirstSpecial) return lampPays(stop, bets);
    return board::specialPayout(stop, bets);
}

// Negative when the table wins more than it staked: a lone bet of 100 paid at 5 times gives 100 -
// 500 = -400.
Coins bankerTake(int stop, const Columns& bets) {
    Coins staked = 0;
    for (Coins b : bets) staked += b;
    return staked - payout(stop, bets);
}

std::optional<Coins> parseCoins(std::string_view text, Coins most) {
    // Eighteen digits stay below 10^18, which fits in 64 bits, so the loop cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    Coins value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > most) return std::nullopt;
    return value;
}

bool isText(std::string_view text, int mostLetters) {
    int letters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead < 0x20 || lead == 0x7f) return false;
        if (lead >= 0x80) {
            // 0xc0 and 0xc1 could only begin overlong forms of ASCII.
            if ((lead & 0xe0) == 0xc0 && lead >= 0xc2) {
                length = 2;
            } else if ((lead & 0xf0) == 0xe0) {
                length = 3;
            } else if ((lead & 0xf8) == 0xf0 && lead <= 0xf4) {
                length = 4;
            } else {
                return false;
            }
            if (i + length > text.size()) return false;
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
            }
        }
        i += length;
        // Counts whole sequences, so a three-byte letter is one.
        if (++letters > mostLetters) return false;
    }
    return true;
}

}  // namespace table
