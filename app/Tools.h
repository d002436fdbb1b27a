#pragma once
// The tools put onto the main window's panel, in the order of the tools
// menu: scenes, the traffic log, channel names in and out, remote control,
// the crosspoint grid, the language of the texts. The scenes tool's recall
// paces the routes the window and the grid send in series.
// Each tool lives in a folder of its own and sees the window only through
// the panel.

#include "LaunchOptions.h"

#include "language/UiLanguage.h"

class Panel;

// Made before the window's start-up flow, so that the tools see its commands
// and replies; they live as long as the panel. Throws LaunchError when a
// tool cannot honour its option.
// running: the language this run shows.
void AddTools(Panel& panel, const LaunchOptions& options,
              language::UiLanguage running = language::UiLanguage::Chinese);
