/*
 * Sets up the log window over the recorder's model with a fixed-width font, the panel's colours,
 * and fixed row heights and column widths. Around each append it checks whether the grid stood at
 * the bottom, and if so scrolls to the newest row afterwards; the count label follows appends,
 * resets and pausing. Clear and pause are passed to the recorder. Copy and save both build their
 * text through Lines as EntryLine lines: copy uses the selection, save uses every row and writes
 * to a file chosen in a dialog run through the modal seam.
 */
#include "TrafficLogWindow.h"

#include "TrafficRecorder.h"
#include "ui_TrafficLogWindow.h"

#include "modal/ModalSeam.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSaveFile>
#include <QScrollBar>

#include <algorithm>

TrafficLogWindow::TrafficLogWindow(TrafficRecorder& recorder, QWidget* parent)
    : QWidget(parent, Qt::Window), recorder{recorder}, form{std::make_unique<Ui::TrafficLogWindow>()}
{
    form->setupUi(this);
    QTableView& grid = *form->Grid;
    // The panel's colours: white on black as in its status box, headings in
    // the name editors' blue.
    QPalette colours = grid.palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::Highlight, QColor(0, 128, 255));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Button, QColor(0, 128, 255));
    colours.setColor(QPalette::ButtonText, Qt::white);
    colours.setColor(QPalette::Window, QColor(0, 105, 155));
    grid.setPalette(colours);
    grid.horizontalHeader()->setPalette(colours);
    grid.setShowGrid(false);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    grid.setFont(fixed);
    grid.setModel(&recorder.model());
    // Fixed row heights and column widths: nothing is measured per entry.
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 4 pixels; with the Fixed mode it is set once and
    // never measured again.
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 4);
    grid.setColumnWidth(TrafficLogModel::TimeColumn, 96);
    grid.setColumnWidth(TrafficLogModel::DirectionColumn, 56);
    grid.setColumnWidth(TrafficLogModel::ContentColumn, 300);
    // This is set before the toggled connection below, so it does not call SetPaused back on the
    // recorder.
    form->PauseButton->setChecked(recorder.Paused());

    TrafficLogModel& model = recorder.model();
    connect(&model, &TrafficLogModel::aboutToAppend, this, [this] {
        const QScrollBar* bar = form->Grid->verticalScrollBar();
        // This is true only when the bar is at its maximum before the rows change, so an operator
        // who has scrolled up keeps their place. While no scrolling is possible, value and maximum
        // are both 0 and the view follows.
        followNewest = bar->value() == bar->maximum();
    });
    connect(&model, &TrafficLogModel::appended, this, [this] {
        if (followNewest) form->Grid->scrollToBottom();
        ShowCount();
    });
    connect(&model, &QAbstractItemModel::modelReset, this, &TrafficLogWindow::ShowCount);
    // The recorder empties the model through a reset, and modelReset updates the count.
    connect(form->ClearButton, &QPushButton::clicked, this, [this] { this->recorder.Clear(); });
    connect(form->PauseButton, &QPushButton::toggled, this, [this](bool paused) {
        this->recorder.SetPaused(paused);
        // While paused the button offers the opposite action, 继续.
        form->PauseButton->setText(paused ? QCoreApplication::translate("TrafficLogWindow", "继 续(&P)") : QCoreApplication::translate("TrafficLogWindow", "暂 停(&P)"));
        // ShowCount appends the paused note to the count.
        ShowCount();
    });
    connect(form->CopyButton, &QPushButton::clicked, this, &TrafficLogWindow::CopyToClipboard);
    connect(form->SaveButton, &QPushButton::clicked, this, &TrafficLogWindow::SaveToFile);
    ShowCount();
    // Starts at the newest entry, matching followNewest's initial true.
    grid.scrollToBottom();
}

TrafficLogWindow::~TrafficLogWindow() = default;

void TrafficLogWindow::ShowCount()
{
    const QString count = QCoreApplication::translate("TrafficLogWindow", "共 %1 条").arg(recorder.model().rowCount());
    form->CountLabel->setText(recorder.Paused() ? count + QCoreApplication::translate("TrafficLogWindow", " (已暂停)") : count);
}

QString TrafficLogWindow::Lines(QList<int> rows) const
{
    const TrafficLogModel& model = recorder.model();
    // An empty list stands for every row, from 0 to rowCount minus 1.
    if (rows.isEmpty())
        for (int row = 0; row < model.rowCount(); ++row) rows << row;
    // selectedRows need not come in row order; sorting makes the lines come out oldest first, as
    // the grid shows them.
    std::sort(rows.begin(), rows.end());
    QString lines;
    for (const int row : rows) lines += EntryLine(model.Entry(row)) + '\n';
    return lines;
}

QString TrafficLogWindow::SelectedLines() const
{
    QList<int> rows;
    // selectedRows lists only rows whose every column is selected. When there are none, the list
    // is empty and Lines falls back to every row.
    for (const QModelIndex& index : form->Grid->selectionModel()->selectedRows()) rows << index.row();
    return Lines(rows);
}

void TrafficLogWindow::CopyToClipboard() { QGuiApplication::clipboard()->setText(SelectedLines()); }

void TrafficLogWindow::SaveToFile()
{
    QFileDialog dialog(this, QCoreApplication::translate("TrafficLogWindow", "保存通讯记录"), QString(), QCoreApplication::translate("TrafficLogWindow", "文本文件 (*.txt);;所有文件 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(QCoreApplication::translate("TrafficLogWindow", "通讯记录.txt"));
    // A cancelled dialog, or one that returns no file, leaves without writing anything.
    if (modal::ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();

    // Always every row, whatever is selected.
    const QString text = Lines({});
    // Written whole or not at all: an existing file is replaced only on success.
    QSaveFile file(path);
    // The conditions short-circuit: after a failed open, write and commit are not tried, and
    // errorString reports the step that failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        modal::ShowMessage(this, modal::Icon::Warning, QCoreApplication::translate("TrafficLogWindow", "系统提示"),
                           QCoreApplication::translate("TrafficLogWindow", "保存通讯记录失败:%1\n%2").arg(path, file.errorString()));
}

void TrafficLogWindow::ShowLogFileWarning(const QString& text)
{
    form->LogFileWarning->setText(text);
    // Empty text hides the label, so no blank strip shows above the list.
    form->LogFileWarning->setVisible(!text.isEmpty());
}
