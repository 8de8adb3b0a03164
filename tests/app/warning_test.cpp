#include "app/TWarning.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace {

QList<Timer_Thread*> timers()
{
    return Warning ? Warning->findChildren<Timer_Thread*>() : QList<Timer_Thread*>();
}

// Fires a timer through its own timeout signal, as the event loop would after its interval.
void fire(Timer_Thread* timer)
{
    auto* qtimer = timer->findChild<QTimer*>();
    ASSERT_NE(qtimer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(qtimer, "timeout"));
}

class WarningTest : public ::testing::Test
{
  protected:
    void TearDown() override { TWarning::destroyInstance(); }
};

TEST_F(WarningTest, IsCreatedOnDemandWithItsLayout)
{
    ASSERT_EQ(Warning, nullptr);
    TWarning::showWarning("Сброс выполнен");
    ASSERT_NE(Warning, nullptr);
    EXPECT_TRUE(Warning->isVisible());
    EXPECT_EQ(Warning->size(), QSize(326, 55));
    EXPECT_TRUE(Warning->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Warning->windowFlags() & Qt::FramelessWindowHint);
    auto* label = Warning->findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Сброс выполнен"));
    EXPECT_EQ(label->geometry(), QRect(16, 8, 297, 41));
    EXPECT_TRUE(label->wordWrap());
}

TEST_F(WarningTest, ClosesItself2000msAfterItWasShown)
{
    TWarning::showWarning("A");
    const auto pending = timers();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0]->DelayMs, 2000);
    EXPECT_EQ(pending[0]->timer().interval(), 2000);
    EXPECT_TRUE(pending[0]->timer().isActive());
    EXPECT_TRUE(pending[0]->timer().isSingleShot());

    fire(pending[0]);
    EXPECT_FALSE(Warning->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(timers().isEmpty());
}

// A message that comes while another is on show replaces it and stays its whole time from then on.
TEST_F(WarningTest, ASecondMessageWhileShownGetsItsWholeTime)
{
    TWarning::showWarning("A");
    const auto pending = timers();
    ASSERT_EQ(pending.size(), 1);
    // Further on than a coarse timer may move its end.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pending[0]->timer().remainingTime() < TWarning::DelayMs - 300; }));
    const int leftForA = pending[0]->timer().remainingTime();
    TWarning::showWarning("B");
    EXPECT_EQ(Warning->findChild<QLabel*>("Label1")->text(), QString("B"));
    ASSERT_EQ(timers(), pending);
    EXPECT_GT(pending[0]->timer().remainingTime(), leftForA + 150);
    fire(pending[0]);
    EXPECT_FALSE(Warning->isVisible());
}

// The window closed by other means and shown again: the earlier showing's timer does not cut the new
// text short.
TEST_F(WarningTest, AnEarlierTimerLeavesALaterShowing)
{
    TWarning::showWarning("A");
    const auto earlier = timers();
    ASSERT_EQ(earlier.size(), 1);
    Warning->close();
    TWarning::showWarning("B");
    EXPECT_FALSE(earlier[0]->timer().isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto pending = timers();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_TRUE(pending[0]->timer().isActive());
    EXPECT_TRUE(Warning->isVisible());
    fire(pending[0]);
    EXPECT_FALSE(Warning->isVisible());
}

TEST_F(WarningTest, AWorkerThreadPostsItsMessage)
{
    std::thread worker([] { TWarning::showWarning("Команда не выполнена"); });
    worker.join();
    EXPECT_EQ(Warning, nullptr); // nothing is touched from the worker
    ASSERT_TRUE(QTest::qWaitFor([] { return Warning && Warning->isVisible(); }, testtime::kLongMs));
    EXPECT_EQ(Warning->findChild<QLabel*>("Label1")->text(), QString("Команда не выполнена"));
}

// Right after a file dialog closes, the window that asked is not the active one (none is, or another
// window is): the message still lies inside the window it reports for.
TEST_F(WarningTest, LiesInsideTheWindowThatAskedWhileAnotherIsActive)
{
    QWidget owner;
    owner.setGeometry(400, 300, 380, 280);
    owner.show();
    QWidget other;
    other.setGeometry(0, 0, 200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, testtime::kLongMs));

    TWarning::showWarning("Лог успешно записан", &owner);
    EXPECT_TRUE(owner.frameGeometry().contains(Warning->frameGeometry()))
        << Warning->frameGeometry().x() << "," << Warning->frameGeometry().y();
}

TEST_F(WarningTest, APostedMessageLiesInsideItsWindowToo)
{
    QWidget owner;
    owner.setGeometry(400, 300, 380, 280);
    owner.show();
    std::thread worker([&owner] { TWarning::showWarning("Записать лог не удалось", &owner); });
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([] { return Warning && Warning->isVisible(); }, testtime::kLongMs));
    EXPECT_TRUE(owner.frameGeometry().contains(Warning->frameGeometry()));
}

} // namespace
