#include "NameCsv.h"

#include "protocol/Cp936.h"
#include "protocol/LineBreaks.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QList>
#include <QStringDecoder>

#include <csv.h>

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

QByteArray WithoutMark(const QByteArray& bytes) { return bytes.startsWith(kByteOrderMark) ? bytes.mid(3) : bytes; }

// The text as UTF-8 in the encoding given; none when it is not that encoding.
std::optional<QByteArray> AsUtf8(const QByteArray& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);  // decoding happens on conversion
        if (utf8.hasError()) return std::nullopt;
        return bytes;
    }
    if (auto text = protocol::Cp936ToUtf8Exact(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return QByteArray::fromStdString(*text);
    return std::nullopt;
}

bool IsLatinLetter(char32_t c)
{
    return (c < 0x80 && QChar::isLetter(c)) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// How unlikely each reading is for channel names: the sum over its non-ASCII
// characters, 0 for a character expected in a name, up to 3 for one that
// almost only turns up when a file is read in the wrong encoding.
int Utf8Oddness(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    int oddness = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c < 0x80) continue;
        const bool cjk = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
        if (cjk) continue;
        if (c >= 0x2000 && c <= 0x2BFF) {  // punctuation, arrows, signs
            oddness += 1;
        } else if (IsLatinLetter(c)) {
            // Within a word ("Café", "Łódź") it is a letter; alone it is more likely a GBK pair.
            const bool inWord = (i > 0 && IsLatinLetter(chars[i - 1])) ||
                                (i + 1 < chars.size() && IsLatinLetter(chars[i + 1]));
            oddness += inWord ? 0 : 2;
        } else if (c >= 0xA0 && c <= 0xBF) {  // Latin-1 signs: ¥, °, §
            oddness += 2;
        } else {
            oddness += 3;
        }
    }
    return oddness;
}

// GB2312's rows (both bytes 0xA1 and above) hold the characters in common
// use: the 3755 most frequent first (leads 0xB0 to 0xD7), then the rest of
// GB2312 and its signs; GBK's additions around them are rarely seen.
int GbkOddness(const QByteArray& bytes)
{
    int oddness = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) continue;
        if (lead == 0x80 || i + 1 == bytes.size()) {
            oddness += 3;
            continue;
        }
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        const bool gb2312 = trail >= 0xA1 && trail <= 0xFE && ((lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xF7));
        const bool mostFrequent = lead >= 0xB0 && lead <= 0xD7;
        oddness += !gb2312 ? 3 : mostFrequent ? 0 : 1;
    }
    return oddness;
}

// The records of the file as fields, each with the line it starts on.
struct Row {
    std::vector<QString> fields;
    int line = 0;
};

struct Splitter {
    std::vector<Row> rows;
    Row current;
    int line = 0;
    int lastRecordLine = 0;  // the line on which the last whole record ended

    static void EndOfField(void* data, std::size_t length, void* self)
    {
        auto& splitter = *static_cast<Splitter*>(self);
        if (splitter.current.fields.empty()) splitter.current.line = splitter.line;
        splitter.current.fields.push_back(QString::fromUtf8(static_cast<const char*>(data), qsizetype(length)));
    }
    static void EndOfRecord(int, void* self)
    {
        auto& splitter = *static_cast<Splitter*>(self);
        splitter.rows.push_back(std::exchange(splitter.current, {}));
        splitter.lastRecordLine = splitter.line;
    }
};

// Splits into rows; the error names the line where the quoting breaks.
std::pair<std::vector<Row>, QString> SplitRows(const QByteArray& utf8)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    Splitter splitter;
    QString error;
    // Fed a line at a time, so that the callbacks know the line number; a
    // line ends with CR LF, LF or CR.
    qsizetype start = 0;
    while (start < utf8.size() && error.isEmpty()) {
        qsizetype end = start;
        while (end < utf8.size() && utf8[end] != '\n' && utf8[end] != '\r') ++end;
        if (end < utf8.size()) end += utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n' ? 2 : 1;
        ++splitter.line;
        const auto length = std::size_t(end - start);
        if (csv_parse(&parser, utf8.constData() + start, length, Splitter::EndOfField, Splitter::EndOfRecord,
                      &splitter) != length)
            error = QCoreApplication::translate("NameCsv", "第 %1 行:引号不成对,或引号后面还有别的字符").arg(splitter.line);
        start = end;
    }
    // An open quote runs to the end of the file; its record began after the last whole one.
    if (error.isEmpty() && csv_fini(&parser, Splitter::EndOfField, Splitter::EndOfRecord, &splitter) != 0)
        error = QCoreApplication::translate("NameCsv", "第 %1 行起:引号没有结束").arg(splitter.lastRecordLine + 1);
    csv_free(&parser);
    return {std::move(splitter.rows), error};
}

bool IsHeading(const Row& row)
{
    return !row.fields.empty() && row.fields[0].trimmed().compare(QLatin1String("kind"), Qt::CaseInsensitive) == 0;
}

