/*
 * Shows a message box from either side: on the GUI thread through a nested event loop, from a
 * worker by posting the box to the GUI thread and sleeping until it closes or a stop is requested.
 * The two threads meet in a shared flag with its mutex and condition. releaseWorkers ends this for
 * good: it sets a flag that nothing here clears and closes the listed boxes.
 */
#include "forms/GuiBox.h"

#include "platform/WorkerThread.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace GuiBox {

namespace {

std::atomic<bool> workersReleased{false};

// The boxes shown for waiting workers (GUI thread only).
QList<QPointer<QMessageBox>>& workerBoxes()
{
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

void showHere(QMessageBox::Icon icon, const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void showAndWait(QMessageBox::Icon icon, const std::string& caption, const std::string& text, QWidget* parent,
                 std::stop_token stop)
{
    const QString qCaption = QString::fromStdString(caption);
    const QString qText = QString::fromStdString(text);
    if (onGuiThread()) {
        showHere(icon, qCaption, qText, parent);
        return;
    }
    if (workersReleased)
        return;
    // Held by shared_ptr, because a stopped worker returns and leaves its box open, and that box
    // still calls close later.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable_any closed;
        bool done = false;
    };
    auto shared = std::make_shared<Shared>();
    const auto close = [shared] {
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->closed.notify_all();
    };
    QPointer<QWidget> owner(parent);
    // A wait stopped before the box came up (the search cancelled, the diagnosis stopped) shows nothing.
    WorkerThread::post([=] {
        // Runs on the GUI thread like releaseWorkers, so a box is either listed before the release
        // or sees the flag. A parent deleted in the meantime also ends the wait.
        if ((parent && !owner) || workersReleased || stop.stop_requested()) {
            close();
            return;
        }
        auto* box = new QMessageBox(icon, qCaption, qText, QMessageBox::Ok, owner.data());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        QObject::connect(box, &QMessageBox::finished, box, close);
        // Covers a box deleted with its parent without finishing; running close twice does no
        // harm.
        QObject::connect(box, &QObject::destroyed, close);
        workerBoxes().removeAll(nullptr);
        workerBoxes().append(box);
        box->show();
    });
    std::unique_lock lock(shared->mutex);
    // The predicate is tested before sleeping, so a close that came earlier is not lost.
    shared->closed.wait(lock, stop, [&] { return shared->done; });
}

void linkBox(std::string_view caption, std::string_view text, std::stop_token stop)
{
    showAndWait(QMessageBox::Critical, std::string(caption), std::string(text), nullptr, std::move(stop));
}

void releaseWorkers()
{
    workersReleased = true;
    // The list is emptied first, so closing a box cannot alter the list being walked.
    for (const QPointer<QMessageBox>& box : std::exchange(workerBoxes(), {}))
        if (box)
            box->done(QMessageBox::Ok);
}

} // namespace GuiBox
