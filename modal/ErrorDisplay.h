#pragma once
// The general error display: an error that escapes a handler is shown in an
// error box titled with the application's name, and the program goes on.

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace modal {

// The executable's file name up to its first ".", the first letter in upper
// case ("velmora" gives "Velmora") and every letter after the
// first in lower case.
QString ApplicationTitle();

// The message with a full stop added when its last character comes after
// "." (a letter, a digit, any non-ASCII character).
QString ErrorText(const QString& message);

// error.what() (UTF-8) in the run's language: the settings file's own texts
// are translated here (context "db::Error"); any other text has no
// translation there and comes back as it is.
QString ErrorMessage(const std::exception& error);

// Shows ErrorMessage(error) that way, through the modal seam.
void ShowError(QWidget* owner, const std::exception& error);

// Runs an event handler; an error it throws ends it and is shown.
void RunShowingErrors(QWidget* owner, const std::function<void()>& handler);

}  // namespace modal
