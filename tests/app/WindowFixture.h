#pragma once
// A main window in a temp folder of its own, over the fake serial line, with
// every message box recorded instead of shown.

#include "FakeComm.h"

#include "modal/ModalSeam.h"
#include "tests/settings/ScriptedSeam.h"
#include "window/TForm1.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    std::string Folder() const { return folder.path().toStdString() + "/"; }

    // mswdb.mdb through velmora-initdb, e.g. {"--port", "COM3", "--inputs", "16"}.
    void MakeDatabase(const QStringList& options = {});
    // A settings file whose settings table holds no row: no port, no counts.
    void MakeDatabaseWithoutSettingsRow();
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // A new window over a fresh fake line; FormCreate has run when it returns.
    std::unique_ptr<TForm1> OpenWindow();

    QTemporaryDir folder;
    ScriptedSeam seam;  // no scripts: every dialog is cancelled
    modal::ScopedSeam seamInPlace{seam};
};
