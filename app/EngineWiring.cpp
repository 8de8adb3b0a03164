#include "app/EngineWiring.h"

#include "app/TMainForm.h"
#include "app/TOptionBox.h"
#include "app/TWarning.h"
#include "engine/TECU.h"
#include "frame/EngineHooks.h"
#include "link/MainHub.h"
#include "link/PortSearch.h"

#include <QCoreApplication>
#include <QTimer>

void wireEngineWindow(TMainForm& mainForm)
{
    EngineHooks& hooks = EngineServices();
    hooks.showWarning = [](const QString& text) { TWarning::showWarning(text, ECU); };
    // Queued: the engine window asks from inside its close, and whatever the main window's showing brings
    // up (the first adapter question) must come after that window is gone. Once the program ends (the
    // engine window is closed while it goes away) nothing comes back.
    static bool ending = false;
    ending = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &mainForm, [] { ending = true; });
    hooks.showMainWindow = [&mainForm] {
        QTimer::singleShot(0, &mainForm, [&mainForm] {
            if (!ending)
                mainForm.show();
        });
    };
    hooks.showOptionBox = [] {
        if (OptionBox)
            OptionBox->exec();
    };
    hooks.searchPort = [](std::stop_token stop) { return PortSearch::searchSilently(stop); };
    hooks.adapterChanged = [] {
        if (OptionBox)
            OptionBox->setAdapterKind(Hub().Options.AdapterKind);
    };
}

// Their threads are stopped and joined in the destructor, before the shared state goes.
void destroyEngineWindow()
{
    delete ECU;
    ECU = nullptr;
    delete ECUuni;
    ECUuni = nullptr;
    EngineServices() = EngineHooks{};
}
