#include "ClientSession.h"

#include "Performer.h"

#include <QTcpSocket>

namespace remote {
namespace {

// What a client may have sent ahead (read from the socket, not yet taken)
// and what it may leave unread of our answers before we stop reading it.
constexpr qint64 kReadAhead = 4096;
constexpr qint64 kUnreadAnswers = 64 * 1024;

// Same length and bytes, compared without stopping at the first difference.
bool SameToken(const QByteArray& given, const QByteArray& expected)
{
    if (given.size() != expected.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

}  // namespace

ClientSession::ClientSession(QTcpSocket* socket, Performer& performer, const SessionRules& rules, QObject* parent)
    : QObject(parent), socket(socket), performer(performer), rules(rules), authenticated(!rules.tokenRequired)
{
    socket->setParent(this);
    socket->setReadBufferSize(kReadAhead);
    idle.setSingleShot(true);
    idle.setInterval(rules.idleLimit);
    connect(&idle, &QTimer::timeout, this, [this] { CloseWith("ERR idle"); });
    if (!authenticated) {
        authDeadline.setSingleShot(true);
        connect(&authDeadline, &QTimer::timeout, this, [this] { CloseWith("ERR auth"); });
        authDeadline.start(rules.authLimit);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        idle.start();  // any byte from the client counts
        Pump();
    });
    connect(socket, &QTcpSocket::bytesWritten, this, &ClientSession::Pump);
    connect(&performer, &Performer::lineDrained, this, &ClientSession::Pump);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        closing = true;
        idle.stop();
        authDeadline.stop();
        emit ended();
        deleteLater();
    });
    idle.start();
    Pump();
}

bool ClientSession::Held() const
{
    return closing || pending || !performer.Written(unwritten) || socket->bytesToWrite() > kUnreadAnswers;
}

void ClientSession::Pump()
{
    if (pumping) return;  // an answer given at once: the loop below goes on
    pumping = true;
    while (!Held()) {
        const QByteArray head = socket->peek(static_cast<qint64>(kMaxLineBytes) + 2);
        const LineScan scan =
            ScanLine(std::string_view(head.constData(), static_cast<std::size_t>(head.size())), lfMayFollow);
        if (scan.kind == LineScan::Kind::Incomplete) break;
        if (scan.kind == LineScan::Kind::TooLong) {
            CloseWith("ERR line too long");
            break;
        }
        const std::string line(scan.line);
        lfMayFollow = scan.lfMayFollow;
        socket->read(static_cast<qint64>(scan.consumed));
        Take(line);
    }
    pumping = false;
    // Idle time is the client's: it does not run while the client waits for us.
    if (closing) return;
    if (Held()) idle.stop();
    else if (!idle.isActive()) idle.start();
}

void ClientSession::Take(std::string_view line)
{
    if (!authenticated) return Authenticate(line);
    const auto parsed = ParseRequest(line, performer.Size());
    if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Write("ERR " + refusal->reason + "\n");
    const Request& request = std::get<Request>(parsed);
    if (std::holds_alternative<AuthRequest>(request)) return Authenticate(line);
    pending = true;
    try {
        performer.Perform(request, *this, [this](Outcome outcome) { Finish(std::move(outcome)); });
    } catch (const std::exception& error) {
        // The settings file could not be read: the request did nothing.
        Finish({"ERR settings: " + OneLine(error.what()) + "\n", 0});
    }
}

void ClientSession::Authenticate(std::string_view line)
{
    const auto parsed = ParseRequest(line, performer.Size());
    const auto* auth = std::get_if<Request>(&parsed) ? std::get_if<AuthRequest>(&std::get<Request>(parsed)) : nullptr;
    // With no token set, AUTH is let through where none is required.
    const bool accepted = auth && (rules.token.isEmpty() ? !rules.tokenRequired
                                                          : SameToken(QByteArray::fromStdString(auth->token),
                                                                      rules.token.toUtf8()));
    if (!accepted) return CloseWith("ERR auth");
    authenticated = true;
    authDeadline.stop();
    Write("OK\n");
}

void ClientSession::Finish(Outcome outcome)
{
    pending = false;
    unwritten = outcome.send;
    Write(outcome.reply);
    Pump();
}

void ClientSession::Write(const std::string& text)
{
    if (!closing) socket->write(text.data(), static_cast<qint64>(text.size()));
}

void ClientSession::CloseWith(const std::string& lastLine)
{
    if (closing) return;
    Write(lastLine + "\n");
    closing = true;
    idle.stop();
    authDeadline.stop();
    socket->disconnectFromHost();  // after the last line has gone
    // A client that reads nothing must not keep its place.
    QTimer::singleShot(kCloseGraceMs, socket, [socket = socket] { socket->abort(); });
}

}  // namespace remote
