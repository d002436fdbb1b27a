/*
 * Takes each accepted connection, wraps its descriptor in a ClientSocket and a ClientSession, and
 * sorts sessions into two groups: those still owing the token, kept oldest first in the
 * unauthenticated deque, and admitted ones, counted in working. Listen stops everything and then
 * builds the SessionRules that every session accepted afterwards copies. Stop closes and deletes
 * each session at once, so the counts are reset by hand. Notices of HTTP requests and failed AUTH
 * are rate-limited separately for each kind.
 */
#include "ControlServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace remote {

std::optional<QHostAddress> BindAddress(const QString& text)
{
    // setAddress takes only numeric forms, so the name is mapped to the IPv4 loopback here; any
    // other name gives nullopt.
    if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (!address.setAddress(text)) return std::nullopt;
    return address;
}

ControlServer::ControlServer(Performer& performer, QObject* parent, const ServerLimits& limits)
    : QObject(parent), performer(performer), limits(limits), authFailures(limits.allowedAuthFailures, limits.authLockout)
{
    connect(&server, &Listener::accepted, this, &ControlServer::Accept);
}

bool ControlServer::Listen(const QHostAddress& address, quint16 port, const QString& token, QString* reason)
{
    // Stopping comes first, so a refused or failed Listen leaves no listener and no clients, and
    // the old clients are told why.
    Stop("ERR closed: remote control settings changed");
    // Checked before binding: a non-loopback address with an empty token is refused and the server
    // stays stopped.
    if (NeedsToken(address) && token.isEmpty()) {
        if (reason) *reason = QCoreApplication::translate("RemoteControl", "监听非本机地址时必须设置令牌");
        return false;
    }
    // With a loopback address tokenRequired is false, but a token that was set is still handed to
    // the sessions.
    rules = SessionRules{TokenCheck(token.toStdString()), NeedsToken(address), limits.idleLimit, limits.authLimit,
                         limits.unreadLimit,           limits.failedAuthDelay};
    if (!server.listen(address, port)) {
        if (reason) *reason = server.errorString();
        return false;
    }
    return true;
}

void ControlServer::Stop(const std::string& lastLine)
{
    server.close();
    for (ClientSession* session : findChildren<ClientSession*>(Qt::FindDirectChildrenOnly)) {
        session->CloseWith(lastLine);
        // Deleted here rather than on ended, so working and the pool are reset below instead of by
        // each session's handlers.
        delete session;  // what the kernel took still reaches the client
    }
    working = 0;
    unauthenticated.clear();
}

std::size_t ControlServer::UnsentBytes() const
{
    std::size_t total = 0;
    // Unsent counts only what a session holds that the kernel has not taken.
    for (const ClientSession* session : findChildren<ClientSession*>(Qt::FindDirectChildrenOnly))
        total += session->Unsent();
    return total;
}

void ControlServer::Accept(int descriptor)
{
    auto* socket = new ClientSocket(sim::UniqueFd(descriptor), this);
    auto* session = new ClientSession(socket, performer, rules, authFailures, this);
    connect(session, &ClientSession::httpRefused, this, [this, session] {
        Notice(httpNotices, session->PeerAddress(),
               QCoreApplication::translate("RemoteControl", "发来 HTTP 请求(可能来自网页),已断开,未执行任何命令"));
    });
    connect(session, &ClientSession::authFailed, this, [this, session] {
        Notice(authNotices, session->PeerAddress(), QCoreApplication::translate("RemoteControl", "令牌错误或缺少令牌,已断开"));
    });
    // A session that starts authenticated skips the pool and goes straight to the working count.
    if (session->Authenticated()) {
        Admit(session);
        return session->Begin();
    }
    // A locked-out address is told and closed before it joins the pool, so it counts nowhere.
    if (authFailures.Refused(session->PeerAddress())) return session->CloseWith("ERR auth: too many failures, try later");
    // A new connection pushes out the one that has waited longest without the token.
    if (static_cast<int>(unauthenticated.size()) >= limits.maxUnauthenticated) {
        ClientSession* oldest = unauthenticated.front();
        unauthenticated.pop_front();
        oldest->CloseWith("ERR auth");
    }
    unauthenticated.push_back(session);
    // Removes by value, so it does nothing for a session already popped for eviction.
    const auto leave = [this, session] {
        unauthenticated.erase(std::remove(unauthenticated.begin(), unauthenticated.end(), session),
                              unauthenticated.end());
    };
    connect(session, &ClientSession::ended, this, leave);
    connect(session, &ClientSession::authenticatedNow, this, [this, session, leave] {
        leave();
        // Must precede Admit: this drops every ended handler of the session here, and Admit's
        // decrement of working has to survive.
        disconnect(session, &ClientSession::ended, this, nullptr);
        Admit(session);
    });
    session->Begin();
}

void ControlServer::Admit(ClientSession* session)
{
    // A refused session is never counted, so its later ended changes nothing.
    if (working >= limits.maxClients) {
        // Told why, then closed: the places are taken.
        session->CloseWith("ERR too many clients");
        return;
    }
    ++working;
    connect(session, &ClientSession::ended, this, [this] { --working; });
}

void ControlServer::Notice(NoticeState& state, const QHostAddress& from, const QString& what)
{
    const auto now = std::chrono::steady_clock::now();
    // Example: three wrong tokens within one noticeInterval give one notice; the next notice after
    // the interval adds that 2 went untold.
    if (state.last && now - *state.last < limits.noticeInterval) {
        ++state.untold;
        return;
    }
    QString text = QCoreApplication::translate("RemoteControl", "远程控制:%1 来自 %2 的连接%3")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), from.toString(), what);
    if (state.untold > 0) text += QCoreApplication::translate("RemoteControl", "(此前还有 %1 次未单独记录)").arg(state.untold);
    // The interval restarts from this notice, and the untold count is cleared.
    state = {now, 0};
    emit notice(text);
}

}  // namespace remote
