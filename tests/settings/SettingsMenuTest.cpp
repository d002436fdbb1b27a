// The settings menu of the whole main window over the app's stand-in serial
// line: start-up from the store, and the flows after each dialog.

#include "FakeComm.h"
#include "ScriptedSeam.h"
#include "TypeText.h"
#include "SettingsFiles.h"
#include "window/TForm1.h"
#include "window/NameEditor.h"
#include "window/TForm2.h"
#include "window/TForm3.h"
#include "ui_TForm1.h"
#include "ui_TForm2.h"
#include "ui_TForm3.h"

#include <QComboBox>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

namespace {

using namespace std::chrono_literals;
using settings_test::TempFolder;

// Each item's text in list order, for comparing a whole selector at once.
QStringList Entries(const QComboBox& selector)
{
    QStringList entries;
    for (int i = 0; i < selector.count(); ++i) entries << selector.itemText(i);
    return entries;
}

// Reads the whole file byte for byte, so a test can prove the file was left exactly as it was.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream truncates, writes and closes before the statement ends.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Another program holding the settings file: the sqlcipher tool inside a
// transaction begun with begin ("BEGIN EXCLUSIVE" keeps every other
// connection out, "BEGIN IMMEDIATE" only other writers), until destroyed.
class OtherProgramsLock {
public:
    OtherProgramsLock(const std::string& file, const char* begin)
    {
        tool.start("sqlcipher", {QString::fromStdString(file)});
        // The count answers "1" for a file holding kSixteenByEight's single swset row; the answer
        // arriving shows the begin statement ran.
        tool.write(QByteArray("PRAGMA key = '482917';\n") + begin + ";\nSELECT count(*) FROM swset;\n");
        // It holds the lock once it has answered.
        while (!tool.canReadLine() && tool.waitForReadyRead(5000)) {
        }
        // If the tool never answers, each wait gives up after 5 seconds and the empty line fails
        // here.
        EXPECT_EQ(tool.readLine().trimmed(), "1");
    }
    ~OtherProgramsLock()
    {
        // Closing the tool's input lets it reach end of input and exit, which ends the open
        // transaction uncommitted and releases the lock.
        tool.closeWriteChannel();
        tool.waitForFinished();
    }

private:
    QProcess tool;
};

// The exact text expected whenever the file stays locked; DamagedOrLocked also compares against it
// to pick the case that takes the lock.
const QString kLocked = "对不起,设置文件被其它软件锁定,等待2秒后仍无法读写,本次没有保存任何更改!";

// One swset row with swid left NULL (its id becomes 1), input names 1 to 3 and output names 1 and
// 2.
const std::string kSixteenByEight = "INSERT INTO swset (com, incount, outcount) VALUES ('COM2', 16, 8);" +
                                    settings_test::NameRows("incap", {1, 2, 3}) + settings_test::NameRows("outcap", {1, 2});

class SettingsMenu : public ::testing::Test {
protected:
    void MakeFile(const std::string& statements) { settings_test::MakeSettingsFile(folder.Path(), statements); }
    std::unique_ptr<TForm1> OpenWindow(const TempFolder& where)
    {
        fakecomm::Reset();
        auto window = std::make_unique<TForm1>(where.Path());
        window->show();
        return window;
    }
    std::unique_ptr<TForm1> OpenWindow() { return OpenWindow(folder); }
    // Started over COM2, 16 inputs and 8 outputs, three input and two output names.
    std::unique_ptr<TForm1> OpenSixteenByEight()
    {
        MakeFile(kSixteenByEight);
        return OpenWindow();
    }

