// The channel-name file: what is written byte for byte, reading it back,
// the encodings a spreadsheet saves in, and every kind of faulty file, which
// gives an error and no records at all.

#include "channelnames/NameCsv.h"

#include "protocol/Cp936.h"

#include <gtest/gtest.h>

// Failures show texts, not code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Reads source literals as UTF-8, so the Chinese names compare as text and not as bytes in some
// other code page.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Five records, one for each case the writer must quote: a non-ASCII name, an empty name, a comma
// with quotes that must be doubled, a line break inside a name, and leading and trailing blanks.
// The blanks are kept, not trimmed. The line field is left 0, and ExpectSameRecords never looks at
// it.
std::vector<NameRecord> Sample()
{
    return {{NameKind::Input, 1, Utf8("摄像机 1"), 0},
            {NameKind::Input, 2, "", 0},
            {NameKind::Input, 3, Utf8("PC, \"left\" desk"), 0},
            {NameKind::Output, 1, Utf8("投影机\n主屏"), 0},
            {NameKind::Output, 128, Utf8("  blanks kept  "), 0}};
}

// Compares kind, number and name, record by record and in order. The line is left out so that
// written records, which carry 0, can be compared with read ones. The ASSERT on size stops the
// loop before it indexes past the shorter vector.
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
    // Every name is quoted, even the empty one, and every line ends in CR LF. The break inside the
    // output 1 name stays a bare LF within its quotes.
    EXPECT_EQ(WriteNameCsv(Sample()),
              QByteArray("\xEF\xBB\xBF"
                         "kind,number,name\r\n"
                         "in,1,\"") + Utf8("摄像机 1").toUtf8() + "\"\r\n"
                         "in,2,\"\"\r\n"
                         "in,3,\"PC, \"\"left\"\" desk\"\r\n"
                         "out,1,\"" + Utf8("投影机\n主屏").toUtf8() + "\"\r\n"
                         "out,128,\"  blanks kept  \"\r\n");
    // An empty list still gives the mark and the heading.
    EXPECT_EQ(WriteNameCsv({}), QByteArray("\xEF\xBB\xBFkind,number,name\r\n"));
}

TEST(NameCsvTest, ReadsBackWhatItWrote)
{
    const NameCsvRead read = ReadNameCsv(WriteNameCsv(Sample()));
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ExpectSameRecords(read.records, Sample());
    // Lines are counted in the file, not in records. The heading is 1 and the records are 2 to 4.
    // The two-line name takes 5 and 6, so the fifth record lands on 7.
    EXPECT_EQ(read.records[0].line, 2);
    EXPECT_EQ(read.records[4].line, 7);  // after a name spanning two lines
}

TEST(NameCsvTest, ReadsUtf8WithoutTheMarkAndCodePage936)
{
    // This file has no mark and uses LF endings. Kind is written "OUT " with blanks around the
    // fields, and the name " 大屏" is unquoted. The expected records show that kind is matched
    // without regard to case, and that kind, number and an unquoted name lose the blanks around
    // them.
    const std::string text = "kind,number,name\nin,1,输入一\nOUT , 2 , 大屏\n";
    const std::vector<NameRecord> expected = {{NameKind::Input, 1, Utf8("输入一"), 0},
                                              {NameKind::Output, 2, Utf8("大屏"), 0}};
    ExpectSameRecords(ReadNameCsv(QByteArray::fromStdString(text)).records, expected);
    // The same text in code page 936 must read to the same records. The ASSERT_NE makes sure the
    // conversion really changed the bytes, so the second read is not the UTF-8 case again.
    const std::string cp936 = protocol::Utf8ToCp936(text);
    ASSERT_NE(cp936, text);
    ExpectSameRecords(ReadNameCsv(QByteArray::fromStdString(cp936)).records, expected);
}

TEST(NameCsvTest, HeadingIsOptionalAndBlankLinesAreSkipped)
{
    // This file has no heading, a blank first line, an empty line between the records, and no line
    // end after the last record.
    const NameCsvRead read = ReadNameCsv("\r\nin,5,a\r\n\r\nout,6,b");
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ExpectSameRecords(read.records, {{NameKind::Input, 5, "a", 0}, {NameKind::Output, 6, "b", 0}});
    EXPECT_EQ(read.records[1].line, 4);
}

