#pragma once
// The remote-control server: a QTcpServer on the main thread's event loop,
// at most maxClients connections, each a ClientSession. A bind address other
// than loopback needs a token, which every client must send first.

#include "ClientSession.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <optional>

namespace remote {

class Performer;

struct ServerLimits {
    int maxClients = 8;
    std::chrono::milliseconds idleLimit{std::chrono::minutes(10)};
    std::chrono::milliseconds authLimit{std::chrono::seconds(10)};
};

// "127.0.0.1", "::", "0.0.0.0", "localhost"...; none when it is no address.
std::optional<QHostAddress> BindAddress(const QString& text);

class ControlServer : public QObject {
    Q_OBJECT

public:
    ControlServer(Performer& performer, QObject* parent, const ServerLimits& limits = {});

    // Whether clients at this address must send AUTH <token> first.
    static bool NeedsToken(const QHostAddress& address) { return !address.isLoopback(); }

    // Stops what runs and listens anew. False, with the reason (Chinese,
    // for the operator), when the token is missing or the address is taken.
    // The token is kept for the sessions and never written anywhere.
    bool Listen(const QHostAddress& address, quint16 port, const QString& token, QString* reason);
    // Closes the listener and every client.
    void Stop();

    bool IsListening() const { return server.isListening(); }
    QHostAddress Address() const { return server.serverAddress(); }
    quint16 Port() const { return server.serverPort(); }
    int ClientCount() const { return clients; }

private:
    void Accept();

    Performer& performer;
    ServerLimits limits;
    QTcpServer server;
    SessionRules rules;
    int clients = 0;
};

}  // namespace remote
