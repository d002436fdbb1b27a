// The channel-name file's reader on any file content, in the guessed
// encoding and in each one told.

#include "FuzzCheck.h"

#include "channelnames/NameCsv.h"
#include "settings/SettingsStore.h"

#include <QList>

#include <set>
#include <utility>

namespace {

void CheckRead(const NameCsvRead& read)
{
    // The whole file or nothing.
    FUZZ_CHECK(read.error.isEmpty() != read.records.empty());
    std::set<std::pair<NameKind, int>> channels;
    int line = 1;
    for (const NameRecord& record : read.records) {
        FUZZ_CHECK(record.number >= 1);
        FUZZ_CHECK(record.name.toUcs4().size() <= kNameChars);
        FUZZ_CHECK(record.line >= line);  // in the file's order
        line = record.line;
        FUZZ_CHECK(channels.emplace(record.kind, record.number).second);
        FUZZ_CHECK(fuzz::IsValidUtf8(record.name.toStdString()));
    }
}

bool SameRecords(const std::vector<NameRecord>& a, const std::vector<NameRecord>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].number != b[i].number || a[i].name != b[i].name) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

    const NameCsvRead guessed = ReadNameCsv(file);
    CheckRead(guessed);
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Gbk}) {
        const NameCsvRead told = ReadNameCsv(file, encoding);
        CheckRead(told);
        FUZZ_CHECK(told.encoding == encoding);
    }
    // The guess is one of the readings.
    if (GuessEncoding(file)) {
        const NameCsvRead again = ReadNameCsv(file, *GuessEncoding(file));
        FUZZ_CHECK(again.error == guessed.error && SameRecords(again.records, guessed.records));
    }
    if (guessed.records.empty()) return 0;

    // What is read, written again, reads back the same.
    const NameCsvRead back = ReadNameCsv(WriteNameCsv(guessed.records));
    FUZZ_CHECK(back.error.isEmpty());
    FUZZ_CHECK(back.encoding == TextEncoding::Utf8);
    FUZZ_CHECK(SameRecords(back.records, guessed.records));

    // A name the import would take stands on one line.
    if (ControlCharacterError(guessed.records).isEmpty())
        for (const NameRecord& record : guessed.records)
            FUZZ_CHECK(!record.name.contains(QLatin1Char('\n')) && !record.name.contains(QLatin1Char('\r')));
    return 0;
}