// One row as a record, or what is wrong with it.
std::pair<NameRecord, QString> ToRecord(const Row& row)
{
    const QString where = QCoreApplication::translate("NameCsv", "第 %1 行:").arg(row.line);
    if (row.fields.size() != 3)
        return {{}, where + QCoreApplication::translate("NameCsv", "应有 3 列(kind,number,name),实有 %1 列").arg(row.fields.size())};
    NameRecord record;
    record.line = row.line;
    const QString kind = row.fields[0].trimmed().toLower();
    if (kind == QLatin1String("in"))
        record.kind = NameKind::Input;
    else if (kind == QLatin1String("out"))
        record.kind = NameKind::Output;
    else
        return {{}, where + QCoreApplication::translate("NameCsv", "类别应为 in 或 out,而不是\"%1\"").arg(row.fields[0])};
    bool isNumber = false;
    record.number = row.fields[1].trimmed().toInt(&isNumber, 10);
    if (!isNumber || record.number < 1)
        return {{}, where + QCoreApplication::translate("NameCsv", "通道号应为正整数,而不是\"%1\"").arg(row.fields[1])};
    record.name = row.fields[2];
    if (record.name.toUcs4().size() > kNameChars)
        return {{}, where + QCoreApplication::translate("NameCsv", "名称超过 %1 个字符").arg(kNameChars)};
    return {record, {}};
}

}  // namespace

QString KindText(NameKind kind) { return kind == NameKind::Input ? QStringLiteral("in") : QStringLiteral("out"); }

QByteArray WriteNameCsv(const std::vector<NameRecord>& records)
{
    QByteArray file = QByteArray(kByteOrderMark) + "kind,number,name\r\n";
    for (const NameRecord& record : records) {
        const QByteArray name = record.name.toUtf8();
        QByteArray quoted(qsizetype(csv_write(nullptr, 0, name.constData(), std::size_t(name.size()))), '\0');
        csv_write(quoted.data(), std::size_t(quoted.size()), name.constData(), std::size_t(name.size()));
        file += KindText(record.kind).toLatin1() + ',' + QByteArray::number(record.number) + ',' + quoted + "\r\n";
    }
    return file;
}

QString EncodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK");
}

std::optional<TextEncoding> GuessEncoding(const QByteArray& fileBytes)
{
    if (fileBytes.startsWith(kByteOrderMark))
        return AsUtf8(fileBytes.mid(3), TextEncoding::Utf8) ? std::optional(TextEncoding::Utf8) : std::nullopt;
    const std::optional<QByteArray> utf8 = AsUtf8(fileBytes, TextEncoding::Utf8);
    const bool gbk = AsUtf8(fileBytes, TextEncoding::Gbk).has_value();
    if (!utf8) return gbk ? std::optional(TextEncoding::Gbk) : std::nullopt;
    if (!gbk) return TextEncoding::Utf8;
    return GbkOddness(fileBytes) < Utf8Oddness(QString::fromUtf8(*utf8)) ? TextEncoding::Gbk : TextEncoding::Utf8;
}

NameCsvRead ReadNameCsv(const QByteArray& fileBytes)
{
    const std::optional<TextEncoding> encoding = GuessEncoding(fileBytes);
    if (!encoding) return {{}, QCoreApplication::translate("NameCsv", "文件既不是 UTF-8 也不是 GBK(代码页 936)编码的文本"), TextEncoding::Utf8};
    return ReadNameCsv(fileBytes, *encoding);
}

NameCsvRead ReadNameCsv(const QByteArray& fileBytes, TextEncoding encoding)
{
    const std::optional<QByteArray> utf8 = AsUtf8(WithoutMark(fileBytes), encoding);
    if (!utf8)
        return {{},
                encoding == TextEncoding::Utf8 ? QCoreApplication::translate("NameCsv", "文件不是 UTF-8 编码的文本")
                                               : QCoreApplication::translate("NameCsv", "文件不是 GBK(代码页 936)编码的文本"),
                encoding};
    auto [rows, error] = SplitRows(*utf8);
    if (!error.isEmpty()) return {{}, error, encoding};

    NameCsvRead read;
    read.encoding = encoding;
    std::map<std::pair<NameKind, int>, int> seenOnLine;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 && IsHeading(rows[i])) continue;
        auto [record, fault] = ToRecord(rows[i]);
        if (!fault.isEmpty()) return {{}, fault, encoding};
        const auto [seen, isNew] = seenOnLine.emplace(std::pair(record.kind, record.number), record.line);
        if (!isNew)
            return {{},
                    QCoreApplication::translate("NameCsv", "第 %1 行:%2 %3 在第 %4 行已经出现过")
                        .arg(record.line)
                        .arg(KindText(record.kind))
                        .arg(record.number)
                        .arg(seen->second),
                    encoding};
        read.records.push_back(std::move(record));
    }
    if (read.records.empty()) read.error = QCoreApplication::translate("NameCsv", "文件中没有通道名称");
    return read;
}

QString ControlCharacterError(const std::vector<NameRecord>& records)
{
    for (const NameRecord& record : records) {
        for (const char32_t c : record.name.toUcs4()) {
            if (!protocol::BreaksLine(c)) continue;
            const QString what = c == '\r'   ? QCoreApplication::translate("NameCsv", "回车")
                                 : c == '\n' ? QCoreApplication::translate("NameCsv", "换行")
                                 : c == '\t' ? QCoreApplication::translate("NameCsv", "制表符")
                                 : c == 0    ? QCoreApplication::translate("NameCsv", "空字符")
                                             : QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
            return QCoreApplication::translate("NameCsv", "第 %1 行:名称中有控制字符(%2);通道名称只能是一行文字,不能含换行、制表符等控制字符")
                .arg(record.line)
                .arg(what);
        }
    }
    return {};
}