    TempFolder folder;
    ScriptedSeam seam;
    // Declared after seam, so it is built from a complete seam and destroyed before it.
    modal::ScopedSeam seamInPlace{seam};
};

TEST_F(SettingsMenu, StartsFromTheStoreInAFolderNamedWithSemicolons)
{
    // A ";" in the folder name checks that the path reaches the store whole.
    TempFolder odd("velmora;start");
    settings_test::MakeSettingsFile(odd.Path(), kSixteenByEight);
    const auto window = OpenWindow(odd);
    EXPECT_EQ(window->ui().Label5->text(), "矩阵大小:16*8");
    EXPECT_EQ(window->ui().Label4->text(), "通讯口:COM2");
    EXPECT_EQ(Entries(*window->ui().bsSkinComboBox1), (QStringList{"1 name 1", "2 name 2", "3 name 3"}));
    EXPECT_EQ(Entries(*window->ui().bsSkinComboBox2), (QStringList{"1 name 1", "2 name 2"}));
    // Exactly one opening, of the port read from the store.
    EXPECT_EQ(fakecomm::TheLine().openedNames, (std::vector<std::string>{"COM2"}));
    EXPECT_TRUE(seam.boxes.empty());
}

TEST_F(SettingsMenu, EmptySettingsTableStartsWithEmptyLabelsAndThePortWarning)
{
    // Schema only, so swset has no row and the port name is empty.
    MakeFile("");
    const auto window = OpenWindow();
    EXPECT_EQ(window->ui().Label5->text(), "矩阵大小:*");
    EXPECT_EQ(window->ui().Label4->text(), "通讯口:");
    // The only box is the failed port opening; reading an empty table shows none.
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "系统提示");
    EXPECT_EQ(seam.boxes[0].text, "对不起,打开串口失败!可能此串口不存在或被其它软件占用!");
}

TEST_F(SettingsMenu, StoreThatWillNotOpenIsShownAndNothingIsOpenedOrSent)
{
    struct Case {
        const char* what;
        std::string password;
        std::string schema;
        QString shown;
    };
    const Case cases[] = {
        {"missing file", "", "", "Could not find file '"},
        {"wrong password", "000000", std::string(settings_test::kSchema), "Not a valid password."},
        {"missing column", "482917",
         "CREATE TABLE swset (id INTEGER PRIMARY KEY, swid INTEGER, com VARCHAR(10), incount INTEGER);",
         "Field 'outcount' not found in table 'swset'"},  // ends in a quote: no full stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder where;
        // An empty password skips making the file, which gives the missing-file case.
        if (!c.password.empty()) settings_test::MakeSettingsFile(where.Path(), "", c.password, c.schema);
        // The seam is shared by every case, so boxes from the previous case are dropped.
        seam.boxes.clear();
        const auto window = OpenWindow(where);
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(seam.boxes.size(), 1u);
        EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Error);
        // A prefix check, since the missing-file text goes on to name the path.
        EXPECT_TRUE(seam.boxes[0].text.startsWith(c.shown)) << seam.boxes[0].text.toStdString();
        EXPECT_EQ(window->ui().bsSkinComboBox1->count(), 0);
        EXPECT_TRUE(fakecomm::TheLine().openedNames.empty());
        EXPECT_TRUE(fakecomm::TheLine().sent.empty());
    }
}

TEST_F(SettingsMenu, ConfirmedBasicSettingsSaveSyncRefillAndReconnect)
{
    const auto window = OpenSixteenByEight();
    // Output 2 is chosen so the test can see the selection fall back to 0 once the output list
    // shrinks to one entry.
    window->ui().bsSkinComboBox2->setCurrentIndex(1);
    // Start-up bytes are dropped so only what follows the confirmed dialog is checked.
    fakecomm::TheLine().sent.clear();
    seam.scripts.push_back([](QDialog& dialog) {
        auto& form = static_cast<TForm2&>(dialog);
        EXPECT_EQ(form.ui().bsSkinComboBox1->currentText(), "COM2");
        EXPECT_EQ(form.ui().bsSkinEdit1->text(), "16");
        // Index 4 is the entry the saved row shows as COM5.
        form.ui().bsSkinComboBox1->setCurrentIndex(4);
        form.ui().bsSkinEdit1->setText("5");
        // "$" marks a hexadecimal number, as "$20" saving 32 in the store test shows; "$1" saves
        // as 1.
        form.ui().bsSkinEdit2->setText("$1");
        // RzBmpButton5 confirms the dialog; RzBmpButton1 in the next test cancels it.
        form.ui().RzBmpButton5->click();
    });
    window->ui().dddd1->trigger();

    // Columns are id, swid, com, incount, outcount: id 1, swid still NULL, then the three edited
    // values.
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0],
              (std::vector<std::string>{"1", "<null>", "COM5", "5", "1"}));
    // Inputs 4 and 5 have no name rows, so their entries are the number and a space.
    EXPECT_EQ(Entries(*window->ui().bsSkinComboBox1),
              (QStringList{"1 name 1", "2 name 2", "3 name 3", "4 ", "5 "}));
    EXPECT_EQ(Entries(*window->ui().bsSkinComboBox2), (QStringList{"1 name 1"}));
    EXPECT_EQ(window->ui().bsSkinComboBox2->currentIndex(), 0);
    EXPECT_EQ(window->ui().Label5->text(), "矩阵大小:5*1");
    EXPECT_EQ(window->ui().Label4->text(), "通讯口:COM5");
    EXPECT_EQ(fakecomm::TheLine().openedNames.back(), "COM5");
    // After reconnecting, the window sends GETID and then the query, at least 300 ms apart.
    ASSERT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"GETID", "00QUERY00"}));
    const auto& sent = fakecomm::TheLine().sent;
    EXPECT_GE(sent[1].at - sent[0].at, 300ms);
}

