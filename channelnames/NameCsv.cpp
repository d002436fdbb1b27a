#include "NameCsv.h"

#include "protocol/Cp936.h"
#include "settings/SettingsStore.h"

#include <QList>
#include <QStringDecoder>

#include <csv.h>

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The file as UTF-8: with the mark it must be UTF-8; without it, UTF-8 when
// it is valid UTF-8, else code page 936. None when it is neither.
std::optional<QByteArray> AsUtf8(QByteArray bytes)
{
    const bool marked = bytes.startsWith(kByteOrderMark);
    if (marked) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);  // decoding happens on conversion
    if (!utf8.hasError()) return bytes;
    if (marked) return std::nullopt;
    if (auto text = protocol::Cp936ToUtf8Exact(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return QByteArray::fromStdString(*text);
    return std::nullopt;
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
    // Fed a line at a time, so that the callbacks know the line number.
    qsizetype start = 0;
    while (start < utf8.size() && error.isEmpty()) {
        qsizetype end = utf8.indexOf('\n', start);
        end = end < 0 ? utf8.size() : end + 1;
        ++splitter.line;
        const auto length = std::size_t(end - start);
        if (csv_parse(&parser, utf8.constData() + start, length, Splitter::EndOfField, Splitter::EndOfRecord,
                      &splitter) != length)
            error = QStringLiteral("第 %1 行:引号不成对,或引号后面还有别的字符").arg(splitter.line);
        start = end;
    }
    // An open quote runs to the end of the file; its record began after the last whole one.
    if (error.isEmpty() && csv_fini(&parser, Splitter::EndOfField, Splitter::EndOfRecord, &splitter) != 0)
        error = QStringLiteral("第 %1 行起:引号没有结束").arg(splitter.lastRecordLine + 1);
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
    const QString where = QStringLiteral("第 %1 行:").arg(row.line);
    if (row.fields.size() != 3)
        return {{}, where + QStringLiteral("应有 3 列(kind,number,name),实有 %1 列").arg(row.fields.size())};
    NameRecord record;
    record.line = row.line;
    const QString kind = row.fields[0].trimmed().toLower();
    if (kind == QLatin1String("in"))
        record.kind = NameKind::Input;
    else if (kind == QLatin1String("out"))
        record.kind = NameKind::Output;
    else
        return {{}, where + QStringLiteral("类别应为 in 或 out,而不是\"%1\"").arg(row.fields[0])};
    bool isNumber = false;
    record.number = row.fields[1].trimmed().toInt(&isNumber, 10);
    if (!isNumber || record.number < 1)
        return {{}, where + QStringLiteral("通道号应为正整数,而不是\"%1\"").arg(row.fields[1])};
    record.name = row.fields[2];
    if (record.name.toUcs4().size() > kNameChars)
        return {{}, where + QStringLiteral("名称超过 %1 个字符").arg(kNameChars)};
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

NameCsvRead ReadNameCsv(const QByteArray& fileBytes)
{
    const std::optional<QByteArray> utf8 = AsUtf8(fileBytes);
    if (!utf8) return {{}, QStringLiteral("文件既不是 UTF-8 也不是 GBK(代码页 936)编码的文本")};
    auto [rows, error] = SplitRows(*utf8);
    if (!error.isEmpty()) return {{}, error};

    NameCsvRead read;
    std::map<std::pair<NameKind, int>, int> seenOnLine;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 && IsHeading(rows[i])) continue;
        auto [record, fault] = ToRecord(rows[i]);
        if (!fault.isEmpty()) return {{}, fault};
        const auto [seen, isNew] = seenOnLine.emplace(std::pair(record.kind, record.number), record.line);
        if (!isNew)
            return {{}, QStringLiteral("第 %1 行:%2 %3 在第 %4 行已经出现过")
                            .arg(record.line)
                            .arg(KindText(record.kind))
                            .arg(record.number)
                            .arg(seen->second)};
        read.records.push_back(std::move(record));
    }
    if (read.records.empty()) read.error = QStringLiteral("文件中没有通道名称");
    return read;
}
