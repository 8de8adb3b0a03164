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
    timer_.stop();
    target_->close();
    deleteLater();
}

TWarning::TWarning(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    ui_.setupUi(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

TWarning::~TWarning()
{
    if (Warning == this)
        Warning = nullptr;
}

void TWarning::showWarning(const QString& text)
{
    if (QThread::currentThread() == qApp->thread())
        showOnGuiThread(text);
    else
        WorkerThread::post([text] { showOnGuiThread(text); });
}

void TWarning::showOnGuiThread(const QString& text)
{
    if (!Warning)
        Warning = new TWarning;
    Warning->ui_.Label1->setText(text);
    if (Warning->isVisible())
        return;   // the running timer closes this text too
    QWidget* owner = QApplication::activeWindow();
    if (owner && owner != Warning)
        Warning->move(owner->frameGeometry().center() - Warning->rect().center());
    Warning->show();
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

// Every change from hidden to shown starts a timer of its own.
void TWarning::FormShow()
{
    new Timer_Thread(this, DelayMs);
}
