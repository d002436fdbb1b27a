// The text-to-integer rule of the count boxes and integer columns.

#include "settings/Db.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    const char* text;
    std::optional<std::int32_t> value;  // nullopt: refused
};

TEST(TextToInteger, AcceptsDecimalAndHexAndRefusesTheRest)
{
    // The table shows leading spaces are accepted but not a leading tab or trailing spaces, a sign
    // may come before a hex prefix but not after one, and the limits are exactly those of a 32-bit
    // int: "-$10" is -16, "$80000000" is refused. The lowest value is written as -2147483647 - 1
    // because 2147483648 alone does not fit in an int.
    const Case cases[] = {
        {"12", 12},           {" 12", 12},          {"   -7", -7},       {"+5", 5},
        {"$20", 32},          {"x1F", 31},          {"X1f", 31},        {"0x10", 16},
        {"0X10", 16},         {"-$10", -16},        {"0", 0},           {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$7FFFFFFF", 2147483647},
        {"12 ", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
        {"$", std::nullopt},   {"0x", std::nullopt},  {"-", std::nullopt}, {"1.5", std::nullopt},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"$80000000", std::nullopt},
        {"12a", std::nullopt}, {"\t12", std::nullopt}, {"+-1", std::nullopt}, {"$-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        if (c.value) {
            EXPECT_EQ(db::TextToInteger(c.text), *c.value);
        } else {
            // A refused text must throw ConvertError whose message quotes the text; returning any
            // value at all counts as a failure.
            try {
                db::TextToInteger(c.text);
                ADD_FAILURE() << "accepted";
            } catch (const db::ConvertError& error) {
                EXPECT_EQ(std::string(error.what()), std::string("'") + c.text + "' is not a valid integer value");
            }
        }
    }
}

}  // namespace
