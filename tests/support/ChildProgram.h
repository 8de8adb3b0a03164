#pragma once

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The program as a process of its own, to be ended from outside: this test program started again for one
// test of it (the child), which runs the program in a folder of its own and tells the test (its parent),
// through a file of that folder, which box it has on show.

// QProcess starts children in the parent's address space (vfork-like); ThreadSanitizer loses track of
// this process's memory afterwards and reports races in later tests.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_TSAN() GTEST_SKIP() << "child processes confuse ThreadSanitizer"
#else
#define SKIP_UNDER_TSAN() (void)0
#endif

namespace childprogram {

inline constexpr const char* kBoxShownFile = "/box-shown"; // in the program folder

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
// the folder's file, every 20 ms while it lives, in any event loop.
class BoxWatch
{
  public:
    BoxWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (const QWidget* box = boxOnShow()) {
                QFile file(qEnvironmentVariable("QUILLMAR_HOME") + QLatin1String(kBoxShownFile));
                if (file.open(QIODevice::WriteOnly))
                    file.write(box->windowTitle().toUtf8());
            }
        });
        timer_.start(20);
    }

  private:
    QTimer timer_;

    static const QWidget* boxOnShow()
    {
        if (const QWidget* modal = QApplication::activeModalWidget())
            return modal;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<const QMessageBox*>(widget) && widget->isVisible())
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

} // namespace childprogram
