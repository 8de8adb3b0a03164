// Start to the main window, as the user waits for it: the program is built as main() builds it, its main
// window shown, and the run ends once that window has been painted. Each stage's time since the process
// started goes to standard error, so that a run tells what the start is made of:
//   quillmar-start-run            (time the whole command from outside for the figure)
#include "app/Program.h"
#include "app/TMainForm.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Milliseconds since the process was started, from its start time in /proc.
double sinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::string rest = text.substr(text.rfind(')') + 2);
    std::istringstream fields(rest);
    std::string skip;
    for (int i = 3; i < 22; ++i)
        fields >> skip;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    return nowMs - 1000.0 * double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

void stage(const char* name)
{
    std::fprintf(stderr, "%-28s %8.1f ms\n", name, sinceProcessStart());
}

class FirstPaint : public QObject
{
  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                stage("main window painted");
                QApplication::exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    stage("main() entered");
    QApplication app(argc, argv);
    stage("QApplication made");
    Program program;
    stage("program built");
    FirstPaint painted;
    program.mainForm().installEventFilter(&painted);
    program.mainForm().show();
    stage("main window shown");
    return QApplication::exec();
}
