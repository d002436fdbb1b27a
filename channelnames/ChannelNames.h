#pragma once
// "导出通道名称..." and "导入通道名称..." of the main window's tools menu:
// both name tables to one CSV file and back, through the same name tables
// the name editors change.

#include <QObject>

class Panel;

class ChannelNames : public QObject {
    Q_OBJECT

public:
    // A child of the panel; adds the two entries to the tools menu.
    explicit ChannelNames(Panel& panel);

    // Asks for a file and writes both tables to it.
    void Export();
    // Asks for a file, checks all of it, shows what would change and, once
    // confirmed, writes the changed names in one transaction. A faulty file,
    // or a write that fails part-way, changes nothing.
    void Import();

private:
    Panel& panel;
};
