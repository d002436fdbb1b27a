#pragma once
// The tools menu of the main window: scenes, the traffic log, channel names
// in and out, remote control. Each tool lives in a folder of its own; this
// object only starts them and hands them the window.

#include "LaunchOptions.h"

#include <QObject>

class TForm1;

class ToolsMenu : public QObject {
    Q_OBJECT

public:
    // A child of the window; the tools it starts live as long as the window.
    ToolsMenu(TForm1& window, const LaunchOptions& options);

private:
    TForm1& window;
};
