// The channel-name file: what is written byte for byte, reading it back,
// the encodings a spreadsheet saves in, and every kind of faulty file, which
// gives an error and no records at all.

#include "channelnames/NameCsv.h"

#include "protocol/Cp936.h"

#include <gtest/gtest.h>

// Failures show texts, not code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

std::vector<NameRecord> Sample()
{
    return {{NameKind::Input, 1, Utf8("摄像机 1"), 0},
            {NameKind::Input, 2, "", 0},
            {NameKind::Input, 3, Utf8("PC, \"left\" desk"), 0},
            {NameKind::Output, 1, Utf8("投影机\n主屏"), 0},
            {NameKind::Output, 128, Utf8("  blanks kept  "), 0}};
}

void ExpectSameRecords(const std::vector<NameRecord>& read, const std::vector<NameRecord>& written)
{
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, written[i].kind) << i;
        EXPECT_EQ(read[i].number, written[i].number) << i;
        EXPECT_EQ(read[i].name, written[i].name) << i;
    }
}

TEST(NameCsvTest, WritesMarkHeadingAndQuotedNamesWithCrLf)
{
    EXPECT_EQ(WriteNameCsv(Sample()),
              QByteArray("\xEF\xBB\xBF"
                         "kind,number,name\r\n"
                         "in,1,\"") + Utf8("摄像机 1").toUtf8() + "\"\r\n"
                         "in,2,\"\"\r\n"
                         "in,3,\"PC, \"\"left\"\" desk\"\r\n"
                         "out,1,\"" + Utf8("投影机\n主屏").toUtf8() + "\"\r\n"
                         "out,128,\"  blanks kept  \"\r\n");
    EXPECT_EQ(WriteNameCsv({}), QByteArray("\xEF\xBB\xBFkind,number,name\r\n"));
}

TEST(NameCsvTest, ReadsBackWhatItWrote)
{
    const NameCsvRead read = ReadNameCsv(WriteNameCsv(Sample()));
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ExpectSameRecords(read.records, Sample());
    EXPECT_EQ(read.records[0].line, 2);
    EXPECT_EQ(read.records[4].line, 7);  // after a name spanning two lines
}

TEST(NameCsvTest, ReadsUtf8WithoutTheMarkAndCodePage936)
{
    const std::string text = "kind,number,name\nin,1,输入一\nOUT , 2 , 大屏\n";
    const std::vector<NameRecord> expected = {{NameKind::Input, 1, Utf8("输入一"), 0},
                                              {NameKind::Output, 2, Utf8("大屏"), 0}};
    ExpectSameRecords(ReadNameCsv(QByteArray::fromStdString(text)).records, expected);
    const std::string cp936 = protocol::Utf8ToCp936(text);
    ASSERT_NE(cp936, text);
    ExpectSameRecords(ReadNameCsv(QByteArray::fromStdString(cp936)).records, expected);
}

TEST(NameCsvTest, HeadingIsOptionalAndBlankLinesAreSkipped)
{
    const NameCsvRead read = ReadNameCsv("\r\nin,5,a\r\n\r\nout,6,b");
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ExpectSameRecords(read.records, {{NameKind::Input, 5, "a", 0}, {NameKind::Output, 6, "b", 0}});
    EXPECT_EQ(read.records[1].line, 4);
}

TEST(NameCsvTest, NameOfTwoHundredCharactersIsTaken)
{
    const QString longest(200, QChar(0x540D));  // 200 times "名": 600 bytes of UTF-8
    const NameCsvRead read = ReadNameCsv(WriteNameCsv({{NameKind::Input, 1, longest, 0}}));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.records[0].name, longest);
}

struct FaultCase {
    const char* name;
    QByteArray file;
    const char* error;
};

class FaultyFileTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyFileTest, GivesAnErrorAndNoRecords)
{
    const NameCsvRead read = ReadNameCsv(GetParam().file);
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(read.error, Utf8(GetParam().error));
}

const QByteArray kHeading = "kind,number,name\r\nin,1,ok\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyFileTest,
    ::testing::Values(
        FaultCase{"Empty", "", "文件中没有通道名称"},
        FaultCase{"HeadingOnly", "\xEF\xBB\xBFkind,number,name\r\n", "文件中没有通道名称"},
        FaultCase{"MarkedButNotUtf8", "\xEF\xBB\xBFin,1,\xCA\xE4", "文件既不是 UTF-8 也不是 GBK(代码页 936)编码的文本"},
        FaultCase{"NeitherEncoding", "in,1,\xFF\xFF", "文件既不是 UTF-8 也不是 GBK(代码页 936)编码的文本"},
        FaultCase{"TwoColumns", kHeading + "in,2\r\n", "第 3 行:应有 3 列(kind,number,name),实有 2 列"},
        FaultCase{"FourColumns", kHeading + "in,2,a,b\r\n", "第 3 行:应有 3 列(kind,number,name),实有 4 列"},
        FaultCase{"UnknownKind", kHeading + "input,2,a\r\n", "第 3 行:类别应为 in 或 out,而不是\"input\""},
        FaultCase{"NumberNotANumber", kHeading + "in,two,a\r\n", "第 3 行:通道号应为正整数,而不是\"two\""},
        FaultCase{"NumberZero", kHeading + "out,0,a\r\n", "第 3 行:通道号应为正整数,而不是\"0\""},
        FaultCase{"NumberNegative", kHeading + "out,-3,a\r\n", "第 3 行:通道号应为正整数,而不是\"-3\""},
        FaultCase{"NumberWithFraction", kHeading + "out,1.5,a\r\n", "第 3 行:通道号应为正整数,而不是\"1.5\""},
        FaultCase{"NameTooLong", kHeading + "in,2," + QByteArray(201, 'x') + "\r\n", "第 3 行:名称超过 200 个字符"},
        FaultCase{"SameChannelTwice", kHeading + "out,1,a\r\nIN,1,b\r\n", "第 4 行:in 1 在第 2 行已经出现过"},
        FaultCase{"QuoteInsideUnquotedName", kHeading + "in,2,a\"b\r\n", "第 3 行:引号不成对,或引号后面还有别的字符"},
        FaultCase{"TextAfterClosingQuote", kHeading + "in,2,\"a\"b\r\n", "第 3 行:引号不成对,或引号后面还有别的字符"},
        FaultCase{"QuoteNeverClosed", kHeading + "in,2,\"a\r\nin,3,b\r\n", "第 3 行起:引号没有结束"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
