/*
 * Asks which adapter kind is in use: the show step ticks the stored kind, and the button writes
 * the choice to the shared options and the settings dialog, saves and closes.
 */
#include "app/TAdaptSelect.h"

#include "app/TOptionBox.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "link/TCOMPortFunc.h"

#include <QPushButton>
#include <QRadioButton>

TAdaptSelect* AdaptSelect = nullptr;

TAdaptSelect::TAdaptSelect(QWidget* parent) : QDialog(parent)
{
    ui_.setupUi(this);
    connect(ui_.Button1, &QPushButton::clicked, this, &TAdaptSelect::Button1Click);
}

void TAdaptSelect::showEvent(QShowEvent* event)
{
    (Hub().Options.AdapterKind == akKLine ? ui_.RadioButton1 : ui_.RadioButton2)->setChecked(true);
    QDialog::showEvent(event);
}

// Saves also when nothing changed. The title-bar close button stores nothing.
void TAdaptSelect::Button1Click()
{
    if (ui_.RadioButton1->isChecked() || ui_.RadioButton2->isChecked()) {
        const int kind = ui_.RadioButton1->isChecked() ? akKLine : akElm327;
        Hub().Options.AdapterKind = kind;
        // The settings dialog may not exist yet. When it does, its adapter buttons feed the live
        // settings, which would otherwise keep the old kind.
        if (OptionBox)
            OptionBox->setAdapterKind(kind);
    }
    TCOMPortFunc::SaveOptions();
    accept();
}

void TAdaptSelect::ask(QWidget* parent)
{
    AdaptSelect = new TAdaptSelect(parent);
    AdaptSelect->exec();
    delete AdaptSelect;
    AdaptSelect = nullptr;
}
