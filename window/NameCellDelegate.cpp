/*
 * Limits the name-cell editor to kNameChars characters and remembers the last editor made, so that
 * CommitOpenEditor can push its text to the model and close it from outside the view.
 */
#include "NameCellDelegate.h"

#include "settings/SettingsStore.h"

#include <QLineEdit>

QWidget* NameCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(kNameChars);
    openEditor = editor;
    return editor;
}

void NameCellDelegate::CommitOpenEditor()
{
    if (!openEditor) return;
    QWidget* editor = openEditor;
    // Cleared before the signals, so a second call does nothing.
    openEditor = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
