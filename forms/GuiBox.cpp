#include "link/GuiBox.h"

#include "platform/WorkerThread.h"

#include <QPointer>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace GuiBox {

void showAndWait(QMessageBox::Icon icon, const std::string& caption, const std::string& text, QWidget* parent,
                 std::stop_token stop)
{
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
    const QString qCaption = QString::fromStdString(caption);
    const QString qText = QString::fromStdString(text);
    QPointer<QWidget> owner(parent);
    WorkerThread::post([=] {
        if (parent && !owner) {
            close();
            return;
        }
        auto* box = new QMessageBox(icon, qCaption, qText, QMessageBox::Ok, owner.data());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        QObject::connect(box, &QMessageBox::finished, box, close);
        QObject::connect(box, &QObject::destroyed, close);
        box->show();
    });
    std::unique_lock lock(shared->mutex);
    shared->closed.wait(lock, stop, [&] { return shared->done; });
}

} // namespace GuiBox
