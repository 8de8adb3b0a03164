#include "frame/UnitRequestControls.h"

void UnitRequestControls::add(const std::vector<QWidget*>& controls, Condition condition)
{
    for (QWidget* w : controls) {
        controls_.push_back({w, condition});
        w->setEnabled(connected_ && (!condition || condition()));
    }
}

void UnitRequestControls::setConnected(bool connected)
{
    connected_ = connected;
    update();
}

void UnitRequestControls::update()
{
    for (const Control& c : controls_)
        if (c.Widget)
            c.Widget->setEnabled(connected_ && (!c.Holds || c.Holds()));
}
