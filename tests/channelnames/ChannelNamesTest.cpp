// Channel names out of and into the main window's name tables through the
// tools menu: the file chosen and the preview answered through the modal
// seam, the settings file read behind the panel's back.

#include "channelnames/ChannelNames.h"
#include "channelnames/ImportPreview.h"
#include "channelnames/NameImport.h"
#include "ui_ImportPreview.h"

#include "modal/ModalSeam.h"
#include "protocol/Cp936.h"
#include "tests/app/FakeComm.h"
#include "tests/app/ToolsMenuEntry.h"
#include "tests/settings/ScriptedSeam.h"
#include "tests/settings/SettingsFiles.h"
#include "ui_TForm1.h"
#include "window/TForm1.h"

#include <QFile>
#include <QFileDialog>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using settings_test::ReadTable;
using Table = std::vector<std::vector<std::string>>;

class ChannelNamesTest : public ::testing::Test {
protected:
    // 3 inputs and 2 outputs, named "name n".
    void SetUp() override
    {
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 3, 2);" +
                                                           settings_test::NameRows("incap", {1, 2, 3}) +
                                                           settings_test::NameRows("outcap", {1, 2}));
        fakecomm::Reset();
        window = std::make_unique<TForm1>(folder.Path(), nullptr, [](TForm1& w) { new ChannelNames(w.panel()); });
    }

    // The panel starts again on its settings file (changed behind its back).
    void Reopen()
    {
        window.reset();
        window = std::make_unique<TForm1>(folder.Path(), nullptr, [](TForm1& w) { new ChannelNames(w.panel()); });
    }

    QString PathOf(const char* name) const { return QString::fromStdString(folder.Path()) + name; }

    void WriteFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile(const char* name) const
    {
        QFile file(PathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The operator picks this file in the next file dialog.
    void ChooseFile(const QString& path)
    {
        seam.scripts.push_back([path](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(path);
            dialog.accept();
        });
    }

    // The operator looks at the preview and imports (or cancels).
    void AnswerPreview(bool import)
    {
        seam.scripts.push_back([this, import](QDialog& dialog) {
            preview = dynamic_cast<ImportPreview*>(&dialog);
            ASSERT_NE(preview, nullptr);
            previewSummary = preview->ui().SummaryLabel->text();
            previewSkipped = preview->ui().SkippedLabel->isVisibleTo(preview) ? preview->ui().SkippedLabel->text() : "";
            previewRows = Rows(*preview);
            (import ? preview->ui().ImportButton : preview->ui().CancelButton)->click();
        });
    }

    // The table of the preview as "kind|number|old|new" rows.
    static QStringList Rows(ImportPreview& shown)
    {
        QStringList rows;
        QTableWidget& table = *shown.ui().ChangeTable;
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column) cells << table.item(row, column)->text();
            rows << cells.join('|');
        }
        return rows;
    }

    // Imports the file; the preview, if one comes, is answered so.
    void Import(const char* name, bool answerImport = false)
    {
        ChooseFile(PathOf(name));
        AnswerPreview(answerImport);
        ToolsMenuEntry(*window, QStringLiteral("导入通道名称...")).trigger();
        seam.scripts.clear();  // no preview came
    }

    Table Inputs() const { return ReadTable(folder.SettingsFile(), "incap"); }
    Table Outputs() const { return ReadTable(folder.SettingsFile(), "outcap"); }

    settings_test::TempFolder folder;
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    std::unique_ptr<TForm1> window;
    ImportPreview* preview = nullptr;
    QString previewSummary;
    QString previewSkipped;
    QStringList previewRows;
};

TEST_F(ChannelNamesTest, ExportWritesBothTablesToOneFile)
{
    ChooseFile(PathOf("names.csv"));
    ToolsMenuEntry(*window, QStringLiteral("导出通道名称...")).trigger();
    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_EQ(ReadFile("names.csv"), QByteArray("\xEF\xBB\xBF"
                                                "kind,number,name\r\n"
                                                "in,1,\"name 1\"\r\nin,2,\"name 2\"\r\nin,3,\"name 3\"\r\n"
                                                "out,1,\"name 1\"\r\nout,2,\"name 2\"\r\n"));
}

TEST_F(ChannelNamesTest, ExportThatCannotBeWrittenSaysSo)
{
    ChooseFile(PathOf("no such folder/names.csv"));
    ToolsMenuEntry(*window, QStringLiteral("导出通道名称...")).trigger();
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "系统提示");
    EXPECT_TRUE(seam.boxes[0].text.startsWith("导出通道名称失败:")) << seam.boxes[0].text.toStdString();
}

