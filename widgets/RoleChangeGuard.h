#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QAbstractButton;

// A button whose caption says what it does next (a start that becomes a stop, a stop that becomes "next"):
// for a moment after its role changed it takes no click, so that the last clicks of a quick series meant for
// the old role do not land on the new one. The caption goes through setText; a different caption is a new
// role.
class RoleChangeGuard : public QObject
{
    Q_OBJECT
  public:
    static constexpr int kHoldMs = 400;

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
};
