#pragma once
// One remote client: its lines taken one at a time, each performed and
// answered before the next is read. While a request is pending, its bytes
// are not yet written to the serial line, or the client has not read its
// answers, nothing more is read from it: TCP holds the client back, and
// nothing is buffered beyond a few kilobytes.

#include "Performer.h"
#include "Request.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <string>

class QTcpSocket;

namespace remote {

// How long a closing connection may take to hand over its last line.
inline constexpr int kCloseGraceMs = 5000;

struct SessionRules {
    QString token;              // empty: none set
    bool tokenRequired = false;  // the first line must be AUTH <token>
    std::chrono::milliseconds idleLimit{std::chrono::minutes(10)};
    std::chrono::milliseconds authLimit{std::chrono::seconds(10)};  // to send AUTH, when required
};

class ClientSession : public QObject {
    Q_OBJECT

public:
    // Takes the connected socket over.
    ClientSession(QTcpSocket* socket, Performer& performer, const SessionRules& rules, QObject* parent);

signals:
    // The connection has closed; the session deletes itself later.
    void ended();

private:
    void Pump();
    bool Held() const;
    void Take(std::string_view line);
    void Authenticate(std::string_view line);
    void Finish(Outcome outcome);
    void Write(const std::string& text);
    void CloseWith(const std::string& lastLine);

    QTcpSocket* socket;
    Performer& performer;
    SessionRules rules;
    bool authenticated;
    bool pending = false;         // a request is being performed
    bool pumping = false;
    bool closing = false;
    bool lfMayFollow = false;     // the last line ended in a CR with nothing after it yet
    std::uint64_t unwritten = 0;  // our last send, until the port has written it
    QTimer idle;
    QTimer authDeadline;
};

}  // namespace remote
