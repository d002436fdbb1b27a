#include "LinkKeeper.h"

#include "protocol/Commands.h"
#include "serial/TComm.h"

LinkKeeper::LinkKeeper(TComm& comm, Send send, QObject* parent) : QObject(parent), comm_(comm), send_(std::move(send))
{
    retry_.setInterval(RetryPeriod);
    connect(&retry_, &QTimer::timeout, this, &LinkKeeper::TryReopen);
    followUp_.setSingleShot(true);
    // A coarse timer may fire a few per cent early; the gap is a minimum.
    followUp_.setTimerType(Qt::PreciseTimer);
    followUp_.setInterval(QueryGap);
    connect(&followUp_, &QTimer::timeout, this, [this] {
        const OwnQueries own(*this);
        send_(protocol::QueryStatus());
    });
}

void LinkKeeper::Connecting(const std::string& portName)
{
    retry_.stop();
    followUp_.stop();
    portName_ = portName;
    SetState(State::Closed, Cause::None);
}

void LinkKeeper::Opened() { SetState(State::Up, Cause::None); }

void LinkKeeper::OpenFailed()
{
    // An empty name never opens: nothing to retry.
    if (portName_.empty()) {
        SetState(State::Closed, Cause::OpenFailed);
        return;
    }
    SetState(State::Retrying, Cause::OpenFailed);
    retry_.start();
}

void LinkKeeper::HungUp()
{
    // Both workers may report; a closed or retrying line has nothing to close.
    if (state_ != State::Up) return;
    followUp_.stop();
    comm_.ClosePort();
    SetState(State::Retrying, Cause::HungUp);
    retry_.start();
}

void LinkKeeper::CommandRefused(const std::string& command)
{
    if (ownQueries_) return;
    ++lostCommands_;
    lastLostCommand_ = command;
    emit changed();
}

void LinkKeeper::TryReopen()
{
    try {
        comm_.OpenPort();
    } catch (const ECommsError&) {
        return;  // not back yet; the next tick tries again
    }
    retry_.stop();
    SetState(State::Up, Cause::None);
    const OwnQueries own(*this);
    send_(protocol::QueryId());
    followUp_.start();
}

void LinkKeeper::SetState(State state, Cause cause)
{
    const bool wasUp = IsUp();
    if (state == State::Up) {
        lostCommands_ = 0;
        lastLostCommand_.clear();
    }
    state_ = state;
    cause_ = cause;
    if (wasUp != IsUp()) emit stateChanged(IsUp());
    emit changed();
}
