/*
 * A panel for the grid tests. The constructor writes a settings file with a swset row (port COM1
 * and the two counts) into its own temporary folder, connects the store to it and sizes the
 * routing model to match, so headers and locks read and write a real file. Each command is
 * recorded with whether it went as a route, then handed to the routing model as if written to the
 * line, and reported through commandSent as succeeded. Receive gives a status reply to the same
 * model, then emits dataReceived.
 */
#include "FakePanel.h"

namespace {

// Numbers start at 1, so Names("in ", 2) gives "in 1" and "in 2".
std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

}  // namespace

FakePanel::FakePanel(int inputs, int outputs)
    : Panel(nullptr), inputNames(Names("in ", inputs)), outputNames(Names("out ", outputs))
{
    settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', " +
                                                       std::to_string(inputs) + ", " + std::to_string(outputs) + ");");
    store.ConnectAtStartup(folder.Path());
    routing.SetSize({inputs, outputs});
}

FakePanel::~FakePanel() = default;

void FakePanel::SendRouteCommand(const std::string& command)
{
    sent.push_back({command, true});
    routing.CommandWritten(command);
    emit commandSent(QByteArray::fromStdString(command), true);
}

void FakePanel::SendCommand(const std::string& command)
{
    sent.push_back({command, false});
    routing.CommandWritten(command);
    emit commandSent(QByteArray::fromStdString(command), true);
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
