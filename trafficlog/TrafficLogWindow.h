#pragma once
// The traffic log window: a non-modal window over the recorder's entries,
// newest at the bottom (followed while the view stands there), with clear,
// pause, copy and save.

#include <QList>
#include <QWidget>

#include <memory>

class TrafficRecorder;

namespace Ui {
class TrafficLogWindow;
}

class TrafficLogWindow : public QWidget {
    Q_OBJECT

public:
    // parent: the main window, above which it stays and with which it closes.
    TrafficLogWindow(TrafficRecorder& recorder, QWidget* parent);
    ~TrafficLogWindow() override;

    Ui::TrafficLogWindow& ui() { return *form; }

    // The selected entries (all of them when none is selected), one line each.
    QString SelectedLines() const;
    void CopyToClipboard();
    // Asks for a file through the modal seam and writes every entry to it.
    void SaveToFile();
    // Shows what went wrong with the --log file, above the list.
    void ShowLogFileWarning(const QString& text);

private:
    void ShowCount();
    // The given rows (every row when none is given) as lines of EntryLine.
    QString Lines(QList<int> rows) const;

    TrafficRecorder& recorder;
    std::unique_ptr<Ui::TrafficLogWindow> form;
    bool followNewest = true;
};