TEST_F(SettingsMenu, CancelledBasicSettingsChangeNothing)
{
    const auto window = OpenSixteenByEight();
    window->ui().bsSkinComboBox1->setCurrentIndex(2);
    fakecomm::TheLine().sent.clear();
    seam.scripts.push_back([](QDialog& dialog) {
        auto& form = static_cast<TForm2&>(dialog);
        form.ui().bsSkinEdit1->setText("99");
        form.ui().RzBmpButton1->click();
    });
    window->ui().dddd1->trigger();
    // Column 3 is incount, still 16 rather than the typed 99.
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0][3], "16");
    EXPECT_EQ(window->ui().bsSkinComboBox1->currentIndex(), 2);
    EXPECT_TRUE(fakecomm::SentBytes().empty());
    // Only the start-up opening: cancelling does not reconnect.
    EXPECT_EQ(fakecomm::TheLine().openedNames.size(), 1u);
}

TEST_F(SettingsMenu, ConfirmedMachineIdIsSentThenAskedForAgain)
{
    const auto window = OpenSixteenByEight();
    // A reply fed in as if read from the line; its 7 bytes give the matrix ID 42.
    window->comm().OnReceiveData(&window->comm(), "MSWID42", 7);
    ASSERT_EQ(window->GetMatrixId(), "42");
    fakecomm::TheLine().sent.clear();
    seam.scripts.push_back([](QDialog& dialog) {
        auto& form = static_cast<TForm3&>(dialog);
        EXPECT_EQ(form.ui().bsSkinEdit2->text(), "42");
        // The surrounding spaces are dropped before sending, so the command carries just 7.
        form.ui().bsSkinEdit2->setText(" 7 ");
        form.ui().RzBmpButton5->click();
    });
    window->ui().ID1->trigger();
    ASSERT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"DYT7", "GETID"}));
    const auto& sent = fakecomm::TheLine().sent;
    EXPECT_GE(sent[1].at - sent[0].at, 200ms);
    // The ID is cleared and the label shows failure until the machine answers again.
    EXPECT_EQ(window->GetMatrixId(), "");
    EXPECT_EQ(window->ui().Label3->text(), "矩阵ID：获取失败");
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].text, "机器重新上电后才能生效");

    // Cancelled: nothing sent, the ID kept.
    window->comm().OnReceiveData(&window->comm(), "MSWID07", 7);
    fakecomm::TheLine().sent.clear();
    // No script is queued, so the seam rejects the dialog unshown, which is the cancelled path.
    window->ui().ID1->trigger();
    EXPECT_TRUE(fakecomm::SentBytes().empty());
    // Still the ID from the reply given just before.
    EXPECT_EQ(window->GetMatrixId(), "07");
}

TEST_F(SettingsMenu, NameTypedInTheEditorShowsInTheSelectorAtOnce)
{
    const auto window = OpenSixteenByEight();
    window->ui().bsSkinComboBox1->setCurrentIndex(2);
    window->ui().bsSkinComboBox2->setCurrentIndex(1);
    seam.scripts.push_back([](QDialog& dialog) {
        QTableView& grid = static_cast<NameEditor&>(dialog).grid();
        // Row 1, column 1 is the name of input 2.
        const QModelIndex cell = grid.model()->index(1, 1);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The cell's line editor exists only while the cell is being edited.
        QLineEdit* line = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        // Nothing commits the edit explicitly; the dialog closing is enough for the name to reach
        // the selector and the file.
        TypeText(*line, "舞台");
    });
    window->ui().N1->trigger();
    EXPECT_EQ(Entries(*window->ui().bsSkinComboBox1), (QStringList{"1 name 1", "2 舞台", "3 name 3"}));
    // The refilled input selector goes back to its first entry, while the output selector keeps
    // its choice.
    EXPECT_EQ(window->ui().bsSkinComboBox1->currentIndex(), 0);
    EXPECT_EQ(window->ui().bsSkinComboBox2->currentIndex(), 1);
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "incap")[1][1], "舞台");

    // An empty script: the seam closes the output name editor, which still resets the output
    // selector to 0.
    seam.scripts.push_back([](QDialog&) {});
    window->ui().N2->trigger();
    EXPECT_EQ(window->ui().bsSkinComboBox2->currentIndex(), 0);
}

