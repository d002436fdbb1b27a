// Faults of the settings file, on a real file and in a process of its own:
// a file or folder the panel may only read, and the panel killed while it
// adds name rows. Start-up must work, nothing may be lost or half-written,
// and a save that cannot be made says so.

#include "SettingsFiles.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using settings_test::ReadTable;
using settings_test::TempFolder;
using Rows = std::vector<std::vector<std::string>>;

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Runs body in a child process and answers what it returned. As root the
// child first becomes the user nobody, so that file modes bind it as they
// bind an operator; the folder and its file are handed to nobody for that.
std::string RunAsOperator(const TempFolder& folder, const std::function<std::string()>& body)
{
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return "no user nobody";
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        if (chown(folder.Path().c_str(), uid, gid) != 0 || chown(folder.SettingsFile().c_str(), uid, gid) != 0)
            return "chown failed";
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string answer;
        if (geteuid() == 0 && (setgid(gid) != 0 || setuid(uid) != 0))
            answer = "could not become nobody";
        else
            answer = body();
        const ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

const std::string kTwoByTwo = "INSERT INTO swset (com, incount, outcount) VALUES ('COM2', 2, 2);" +
                              settings_test::NameRows("incap", {1, 2}) + settings_test::NameRows("outcap", {1, 2});

TEST(FileFaults, ReadOnlyFileOrFolderStartsAndRefusesTheSaveClearly)
{
    const std::string readOnly = "对不起,设置文件或它所在的文件夹是只读的,无法保存,本次没有保存任何更改!";
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {
        {"read-only file", 0755, 0444},
        {"read-only folder", 0555, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        settings_test::MakeSettingsFile(folder.Path(), kTwoByTwo);
        const std::string before = FileBytes(folder.SettingsFile());
        ASSERT_EQ(chmod(folder.SettingsFile().c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(folder.Path().c_str(), c.folderMode), 0);

        const std::string answer = RunAsOperator(folder, [&] {
            std::string seen;
            try {
                SettingsStore store;
                store.ConnectAtStartup(folder.Path());
                const BasicSettings read = ReadSwitcherSettings(store);
                seen = "started " + read.com + " " + read.inputText + "|";
                SaveSwitcherSettings(store, {"COM5", "4", "4"});
                return seen + "saved";
            } catch (const db::Error& error) {
                return seen + error.what();
            }
        });
        chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(answer, "started COM2 2|" + readOnly);
        EXPECT_EQ(FileBytes(folder.SettingsFile()), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a journal left behind";
    }
}

// Numbers 1..count in order, the first two named as made, the others empty.
void ExpectWholeRows(const Rows& rows, const char* table)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 2u) << table;
        EXPECT_EQ(rows[i][0], std::to_string(i + 1)) << table;
        EXPECT_EQ(rows[i][1], i < 2 ? "name " + std::to_string(i + 1) : "<null>") << table;
    }
}

TEST(FileFaults, KilledWhileSyncingLeavesWholeRowsAndStartsAgain)
{
    TempFolder folder;
    settings_test::MakeSettingsFile(folder.Path(), kTwoByTwo);
    const std::string file = folder.SettingsFile();

    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SettingsStore store;
            store.ConnectAtStartup(folder.Path());
            SaveSwitcherSettings(store, {"COM2", "128", "128"});
            (void)!write(started[1], "s", 1);
            SyncChannelTables(store);
            _exit(0);  // a run that ends before the kill fails the test rather than hanging it
        } catch (...) {
        }
        _exit(1);
    }
    close(started[1]);
    char signal = 0;
    ASSERT_EQ(read(started[0], &signal, 1), 1);
    close(started[0]);
    // Killed while it writes one of the rows it adds, some rows into the run:
    // the save's journal is gone when it signals, so a journal beside the file
    // is the run's, there while a row is being written.
    const std::string journal = file + "-journal";
    int status = 0;
    const auto waitForAWrite = [&] {
        while (!std::filesystem::exists(journal)) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the run ended before it was killed";
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    };
    waitForAWrite();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    waitForAWrite();
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(settings_test::QueryFile(file, "PRAGMA integrity_check"), (Rows{{"ok"}}));
    EXPECT_EQ(ReadTable(file, "swset")[0], (std::vector<std::string>{"1", "<null>", "COM2", "128", "128"}));
    const Rows inputs = ReadTable(file, "incap");
    const Rows outputs = ReadTable(file, "outcap");
    EXPECT_LT(inputs.size() + outputs.size(), 256u) << "the kill came after the run";
    ExpectWholeRows(inputs, "incap");
    ExpectWholeRows(outputs, "outcap");

    // The next start reads what is there, and the next run completes it.
    SettingsStore store;
    ASSERT_NO_THROW(store.ConnectAtStartup(folder.Path()));
    EXPECT_EQ(store.ADOQuery2.RecordCount(), static_cast<int>(inputs.size()));
    ASSERT_NO_THROW(SyncChannelTables(store));
    EXPECT_EQ(ReadTable(file, "incap").size(), 128u);
    EXPECT_EQ(ReadTable(file, "outcap").size(), 128u);
    ExpectWholeRows(ReadTable(file, "incap"), "incap");
    ExpectWholeRows(ReadTable(file, "outcap"), "outcap");
}

}  // namespace
