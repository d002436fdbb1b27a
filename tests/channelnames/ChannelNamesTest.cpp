// Channel names out of and into the main window's name tables through the
// tools menu: the file chosen and the preview answered through the modal
// seam, the settings file read behind the panel's back.

#include "channelnames/ChannelNames.h"
#include "channelnames/ImportPreview.h"
#include "ui_ImportPreview.h"

#include "app/TForm1.h"
#include "protocol/Cp936.h"
#include "settings/ModalSeam.h"
#include "tests/app/FakeComm.h"
#include "tests/settings/ScriptedSeam.h"
#include "tests/settings/SettingsFiles.h"
#include "ui_TForm1.h"

#include <QFile>
#include <QFileDialog>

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
        window = std::make_unique<TForm1>(folder.Path(), nullptr, [](TForm1& w) { new ChannelNames(w); });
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
            QTableWidget& table = *preview->ui().ChangeTable;
            for (int row = 0; row < table.rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < table.columnCount(); ++column) cells << table.item(row, column)->text();
                previewRows << cells.join('|');
            }
            (import ? preview->ui().ImportButton : preview->ui().CancelButton)->click();
        });
    }

    // Imports the file; the preview, if one comes, is answered so.
    void Import(const char* name, bool answerImport = false)
    {
        ChooseFile(PathOf(name));
        AnswerPreview(answerImport);
        window->ui().actionImportNames->trigger();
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
    window->ui().actionExportNames->trigger();
    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_EQ(ReadFile("names.csv"), QByteArray("\xEF\xBB\xBF"
                                                "kind,number,name\r\n"
                                                "in,1,\"name 1\"\r\nin,2,\"name 2\"\r\nin,3,\"name 3\"\r\n"
                                                "out,1,\"name 1\"\r\nout,2,\"name 2\"\r\n"));
}

TEST_F(ChannelNamesTest, ExportThatCannotBeWrittenSaysSo)
{
    ChooseFile(PathOf("no such folder/names.csv"));
    window->ui().actionExportNames->trigger();
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "系统提示");
    EXPECT_TRUE(seam.boxes[0].text.startsWith("导出通道名称失败:")) << seam.boxes[0].text.toStdString();
}

TEST_F(ChannelNamesTest, RoundTripShowsTheChangesThenWritesThemRowByRow)
{
    ChooseFile(PathOf("names.csv"));
    window->ui().actionExportNames->trigger();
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
    window->ui().actionExportNames->trigger();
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
    window->ui().actionImportNames->trigger();
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_TRUE(seam.boxes[0].text.startsWith("导入通道名称失败:" + PathOf("gone.csv") + "\n"))
        << seam.boxes[0].text.toStdString();
    EXPECT_EQ(Inputs()[0][1], "name 1");
}

}  // namespace
