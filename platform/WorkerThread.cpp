#include "platform/WorkerThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace {
// Calls queued to the GUI thread. The functions travel through our own locked queue, and the
// posted call only says "run the next one": whatever a worker hands over is published by our
// mutex, not by the toolkit's internals.
struct PendingCall
{
    bool hasContext = false;
    QPointer<QObject> context;
    std::function<void()> fn;
};

struct PendingCalls
{
    std::mutex mutex;
    std::deque<PendingCall> calls;
};

PendingCalls& pending()
{
    static PendingCalls queue;
    return queue;
}

class GuiQueue : public QObject
{
    Q_OBJECT
  public:
    // False when no application has been made yet: nothing could run the call.
    static bool push(std::function<void()> fn, QObject* context)
    {
        GuiQueue* target = receiver.load(std::memory_order_acquire);
        if (!target)
            return false;
        PendingCalls& queue = pending();
        {
            std::lock_guard lock(queue.mutex);
            queue.calls.push_back({context != nullptr, context, std::move(fn)});
        }
        QMetaObject::invokeMethod(target, "runNext", Qt::QueuedConnection);
        return true;
    }

    // Made on the GUI thread by the application's constructor, so that thread never sees an
    // object some worker made.
    static void create() { receiver.store(new GuiQueue, std::memory_order_release); }

  public slots:
    // One posted call per queued function, so the functions run one by one and in order.
    void runNext()
    {
        PendingCalls& queue = pending();
        PendingCall call;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.calls.empty())
                return;
            call = std::move(queue.calls.front());
            queue.calls.pop_front();
        }
        if (!call.hasContext || call.context)
            call.fn();
    }

  private:
    static inline std::atomic<GuiQueue*> receiver{nullptr}; // kept until the process ends
};

void createGuiQueue()
{
    GuiQueue::create();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(createGuiQueue)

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
    return sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0));
}

bool WorkerThread::sleepUntil(std::chrono::steady_clock::time_point deadline)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    const std::stop_token stop = stopToken();
    wake.wait_until(lock, stop, deadline, [] { return false; });
    return !stop.stop_requested();
}

namespace {
// Hand-over between a waiting worker and the GUI thread. Once the worker has given up (Cancelled),
// the GUI side must not run the function any more; once it runs, the worker waits for its end.
struct SyncCall
{
    enum class State { Pending, Running, Done, Cancelled };
    std::mutex mutex;
    std::condition_variable changed; // not _any: its own inner lock would be one more to wake up for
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
    const bool queued = GuiQueue::push(
        [call] {
            {
                std::lock_guard lock(call->mutex);
                if (call->state != SyncCall::State::Pending)
                    return;
                call->state = SyncCall::State::Running;
            }
            call->fn();
            {
                std::lock_guard lock(call->mutex);
                call->state = SyncCall::State::Done;
            }
            // After the lock is released, so that the worker does not wake only to wait for it.
            call->changed.notify_all();
        },
        nullptr);
    if (!queued)
        return false;

    // Made before the lock is taken and gone after it was released: the callback takes the lock, so that
    // its wake cannot fall between the worker's look and its sleep.
    const std::stop_callback onStop(stop, [&call] {
        {
            std::lock_guard lock(call->mutex);
        }
        call->changed.notify_all();
    });
    std::unique_lock lock(call->mutex);
    call->changed.wait(lock, [&] { return call->state == SyncCall::State::Done || stop.stop_requested(); });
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
    GuiQueue::push(std::move(fn), context);
}

#include "WorkerThread.moc"
