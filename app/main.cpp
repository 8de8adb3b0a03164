#include "app/EngineWiring.h"
#include "app/MainFormSurveyView.h"
#include "app/PortSearchWiring.h"
#include "app/TKWPForm.h"
#include "app/TMainForm.h"
#include "app/TOptionBox.h"
#include "app/TWarning.h"
#include "app/UnitWindowWiring.h"
#include "app/Version.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/TChoiceECUBox.h"
#include "link/ShortMessage.h"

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
        MainFormSurveyView::install(&mainForm);
        connectPortSearch(createOptionBox(&mainForm));
        mainForm.dialogs.showResearch = [&mainForm] { TKWPForm::openResearchWindow(&mainForm); };
        ShortMessage::install(
            [](const std::string& text) { TWarning::showWarning(QString::fromStdString(text)); });
        installCatalogueServices([&mainForm] { mainForm.hide(); });
        QObject::connect(&mainForm, &TMainForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        wireEngineWindow(mainForm);
        wireUnitWindows();
        mainForm.show();
        QApplication::exec();
        destroyEngineWindow();
        TChoiceECUBox::destroyInstance();
        ShortMessage::install(nullptr);
        TWarning::destroyInstance();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
