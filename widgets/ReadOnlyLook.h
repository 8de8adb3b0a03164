#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Draws a field the user cannot type into on its window's colour, as the platform shows such a field, so
// that it is not taken for one to fill in; it follows the window's colour when that changes later.
class ReadOnlyLook final : public QObject
{
  public:
    // The field keeps the look for its life (the look is its child); once per field.
    static void keep(QWidget* field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit ReadOnlyLook(QWidget* field);
    static void apply(QWidget* field);
};
