/*
 * Answers the shop's two questions, whether a phone number is well formed and what a face value
 * costs, from the arguments and one constant table.
 */
#include "services/market_rules.h"

#include <algorithm>

namespace services {

bool validPhoneNumber(const std::string& text) {
    return !text.empty() && text.size() <= 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::array<ExchangeRow, 6> kExchangeRows = {{
    {"slot/market/icon_calls.png", "Yuan2", 10, 100},
    {"slot/market/icon_calls.png", "Yuan2", 20, 180},
    {"slot/market/icon_calls.png", "Yuan2", 50, 420},
    {"slot/market/xm3.png", "IPadmini", 0, 26000},
    {"slot/market/ipadair.png", "IPad4", 0, 36000},
    {"slot/market/icon_iphone5s.png", "Iphone5s", 0, 50000},
}};

int exchangePrice(int faceValue) {
    for (const ExchangeRow& row : kExchangeRows) {
        // The test above zero keeps a face value of 0 from matching row 3 and returning 26000; 20
        // gives 180.
        if (faceValue > 0 && row.faceValue == faceValue) return row.price;
    }
    return 0;
}

}  // namespace services
