/*
 * Turns the panel's channel names into numbered selector entries and finds one channel's entry by
 * its 1-based number.
 */
#include "ChannelEntries.h"

QStringList ChannelEntries(const Panel& panel, Panel::Channels which)
{
    const std::vector<std::string> names = panel.ChannelNames(which);
    QStringList entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries << QString::number(i + 1) + QLatin1Char(' ') + QString::fromStdString(names[i]);
    return entries;
}

QString ChannelEntry(const QStringList& entries, int channel)
{
    // Example: with three entries, channel 2 gives entries[1], and channel 0 or 4 gives "0" or
    // "4".
    return channel >= 1 && channel <= entries.size() ? entries[channel - 1] : QString::number(channel);
}
