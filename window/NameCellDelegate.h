#pragma once
// Cell editors of the name grids: at most kNameChars characters, and the open
// editor can be committed from outside (when the editor window closes while
// a name is being typed).

#include <QPointer>
#include <QStyledItemDelegate>

class NameCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Hands the open editor's text to the model and closes the editor.
    void CommitOpenEditor();

private:
    mutable QPointer<QWidget> openEditor;
};
