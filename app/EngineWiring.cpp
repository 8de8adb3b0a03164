#include "app/EngineWiring.h"

#include "app/TMainForm.h"
#include "app/TOptionBox.h"
#include "app/TWarning.h"
#include "engine/EngineHooks.h"
#include "engine/TECU.h"
#include "link/MainHub.h"
#include "link/PortSearch.h"

void wireEngineWindow(TMainForm& mainForm)
{
    EngineHooks& hooks = EngineServices();
    hooks.showWarning = [](const QString& text) { TWarning::showWarning(text); };
    hooks.showMainWindow = [&mainForm] { mainForm.show(); };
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
