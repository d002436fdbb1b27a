#pragma once
// The main window's connection and its three table queries, opened once at
// start-up and kept open for the whole run.

#include "Db.h"

#include <string>

struct SettingsStore {
    // Sets the query texts, the columns each query needs and the read-only
    // number columns; nothing is opened.
    SettingsStore();

    db::Connection ADOConnection1;
    db::Query ADOQuery1{ADOConnection1};  // swset: the SwitcherSettings record
    db::Query ADOQuery2{ADOConnection1};  // incap: input names
    db::Query ADOQuery3{ADOConnection1};  // outcap: output names

    // Connects to mswdb.mdb in exeFolder (with its trailing separator) and
    // opens swset, incap and outcap in this order. Throws db::Error; the
    // queries after a failing step stay closed.
    void ConnectAtStartup(const std::string& exeFolder);
};

// The connection string for mswdb.mdb in exeFolder.
std::string ComposeConnectionString(const std::string& exeFolder);

// Makes incap and outcap hold one row per channel up to incount/outcount.
void SyncChannelTables(SettingsStore& store);