TEST_F(ChannelNamesTest, RoundTripShowsTheChangesThenWritesThemRowByRow)
{
    ChooseFile(PathOf("names.csv"));
    ToolsMenuEntry(*window, QStringLiteral("导出通道名称...")).trigger();
    QByteArray file = ReadFile("names.csv");
    file.replace("in,2,\"name 2\"", "in,2,\"讲台 \"\"PC\"\", 左\"");
    file.replace("out,1,\"name 1\"", "out,1,\"投影机\"");
    WriteFile("names.csv", file);
    const int entriesBefore = window->ui().bsSkinComboBox1->count();

    Import("names.csv", true);
    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_EQ(previewSummary, "将修改 2 个通道名称,3 个名称与文件相同。确定导入吗?");
    EXPECT_EQ(previewRows, QStringList({"输入|2|name 2|讲台 \"PC\", 左", "输出|1|name 1|投影机"}));
    EXPECT_EQ(previewSkipped, "");
    EXPECT_EQ(Inputs(), (Table{{"1", "name 1"}, {"2", "讲台 \"PC\", 左"}, {"3", "name 3"}}));
    EXPECT_EQ(Outputs(), (Table{{"1", "投影机"}, {"2", "name 2"}}));
    // The selectors show the new names.
    EXPECT_EQ(window->ui().bsSkinComboBox1->count(), entriesBefore);
    EXPECT_EQ(window->ui().bsSkinComboBox1->itemText(1), "2 讲台 \"PC\", 左");
    EXPECT_EQ(window->ui().bsSkinComboBox2->itemText(0), "1 投影机");

    // Exported again, the file holds what was imported.
    ChooseFile(PathOf("again.csv"));
    ToolsMenuEntry(*window, QStringLiteral("导出通道名称...")).trigger();
    EXPECT_EQ(ReadFile("again.csv"), file);
}

TEST_F(ChannelNamesTest, CancelledPreviewChangesNothing)
{
    WriteFile("names.csv", "in,1,new\r\n");
    Import("names.csv", false);
    EXPECT_EQ(previewRows, QStringList({"输入|1|name 1|new"}));
    EXPECT_EQ(Inputs()[0][1], "name 1");
}

TEST_F(ChannelNamesTest, CodePage936FileIsImported)
{
    WriteFile("names.csv", QByteArray::fromStdString(protocol::Utf8ToCp936("kind,number,name\r\nin,3,摄像机\r\n")));
    Import("names.csv", true);
    EXPECT_EQ(Inputs()[2][1], "摄像机");
}

TEST_F(ChannelNamesTest, ChannelsOutsideTheMatrixAreReportedAndSkipped)
{
    WriteFile("names.csv", "in,4,four\r\nin,1,one\r\nout,3,three\r\nout,128,last\r\n");
    Import("names.csv", true);
    EXPECT_EQ(previewRows, QStringList({"输入|1|name 1|one"}));
    EXPECT_EQ(previewSkipped, "以下 3 个通道不在当前矩阵内,已跳过:输入4、输出3、输出128");
    EXPECT_EQ(Inputs(), (Table{{"1", "one"}, {"2", "name 2"}, {"3", "name 3"}}));
    EXPECT_EQ(Outputs(), (Table{{"1", "name 1"}, {"2", "name 2"}}));
}

TEST_F(ChannelNamesTest, NothingToChangeIsSaidWithoutAPreview)
{
    WriteFile("names.csv", "in,1,name 1\r\nout,9,x\r\n");
    Import("names.csv");
    EXPECT_EQ(preview, nullptr);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "提示");
    EXPECT_EQ(seam.boxes[0].text, "文件中的通道名称与现有名称相同,没有需要修改的。\n"
                                  "以下 1 个通道不在当前矩阵内,已跳过:输出9");
}

TEST_F(ChannelNamesTest, FaultyFileChangesNothingAndSaysWhere)
{
    const std::string before = ReadFile("mswdb.mdb").toStdString();
    const Table inputs = Inputs();
    const Table outputs = Outputs();
    // Sound rows first: nothing of them may be written either.
    WriteFile("names.csv", "in,1,one\r\nout,1,one\r\nin,2," + QByteArray(201, 'x') + "\r\n");
    Import("names.csv");
    EXPECT_EQ(preview, nullptr);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "系统提示");
    EXPECT_EQ(seam.boxes[0].text,
              "导入通道名称失败:" + PathOf("names.csv") + "\n第 3 行:名称超过 200 个字符\n通道名称没有改动。");
    EXPECT_EQ(Inputs(), inputs);
    EXPECT_EQ(Outputs(), outputs);
    EXPECT_EQ(ReadFile("mswdb.mdb").toStdString(), before);  // not a byte written
}

