#pragma once

#include "forms/AdaptSelectUi.h"

#include <QDialog>

// Asks once, on the first show of the main window, which adapter is used.
class TAdaptSelect : public QDialog
{
    Q_OBJECT

  public:
    explicit TAdaptSelect(QWidget* parent = nullptr);

    AdaptSelectUi& ui() { return ui_; }
    void Button1Click();

    // Creates the dialog into AdaptSelect, shows it modally and frees it when it closes.
    static void ask(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    AdaptSelectUi ui_;
};

extern TAdaptSelect* AdaptSelect;
