/*
 * Puts the Takata layout on the unit window, refills its tables when the window is shown and turns
 * button clicks into numbers in CommandCode. The handlers do nothing but store their number.
 */
#include "units/security/takata/TPBTakataForm.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/security/takata/PBTakataFormTexts.h"
#include "widgets/StringGrid.h"

#include <QPushButton>

TPBTakataForm* PBTakataForm = nullptr;

TPBTakataForm::TPBTakataForm(QWidget* parent)
    : UnitWindow(Frame{"PBTakataForm", pages(pbtakatatexts::kPages), /*HasProgressBar=*/true, "pbtakata"},
                 parent)
{
    setWindowTitle(t(pbtakatatexts::kCaption));
    // Creates the buttons and grids, so it has to come before connectButtons and the first
    // resetOnShow.
    PBTakataFormUi::setupUi(ui.Page);
    registerCommands({&CommandCode});
    connectButtons();
}

void TPBTakataForm::connectButtons()
{
    connect(Button3, &QPushButton::clicked, this, &TPBTakataForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TPBTakataForm::Button4Click);
    connect(Button7, &QPushButton::clicked, this, &TPBTakataForm::Button7Click);
    connect(Button2, &QPushButton::clicked, this, &TPBTakataForm::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TPBTakataForm::Button1Click);
    // No exchange with this unit is made, so it is never connected and these stay off.
    addUnitControls({Button3, Button4, Button7, Button2, Button1});
}

// Writes captions as well as values, so the passport table does not depend on what it held before.
// Row r takes caption r, and the value column goes back to the no-value mark. The code list has
// its rows cleared one by one.
void TPBTakataForm::resetOnShow()
{
    const auto& rows = pbtakatatexts::kStringGrid2Rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        StringGrid2->setCell(0, static_cast<int>(r), t(rows[r]));
        StringGrid2->setCell(1, static_cast<int>(r), t(unitparts::kNoValue));
    }
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        StringGrid1->clearRow(r);
}

void TPBTakataForm::Button3Click()
{
    // CommandCode holds one number, not a queue: a click here followed by one on Button4 leaves 2.
    CommandCode = 1;
}

void TPBTakataForm::Button4Click()
{
    CommandCode = 2;
}

void TPBTakataForm::Button7Click()
{
    CommandCode = 3;
}

void TPBTakataForm::Button2Click()
{
    CommandCode = 4;
}

void TPBTakataForm::Button1Click()
{
    CommandCode = 5;
}
