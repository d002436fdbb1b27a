/*
 * Implements the WindowTest helpers: a settings database built by running the velmora-initdb tool,
 * raw files written into the temp folder, and windows opened over a reset fake line.
 */
#include "WindowFixture.h"

#include "settings/SettingsStore.h"

#include <QProcess>

#include <fstream>

void WindowTest::MakeDatabase(const QStringList& options)
{
    ASSERT_EQ(QProcess::execute(VELMORA_INITDB, QStringList{folder.path()} + options), 0);
}

void WindowTest::MakeDatabaseWithoutSettingsRow()
{
    MakeDatabase();
    SettingsStore store;
    store.ConnectAtStartup(Folder());
    store.ADOQuery1.Delete();
}

void WindowTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream(Folder() + name, std::ios::binary) << bytes;
}

std::unique_ptr<TForm1> WindowTest::OpenWindow()
{
    // Resetting first means openedNames and sent hold only this window's start-up traffic.
    fakecomm::Reset();
    return std::make_unique<TForm1>(Folder());
}

