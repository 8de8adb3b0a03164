/*
 * Starts the Qt application, shows the main window and runs the event loop; exceptions that reach
 * notify() or main() end in a message box.
 */
#include "app/Program.h"
#include "app/Version.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {

void showException(const char* message)
{
    QMessageBox::critical(nullptr, ProgramName, QString::fromUtf8(message));
}

// An exception from an event handler is shown, and the program goes on.
class Application : public QApplication
{
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            showException(e.what());
        } catch (...) {
            showException("");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Stays outside the try block to outlive Program: the handlers below run after program is
    // destroyed, and their message box still needs the application object.
    Application app(argc, argv);
    try {
        Program program;
        program.mainForm().show();
        QApplication::exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    // Also the exit code after a caught exception.
    return 0;
}
