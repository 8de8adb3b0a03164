#pragma once

#include "forms/AboutBoxUi.h"

#include <QDialog>

// "About": the program's name, version and release date. Created for each use and freed after it.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    AboutBoxUi& ui() { return ui_; }
    void Button1Click();
    void done(int result) override;   // every way of closing passes here once

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AboutBoxUi ui_;
};
