#pragma once

#include "widgets/PanelStatusBar.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Every text one panel of a status bar shows, in order as it comes, also one the next replaces at once.
class PanelTexts
{
  public:
    PanelTexts(PanelStatusBar* bar, int panel)
    {
        QObject::connect(bar, &PanelStatusBar::panelTextChanged, &listening_,
                         [this, panel](int index, const QString& text) {
                             if (index == panel)
                                 said << text;
                         });
    }

    QStringList said;

  private:
    QObject listening_; // goes before said does
};
