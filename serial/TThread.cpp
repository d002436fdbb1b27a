#include "serial/TThread.h"

#include "serial/posix/PosixSerial.h"

TThread::TThread() : thread([this] { Run(); }) {}

// Reached with a live thread only when a derived constructor threw: the
// thread was never resumed and ends without its body.
TThread::~TThread()
{
    if (thread.joinable())
        EndForRelease();
}

void TThread::Resume()
{
    std::lock_guard guard(stateLock);
    resumed = true;
    stateChanged.notify_all();
}

void TThread::SetPriority(int Priority)
{
    priority = Priority;
}

// A thread that was never resumed has nothing to wait for: it ends without
// its body when released, so its owner need not sit out the time-out.
bool TThread::WaitFor(std::chrono::milliseconds Timeout)
{
    std::unique_lock guard(stateLock);
    return stateChanged.wait_for(guard, Timeout, [this] { return finished || !resumed; });
}

void TThread::Run()
{
    {
        std::unique_lock guard(stateLock);
        stateChanged.wait(guard, [this] { return resumed || cancelled; });
        if (cancelled)
            return;
    }
    PosixSerial::ApplyThreadPriority(priority);
    Execute();
    std::lock_guard guard(stateLock);
    finished = true;
    stateChanged.notify_all();
}

// Joins before the object goes, so the body never runs on a half-destroyed
// object.
void TThread::EndForRelease()
{
    {
        std::lock_guard guard(stateLock);
        if (!resumed)
            cancelled = true;
        stateChanged.notify_all();
    }
    thread.join();
}

void TThreadRelease::operator()(TThread* Thread) const
{
    Thread->EndForRelease();
    delete Thread;
}
