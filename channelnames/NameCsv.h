#pragma once
// The channel-name file: CSV with the columns kind, number, name; kind "in"
// for an input, "out" for an output. Written as UTF-8 with a byte-order mark
// (spreadsheet programs then open the Chinese correctly); read as UTF-8 with
// or without the mark, or as GBK (code page 936: what a spreadsheet saves as
// "CSV" on a Chinese system). Quoting follows RFC 4180 through libcsv.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

enum class NameKind { Input, Output };

struct NameRecord {
    NameKind kind = NameKind::Input;
    int number = 0;
    QString name;
    int line = 0;  // where it stands in the file read, from 1
};

// The file's bytes: the mark, the heading "kind,number,name", then one row a
// record, each line ended by CR LF. Names are always quoted.
QByteArray WriteNameCsv(const std::vector<NameRecord>& records);

enum class TextEncoding { Utf8, Gbk };

// "UTF-8" or "GBK".
QString EncodingName(TextEncoding encoding);

// How the file is most likely written: UTF-8 behind the mark; else the one
// reading that is valid; where both are (many GBK byte pairs are valid UTF-8
// too), the reading whose characters look more like names: Chinese
// characters in common use, Latin letters within words, against scattered
// Greek, Cyrillic, combining marks and rarely used characters. A tie reads as
// UTF-8. None when the file is neither.
std::optional<TextEncoding> GuessEncoding(const QByteArray& fileBytes);

struct NameCsvRead {
    std::vector<NameRecord> records;
    QString error;  // empty when every record is sound; else what is wrong and where
    TextEncoding encoding = TextEncoding::Utf8;  // the reading used
};

// Reads the whole file or nothing: the first fault found (encoding, quoting,
// a row without three columns, a kind or number that is not one, a heading
// not on the first row, a name longer than the name tables hold, the same
// channel twice) gives an error and no records. The heading is optional;
// blank lines are skipped. Lines end with CR LF, LF or CR alike.
// The first form reads in the guessed encoding, the second as told (a mark
// in front is skipped either way).
NameCsvRead ReadNameCsv(const QByteArray& fileBytes);
NameCsvRead ReadNameCsv(const QByteArray& fileBytes, TextEncoding encoding);

// The first record whose name holds a control character (line ends, tab,
// NUL, any other C0 or C1 control, the Unicode line and paragraph
// separators), as an error naming its line; empty when there is none. A name
// is shown on one line of a selector, so such names are not imported.
QString ControlCharacterError(const std::vector<NameRecord>& records);

// "in" or "out".
QString KindText(NameKind kind);
