// The name editors: a grid over the store's own name query, names written
// when the grid leaves a row and when the editor closes.

#include "ScriptedSeam.h"
#include "TypeText.h"
#include "SettingsFiles.h"
#include "window/NameEditor.h"
#include "settings/SettingsStore.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using settings_test::ReadTable;

// SetUp writes 3 input names and 2 output names and connects the store. Each test builds an editor
// over the store's own ADOQuery2 (inputs) or ADOQuery3 (outputs), so what the editor posts is what
// the store's query holds.
class NameEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 3, 2);" +
                                                           settings_test::NameRows("incap", {1, 2, 3}) +
                                                           settings_test::NameRows("outcap", {1, 2}));
        store.ConnectAtStartup(folder.Path());
    }

    // Starts editing a name cell and answers its line editor.
    static QLineEdit& EditName(NameEditor& editor, int row)
    {
        QTableView& grid = editor.grid();
        // Column 1 holds the name; column 0 holds the channel number.
        const QModelIndex cell = grid.model()->index(row, 1);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The open cell editor is a line edit inside the viewport; if none opened, the test fails
        // by exception rather than dereferencing null.
        auto* line = grid.viewport()->findChild<QLineEdit*>();
        if (!line) throw std::runtime_error("no cell editor opened");
        // Selecting all makes the typed text replace the current name.
        line->selectAll();
        return *line;
    }

    // Row 0 is the first row as the file reads back, channel 1 here.
    std::string NameOnFile(int row) { return ReadTable(folder.SettingsFile(), "incap")[static_cast<std::size_t>(row)][1]; }

    // Declared before store so the folder outlives the store's connection, since members are
    // destroyed in reverse order.
    settings_test::TempFolder folder;
    SettingsStore store;
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
};

TEST_F(NameEditorTest, FormsShowTheirTablesWithTitlesAndSizes)
{
    TForm4 inputs(store.ADOQuery2, nullptr);
    EXPECT_EQ(inputs.windowTitle(), "输入通道名称");
    EXPECT_EQ(inputs.size(), QSize(353, 299));
    EXPECT_EQ(inputs.minimumSize(), inputs.maximumSize());  // fixed border
    QTableView& grid = inputs.grid();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "输入通道号");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "名  称");
    EXPECT_EQ(grid.columnWidth(0), 77);
    EXPECT_EQ(grid.columnWidth(1), 235);
    EXPECT_EQ(grid.toolTip(), "双击相应的单元格进入编辑状态");
    EXPECT_EQ(grid.model()->index(2, 0).data().toString(), "3");
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), "name 3");
    // The number column is centred.
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(grid.verticalHeader()->isHidden());  // the row indicator

    TForm5 outputs(store.ADOQuery3, nullptr);
    EXPECT_EQ(outputs.windowTitle(), "输出通道名称");
    EXPECT_EQ(outputs.size(), QSize(354, 345));
    EXPECT_NE(outputs.minimumSize(), outputs.maximumSize());  // sizeable
    EXPECT_EQ(outputs.grid().model()->headerData(0, Qt::Horizontal).toString(), "输出通道号");
    EXPECT_EQ(outputs.grid().columnWidth(0), 75);
    EXPECT_EQ(outputs.grid().columnWidth(1), 237);
    EXPECT_EQ(outputs.grid().model()->rowCount(), 2);
}

TEST_F(NameEditorTest, NameBeingTypedIsWrittenWhenTheEditorCloses)
{
    TForm4 editor(store.ADOQuery2, nullptr);
    editor.show();
    TypeText(EditName(editor, 1), "大厅投影");
    // Typing alone writes nothing; the name waits in the open cell editor.
    EXPECT_EQ(NameOnFile(1), "name 2");
    // Closing commits the open cell and posts it, leaving the query in Browse.
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(NameOnFile(1), "大厅投影");
    // The store's own query holds it: the selector refill reads it from there.
    store.ADOQuery2.MoveTo(1);
    EXPECT_EQ(store.ADOQuery2.FieldByName("cap").AsString(), "大厅投影");
    EXPECT_EQ(store.ADOQuery2.GetState(), db::Query::State::Browse);
}

