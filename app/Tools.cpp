#include "Tools.h"

#include "channelnames/ChannelNames.h"
#include "language/LanguageMenu.h"
#include "remote/RemoteControl.h"
#include "scenes/ScenesTool.h"
#include "trafficlog/TrafficLog.h"

void AddTools(Panel& panel, const LaunchOptions& options, language::UiLanguage running)
{
    auto* scenes = new scenes::ScenesTool(panel);
    new TrafficLog(panel, options.logFile);
    new ChannelNames(panel);
    new remote::RemoteControl(panel, {options.controlPort, options.controlBind}, scenes->Recall());
    new language::LanguageMenu(panel, running);
}
