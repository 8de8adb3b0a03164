#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QAbstractButton;

// A button whose caption says what it does next (a start that becomes a stop, a stop that becomes "next"):
// after its role changed it takes no click until the user's series of clicks has ended, so that the last
// clicks of a double or triple click meant for the old role do not land on the new one. A series goes on
// while each click follows the one before within the system's double-click interval: the hold lasts that
// long from the change, and as long again from each click it held back. The caption goes through setText; a
// different caption is a new role.
class RoleChangeGuard : public QObject
{
    Q_OBJECT
  public:
    explicit RoleChangeGuard(QAbstractButton* button);

    // The caption; a new one starts the hold.
    void setText(const QString& text);
    bool holding() const { return hold_.isActive(); }

  signals:
    // The button takes clicks again.
    void holdEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractButton* const button_;
    QTimer hold_;

    void hold();
};