TEST_F(NameEditorTest, ChangedRowIsWrittenWhenTheGridMovesToAnotherRow)
{
    TForm4 editor(store.ADOQuery2, nullptr);
    editor.show();
    QLineEdit& line = EditName(editor, 0);
    TypeText(line, "first");
    // Return ends the cell edit, but the row's change stays pending until the current row changes.
    QTest::keyClick(&line, Qt::Key_Return);
    EXPECT_EQ(NameOnFile(0), "name 1");  // pending while the grid stays on the row
    // Leaving the row posts it, and the query's record follows the grid to row 2.
    editor.grid().setCurrentIndex(editor.grid().model()->index(2, 1));
    EXPECT_EQ(NameOnFile(0), "first");
    EXPECT_EQ(store.ADOQuery2.RecNo(), 2);
}

// The row indicator column marks the current row, and follows it as the
// operator moves with the keys.
TEST_F(NameEditorTest, RowIndicatorMarksTheCurrentRow)
{
    // Positioned before the editor is built: the indicator starts on the query's current record,
    // row 1.
    store.ADOQuery2.MoveTo(1);
    TForm4 editor(store.ADOQuery2, nullptr);
    editor.show();
    QTableView& grid = editor.grid();
    ASSERT_TRUE(grid.verticalHeader()->isVisible());
    const auto indicators = [&] {
        QStringList marks;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            marks << grid.model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        return marks;
    };
    EXPECT_EQ(indicators(), (QStringList{"", "▶", ""}));

    // Counts header change signals, so a moved mark is repainted and not just changed in the
    // model.
    QSignalSpy repaints(grid.model(), &QAbstractItemModel::headerDataChanged);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(store.ADOQuery2.RecNo(), 2);
    EXPECT_EQ(indicators(), (QStringList{"", "", "▶"}));
    EXPECT_GE(repaints.count(), 1);
    // Ctrl+Home moves to the first row, and the mark follows it.
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(indicators(), (QStringList{"▶", "", ""}));
}

TEST_F(NameEditorTest, NumberColumnCannotBeChanged)
{
    TForm4 editor(store.ADOQuery2, nullptr);
    editor.show();
    QTableView& grid = editor.grid();
    const QModelIndex number = grid.model()->index(0, 0);
    EXPECT_FALSE(grid.model()->flags(number) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
    grid.setCurrentIndex(number);
    // Asking to edit the number cell opens no line editor.
    grid.edit(number);
    EXPECT_EQ(grid.viewport()->findChild<QLineEdit*>(), nullptr);
    // Even written through the model, the read-only column refuses.
    EXPECT_FALSE(grid.model()->setData(number, "9"));
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Error);
    editor.close();
    // The number on file is unchanged after the close.
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap")[0][0], "1");
}

TEST_F(NameEditorTest, NameTakesAtMost200Characters)
{
    TForm4 editor(store.ADOQuery2, nullptr);
    editor.show();
    QLineEdit& line = EditName(editor, 2);
    // 200 characters reach the limit and the extra "x" is refused. The limit counts characters,
    // not bytes: each of these is three bytes in UTF-8, 600 in all, and the whole name is stored.
    TypeText(line, QString(200, QChar(u'名')));
    TypeText(line, "x");
    EXPECT_EQ(line.text(), QString(200, QChar(u'名')));
    editor.close();
    EXPECT_EQ(QString::fromStdString(NameOnFile(2)), QString(200, QChar(u'名')));
}

TEST_F(NameEditorTest, FailedWriteIsShownAndTheEditorStaysOpen)
{
    TForm4 editor(store.ADOQuery2, nullptr);
    editor.show();
    QLineEdit& line = EditName(editor, 0);
    TypeText(line, "lost row");
    // Deleting channel 1 behind the store leaves the pending update with no row to find.
    settings_test::ExecuteOnFile(folder.SettingsFile(), "DELETE FROM incap WHERE inc = 1");
    // A close whose post fails shows an error box owned by the editor and keeps the editor open,
    // so the change is not dropped unseen.
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Error);
    EXPECT_EQ(seam.boxes[0].owner, &editor);
    EXPECT_TRUE(seam.boxes[0].text.startsWith("Row cannot be located for updating."));

    // The operator gives up on the change; now the editor closes.
    store.ADOQuery2.Cancel();
    editor.close();
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(NameEditorTest, OutputEditorWritesTheOutputTable)
{
    TForm5 editor(store.ADOQuery3, nullptr);
    editor.show();
    TypeText(EditName(editor, 1), "监视器");
    editor.close();
    // The output editor writes only outcap; incap row 2 keeps "name 2".
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "outcap")[1], (std::vector<std::string>{"2", "监视器"}));
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap")[1][1], "name 2");
}

}  // namespace
