#pragma once

#include "forms/IMFormUi.h"
#include "frame/ValueEntry.h"

#include <QDialog>

#include <functional>

class QKeyEvent;

// The value-entry dialog of the actuator tests. The engine window (list or graph page) and the climate
// window show it modally; "ОК" checks the number against the chosen actuator's range, converts it to the
// unit's raw value and leaves it with a set-value request in the fields of the window that is shown. The
// dialog keeps no data of its own.
class TIMForm : public QDialog
{
    Q_OBJECT
  public:
    explicit TIMForm(QWidget* parent = nullptr);

    IMFormUi ui;

    // The error box "ОШИБКА ВВОДА"; a modal message box by default.
    std::function<void(const QString& caption, const QString& text)> showError;
    // The system sound of a refused key.
    std::function<void()> beep;

    // The one dialog, created on first use and kept until program end.
    static TIMForm* instance();

    // Shows the dialog modally, centred on owner.
    int showFor(QWidget* owner);

    void FormShow();
    void Button1Click(); // "Отмена"
    void Button2Click(); // "ОК"
    // True when the key is consumed.
    bool Edit1KeyPress(QKeyEvent* key);

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool engineVisible() const;
    bool climateVisible() const;
    bool storeForEngine(const QString& text);
    bool storeForClimate(const QString& text);
    bool accepted(const ValueEntry::Result& result);
};

extern TIMForm* IMForm;