TEST_F(ChannelNamesTest, MissingFileIsReported)
{
    ChooseFile(PathOf("gone.csv"));
    seam.scripts.front() = [this](QDialog& dialog) {
        // The file vanishes between the dialog and the reading.
        WriteFile("gone.csv", "in,1,x\r\n");
        dynamic_cast<QFileDialog&>(dialog).selectFile(PathOf("gone.csv"));
        dialog.accept();
        QFile::remove(PathOf("gone.csv"));
    };
    ToolsMenuEntry(*window, QStringLiteral("导入通道名称...")).trigger();
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_TRUE(seam.boxes[0].text.startsWith("导入通道名称失败:" + PathOf("gone.csv") + "\n"))
        << seam.boxes[0].text.toStdString();
    EXPECT_EQ(Inputs()[0][1], "name 1");
}

// A GBK file whose bytes are valid UTF-8 as well: the preview says GBK and
// shows the Chinese; the operator may switch the reading before importing.
TEST_F(ChannelNamesTest, PreviewShowsTheGuessedEncodingAndTheOperatorMaySwitchIt)
{
    WriteFile("names.csv", QByteArray::fromStdString(protocol::Utf8ToCp936("in,1,一楼\r\nout,2,投影\r\n")));
    QStringList shownAsUtf8;
    QStringList shownAgain;
    ChooseFile(PathOf("names.csv"));
    seam.scripts.push_back([&](QDialog& dialog) {
        auto& shown = dynamic_cast<ImportPreview&>(dialog);
        Ui::ImportPreview& ui = shown.ui();
        EXPECT_EQ(ui.EncodingLabel->text(), "文件编码(自动识别为 GBK):");
        EXPECT_EQ(ui.EncodingBox->currentText(), "GBK");
        EXPECT_EQ(Rows(shown), QStringList({"输入|1|name 1|一楼", "输出|2|name 2|投影"}));
        QTest::keyClick(ui.EncodingBox, Qt::Key_Up);
        EXPECT_EQ(ui.EncodingBox->currentText(), "UTF-8");
        shownAsUtf8 = Rows(shown);
        QTest::keyClick(ui.EncodingBox, Qt::Key_Down);
        shownAgain = Rows(shown);
        ui.ImportButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("导入通道名称...")).trigger();
    EXPECT_EQ(shownAsUtf8, QStringList({"输入|1|name 1|һ¥", "输出|2|name 2|ͶӰ"}));
    EXPECT_EQ(shownAgain, QStringList({"输入|1|name 1|一楼", "输出|2|name 2|投影"}));
    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_EQ(Inputs()[0][1], "一楼");
    EXPECT_EQ(Outputs()[1][1], "投影");
}

// Switched to a reading the file is not written in, the preview says why and
// offers no import.
TEST_F(ChannelNamesTest, ReadingThatDoesNotFitCannotBeImported)
{
    WriteFile("names.csv", QByteArray::fromStdString(protocol::Utf8ToCp936("in,1,会议室\r\n")));
    bool importOffered = true;
    QString summary;
    ChooseFile(PathOf("names.csv"));
    seam.scripts.push_back([&](QDialog& dialog) {
        Ui::ImportPreview& ui = dynamic_cast<ImportPreview&>(dialog).ui();
        EXPECT_TRUE(ui.ImportButton->isEnabled());
        QTest::keyClick(ui.EncodingBox, Qt::Key_Up);
        importOffered = ui.ImportButton->isEnabled();
        summary = ui.SummaryLabel->text();
        EXPECT_EQ(ui.ChangeTable->rowCount(), 0);
        ui.ImportButton->click();  // disabled: nothing happens
        dialog.reject();
    });
    ToolsMenuEntry(*window, QStringLiteral("导入通道名称...")).trigger();
    EXPECT_FALSE(importOffered);
    EXPECT_EQ(summary, "按 UTF-8 读取,文件不能导入:文件不是 UTF-8 编码的文本");
    EXPECT_EQ(Inputs()[0][1], "name 1");
}

TEST_F(ChannelNamesTest, NameWithAControlCharacterIsRefused)
{
    WriteFile("names.csv", "in,1,one\r\nout,2,\"two\nlines\"\r\n");
    Import("names.csv", true);
    EXPECT_EQ(preview, nullptr);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].text, "导入通道名称失败:" + PathOf("names.csv") +
                                      "\n第 2 行:名称中有控制字符(换行);通道名称只能是一行文字,不能含换行、制表符等控制字符"
                                      "\n通道名称没有改动。");
    EXPECT_EQ(Inputs()[0][1], "name 1");
}

