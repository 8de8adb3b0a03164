#include "app/TWarning.h"

#include "platform/WorkerThread.h"

#include <QApplication>
#include <QLabel>
#include <QShowEvent>
#include <QThread>

TWarning* Warning = nullptr;

Timer_Thread::Timer_Thread(QWidget* target, int delayMs) : QObject(target), DelayMs(delayMs), target_(target)
{
    setObjectName("Timer_Thread");
    timer_.setSingleShot(true);
    timer_.setInterval(DelayMs);
    connect(&timer_, &QTimer::timeout, this, &Timer_Thread::expire);
    timer_.start();
}

void Timer_Thread::expire()
{
    cancel();
    target_->close();
}

void Timer_Thread::cancel()
{
    timer_.stop();
    deleteLater();
}

TWarning::TWarning(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    ui_.setupUi(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

TWarning::~TWarning()
{
    if (Warning == this)
        Warning = nullptr;
}

void TWarning::showWarning(const QString& text, QWidget* owner)
{
    if (QThread::currentThread() == qApp->thread()) {
        showOnGuiThread(text, owner);
        return;
    }
    // The owner may be gone by the time the GUI thread gets to it.
    WorkerThread::post([text, guarded = QPointer<QWidget>(owner)] { showOnGuiThread(text, guarded); });
}

TWarning* TWarning::instance()
{
    if (!Warning)
        Warning = new TWarning;
    return Warning;
}

void TWarning::showOnGuiThread(const QString& text, QWidget* owner)
{
    instance();
    Warning->ui_.Label1->setText(text);
    if (Warning->isVisible() && Warning->timer_) {
        Warning->timer_->restart();
        return;
    }
    Warning->centreOn(owner);
    Warning->show();
}

void TWarning::dismiss()
{
    if (!Warning)
        return;
    if (Warning->timer_)
        Warning->timer_->expire();
    else
        Warning->close();
}

// Right after a dialog closes no window is active yet, so the reporting window is named by the caller.
void TWarning::centreOn(QWidget* owner)
{
    if (!owner || !owner->isVisible())
        owner = QApplication::activeWindow();
    if (!owner || owner == this)
        return;
    owner = owner->window();
    move(owner->frameGeometry().center() - rect().center());
}

void TWarning::destroyInstance()
{
    delete Warning;
    Warning = nullptr;
}

void TWarning::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Every change from hidden to shown starts a timer of its own; one left from an earlier showing (the window
// was closed by other means) would cut this one short.
void TWarning::FormShow()
{
    if (timer_)
        timer_->cancel();
    timer_ = new Timer_Thread(this, DelayMs);
}
