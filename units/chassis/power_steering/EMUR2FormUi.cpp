/*
 * Builds the supply voltage read-out and, below it, four title and value pairs on the side panel.
 */
#include "units/chassis/power_steering/EMUR2FormUi.h"

#include "forms/UnitFormParts.h"
#include "units/chassis/power_steering/EMURFormTexts.h"

#include <QFrame>
#include <QLabel>

#include <string>

using namespace unitparts;

void EMUR2FormUi::setupUi(QWidget* side)
{
    const ReadOut voltage = readOut(side, 6, emurformtexts::kParText6, 58, 12);
    ParPanel6 = voltage.Panel;
    Parametr6 = voltage.Value;
    ParText6 = voltage.Caption;
    for (size_t i = 0; i < Identification.size(); ++i) {
        // Pairs sit 64 design pixels apart, odd label numbers for titles and even ones for values:
        // i = 1 gives Label3 at y 174 and Label4 at y 194.
        const int y = 110 + 64 * static_cast<int>(i);
        const std::string title = "Label" + std::to_string(2 * i + 1);
        const std::string value = "Label" + std::to_string(2 * i + 2);
        IdentificationTitle[i] =
            text(side, title.c_str(), emurformtexts::kIdentificationTitles25[i], {8, y, 220, 17});
        Identification[i] = text(side, value.c_str(), "", {8, y + 20, 220, 24});
        QFont bold = Identification[i]->font();
        bold.setBold(true);
        Identification[i]->setFont(bold);
        Identification[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
}
