/*
 * Pins how text becomes an integer: surrounding spaces are tolerated, one sign is accepted, digits
 * are read up to the first other character, and a value outside the type's range becomes its
 * nearest limit. Text without leading digits gives 0. The last test runs jnihost::getScore through
 * the same kind of input and captures its log lines by way of the engine's log sink.
 */
#include "bridge/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "bridge/jnihost.h"
#include "engine/log.h"

namespace {

struct NumberCase {
    const char* text;
    int expected;
};

TEST(LeadingNumber, TakesTheLeadingDecimalDigits) {
    const NumberCase cases[] = {
        {"12abc", 12},
        {"-5", -5},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" \t 42 ", 42},
        {"0012", 12},
        {"3.9", 3},
        {"1 2", 1},
        {"--3", 0},
        {"x12", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"123456789012345678901234567890", INT_MAX},
        {"-123456789012345678901234567890xyz", INT_MIN},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(bridge::leadingNumber<int>(c.text), c.expected) << '"' << c.text << '"';
    }
}

// 5000000000 does not fit a 32-bit int, so the last check fails if digits are gathered in an int
// and widened afterwards.
TEST(LeadingNumber, WiderTypesSaturateAtTheirOwnLimits) {
    EXPECT_EQ(bridge::leadingNumber<long long>("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(bridge::leadingNumber<long long>("9223372036854775808"), LLONG_MAX);
    EXPECT_EQ(bridge::leadingNumber<long long>("-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(bridge::leadingNumber<long long>("5000000000"), 5000000000LL);
}

TEST(GetScore, ParsesAndLogsTheTextItWasGiven) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(jnihost::getScore("300coins"), 300);
    EXPECT_EQ(jnihost::getScore("abc"), 0);
    // The sink writes to the local vector by reference, so it has to be removed before the test
    // returns.
    eng::setLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"Score:300coins", "Score:abc"}));
}

}  // namespace
