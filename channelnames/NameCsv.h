#pragma once
// The channel-name file: CSV with the columns kind, number, name; kind "in"
// for an input, "out" for an output. Written as UTF-8 with a byte-order mark
// (spreadsheet programs then open the Chinese correctly); read as UTF-8 with
// or without the mark, or as code page 936 (what a spreadsheet saves as
// "CSV" on a Chinese system). Quoting follows RFC 4180 through libcsv.

#include <QByteArray>
#include <QString>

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

struct NameCsvRead {
    std::vector<NameRecord> records;
    QString error;  // empty when every record is sound; else what is wrong and where
};

// Reads the whole file or nothing: the first fault found (encoding, quoting,
// a row without three columns, a kind or number that is not one, a name
// longer than the name tables hold, the same channel twice) gives an error
// and no records. The heading is optional; blank lines are skipped.
NameCsvRead ReadNameCsv(const QByteArray& fileBytes);

// "in" or "out".
QString KindText(NameKind kind);
