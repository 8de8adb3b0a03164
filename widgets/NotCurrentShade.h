#pragma once

#include <QWidget>

// A grey wash laid over another widget (its sibling), shown while what that widget shows is not current:
// every read-out under it looks faded, whatever kind it is. Mouse events pass through to the controls
// under it, and it keeps the covered widget's place and size.
class NotCurrentShade : public QWidget
{
  public:
    explicit NotCurrentShade(QWidget* covered);

    // Shown (and raised over the covered widget) or hidden.
    void shade(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* covered_;
};
