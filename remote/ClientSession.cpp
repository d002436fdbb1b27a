#include "ClientSession.h"

#include "Performer.h"

namespace remote {

ClientSession::ClientSession(ClientSocket* socket, Performer& performer, const SessionRules& rules,
                             AuthFailures& failures, QObject* parent)
    : QObject(parent), socket(socket), performer(performer), rules(rules), failures(failures),
      authenticated(!rules.tokenRequired)
{
    socket->setParent(this);
    idle.setSingleShot(true);
    idle.setInterval(rules.idleLimit);
    connect(&idle, &QTimer::timeout, this, [this] { CloseWith("ERR idle"); });
    authDeadline.setSingleShot(true);
    connect(&authDeadline, &QTimer::timeout, this, [this] { CloseWith("ERR auth"); });
    if (!authenticated) authDeadline.start(rules.authLimit);
    unread.setSingleShot(true);
    // A client that reads nothing is told nothing.
    connect(&unread, &QTimer::timeout, this, [this] { Close({}, std::chrono::milliseconds(0)); });
    connect(socket, &ClientSocket::readable, this, &ClientSession::Pump);
    connect(socket, &ClientSocket::sent, this, [this] {
        WatchUnread();
        Pump();
    });
    connect(&performer, &Performer::lineDrained, this, &ClientSession::Pump);
    connect(socket, &ClientSocket::closed, this, [this] {
        closing = true;
        StopTimers();
        emit ended();
        deleteLater();
    });
}

void ClientSession::Begin()
{
    idle.start();
    Pump();
}

bool ClientSession::Held() const
{
    return closing || pending || !performer.Written(unwritten) || socket->Unsent() > kUnreadAnswers;
}

void ClientSession::Pump()
{
    if (pumping) return;  // an answer given at once: the loop below goes on
    pumping = true;
    while (!Held()) {
        // Any byte from the client counts against the idle time.
        if (socket->ReadInto(input) > 0) idle.start();
        ClientInput::Step step = input.Next();
        using Kind = ClientInput::Step::Kind;
        if (step.kind == Kind::Wait) break;
        if (step.kind == Kind::Line) {
            Take(step.line);
            continue;
        }
        if (step.kind == Kind::Http) emit httpRefused();
        // HTTP, a line too long, or the client's end with every line before it answered.
        Close(step.kind == Kind::TooLong ? "ERR line too long" : "", std::chrono::milliseconds(kCloseGraceMs));
    }
    pumping = false;
    if (closing) return;
    socket->SetReading(!Held() && input.Room() > 0);
    // Idle time is the client's: it does not run while the client waits for us.
    if (Held() || watching) idle.stop();
    else if (!idle.isActive()) idle.start();
}

void ClientSession::Take(const std::string& line)
{
    if (!authenticated) return Authenticate(line);
    if (watching) return Write("ERR watching: this connection only receives events\n");
    const auto parsed = ParseRequest(line, performer.Size());
    if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Write("ERR " + refusal->reason + "\n");
    const Request& request = std::get<Request>(parsed);
    if (std::holds_alternative<AuthRequest>(request)) return Authenticate(line);
    if (std::holds_alternative<WatchRequest>(request)) return Watch();
    pending = true;
    try {
        performer.Perform(request, *this, [this](Outcome outcome) { Finish(std::move(outcome)); });
    } catch (const std::exception& error) {
        // The settings file could not be read: the request did nothing.
        Finish({"ERR settings: " + OneLine(error.what()) + "\n", 0});
    }
}

void ClientSession::Watch()
{
    Write("OK\n");
    watching = true;
    // The client now waits for us: no idle time runs (Pump), and events
    // cannot wait for it to read. One that leaves more than the unread
    // limit is cut off at once, as one that reads nothing for unreadLimit is.
    performer.Watch(*this, [this](const std::string& lines) {
        if (socket->Unsent() + lines.size() > kUnreadAnswers) return Close({}, std::chrono::milliseconds(0));
        Write(lines);
    });
}

void ClientSession::Authenticate(const std::string& line)
{
    if (failures.Refused(PeerAddress())) return CloseWith("ERR auth: too many failures, try later");
    const auto parsed = ParseRequest(line, performer.Size());
    const auto* auth = std::get_if<Request>(&parsed) ? std::get_if<AuthRequest>(&std::get<Request>(parsed)) : nullptr;
    // With no token set, AUTH is let through where none is required.
    const bool accepted = auth && (rules.token.IsSet() ? rules.token.Accepts(auth->token) : !rules.tokenRequired);
    if (accepted) {
        if (rules.token.IsSet()) failures.Succeeded(PeerAddress());
        const bool wasAuthenticated = authenticated;
        authenticated = true;
        authDeadline.stop();
        if (!wasAuthenticated) emit authenticatedNow();  // may close it: no place left
        return Write("OK\n");
    }
    failures.Failed(PeerAddress());
    emit authFailed();
    // Answered late and closed: a guess costs time, and nothing more is read meanwhile.
    pending = true;
    authDeadline.stop();
    QTimer::singleShot(rules.failedAuthDelay, this, [this] {
        pending = false;
        CloseWith("ERR auth");
    });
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
    if (closing) return;
    socket->Write(text);
    WatchUnread();
}

void ClientSession::WatchUnread()
{
    // From the moment the kernel takes no more until all is taken.
    if (socket->Unsent() == 0) unread.stop();
    else if (!unread.isActive()) unread.start(rules.unreadLimit);
}

void ClientSession::CloseWith(const std::string& lastLine) { Close(lastLine, std::chrono::milliseconds(kCloseGraceMs)); }

void ClientSession::Close(const std::string& lastLine, std::chrono::milliseconds grace)
{
    if (closing) return;
    if (!lastLine.empty()) Write(lastLine + "\n");
    closing = true;
    StopTimers();
    socket->CloseAfterSending(grace);
}

void ClientSession::StopTimers()
{
    idle.stop();
    authDeadline.stop();
    unread.stop();
}

}  // namespace remote
