#include "app/Program.h"

#include "app/EndSignals.h"
#include "app/EngineWiring.h"
#include "app/MainFormSurveyView.h"
#include "app/PortSearchWiring.h"
#include "app/QtTranslations.h"
#include "app/TKWPForm.h"
#include "app/TOptionBox.h"
#include "app/TWarning.h"
#include "app/UnitWindowWiring.h"
#include "app/Version.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/TChoiceECUBox.h"
#include "forms/GuiBox.h"
#include "frame/EngineHooks.h"
#include "link/ShortMessage.h"
#include "link/TCOMPortFunc.h"

#include <QApplication>

Program::Program()
{
    QApplication::setApplicationName(ProgramName);
    QApplication::setApplicationVersion(ProgramVersion);
    QApplication::setQuitOnLastWindowClosed(false);
    QtTranslations::install();
    TCOMPortFunc::SetDefaultBoxFunction(GuiBox::linkBox);
    MainFormSurveyView::install(&mainForm_);
    connectPortSearch(createOptionBox(&mainForm_));
    mainForm_.dialogs.showResearch = [this] { TKWPForm::openResearchWindow(&mainForm_); };
    ShortMessage::install(
        [](const std::string& text) { TWarning::showWarning(QString::fromStdString(text)); });
    installCatalogueServices([this] { mainForm_.hide(); },
                             [] {
                                 if (EngineServices().showMainWindow)
                                     EngineServices().showMainWindow();
                             });
    QObject::connect(&mainForm_, &TMainForm::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    wireEngineWindow(mainForm_);
    EngineServices().releases = &releases_;
    wireUnitWindows();
    new EndSignals(mainForm_); // the main window owns it
}

Program::~Program()
{
    destroyUnitWindows();
    destroyEngineWindow();
    TChoiceECUBox::destroyInstance();
    ShortMessage::install(nullptr);
    TWarning::destroyInstance();
}
