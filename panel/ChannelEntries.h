#pragma once
// A channel as the main window's selectors show it: its number, a blank and
// its name ("3 投影"). The tools' windows list and label channels the same way.

#include "Panel.h"

#include <QString>
#include <QStringList>

// The entry of each channel of the name table, channel n at n - 1.
// Throws db::Error when the table cannot be read.
QStringList ChannelEntries(const Panel& panel, Panel::Channels which);

// Channel's entry in entries; its number alone for a channel the table has not.
QString ChannelEntry(const QStringList& entries, int channel);
