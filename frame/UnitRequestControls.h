#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// The controls of a window whose only effect is a request to the unit. A click while no unit answers
// would be lost, so they are enabled only while the unit is connected; a control given a condition of its
// own (a lock ticked, the data to write read first) needs that too.
class UnitRequestControls
{
  public:
    using Condition = std::function<bool()>;

    void add(const std::vector<QWidget*>& controls, Condition condition = {});
    void setConnected(bool connected);
    bool connected() const { return connected_; }
    // The unit answers but refuses what it is asked, or is another unit: nothing is asked of it meanwhile.
    void setRefusing(bool refusing);
    // The answers have not yet told the unit behind the link (false): nothing is asked of it meanwhile.
    void setTold(bool told);
    bool told() const { return told_; }
    // A condition changed: every control follows.
    void update();
    // Whether the object is one of the controls.
    bool holds(const QObject* object) const;

  private:
    struct Control
    {
        QPointer<QWidget> Widget;
        Condition Holds;
    };
    std::vector<Control> controls_;
    bool connected_ = false;
    bool refusing_ = false;
    bool told_ = true;

    void apply(const Control& c) const;
};
