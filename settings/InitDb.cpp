// velmora-initdb FOLDER [--port NAME] [--inputs N] [--outputs N]
// Creates FOLDER/mswdb.mdb: the three tables, the password, one settings row
// and one unnamed row per channel. Never overwrites an existing file.

#include "SqliteHandle.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Fields not given on the command line keep these defaults: port COM1, 32 inputs and 32 outputs.
struct Options {
    std::filesystem::path folder;
    std::string port = "COM1";
    int inputs = 32;
    int outputs = 32;
};

constexpr const char* kUsage = "usage: velmora-initdb FOLDER [--port NAME] [--inputs N] [--outputs N]\n";

// TextToInteger also accepts hex forms, so "$20" or "0x20" gives 32. Text that is not a number
// throws from TextToInteger, before the range check here runs.
int ChannelCount(const std::string& text)
{
    const int count = db::TextToInteger(text);
    if (count < 1 || count > 128) throw db::Error("a channel count must be 1 to 128, not " + text);
    return count;
}

// An option is taken only when a value follows it. A trailing "--inputs" falls to the last branch
// and is reported as unexpected, because it starts with "--". A second folder is refused, while a
// repeated option keeps its last value.
Options ParseArguments(int argc, char** argv)
{
    Options options;
    bool haveFolder = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--port" && hasValue) options.port = argv[++i];
        else if (argument == "--inputs" && hasValue) options.inputs = ChannelCount(argv[++i]);
        else if (argument == "--outputs" && hasValue) options.outputs = ChannelCount(argv[++i]);
        else if (!haveFolder && !argument.starts_with("--")) {
            options.folder = argument;
            haveFolder = true;
        } else {
            throw db::Error(std::string("unexpected argument ") + argument);
        }
    }
    if (!haveFolder) throw db::Error("no folder given");
    return options;
}

void FillNameTable(const db::SqliteDatabase& database, const std::string& table, const std::string& column, int count)
{
    // A table or column name cannot be bound as a parameter, so both are joined into the text. A
    // single prepared insert is then reused for every row.
    db::Statement insert(database, "INSERT INTO " + table + " (" + column + ", cap) VALUES (?, '')");
    for (int channel = 1; channel <= count; ++channel) {
        insert.BindInteger(1, channel);
        insert.Step();
        // Reset readies the finished insert for the next binding, giving rows numbered 1 to count,
        // each with an empty cap.
        insert.Reset();
    }
}

void WriteContent(db::SqliteDatabase& database, const Options& options)
{
    // SQLCipher needs the key before any other statement touches the new file.
    database.Execute("PRAGMA key = '482917'");
    // BEGIN leaves a transaction open until the COMMIT below. If anything between them throws, no
    // COMMIT runs and Create deletes the file.
    database.Execute(
        "BEGIN;"
        "CREATE TABLE swset  (id INTEGER PRIMARY KEY AUTOINCREMENT, swid INTEGER, com VARCHAR(10), incount INTEGER, "
        "outcount INTEGER);"
        "CREATE TABLE incap  (inc INTEGER, cap VARCHAR(200));"
        "CREATE TABLE outcap (outc INTEGER, cap VARCHAR(200));");
    // The id column fills itself through AUTOINCREMENT, and swid stays NULL.
    db::Statement settings(database, "INSERT INTO swset (com, incount, outcount) VALUES (?, ?, ?)");
    settings.BindText(1, options.port);
    settings.BindInteger(2, options.inputs);
    settings.BindInteger(3, options.outputs);
    settings.Step();
    FillNameTable(database, "incap", "inc", options.inputs);
    FillNameTable(database, "outcap", "outc", options.outputs);
    database.Execute("COMMIT");
}

void Create(const Options& options)
{
    const std::filesystem::path file = options.folder / "mswdb.mdb";
    // The existence check comes before any folder is created or any file is opened. An existing
    // database is therefore never touched.
    if (std::filesystem::exists(file)) throw db::Error(file.string() + " exists already; it is left as it is");
    std::filesystem::create_directories(options.folder);

    db::SqliteDatabase database;
    database.Open(file.string(), true);
    try {
        WriteContent(database, options);
    } catch (...) {
        // A half-made file would be refused by the next run and by the panel.
        database.Reset();
        // The handle is closed by Reset before the file is removed. The rethrow then lets main
        // report the original cause.
        std::filesystem::remove(file);
        throw;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Any std::exception from parsing or creation prints its text with the usage line and exits
    // with failure.
    try {
        Create(ParseArguments(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "velmora-initdb: " << error.what() << "\n" << kUsage;
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
