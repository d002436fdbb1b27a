#pragma once
// Keeps the line to the switcher. It knows whether the line is up; after a
// hang-up (adapter pulled, converter switched off) or a port that would not
// open, it closes the port and quietly tries the same name again about once
// a second. Once the port opens it asks the switcher for its ID and routing,
// as the window's own connect does, with a timer instead of a blocking wait.
//
// Commands handed over while the line is down are lost, never kept for
// later: a route sent minutes after the operator pressed it is dangerous.
// The keeper only counts them, so the window can say why nothing happened.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

class TComm;

class LinkKeeper : public QObject {
    Q_OBJECT

public:
    enum class State {
        Closed,    // no port to keep: not connected yet, or no port name
        Up,        // the port is open and has not hung up
        Retrying,  // down; the same name is tried again every RetryPeriod
    };
    enum class Cause { None, OpenFailed, HungUp };

    // send hands a command to the line the way the window does, so that
    // whoever watches the window's traffic sees the reconnect's commands too.
    using Send = std::function<void(const std::string& command)>;

    LinkKeeper(TComm& comm, Send send, QObject* parent);

    // The window's connect: it is about to close the port and open
    // portName; any retry or pending query of an earlier line is dropped.
    void Connecting(const std::string& portName);
    // The window's connect opened the port, or failed to.
    void Opened();
    void OpenFailed();
    // The component reported a hang-up request: the workers may have ended,
    // so the port is closed and reopened as soon as it will open.
    void HungUp();
    // The component refused a command (port closed or its workers gone).
    void CommandRefused(const std::string& command);

    // While one lives, refused commands are the connect's own queries (the
    // ID and status query of start-up and of a reconnect), not something the
    // operator or a remote client asked for: they are not counted as lost.
    class OwnQueries {
    public:
        explicit OwnQueries(LinkKeeper& keeper) : keeper_(keeper), outer_(std::exchange(keeper.ownQueries_, true)) {}
        ~OwnQueries() { keeper_.ownQueries_ = outer_; }
        OwnQueries(const OwnQueries&) = delete;
        OwnQueries& operator=(const OwnQueries&) = delete;

    private:
        LinkKeeper& keeper_;
        bool outer_;
    };

    State state() const { return state_; }
    Cause cause() const { return cause_; }
    bool IsUp() const { return state_ == State::Up; }
    const std::string& portName() const { return portName_; }
    // Commands lost since the line last came up, and the last of them; the
    // connect's own queries are not among them.
    int lostCommands() const { return lostCommands_; }
    const std::string& lastLostCommand() const { return lastLostCommand_; }

    static constexpr std::chrono::milliseconds RetryPeriod{1000};
    // The gap the switcher needs between the ID and the status query.
    static constexpr std::chrono::milliseconds QueryGap{300};

signals:
    // The line came up or went down; only on a change.
    void stateChanged(bool up);
    // Anything shown about the line changed: state, cause, port, lost commands.
    void changed();

private:
    void SetState(State state, Cause cause);
    void TryReopen();

    TComm& comm_;
    Send send_;
    QTimer retry_;
    QTimer followUp_;  // the status query after the ID query of a reconnect
    State state_ = State::Closed;
    Cause cause_ = Cause::None;
    std::string portName_;
    bool ownQueries_ = false;
    int lostCommands_ = 0;
    std::string lastLostCommand_;
};
