#include "app/EngineWiring.h"

#include "app/TMainForm.h"
#include "app/TWarning.h"
#include "engine/EngineHooks.h"
#include "engine/TECU.h"

void wireEngineWindow(TMainForm& mainForm)
{
    EngineHooks& hooks = EngineServices();
    hooks.showWarning = [](const QString& text) { TWarning::showWarning(text); };
    hooks.showMainWindow = [&mainForm] { mainForm.show(); };
}

// Its threads are stopped and joined in the destructor, before the shared state goes.
void destroyEngineWindow()
{
    delete ECU;
    ECU = nullptr;
    EngineServices() = EngineHooks{};
}