// The import reaches the file on its own: read through a second connection
// right after it, before anything else moves the tables, every row is there.
TEST_F(ChannelNamesTest, ImportedNamesAreInTheFileWhenTheImportReturns)
{
    const ImportPlan plan = PlanImport(window->store(), {{NameKind::Input, 3, "three", 1},
                                                         {NameKind::Output, 1, "one", 2},
                                                         {NameKind::Output, 2, "two", 3}});
    ASSERT_EQ(plan.changes.size(), 3u);
    ApplyImport(window->store(), plan);
    EXPECT_EQ(window->store().ADOQuery2.GetState(), db::Query::State::Browse);
    EXPECT_EQ(window->store().ADOQuery3.GetState(), db::Query::State::Browse);
    EXPECT_EQ(Inputs(), (Table{{"1", "name 1"}, {"2", "name 2"}, {"3", "three"}}));
    EXPECT_EQ(Outputs(), (Table{{"1", "one"}, {"2", "two"}}));
}

// A write that fails part-way (here a trigger of another program refusing
// output names) leaves the file as it was, no edit pending that a later
// action would post, and says that nothing was changed.
TEST_F(ChannelNamesTest, WriteFailingPartWayChangesNoRowAndLeavesNoEditPending)
{
    settings_test::ExecuteOnFile(folder.SettingsFile(),
                                 "CREATE TRIGGER refuse BEFORE UPDATE ON outcap BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
    const Table inputs = Inputs();
    const Table outputs = Outputs();
    WriteFile("names.csv", "in,1,one\r\nin,2,two\r\nout,1,x\r\n");
    Import("names.csv", true);
    ASSERT_EQ(previewRows.size(), 3);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "系统提示");
    EXPECT_TRUE(seam.boxes[0].text.startsWith("导入通道名称失败:" + PathOf("names.csv") + "\n"));
    EXPECT_TRUE(seam.boxes[0].text.contains("disk is full")) << seam.boxes[0].text.toStdString();
    EXPECT_TRUE(seam.boxes[0].text.endsWith("\n通道名称没有改动。")) << seam.boxes[0].text.toStdString();
    EXPECT_EQ(Inputs(), inputs);
    EXPECT_EQ(Outputs(), outputs);
    // The panel's tables and selectors hold what the file holds.
    EXPECT_EQ(window->store().ADOQuery2.CellText(0, 1), "name 1");
    EXPECT_EQ(window->store().ADOQuery3.GetState(), db::Query::State::Browse);
    EXPECT_EQ(window->ui().bsSkinComboBox1->itemText(0), "1 name 1");

    // The trigger gone, unrelated actions that walk the tables post nothing.
    settings_test::ExecuteOnFile(folder.SettingsFile(), "DROP TRIGGER refuse;");
    window->FillInputList();
    window->FillOutputList();
    EXPECT_EQ(Inputs(), inputs);
    EXPECT_EQ(Outputs(), outputs);
}

// Outputs are checked against the output count, inputs against the input
// count, also where a table holds more rows than its count.
TEST_F(ChannelNamesTest, EachKindIsCheckedAgainstItsOwnCount)
{
    settings_test::ExecuteOnFile(folder.SettingsFile(), "INSERT INTO incap VALUES (4, 'name 4');"
                                                        "INSERT INTO outcap VALUES (3, 'name 3');");
    Reopen();
    WriteFile("names.csv", "in,4,four\r\nout,3,three\r\nin,3,x\r\nout,2,y\r\n");
    Import("names.csv", false);
    EXPECT_EQ(previewRows, QStringList({"输入|3|name 3|x", "输出|2|name 2|y"}));
    EXPECT_EQ(previewSkipped, "以下 2 个通道不在当前矩阵内,已跳过:输入4、输出3");
}

// A FIFO without a writer chosen in the file dialog: refused at once, not
// waited on.
TEST_F(ChannelNamesTest, FifoIsRefusedWithoutBlocking)
{
    ASSERT_EQ(mkfifo(PathOf("names.csv").toLocal8Bit().constData(), 0600), 0);
    Import("names.csv");
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].text, "导入通道名称失败:" + PathOf("names.csv") +
                                      "\n不是普通文件(设备、管道或文件夹),不能导入\n通道名称没有改动。");
    EXPECT_EQ(Inputs()[0][1], "name 1");
}

}  // namespace
