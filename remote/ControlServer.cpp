#include "ControlServer.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

namespace remote {

std::optional<QHostAddress> BindAddress(const QString& text)
{
    if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (!address.setAddress(text)) return std::nullopt;
    return address;
}

ControlServer::ControlServer(Performer& performer, QObject* parent, const ServerLimits& limits)
    : QObject(parent), performer(performer), limits(limits)
{
    connect(&server, &QTcpServer::newConnection, this, &ControlServer::Accept);
}

bool ControlServer::Listen(const QHostAddress& address, quint16 port, const QString& token, QString* reason)
{
    Stop();
    if (NeedsToken(address) && token.isEmpty()) {
        if (reason) *reason = QCoreApplication::translate("RemoteControl", "监听非本机地址时必须设置令牌");
        return false;
    }
    rules = SessionRules{token, NeedsToken(address), limits.idleLimit, limits.authLimit};
    if (!server.listen(address, port)) {
        if (reason) *reason = server.errorString();
        return false;
    }
    return true;
}

void ControlServer::Stop()
{
    server.close();
    for (ClientSession* session : findChildren<ClientSession*>(Qt::FindDirectChildrenOnly)) delete session;
    clients = 0;
}

void ControlServer::Accept()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        if (clients >= limits.maxClients) {
            // Told why, then closed: the places are taken.
            socket->write("ERR too many clients\n");
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
            QTimer::singleShot(kCloseGraceMs, socket, [socket] { socket->abort(); });
            continue;
        }
        ++clients;
        auto* session = new ClientSession(socket, performer, rules, this);
        connect(session, &ClientSession::ended, this, [this] { --clients; });
    }
}

}  // namespace remote