TEST(NameCsvTest, NameOfTwoHundredCharactersIsTaken)
{
    // The limit is counted in characters, not bytes: 600 bytes pass here. NameTooLong below shows
    // that 201 characters are refused.
    const QString longest(200, QChar(0x540D));  // 200 times "名": 600 bytes of UTF-8
    const NameCsvRead read = ReadNameCsv(WriteNameCsv({{NameKind::Input, 1, longest, 0}}));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.records[0].name, longest);
}

TEST(NameCsvTest, CrLfAndCrAndLfEndLinesAlike)
{
    // Each ending runs the same checks. A quoted name that spans two lines must keep the ending as
    // it was in the file. Line numbers, both in records and in errors, count lines of the file.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const QByteArray e(end);
        const NameCsvRead read = ReadNameCsv("kind,number,name" + e + "in,1,\"two" + e + "lines\"" + e + "out,2,b" + e);
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_EQ(read.records[0].name, "two" + QString::fromLatin1(e) + "lines");
        EXPECT_EQ(read.records[1].line, 4);
        // The bad number is on the third line of the file, after the heading and one good record.
        EXPECT_EQ(ReadNameCsv("kind,number,name" + e + "in,1,a" + e + "in,x,b" + e).error,
                  Utf8("第 3 行:通道号应为正整数,而不是\"x\""));
        EXPECT_EQ(ReadNameCsv("in,1,a" + e + "in,2,\"b\"c" + e).error,
                  Utf8("第 2 行:引号不成对,或引号后面还有别的字符"));
        // An unclosed quote runs to the end of the file, so the error points at the line where the
        // quote opened.
        EXPECT_EQ(ReadNameCsv("in,1,a" + e + "in,2,\"b" + e + "in,3,c").error, Utf8("第 2 行起:引号没有结束"));
    }
}

// Channel names as operators write them, each file in GBK (what a spreadsheet
// saves on a Chinese system) and in UTF-8 with and without the mark. Several
// of the GBK files are valid UTF-8 as well.
TEST(NameCsvTest, EncodingOfCommonChineseNamesIsRecognised)
{
    // Besides plain Chinese, the names include digits, Latin letters, a comma and a blank, so
    // recognition is also tried on mixed text.
    const char* names[] = {"投影", "一楼", "前台", "会议室", "大屏", "摄像机", "楼", "二楼大厅", "主席台", "电脑",
                           "机顶盒", "左屏", "右屏", "话筒", "录像机", "监控", "讲台电脑", "门厅", "音响", "高清播放器",
                           "1号投影", "LED大屏", "投影,左", "前台 PC"};
    // Counts GBK files whose bytes are also valid UTF-8. Both readings succeed on these, yet the
    // test still expects GBK for them.
    int gbkFilesValidAsUtf8 = 0;
    for (const char* name : names) {
        const std::string body = std::string("kind,number,name\r\nin,1,\"") + name + "\"\r\n";
        const struct {
            const char* what;
            QByteArray bytes;
            TextEncoding encoding;
        } files[] = {
            {"GBK", QByteArray::fromStdString(protocol::Utf8ToCp936(body)), TextEncoding::Gbk},
            {"UTF-8", QByteArray::fromStdString(body), TextEncoding::Utf8},
            {"UTF-8 with mark", "\xEF\xBB\xBF" + QByteArray::fromStdString(body), TextEncoding::Utf8},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(file.what) + " " + name);
            const NameCsvRead read = ReadNameCsv(file.bytes);
            ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
            ASSERT_EQ(read.records.size(), 1u);
            EXPECT_EQ(read.records[0].name, Utf8(name));
            // The reader reports the encoding it settled on, and that must be the one the file was
            // written in.
            EXPECT_EQ(read.encoding, file.encoding);
        }
        // A round trip through QString returns the same bytes only when they were valid UTF-8.
        if (QString::fromUtf8(files[0].bytes).toUtf8() == files[0].bytes) ++gbkFilesValidAsUtf8;
    }
    // At least four names must be ambiguous. Otherwise the test would never reach the case where
    // both readings succeed and GBK must win.
    EXPECT_GE(gbkFilesValidAsUtf8, 4);
}

