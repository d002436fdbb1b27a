#pragma once
// A main window in a temp folder of its own, over the fake serial line, with
// every message box recorded instead of shown.

#include "FakeComm.h"

#include "app/TForm1.h"
#include "settings/ModalSeam.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct ShownBox {
    QWidget* owner;
    modal::Icon icon;
    QString title;
    QString text;
};

class RecordingSeam final : public modal::Seam {
public:
    void MessageBox(QWidget* owner, modal::Icon icon, const QString& title, const QString& text) override
    {
        boxes.push_back({owner, icon, title, text});
    }
    int Exec(QDialog&) override { return 0; }  // rejected

    std::vector<ShownBox> boxes;
};

class WindowTest : public ::testing::Test {
protected:
    std::string Folder() const { return folder.path().toStdString() + "/"; }

    // mswdb.mdb through velmora-initdb, e.g. {"--port", "COM3", "--inputs", "16"}.
    void MakeDatabase(const QStringList& options = {});
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // A new window over a fresh fake line; FormCreate has run when it returns.
    std::unique_ptr<TForm1> OpenWindow();
    std::vector<std::string> SentBytes() const;

    QTemporaryDir folder;
    RecordingSeam seam;
    modal::ScopedSeam seamInPlace{seam};
};
