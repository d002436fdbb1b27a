#pragma once
// The remote-control server: a listener on the main thread's event loop, at
// most maxClients connections at work, each a ClientSession. A bind address
// other than loopback needs a token, which every client must send first;
// until then a client is in a small pool of its own, so that connections
// that never authenticate cannot take the places of those that do.

#include "AuthFailures.h"
#include "ClientSession.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace remote {

class Performer;

struct ServerLimits {
    int maxClients = 8;
    // Connections that have not yet sent the token; the oldest is closed to
    // make room for a new one.
    int maxUnauthenticated = 4;
    std::chrono::milliseconds idleLimit{std::chrono::minutes(10)};
    std::chrono::milliseconds authLimit{std::chrono::seconds(10)};
    std::chrono::milliseconds unreadLimit{std::chrono::seconds(30)};
    std::chrono::milliseconds failedAuthDelay{std::chrono::seconds(1)};
    // Failed AUTH from one address before it is refused for authLockout.
    int allowedAuthFailures = 5;
    std::chrono::milliseconds authLockout{std::chrono::minutes(1)};
    // The least time between two notices of one kind.
    std::chrono::milliseconds noticeInterval{std::chrono::minutes(1)};
};

// "127.0.0.1", "::", "0.0.0.0", "localhost"...; none when it is no address.
std::optional<QHostAddress> BindAddress(const QString& text);

// The listening socket, handing over each accepted descriptor.
class Listener : public QTcpServer {
    Q_OBJECT

signals:
    void accepted(int descriptor);

protected:
    void incomingConnection(qintptr descriptor) override { emit accepted(static_cast<int>(descriptor)); }
};

class ControlServer : public QObject {
    Q_OBJECT

public:
    ControlServer(Performer& performer, QObject* parent, const ServerLimits& limits = {});

    // Whether clients at this address must send AUTH <token> first.
    static bool NeedsToken(const QHostAddress& address) { return !address.isLoopback(); }

    // Stops what runs and listens anew. token: as stored (its salted hash),
    // or in clear; empty for none. False, with the reason (Chinese, for the
    // operator), when the token is missing or the address is taken.
    bool Listen(const QHostAddress& address, quint16 port, const QString& token, QString* reason);
    // Closes the listener and every client; each client is told lastLine first.
    void Stop(const std::string& lastLine = "ERR closed: remote control stopped");

    bool IsListening() const { return server.isListening(); }
    QHostAddress Address() const { return server.serverAddress(); }
    quint16 Port() const { return server.serverPort(); }
    // Every connection, with the token or still without.
    int ClientCount() const { return working + static_cast<int>(unauthenticated.size()); }
    // Answers that the clients have left unread beyond the kernel's buffers.
    std::size_t UnsentBytes() const;

signals:
    // Something the operator should know of (an HTTP request, a wrong
    // token): a line with the time and the client's address, never what it
    // sent; at most one of a kind per noticeInterval.
    void notice(const QString& text);

private:
    void Accept(int descriptor);
    void Admit(ClientSession* session);
    struct NoticeState {
        // The monotonic clock: a change of the wall clock neither silences nor doubles notices.
        std::optional<std::chrono::steady_clock::time_point> last;
        int untold = 0;
    };
    void Notice(NoticeState& state, const QHostAddress& from, const QString& what);

    Performer& performer;
    ServerLimits limits;
    Listener server;
    SessionRules rules;
    AuthFailures authFailures;
    int working = 0;
    std::deque<ClientSession*> unauthenticated;  // oldest first
    NoticeState httpNotices;
    NoticeState authNotices;
};

}  // namespace remote
