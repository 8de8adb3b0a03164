/*
 * Keeps a list of widgets and sets whether each is enabled from three shared flags and its own
 * condition, on adding it and again whenever update runs.
 */
#include "frame/UnitRequestControls.h"

#include <algorithm>

void UnitRequestControls::add(const std::vector<QWidget*>& controls, Condition condition)
{
    for (QWidget* w : controls) {
        controls_.push_back({w, condition});
        apply(controls_.back());
    }
}

void UnitRequestControls::setConnected(bool connected)
{
    connected_ = connected;
    update();
}

void UnitRequestControls::setRefusing(bool refusing)
{
    refusing_ = refusing;
    update();
}

void UnitRequestControls::setTold(bool told)
{
    told_ = told;
    update();
}

void UnitRequestControls::update()
{
    for (const Control& c : controls_)
        apply(c);
}

void UnitRequestControls::apply(const Control& c) const
{
    // The QPointer turns null when its widget is destroyed, so that entry is skipped; an empty
    // condition counts as met.
    if (c.Widget)
        c.Widget->setEnabled(connected_ && !refusing_ && told_ && (!c.Holds || c.Holds()));
}

bool UnitRequestControls::holds(const QObject* object) const
{
    return std::ranges::any_of(controls_, [object](const Control& c) { return c.Widget.data() == object; });
}
