#pragma once
// The tools menu of the main window: scenes, the traffic log, channel names
// in and out, remote control. Each tool lives in a folder of its own; this
// object only starts them and hands them the window.

#include "LaunchOptions.h"

#include <QObject>

class TForm1;
namespace scenes {
class ScenesTool;
}

class ToolsMenu : public QObject {
    Q_OBJECT

public:
    // A child of the window; the tools it starts live as long as the window.
    ToolsMenu(TForm1& window, const LaunchOptions& options);

    // Scene lookup and recall, for the tools that recall scenes.
    scenes::ScenesTool& Scenes() { return *scenes; }

private:
    TForm1& window;
    scenes::ScenesTool* scenes;  // a child of the window
};
