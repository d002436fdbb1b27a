#include "ToolsMenu.h"

#include "TForm1.h"

#include "trafficlog/TrafficLog.h"

ToolsMenu::ToolsMenu(TForm1& window, const LaunchOptions& options) : QObject(&window), window(window)
{
    new TrafficLog(window, options.logFile);
}
