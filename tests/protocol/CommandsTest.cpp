/*
 * Tests the command builders: channel text from a selected index, the mode letter from two checks,
 * the fixed queries, route and route-to-all texts, and the machine ID command built from trimmed
 * text.
 */
#include "protocol/Commands.h"
#include "protocol/Cp936.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

using namespace protocol;

// The text is the index plus one, at least two digits. INT_MAX still reads 2147483648, and a
// negative index, -1 as well as INT_MIN, gives "00".
TEST(ChannelText, FollowsTheSelectedIndex)
{
    const struct {
        int selectedIndex;
        const char* text;
    } cases[] = {
        {-1, "00"}, {0, "01"}, {8, "09"}, {9, "10"}, {98, "99"}, {99, "100"}, {127, "128"}, {998, "999"}, {999, "1000"},
        {INT_MAX, "2147483648"}, {INT_MIN, "00"},  // every index has a text: no overflow at the top
    };
    for (const auto& c : cases) EXPECT_EQ(ChannelText(c.selectedIndex), c.text) << "index " << c.selectedIndex;
}

// The first check wins: true first gives 'M' whatever the second is, only the second gives 'V',
// and neither gives 'A'.
TEST(ModeLetter, TakesTheChecksInOrder)
{
    EXPECT_EQ(ModeLetter(true, false), 'M');
    EXPECT_EQ(ModeLetter(true, true), 'M');
    EXPECT_EQ(ModeLetter(false, true), 'V');
    EXPECT_EQ(ModeLetter(false, false), 'A');
}

TEST(Commands, QueriesAreFixedTexts)
{
    EXPECT_EQ(QueryId(), "GETID");
    EXPECT_EQ(QueryStatus(), "00QUERY00");
}

// Route joins "00V", the input's channel text, the mode and the output's channel text; input 9,
// 'A', output 8 gives "00V" + "10" + "A" + "09".
TEST(Commands, RouteWritesBothChannelsAroundTheMode)
{
    const struct {
        int input;
        char mode;
        int output;
        std::string bytes;
    } cases[] = {
        {0, 'M', 1, "00V01M02"},
        {9, 'A', 8, "00V10A09"},
        {2, 'V', 4, "00V03V05"},
        {11, 'V', 99, "00V12V100"},
        {127, 'V', 127, "00V128V128"},
        {-1, 'M', 0, "00V00M01"},
        {-1, 'A', -1, "00V00A00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Route(c.input, c.mode, c.output), c.bytes);
    // Three-digit channels lengthen the command: 10 bytes against 8 with two-digit ones.
    EXPECT_EQ(Route(127, 'V', 127).size(), 10u);
    EXPECT_EQ(Route(0, 'M', 1).size(), 8u);  // no line end after the text
}

// RouteToAll is "00VM", the input's channel text, then "TOALL"; input 99 becomes "100", so the
// command is 12 bytes.
TEST(Commands, RouteToAllAlwaysCarriesVM)
{
    const struct {
        int input;
        std::string bytes;
    } cases[] = {
        {2, "00VM03TOALL"}, {11, "00VM12TOALL"}, {99, "00VM100TOALL"}, {-1, "00VM00TOALL"}, {998, "00VM999TOALL"},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteToAll(c.input), c.bytes);
    EXPECT_EQ(RouteToAll(99).size(), 12u);
}

// Tabs, line ends, blanks and zero bytes are trimmed at both ends, then at most two bytes follow
// "DYT". An inner blank is kept, so "A B" gives "DYTA ".
TEST(SetMachineId, SendsTheFirstTwoBytesOfTheTrimmedText)
{
    const std::string tab = "\t";
    const std::string zero(1, '\0');
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {" 7 ", "DYT7"},
        {"0123", "DYT01"},
        {"12", "DYT12"},
        {"\r\n05\r\n", "DYT05"},
        {tab + "A B" + zero, "DYTA "},
        {"x" + tab, "DYTx"},
    };
    for (const auto& c : cases) EXPECT_EQ(SetMachineId(c.text), c.bytes) << c.text;
}

// The two-byte cut counts bytes, so a double-byte character after one digit is split after its
// first byte, and bytes above 127 are never taken as blank.
TEST(SetMachineId, CopiesBytesNotCharacters)
{
    const std::string zhong = Utf8ToCp936("中");  // two bytes in code page 936
    ASSERT_EQ(zhong.size(), 2u);
    EXPECT_EQ(SetMachineId(zhong + "9"), "DYT" + zhong);
    EXPECT_EQ(SetMachineId(" 1" + zhong), "DYT1" + zhong.substr(0, 1));
    EXPECT_EQ(SetMachineId(zhong + " "), "DYT" + zhong);  // high bytes are never trimmed
}

// Text that trims to nothing gives no command at all, not a bare "DYT".
TEST(SetMachineId, BlankTextSendsNothing)
{
    for (const std::string& text : {std::string(), std::string("   "), std::string("\t\r\n"), std::string(3, '\0')})
        EXPECT_EQ(SetMachineId(text), std::nullopt);
}

}  // namespace
