#include "platform/WorkerThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

WorkerThread::~WorkerThread()
{
    stopAndJoin();
}

void WorkerThread::start()
{
    if (running())
        return;
    join();
    // The stop source is made before the thread, so the thread only ever reads it.
    stop_ = std::stop_source();
    running_ = true;
    thread_ = std::jthread([this] {
        execute();
        running_ = false;
    });
}

void WorkerThread::terminate()
{
    stop_.request_stop();
}

bool WorkerThread::terminated() const
{
    return stop_.stop_requested();
}

void WorkerThread::join()
{
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void WorkerThread::stopAndJoin()
{
    terminate();
    join();
}

bool WorkerThread::running() const
{
    return running_;
}

std::stop_token WorkerThread::stopToken() const
{
    return stop_.get_token();
}

bool WorkerThread::sleepMs(int ms)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    const std::stop_token stop = stopToken();
    wake.wait_for(lock, stop, std::chrono::milliseconds(ms > 0 ? ms : 0), [] { return false; });
    return !stop.stop_requested();
}

namespace {
// Hand-over between a waiting worker and the GUI thread. Once the worker has given up (Cancelled),
// the GUI side must not run the function any more; once it runs, the worker waits for its end.
struct SyncCall
{
    enum class State { Pending, Running, Done, Cancelled };
    std::mutex mutex;
    std::condition_variable_any changed;
    State state = State::Pending;
    std::function<void()> fn;
};
} // namespace

bool WorkerThread::synchronize(std::function<void()> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return true;
    }
    const std::stop_token stop = stopToken();
    if (stop.stop_requested())
        return false;

    auto call = std::make_shared<SyncCall>();
    call->fn = std::move(fn);
    QMetaObject::invokeMethod(
        app,
        [call] {
            {
                std::lock_guard lock(call->mutex);
                if (call->state != SyncCall::State::Pending)
                    return;
                call->state = SyncCall::State::Running;
            }
            call->fn();
            std::lock_guard lock(call->mutex);
            call->state = SyncCall::State::Done;
            call->changed.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock lock(call->mutex);
    call->changed.wait(lock, stop, [&] { return call->state == SyncCall::State::Done; });
    if (call->state == SyncCall::State::Pending) {
        call->state = SyncCall::State::Cancelled;
        return false;
    }
    // Already running on the GUI thread: it cannot be taken back, so it is waited for.
    call->changed.wait(lock, [&] { return call->state == SyncCall::State::Done; });
    return true;
}

void WorkerThread::post(std::function<void()> fn, QObject* context)
{
    QObject* target = context ? context : QCoreApplication::instance();
    if (!target)
        return;
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}
