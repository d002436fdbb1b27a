#pragma once
// TThread: an object that owns one system thread. The thread is created
// suspended and runs the body once when resumed; it has finished when the
// body returns. Release it through TThreadRelease: releasing waits for the
// end of a started thread, and ends a never-started one without its body.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;

class TThread {
public:
    TThread();  // throws std::system_error when no thread can be made
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Resume();
    // Takes effect when the thread starts its body.
    void SetPriority(int Priority);
    int Priority() const { return priority; }
    // The terminate request: the workers here do not look at it.
    void Terminate() { terminated = true; }
    bool Terminated() const { return terminated; }
    // True when the body has returned within Timeout, or was never started.
    bool WaitFor(std::chrono::milliseconds Timeout);

    std::thread::id ThreadID() const { return thread.get_id(); }
    std::thread::native_handle_type Handle() { return thread.native_handle(); }

protected:
    virtual void Execute() = 0;

private:
    friend struct TThreadRelease;
    void Run();
    void EndForRelease();

    std::mutex stateLock;
    std::condition_variable stateChanged;
    bool resumed = false;
    bool cancelled = false;
    bool finished = false;
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
    std::atomic<bool> terminated{false};
    std::thread thread;  // last: starts once everything above exists
};

struct TThreadRelease {
    void operator()(TThread* Thread) const;
};

template <class T>
using TThreadPtr = std::unique_ptr<T, TThreadRelease>;
