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

// Writes the changes row by row through the name tables, each row posted
// (durable) before the next. Throws db::Error; rows written before a failure
// stay written.
void ApplyImport(SettingsStore& store, const ImportPlan& plan);
