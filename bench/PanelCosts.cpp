// 7. The panel's own costs: start-up to the window shown, beyond the 400 ms
// of waits its start-up holds, beside a bare Qt window; and SyncChannelTables
// growing the name tables from 32 to 128 beside the same inserts in one
// transaction.

#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"

#include "settings/SettingsStore.h"
#include "settings/SqliteHandle.h"
#include "sim/PtyPair.h"
#include "window/TForm1.h"

#include <QMainWindow>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A start-up holds 400 ms of waits and a sync a few hundred commits, so these
// take fewer samples than the line figures: a tenth and a fiftieth (Fewer).

std::vector<Row> Startup()
{
    const std::string measure = "7 start-up: to window shown";
    sim::PtyPair pty;
    const ShortLink link("vb", pty.SlavePath());
    SettingsFolder folder("velmora-bench-startup", link.Path());

    std::vector<double> panel;
    std::vector<double> bare;
    for (std::size_t i = 0; i < Fewer(10); ++i) {
        auto start = Clock::now();
        {
            TForm1 form(folder.Folder());
            WaitShown(form);
            panel.push_back(Micros(Clock::now() - start - milliseconds(400)));
        }
        start = Clock::now();
        {
            QMainWindow window;
            WaitShown(window);
            bare.push_back(Micros(Clock::now() - start));
        }
    }
    return {{measure, "bare QMainWindow", "us", Summarise(bare), ""},
            {measure, "TForm1", "us", Summarise(panel), "less its 400 ms of waits"}};
}

// Puts the pristine 32 x 32 settings file back in the working folder.
void Restore(const SettingsFolder& from, const SettingsFolder& to)
{
    fs::copy_file(from.File(), to.File(), fs::copy_options::overwrite_existing);
}

std::vector<Row> ChannelSync()
{
    const std::string measure = "7 SyncChannelTables 32 -> 128";
    SettingsFolder pristine("velmora-bench-sync", "COM1");
    SettingsFolder work("velmora-bench-sync-work", "COM1");
    const std::string password = db::ParseConnectionString(ComposeConnectionString(work.Folder())).password;

    std::vector<double> sync;
    std::vector<double> oneTransaction;
    for (std::size_t i = 0; i < Fewer(50); ++i) {
        Restore(pristine, work);
        {
            SettingsStore store;
            store.ConnectAtStartup(work.Folder());
            SaveSwitcherSettings(store, {"COM1", "128", "128"});
            const auto start = Clock::now();
            SyncChannelTables(store);
            sync.push_back(Micros(Clock::now() - start));
        }
        Restore(pristine, work);
        {
            db::SqliteDatabase database;
            database.Open(work.File().string(), false);
            database.Execute("PRAGMA key = '" + password + "'");
            // The key is derived on first use, as the store does when it connects.
            database.Execute("SELECT count(*) FROM swset");
            const auto start = Clock::now();
            database.Execute("BEGIN");
            for (const char* table : {"incap (inc)", "outcap (outc)"}) {
                db::Statement insert(database, std::string("INSERT INTO ") + table + " VALUES (?)");
                for (int channel = 33; channel <= 128; ++channel) {
                    insert.BindInteger(1, channel);
                    insert.Step();
                    insert.Reset();
                }
            }
            database.Execute("COMMIT");
            oneTransaction.push_back(Micros(Clock::now() - start));
        }
    }
    return {{measure, "one transaction", "us", Summarise(oneTransaction), "the same 192 inserts"},
            {measure, "SyncChannelTables", "us", Summarise(sync), "a commit per row"}};
}

}  // namespace

std::vector<Row> PanelCosts()
{
    std::vector<Row> rows = Startup();
    for (Row& row : ChannelSync())
        rows.push_back(std::move(row));
    return rows;
}

}  // namespace bench
