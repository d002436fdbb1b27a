#pragma once
// Channel names between the name tables (the main window's incap and outcap
// queries, which the name editors change too) and NameRecords.

#include "NameCsv.h"

#include <vector>

struct SettingsStore;

// Every row of both tables, inputs first, in the tables' order, with the
// number and name they hold.
std::vector<NameRecord> ReadNameTables(SettingsStore& store);

struct NameChange {
    NameRecord record;  // the new name
    int row = 0;        // its row in the name table
    QString oldName;
};

struct ImportPlan {
    std::vector<NameChange> changes;   // names that differ, in the file's order
    std::vector<NameRecord> skipped;   // channels outside the current matrix
    int unchanged = 0;                 // names that already stand as in the file
};

// What the records would change. A channel belongs to the current matrix when
// its number is 1 to the input (output) count of the settings and the name
// table holds a row with that number.
ImportPlan PlanImport(SettingsStore& store, const std::vector<NameRecord>& records);

// What importing a file read in one encoding would change, or why it
// cannot be imported (a fault of the file, a name with a control character).
struct ImportReading {
    TextEncoding encoding = TextEncoding::Utf8;
    ImportPlan plan;
    QString error;  // empty when the plan may be imported
};
ImportReading PlanReading(SettingsStore& store, const NameCsvRead& read);

// Writes the changes through the name tables in one transaction: every row
// or none. On an error nothing of the import is in the file, no edit is left
// pending and the tables are read again, so that they hold what the file
// holds; then the error is thrown on (db::Error).
void ApplyImport(SettingsStore& store, const ImportPlan& plan);
