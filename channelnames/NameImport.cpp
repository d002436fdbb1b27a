/*
 * Reads and writes channel names through ADOQuery2 (inputs) and ADOQuery3 (outputs), with the
 * channel counts from ADOQuery1. PlanReading compares each record with the table row of its number
 * to make an ImportPlan. ApplyImport then edits rows by the index that plan recorded, so the
 * tables must keep their order between planning and applying.
 */
#include "NameImport.h"

#include "settings/SettingsStore.h"

#include <map>

namespace {

db::Query& Table(SettingsStore& store, NameKind kind) { return kind == NameKind::Input ? store.ADOQuery2 : store.ADOQuery3; }

int Count(SettingsStore& store, NameKind kind)
{
    // Reads the current record of ADOQuery1; its incount and outcount bound the channels an import
    // may touch.
    return store.ADOQuery1.FieldByName(kind == NameKind::Input ? "incount" : "outcount").AsInteger();
}

// Channel number -> row of the table; the first row of a number counts.
std::map<int, int> RowsByNumber(db::Query& names)
{
    std::map<int, int> rows;
    for (int row = 0; row < names.RecordCount(); ++row) {
        bool isNumber = false;
        const int number = QString::fromStdString(names.CellText(row, 0)).toInt(&isNumber);
        // A row whose number cell is not a number is left out, so it is never the target of an
        // import.
        if (isNumber) rows.emplace(number, row);
    }
    return rows;
}

}  // namespace

std::vector<NameRecord> ReadNameTables(SettingsStore& store)
{
    std::vector<NameRecord> records;
    for (const NameKind kind : {NameKind::Input, NameKind::Output}) {
        db::Query& names = Table(store, kind);
        // toInt gives 0 for a cell that is not a number, so such a row is still exported, with
        // number 0.
        for (int row = 0; row < names.RecordCount(); ++row)
            records.push_back({kind, QString::fromStdString(names.CellText(row, 0)).toInt(),
                               QString::fromStdString(names.CellText(row, 1)), 0});
    }
    return records;
}

ImportPlan PlanImport(SettingsStore& store, const std::vector<NameRecord>& records)
{
    ImportPlan plan;
    const std::map<int, int> rows[] = {RowsByNumber(store.ADOQuery2), RowsByNumber(store.ADOQuery3)};
    const int counts[] = {Count(store, NameKind::Input), Count(store, NameKind::Output)};
    for (const NameRecord& record : records) {
        const auto kind = std::size_t(record.kind == NameKind::Input ? 0 : 1);
        const auto row = rows[kind].find(record.number);
        // Example: with incount 16, in 17 is skipped even if a row 17 exists, and in 5 is skipped
        // when no row holds 5.
        if (record.number > counts[kind] || row == rows[kind].end()) {
            plan.skipped.push_back(record);
            continue;
        }
        const QString oldName = QString::fromStdString(Table(store, record.kind).CellText(row->second, 1));
        // The comparison is exact: a name differing only in case or trailing blanks counts as a
        // change.
        if (oldName == record.name)
            ++plan.unchanged;
        else
            plan.changes.push_back({record, row->second, oldName});
    }
    return plan;
}

ImportReading PlanReading(SettingsStore& store, const NameCsvRead& read)
{
    // A read error comes first; control characters are checked only in a file that read cleanly,
    // and either error gives an empty plan.
    QString error = read.error.isEmpty() ? ControlCharacterError(read.records) : read.error;
    if (!error.isEmpty()) return {read.encoding, {}, error};
    return {read.encoding, PlanImport(store, read.records), {}};
}

void ApplyImport(SettingsStore& store, const ImportPlan& plan)
{
    try {
        db::Transaction transaction(store.ADOConnection1);
        for (const NameChange& change : plan.changes) {
            db::Query& names = Table(store, change.record.kind);
            names.MoveTo(change.row);
            names.Edit();
            names.FieldByName("cap").SetAsString(change.record.name.toStdString());
            names.Post();
        }
        transaction.Commit();
    } catch (const db::Error&) {
        // Rolled back by now; the snapshots still hold the rows posted before the error.
        for (db::Query* names : {&store.ADOQuery2, &store.ADOQuery3}) {
            // Cancel drops an edit the failed Post may have left pending; Close and Open then
            // reload the rolled-back rows before the original error goes on to the caller.
            names->Cancel();
            names->Close();
            names->Open();
        }
        throw;
    }
}
