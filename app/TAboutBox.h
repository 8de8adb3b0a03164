#pragma once

#include "forms/AboutBoxUi.h"

#include "widgets/ZoomDialog.h"

// "About": the program's name, version and release date. Created for each use and freed after it.
class TAboutBox : public ZoomDialog
{
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    AboutBoxUi& ui() { return ui_; }
    void Button1Click();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AboutBoxUi ui_;
};
