#include "Tools.h"

#include "channelnames/ChannelNames.h"
#include "language/LanguageMenu.h"
#include "remote/RemoteControl.h"
#include "scenes/ScenesTool.h"
#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficRecorder.h"

void AddTools(Panel& panel, const LaunchOptions& options, language::UiLanguage running)
{
    auto* scenes = new scenes::ScenesTool(panel);
    auto* log = new TrafficLog(panel, options.logFile);
    new ChannelNames(panel);
    auto* remote = new remote::RemoteControl(panel, {options.controlPort, options.controlBind}, scenes->Recall());
    QObject::connect(remote, &remote::RemoteControl::notice, &log->recorder(), &TrafficRecorder::RecordRemoteNotice);
    new language::LanguageMenu(panel, running);
}
