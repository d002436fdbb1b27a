/*
 * Tests conversion between UTF-8 and code page 936 in both directions, the lossy forms that put
 * '?' for what cannot be converted, the exact form that refuses instead, and a long text.
 */
#include "protocol/Cp936.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace protocol;

TEST(Cp936, RoundTripsTheUserInterfaceTexts)
{
    const struct {
        std::string utf8;
        std::string cp936;
    } cases[] = {
        {"", ""},
        {"COM1", "COM1"},
        {"中", "\xd6\xd0"},
        {"矩阵ID：", "\xbe\xd8\xd5\xf3" "ID" "\xa3\xba"},
        {"系统提示", "\xcf\xb5\xcd\xb3\xcc\xe1\xca\xbe"},
        {"镕喆", "\xe9\x46\x86\xb4"},  // outside GB2312: code page 936 has them
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // Every case is checked in both directions, so each pair must round-trip, an embedded zero
    // byte included.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp936(c.utf8), c.cp936) << c.utf8;
        EXPECT_EQ(Cp936ToUtf8(c.cp936), c.utf8) << c.utf8;
    }
}

// Each unconvertible or cut-off sequence becomes a single '?', in either direction.
TEST(Cp936, UnusableSequencesBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp936("a\xF0\x9F\x98\x80z"), "a?z");  // emoji: not in the code page
    EXPECT_EQ(Utf8ToCp936("a\xC3"), "a?");                 // cut-off UTF-8
    EXPECT_EQ(Cp936ToUtf8("a\xd6"), "a?");                 // half a character at the end
    EXPECT_EQ(Cp936ToUtf8("\xff" "b"), "?b");
}

TEST(Cp936, ExactConversionRefusesWhatItWouldReplace)
{
    EXPECT_EQ(Cp936ToUtf8Exact("\xca\xe4\xc8\xeb 1"), "输入 1");
    // Only an actual replacement makes the exact form fail; a '?' already in the input passes
    // through.
    EXPECT_EQ(Cp936ToUtf8Exact("a?"), "a?");  // a question mark of its own stays
    EXPECT_EQ(Cp936ToUtf8Exact(""), "");
    EXPECT_EQ(Cp936ToUtf8Exact("a\xd6"), std::nullopt);
    EXPECT_EQ(Cp936ToUtf8Exact("\xff" "b"), std::nullopt);
}

TEST(Cp936, ConvertsLongTexts)
{
    std::string utf8;
    for (int i = 0; i < 500; ++i) utf8 += "通讯口";
    const std::string cp936 = Utf8ToCp936(utf8);
    // Each of the 1500 characters takes two bytes: 500 × 3 × 2 = 3000.
    EXPECT_EQ(cp936.size(), 3000u);
    EXPECT_EQ(Cp936ToUtf8(cp936), utf8);
}

}  // namespace
