/*
 * Builds an error box's title and text from an exception and shows it through the modal seam;
 * RunShowingErrors wraps a handler so that a std::exception it throws ends in that box.
 */
#include "ErrorDisplay.h"

#include "ModalSeam.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace modal {

QString ApplicationTitle()
{
    // section('.', 0, 0) keeps only the text before the first dot, so "velmora.bin" gives
    // "velmora".
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ErrorText(const QString& message)
{
    // The last UTF-16 unit is compared with '.': "Failed" becomes "Failed.", while "Done." and
    // "Wait!" stay as they are, since '!' comes before '.'.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + '.';
    return message;
}

QString ErrorMessage(const std::exception& error) { return QCoreApplication::translate("db::Error", error.what()); }

void ShowError(QWidget* owner, const std::exception& error)
{
    ShowMessage(owner, Icon::Error, ApplicationTitle(), ErrorText(ErrorMessage(error)));
}

void RunShowingErrors(QWidget* owner, const std::function<void()>& handler)
{
    // Only std::exception is caught; anything else thrown passes on to the caller.
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(owner, error);
    }
}

}  // namespace modal
