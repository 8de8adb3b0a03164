#include "app/EngineWiring.h"
#include "app/TMainForm.h"
#include "app/TOptionBox.h"
#include "app/TWarning.h"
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
    Application app(argc, argv);
    try {
        QApplication::setApplicationName(ProgramName);
        QApplication::setApplicationVersion(ProgramVersion);
        QApplication::setQuitOnLastWindowClosed(false);
        TMainForm mainForm;
        createOptionBox(&mainForm);
        QObject::connect(&mainForm, &TMainForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        wireEngineWindow(mainForm);
        mainForm.show();
        QApplication::exec();
        destroyEngineWindow();
        TWarning::destroyInstance();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
