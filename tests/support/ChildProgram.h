#pragma once

#include "tests/support/Sanitizer.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSaveFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The program as a process of its own, to be ended from outside: this test program started again for one
// test of it (the child), which runs the program in a folder of its own and tells the test (its parent),
// through a file of that folder, which box it has on show.

namespace childprogram {

inline constexpr const char* kBoxShownFile = "/box-shown";     // in the program folder
inline constexpr const char* kBoxTextFile = "/box-text";       // ... the text of a message box
inline constexpr const char* kBoxActiveFile = "/box-active";   // ... "1" while it is the active window
inline constexpr const char* kBoxCoveredFile = "/box-covered"; // ... the class of a window kept above it

// Starts the test `test` of this program alone, off screen, in the program folder `folder`, with the
// variables given.
inline void start(QProcess& process, const char* test, const std::string& folder,
                  const std::vector<std::pair<QString, QString>>& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMAR_HOME"), QString::fromStdString(folder));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

// In the child: the title of the box on show (the modal window on top, else any message box) written to
// the folder's file, every 20 ms while it lives, in any event loop; before it a message box's text, whether
// the box is the active window, and any other window on show that stays on top of the others (and so over
// the box), which stays written.
class BoxWatch
{
  public:
    BoxWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (const QWidget* box = boxOnShow()) {
                if (const auto* message = qobject_cast<const QMessageBox*>(box))
                    write(kBoxTextFile, message->text());
                if (const QWidget* over = keptOnTop(box))
                    write(kBoxCoveredFile, QString::fromLatin1(over->metaObject()->className()));
                write(kBoxActiveFile, QApplication::activeWindow() == box ? QStringLiteral("1") : QString());
                write(kBoxShownFile, box->windowTitle());
            }
        });
        timer_.start(20);
    }

  private:
    QTimer timer_;

    // Each file is replaced whole: the parent, reading while it is written again, never sees it empty.
    static void write(const char* name, const QString& text)
    {
        QSaveFile file(qEnvironmentVariable("QUILLMAR_HOME") + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0)
            file.commit();
    }

    static const QWidget* boxOnShow()
    {
        if (const QWidget* modal = QApplication::activeModalWidget())
            return modal;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<const QMessageBox*>(widget) && widget->isVisible())
                return widget;
        return nullptr;
    }

    static const QWidget* keptOnTop(const QWidget* box)
    {
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget != box && widget->isVisible() &&
                widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                return widget;
        return nullptr;
    }
};

// In the parent: the title of the box the child has on show; empty before it showed one.
inline QString boxShown(const std::string& folder)
{
    QFile file(QString::fromStdString(folder) + QLatin1String(kBoxShownFile));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// In the parent: what the child wrote to the file of its folder; empty when it wrote nothing.
inline QString written(const std::string& folder, const char* name)
{
    QFile file(QString::fromStdString(folder) + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// In the parent: the text of the message box the child has on show, once its title is there.
inline QString boxText(const std::string& folder)
{
    return written(folder, kBoxTextFile);
}

// In the parent: whether the box the child has on show is its active window.
inline bool boxActive(const std::string& folder)
{
    return written(folder, kBoxActiveFile) == QLatin1String("1");
}

// In the parent: the class of a window the child kept on top while a box was on show; empty when none.
inline QString boxCoveredBy(const std::string& folder)
{
    return written(folder, kBoxCoveredFile);
}

// What a child runs, chosen from a table of Items (each with a `name`) by an environment variable the
// parent sets, and the signal the parent then sends it: one case of a parameterized test.
template <typename Item> struct SignalCase
{
    const Item* item;
    int signal;
    const char* signalName;
};

template <typename Item> std::ostream& operator<<(std::ostream& out, const SignalCase<Item>& c)
{
    return out << c.item->name << " " << c.signalName;
}

// The case's part of the test's name.
template <typename Item> std::string caseName(const ::testing::TestParamInfo<SignalCase<Item>>& info)
{
    return std::string(info.param.item->name) + "_" + info.param.signalName;
}

// The variable that makes the child run this item.
template <typename Item> std::pair<QString, QString> runs(const char* variable, const Item& item)
{
    return {QString::fromLatin1(variable), QString::fromLatin1(item.name)};
}

// In the child: the item the variable names; none in a run the parent did not start.
template <typename Item> const Item* itemToRun(const std::vector<Item>& items, const char* variable)
{
    const std::string name = qEnvironmentVariable(variable).toStdString();
    for (const Item& item : items)
        if (name == item.name)
            return &item;
    return nullptr;
}

// In the parent: whether the condition came within ms; the child is killed when it did not.
template <typename Condition> bool awaitOrKill(QProcess& child, Condition condition, int ms)
{
    const bool met = QTest::qWaitFor(condition, ms);
    if (!met)
        child.kill();
    return met;
}

// In the parent: the signal sent, then the child's own exit, normal and with code 0.
inline void signalAndAwaitTheEnd(QProcess& child, int signal)
{
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), signal), 0);
    const bool exited = child.waitForFinished(testtime::scaled(30000));
    if (!exited)
        child.kill();
    ASSERT_TRUE(exited) << "the program did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

} // namespace childprogram
