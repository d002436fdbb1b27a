/*
 * Implements the windowless test panel. Every send goes through Hand, which records it, passes it
 * to the routing model only while the line is up, and signals it. Paced batches are queued unless
 * pacingBusy is set. The sized constructor writes a settings file with the counts into its
 * temporary folder, connects the store to it and sizes the routing model. Output locks then go
 * through the store's connection.
 */
#include "FakePanel.h"

#include "routing/LockStore.h"

namespace {

// Builds names numbered from 1: Names("in ", 2) gives "in 1" and "in 2", and a count of zero or
// less gives none.
std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

}  // namespace

FakePanel::FakePanel() : Panel(nullptr) {}

FakePanel::FakePanel(int inputs, int outputs)
    : Panel(nullptr), folder(std::in_place, "velmora-panel"), inputNames(Names("in ", inputs)),
      outputNames(Names("out ", outputs))
{
    settings_test::MakeSettingsFile(folder->Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', " +
                                                        std::to_string(inputs) + ", " + std::to_string(outputs) + ");");
    store.ConnectAtStartup(folder->Path());
    routing.SetSize({inputs, outputs});
}

FakePanel::~FakePanel() = default;

void FakePanel::Hand(const Sent& command)
{
    sent.push_back(command);
    // A command always lands in sent and in the signal with the line's state, but only a line that
    // is up counts it as written for the routing model.
    if (lineUp) routing.CommandWritten(command.bytes);
    emit commandSent(QByteArray::fromStdString(command.bytes), lineUp);
}

bool FakePanel::SendPacedRoutes(const QString& name, const std::vector<std::string>& commands)
{
    if (pacingBusy) return false;
    paced.push_back({name, commands});
    return true;
}

bool FakePanel::SetOutputLocked(int output, bool locked)
{
    return routing::SetOutputLocked(store.ADOConnection1, routing, output, locked);
}

std::vector<std::string> FakePanel::ChannelNames(Channels which) const
{
    return which == Channels::Inputs ? inputNames : outputNames;
}

routing::Subscription FakePanel::WatchRouting(routing::Listener listener) { return routing.Subscribe(std::move(listener)); }

void FakePanel::Receive(const std::string& bytes)
{
    routing.Received(bytes);
    emit dataReceived(QByteArray::fromStdString(bytes));
}
