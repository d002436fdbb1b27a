#include "ToolsMenu.h"

#include "TForm1.h"

ToolsMenu::ToolsMenu(TForm1& window, const LaunchOptions&) : QObject(&window), window(window) {}