// A damaged or locked settings file at start-up: the window comes up with the
// error shown and nothing read, and the file is left exactly as it was.
TEST_F(SettingsMenu, DamagedOrLockedFileAtStartUpIsShownAndLeftAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> damage;  // on a valid file
        QString shown;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& file) {
             // The fixed seed gives the same 8192 bytes on every run.
             std::mt19937 random(11);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             WriteBytes(file, bytes);
         },
         "Not a valid password."},
        {"cut short",
         [](const std::string& file) {
             const std::string bytes = FileBytes(file);
             // Half the file keeps a readable start, so the key is accepted but later pages are
             // missing.
             WriteBytes(file, bytes.substr(0, bytes.size() / 2));
         },
         "database disk image is malformed."},
        {"held by another program", [](const std::string&) {}, kLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder where;
        settings_test::MakeSettingsFile(where.Path(), kSixteenByEight);
        c.damage(where.SettingsFile());
        // Taken after the damage and before the window opens, so it shows whether the window wrote
        // anything.
        const std::string before = FileBytes(where.SettingsFile());
        {
            // Inside this block so the lock and the window are both gone before the bytes are
            // compared.
            std::optional<OtherProgramsLock> lock;
            // EXCLUSIVE keeps even readers out, so the start-up read waits and then gives up.
            if (c.shown == kLocked) lock.emplace(where.SettingsFile(), "BEGIN EXCLUSIVE");
            seam.boxes.clear();
            const auto window = OpenWindow(where);
            EXPECT_TRUE(window->isVisible());
            ASSERT_EQ(seam.boxes.size(), 1u);
            EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Error);
            EXPECT_EQ(seam.boxes[0].text.toStdString(), c.shown.toStdString());
            EXPECT_EQ(window->ui().bsSkinComboBox1->count(), 0);
            EXPECT_TRUE(fakecomm::TheLine().openedNames.empty());
        }
        EXPECT_EQ(FileBytes(where.SettingsFile()), before);
    }
}

// A save while another program writes the file: the wait ends, the operator
// is told that nothing was saved, nothing after the save runs, and the file
// keeps what it held.
TEST_F(SettingsMenu, SaveWhileAnotherProgramWritesTheFileChangesNothing)
{
    const auto window = OpenSixteenByEight();
    const std::string before = FileBytes(folder.SettingsFile());
    {
        // IMMEDIATE still lets the already-started window read but blocks its write.
        OtherProgramsLock lock(folder.SettingsFile(), "BEGIN IMMEDIATE");
        seam.scripts.push_back([](QDialog& dialog) {
            auto& form = static_cast<TForm2&>(dialog);
            form.ui().bsSkinComboBox1->setCurrentIndex(4);
            form.ui().bsSkinEdit1->setText("20");
            form.ui().RzBmpButton5->click();
        });
        window->ui().dddd1->trigger();
        ASSERT_EQ(seam.boxes.size(), 1u);
        EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Error);
        EXPECT_EQ(seam.boxes[0].text.toStdString(), kLocked.toStdString());
        // No reconnect after the failed save, and the input list keeps its three entries.
        EXPECT_EQ(fakecomm::TheLine().openedNames, (std::vector<std::string>{"COM2"}));
        EXPECT_EQ(window->ui().bsSkinComboBox1->count(), 3);
    }
    // Compared after the lock is released, so both the bytes and the row read as before.
    EXPECT_EQ(FileBytes(folder.SettingsFile()), before);
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0],
              (std::vector<std::string>{"1", "<null>", "COM2", "16", "8"}));
}

}  // namespace
