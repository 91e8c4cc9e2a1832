#pragma once
// The shop's rules as plain functions: the phone number an exchange is sent
// to, the exchange rows and their prices.
#include <array>
#include <string>

namespace services {

// 1 to 11 characters, every one a decimal digit.
bool validPhoneNumber(const std::string& text);

struct ExchangeRow {
    const char* icon;
    const char* nameKey;  // text key of the name
    int faceValue;        // yuan of phone credit; 0: not exchangeable
    int price;            // diamonds
};

// Rows 0 to 2 exchange phone credit; rows 3 to 5 are shown but never exchanged.
extern const std::array<ExchangeRow, 6> kExchangeRows;

// The diamonds of the phone credit of that face value; 0 for none on offer.
int exchangePrice(int faceValue);

}  // namespace services
