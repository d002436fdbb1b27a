#pragma once
// The main window's connection and its three table queries, opened once at
// start-up and kept open for the whole run.

#include "Db.h"

#include <string>

// What a channel name (the cap column of incap and outcap) holds at most, in characters.
inline constexpr int kNameChars = 200;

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

// SwitcherSettings as the basic settings dialog shows and hands it back:
// the counts as text, as typed.
struct BasicSettings {
    std::string com;  // empty when no port is chosen
    std::string inputText;
    std::string outputText;
};

// The first row of swset; an empty table reads as empty texts.
BasicSettings ReadSwitcherSettings(SettingsStore& store);
// Changes the first row (adds it to an empty table) and posts it; the count
// columns convert their texts to integers. Throws db::Error.
void SaveSwitcherSettings(SettingsStore& store, const BasicSettings& values);

// The connection string for mswdb.mdb in exeFolder.
std::string ComposeConnectionString(const std::string& exeFolder);

// Makes incap and outcap hold one row per channel up to incount/outcount.
void SyncChannelTables(SettingsStore& store);
