/*
 * Creates the panel's tools with new, each handed the panel, and wires together the tools that
 * share work. The scenes tool's recall paces routes for the panel and serves remote control, and
 * remote control's notices go into the traffic log's recorder.
 */
#include "Tools.h"

#include "channelnames/ChannelNames.h"
#include "grid/GridTool.h"
#include "language/LanguageMenu.h"
#include "panel/Panel.h"
#include "remote/RemoteControl.h"
#include "scenes/ScenesTool.h"
#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficRecorder.h"

void AddTools(Panel& panel, const LaunchOptions& options, language::UiLanguage running)
{
    auto* scenes = new scenes::ScenesTool(panel);
    // Routes paced for the window and the other tools go through the one recall.
    panel.SetRoutePacer([&recall = scenes->Recall()](const QString& name, const std::vector<std::string>& commands) {
        return recall.StartRoutes(name, commands);
    });
    auto* log = new TrafficLog(panel, options.logFile);
    new ChannelNames(panel);
    auto* remote = new remote::RemoteControl(panel, {options.controlPort, options.controlBind}, scenes->Recall());
    QObject::connect(remote, &remote::RemoteControl::notice, &log->recorder(), &TrafficRecorder::RecordRemoteNotice);
    new grid::GridTool(panel);
    new language::LanguageMenu(panel, running);
}
