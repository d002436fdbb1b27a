/*
 * Starts the scenes, traffic log, channel names and remote-control tools on the window. It
 * connects the window's remote-control action to the tool's dialog and keeps the scenes tool for
 * Scenes().
 */
#include "ToolsMenu.h"

#include "TForm1.h"
#include "ui_TForm1.h"

#include "channelnames/ChannelNames.h"
#include "remote/RemoteControl.h"
#include "scenes/ScenesTool.h"
#include "trafficlog/TrafficLog.h"

ToolsMenu::ToolsMenu(TForm1& window, const LaunchOptions& options)
    : QObject(&window), window(window), scenes(new scenes::ScenesTool(window))
{
    new TrafficLog(window, options.logFile);
    new ChannelNames(window);
    auto* remoteControl = new remote::RemoteControl(window, options, scenes->Recall());
    connect(window.ui().actionRemoteControl, &QAction::triggered, remoteControl, &remote::RemoteControl::OpenDialog);
}
