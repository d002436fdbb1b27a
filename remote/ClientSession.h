#pragma once
// One remote client: its lines taken one at a time, each performed and
// answered before the next is read. While a request is pending, its bytes
// are not yet written to the serial line, or the client has not read its
// answers, nothing more is read from it: TCP holds the client back, and
// nothing is buffered beyond a few kilobytes. A client that leaves its
// answers unread too long is cut off; one that closes its sending side gets
// the answers to every line it sent, then the end. After WATCH the client
// receives the routing's events until it closes.

#include "AuthFailures.h"
#include "ClientInput.h"
#include "ClientSocket.h"
#include "Performer.h"
#include "Token.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <string>

namespace remote {

// How long a closing connection may take to hand over its last line.
inline constexpr int kCloseGraceMs = 5000;
// What a client may leave unread of our answers (beyond the kernel's
// buffers) before we stop reading it.
inline constexpr std::size_t kUnreadAnswers = 64 * 1024;

struct SessionRules {
    TokenCheck token;            // not set: none
    bool tokenRequired = false;  // the first line must be AUTH <token>
    std::chrono::milliseconds idleLimit{std::chrono::minutes(10)};
    std::chrono::milliseconds authLimit{std::chrono::seconds(10)};    // to send AUTH, when required
    std::chrono::milliseconds unreadLimit{std::chrono::seconds(30)};  // answers the kernel cannot take
    std::chrono::milliseconds failedAuthDelay{std::chrono::seconds(1)};
};

class ClientSession : public QObject {
    Q_OBJECT

public:
    // Takes the connection over; failures counts its address's failed AUTH.
    ClientSession(ClientSocket* socket, Performer& performer, const SessionRules& rules, AuthFailures& failures,
                  QObject* parent);
    // Starts taking lines, once the signals are connected.
    void Begin();

    const QHostAddress& PeerAddress() const { return socket->PeerAddress(); }
    bool Authenticated() const { return authenticated; }
    std::size_t Unsent() const { return socket->Unsent(); }
    // Says the line, then closes.
    void CloseWith(const std::string& lastLine);

signals:
    // AUTH was accepted (only where a token is required or checked).
    void authenticatedNow();
    // The first line of an HTTP request came: the connection is closing.
    void httpRefused();
    // A wrong token (or none) was given.
    void authFailed();
    // The connection has closed; the session deletes itself later.
    void ended();

private:
    void Pump();
    bool Held() const;
    void Take(const std::string& line);
    void Authenticate(const std::string& line);
    void Watch();
    // Says lastLine (none when empty), stops every timer and closes once
    // what is left is sent, or after grace whatever is left.
    void Close(const std::string& lastLine, std::chrono::milliseconds grace);
    void StopTimers();
    void Finish(Outcome outcome);
    void Write(const std::string& text);
    void WatchUnread();

    ClientSocket* socket;
    Performer& performer;
    SessionRules rules;
    AuthFailures& failures;
    ClientInput input;
    bool authenticated;
    bool pending = false;  // a request is being performed
    bool pumping = false;
    bool closing = false;
    bool watching = false;  // WATCH was answered: events go out, requests are refused
    std::uint64_t unwritten = 0;  // our last send, until the port has written it
    QTimer idle;
    QTimer authDeadline;
    QTimer unread;  // runs while answers wait for the client to read
};

}  // namespace remote
