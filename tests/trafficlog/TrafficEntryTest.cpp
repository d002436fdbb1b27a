// The texts of an entry: bytes as code page 936 text with control bytes by
// name, the hexadecimal column, events, and the one-line form of the files.

#include "trafficlog/TrafficEntry.h"

#include "serial/CommNotifications.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

struct BytesCase {
    const char* name;
    QByteArray bytes;
    QString text;
    QString hex;
};

class BytesAsTextTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(BytesAsTextTest, ShowsEveryByte)
{
    EXPECT_EQ(BytesAsText(GetParam().bytes), GetParam().text);
    EXPECT_EQ(BytesAsHex(GetParam().bytes), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BytesAsTextTest,
    ::testing::Values(
        BytesCase{"Command", "00V01M02", "00V01M02", "30 30 56 30 31 4D 30 32"},
        BytesCase{"ReplyWithLineEnds", "\r\nMSWID05\r\n", "<CR><LF>MSWID05<CR><LF>",
                  "0D 0A 4D 53 57 49 44 30 35 0D 0A"},
        BytesCase{"FlowControlBytes", "\x13" "a\x11", "<XOFF>a<XON>", "13 61 11"},
        BytesCase{"ZeroTabEscapeDelete", QByteArray("\0\t\x1b\x7f", 4), "<NUL><HT><ESC><DEL>", "00 09 1B 7F"},
        // "输入" in code page 936, between control bytes.
        BytesCase{"Cp936Text", "\x02\xca\xe4\xc8\xeb\x03", QString::fromUtf8("<STX>输入<ETX>"), "02 CA E4 C8 EB 03"},
        // A second byte in the ASCII range (0x40 to 0x7E) belongs to its character.
        BytesCase{"Cp936SecondByteInAsciiRange", "\x81\x40", QString::fromUtf8("丂"), "81 40"},
        // A first byte without its second (a reply cut between two events).
        BytesCase{"CutCharacter", "ab\xca", "ab?", "61 62 CA"},
        BytesCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficEntryTest, EventsSayWhatHappened)
{
    EXPECT_EQ(ContentText({0, TrafficKind::LineError, {}, CE_FRAME | CE_OVERRUN}),
              QString::fromUtf8("线路错误 0x000a (数据溢出、帧错误)"));
    EXPECT_EQ(ContentText({0, TrafficKind::ModemChange, {}, ModemCarrierChanged | ModemRing}),
              QString::fromUtf8("调制解调器状态 12 (载波检测变化、振铃)"));
    EXPECT_EQ(ContentText({0, TrafficKind::HangUp, {}, 0}), QString::fromUtf8("串口读写失败,收发已停止"));
    EXPECT_EQ(DirectionText(TrafficKind::Sent), QString::fromUtf8("发送"));
    EXPECT_EQ(DirectionText(TrafficKind::Refused), QString::fromUtf8("未发出"));
    EXPECT_EQ(DirectionText(TrafficKind::Received), QString::fromUtf8("接收"));
    EXPECT_EQ(DirectionText(TrafficKind::LineError), QString::fromUtf8("线路"));
    EXPECT_EQ(DirectionText(TrafficKind::HangUp), QString::fromUtf8("挂断"));
}

TEST(TrafficEntryTest, LineHoldsDateTimeToTheMillisecondDirectionTextAndHex)
{
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    const TrafficEntry entry{at.toMSecsSinceEpoch(), TrafficKind::Received, "MSWID01\r", 0};
    EXPECT_EQ(EntryLine(entry), QString::fromUtf8("2026-03-04 05:06:07.089\t接收\tMSWID01<CR>\t4D 53 57 49 44 30 31 0D"));
    EXPECT_EQ(TimeText(entry.msecsSinceEpoch, false), "05:06:07.089");
}

}  // namespace