TEST(NameCsvTest, OtherReadingIsTakenWhenTold)
{
    const QByteArray gbk = QByteArray::fromStdString(protocol::Utf8ToCp936("in,1,一楼\r\nout,2,投影\r\n"));
    // A forced reading is used even when the text comes out different. These GBK bytes are valid
    // UTF-8, so they read without error as other characters.
    const NameCsvRead asUtf8 = ReadNameCsv(gbk, TextEncoding::Utf8);
    ASSERT_TRUE(asUtf8.error.isEmpty()) << asUtf8.error.toStdString();
    EXPECT_EQ(asUtf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(asUtf8.records[0].name, Utf8("һ¥"));
    const NameCsvRead asGbk = ReadNameCsv(gbk, TextEncoding::Gbk);
    EXPECT_EQ(asGbk.encoding, TextEncoding::Gbk);
    EXPECT_EQ(asGbk.records[1].name, Utf8("投影"));

    // These GBK bytes are not valid UTF-8. Forcing UTF-8 therefore gives an error and does not
    // fall back to GBK.
    const QByteArray onlyGbk = QByteArray::fromStdString(protocol::Utf8ToCp936("in,1,会议室\r\n"));
    EXPECT_EQ(ReadNameCsv(onlyGbk, TextEncoding::Utf8).error, Utf8("文件不是 UTF-8 编码的文本"));
    // The two bytes are not valid GBK, so a forced GBK reading fails as well.
    EXPECT_EQ(ReadNameCsv("in,1,\xFF\xFF", TextEncoding::Gbk).error, Utf8("文件不是 GBK(代码页 936)编码的文本"));
    // The mark is no part of the text in either reading.
    EXPECT_EQ(ReadNameCsv("\xEF\xBB\xBFin,1,a", TextEncoding::Gbk).records.size(), 1u);
}

TEST(NameCsvTest, NamesWithControlCharactersAreFoundWithTheirLine)
{
    // ControlCharacterError is given records directly, and the 2 in each message comes from the
    // record's own line field. Common control characters are named by word, and the rest by code
    // point, including U+0085, U+2028 and U+2029. The last case has quotes, a comma and a middle
    // dot but no control character, so its expected error is empty.
    const struct {
        QString name;
        const char* error;
    } cases[] = {
        {"a\rb", "第 2 行:名称中有控制字符(回车);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {"a\nb", "第 2 行:名称中有控制字符(换行);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {"a\tb", "第 2 行:名称中有控制字符(制表符);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {QString(QChar(0)) + "b", "第 2 行:名称中有控制字符(空字符);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {"\x1B[2J", "第 2 行:名称中有控制字符(U+001B);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {"a\x7F", "第 2 行:名称中有控制字符(U+007F);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {QString(QChar(0x85)), "第 2 行:名称中有控制字符(U+0085);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {QString(QChar(0x2028)), "第 2 行:名称中有控制字符(U+2028);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {QString(QChar(0x2029)), "第 2 行:名称中有控制字符(U+2029);通道名称只能是一行文字,不能含换行、制表符等控制字符"},
        {Utf8("讲台 \"PC\", 左 ·"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The first record, "fine", never matches, so any error must point at the second record's
        // line.
        EXPECT_EQ(ControlCharacterError({{NameKind::Input, 1, "fine", 1}, {NameKind::Output, 1, c.name, 2}}),
                  Utf8(c.error));
    }
}

// The name becomes the test's suffix through the lambda at the end of the instantiation. The file
// is the whole input, and error is the exact expected message.
struct FaultCase {
    const char* name;
    QByteArray file;
    const char* error;
};

class FaultyFileTest : public ::testing::TestWithParam<FaultCase> {};

// Many files open with a valid record from kHeading. Expecting no records proves that a fault
// throws away the records before it too.
TEST_P(FaultyFileTest, GivesAnErrorAndNoRecords)
{
    const NameCsvRead read = ReadNameCsv(GetParam().file);
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(read.error, Utf8(GetParam().error));
}

const QByteArray kHeading = "kind,number,name\r\nin,1,ok\r\n";

// A marked file whose rest is not UTF-8 gets the same error as one that fits neither encoding.
// IN,1 repeats in 1 because kind ignores case, while out 1 with the same number does not clash. A
// second heading is read as a record with the kind "kind".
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
        FaultCase{"SecondHeading", kHeading + "kind,number,name\r\nin,2,a\r\n",
                  "第 3 行:类别应为 in 或 out,而不是\"kind\""},
        FaultCase{"QuoteInsideUnquotedName", kHeading + "in,2,a\"b\r\n", "第 3 行:引号不成对,或引号后面还有别的字符"},
        FaultCase{"TextAfterClosingQuote", kHeading + "in,2,\"a\"b\r\n", "第 3 行:引号不成对,或引号后面还有别的字符"},
        FaultCase{"QuoteNeverClosed", kHeading + "in,2,\"a\r\nin,3,b\r\n", "第 3 行起:引号没有结束"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
