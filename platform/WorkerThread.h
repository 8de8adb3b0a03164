#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

class QObject;

// A worker over std::jthread. It is always joined, never detached: the owner calls
// terminate() and join() (or stopAndJoin()) before whatever the thread uses goes away.
// Derived classes must call stopAndJoin() in their own destructor.
class WorkerThread
{
  public:
    WorkerThread() = default;
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void start();
    void terminate();
    bool terminated() const;
    void join();
    void stopAndJoin();
    bool running() const; // started and execute() has not returned yet
    std::stop_token stopToken() const;

    // Interruptible sleeps: false when the stop was requested.
    bool sleepMs(int ms);
    bool sleepUntil(std::chrono::steady_clock::time_point deadline);

    // Runs fn on the GUI thread and waits for it; returns false (fn not run) when stop is requested first.
    bool synchronize(std::function<void()> fn);
    // Queues fn to the GUI thread (in order) in the context of obj (dropped if obj is gone); qApp when null.
    static void post(std::function<void()> fn, QObject* context = nullptr);

  protected:
    virtual void execute() = 0;

  private:
    std::jthread thread_;
    std::stop_source stop_{std::nostopstate};
    std::atomic<bool> running_{false};
};
