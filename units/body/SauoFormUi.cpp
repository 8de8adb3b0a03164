#include "units/body/SauoFormUi.h"

#include "forms/UnitPageParts.h"
#include "units/body/ClimateTexts.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace climatetexts;
using formparts::t;
using unitparts::at;
using unitparts::TitleHeight;

namespace {

constexpr int kRowHeight = 18;

QPushButton* button(QWidget* page, const char* name, const char* caption, int x, int y, int w)
{
    auto* b = at<QPushButton>(page, name, x, y, w, 25);
    if (caption)
        b->setText(t(caption));
    return b;
}

// The group's unlock box, at the right end of its title bar.
QCheckBox* unlockBox(QWidget* page, const char* name, int groupRight, int groupTop)
{
    return at<QCheckBox>(page, name, groupRight - 20, groupTop + 1, 16, 16);
}

} // namespace

std::vector<QWidget*> SauoFormUi::actuatorControls() const
{
    return {Button13, Button4, Button6, Button7, BitBtn1, BitBtn2, BitBtn3, Label3, ComboBox6};
}

std::vector<QWidget*> SauoFormUi::calibrationControls() const
{
    return {StaticText3, StaticText4, StaticText5, Edit1, Edit2, Edit3, Button3, Button5};
}

std::vector<QWidget*> SauoFormUi::calibrationGroup() const
{
    return {CheckBox2, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6,
            Edit1,     Edit2,       Edit3,       Button3,     Button5,     Shape3};
}

void SauoFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    unitparts::designPages(pages, 1012, 470);
    setupStatusPage(pages.at(0));
    setupActuatorGroup(pages.at(0));
    setupCalibrationGroup(pages.at(0));
    setupCodesPage(pages.at(1));
}

void SauoFormUi::setupStatusPage(QWidget* page)
{
    unitparts::group(page, "Shape8", kGroupParameters, 8, 8, 466, 454);
    StringGrid4 = unitparts::grid(page, "StringGrid4", UnitFrameUi::GridKind::Value, {350, 100}, kRowHeight,
                                  1, 10, 8 + TitleHeight + 2, 462, 454 - TitleHeight - 4);
    for (size_t i = 0; i < Parametr.size(); ++i) {
        const unitparts::Readout r =
            unitparts::readout(page, std::to_string(i + 1), kNoValue, 488 + 132 * static_cast<int>(i), 8);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
    unitparts::group(page, "Shape9", kGroupPassport, 480, 92, 530, 154);
    StringGrid2 =
        unitparts::grid(page, "StringGrid2", UnitFrameUi::GridKind::Value, {350, 162}, kRowHeight,
                        static_cast<int>(kPassportRows.size()), 482, 92 + TitleHeight + 2, 526, 132);
}

void SauoFormUi::setupActuatorGroup(QWidget* page)
{
    unitparts::group(page, "Shape4", kGroupActuators, 480, 252, 262, 210);
    CheckBox1 = unlockBox(page, "CheckBox1", 480 + 262, 252);
    ComboBox6 = at<QComboBox>(page, "ComboBox6", 488, 278, 246, 22);
    Label3 = at<QLabel>(page, "Label3", 488, 308, 246, 22);
    Label3->setText(t(kNoValue));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Button4 = button(page, "Button4", kSwitchOff, 488, 340, 58);
    Button13 = button(page, "Button13", kSwitchOn, 551, 340, 58);
    Button6 = button(page, "Button6", kStop, 614, 340, 58);
    Button7 = button(page, "Button7", "2", 677, 340, 57);
    BitBtn2 = button(page, "BitBtn2", nullptr, 488, 340, 58);
    BitBtn2->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    BitBtn1 = button(page, "BitBtn1", nullptr, 551, 340, 58);
    BitBtn1->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowUp));
    BitBtn3 = button(page, "BitBtn3", kValueEntry, 614, 340, 120);
}

void SauoFormUi::setupCalibrationGroup(QWidget* page)
{
    unitparts::group(page, "Shape3", kGroupCalibration, 748, 252, 262, 210);
    Shape3 = page->findChild<QFrame*>(QStringLiteral("Shape3"));
    StaticText2 = Shape3->findChild<QLabel*>(QStringLiteral("Shape3Title"));
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    CheckBox2 = unlockBox(page, "CheckBox2", 748 + 262, 252);
    const char* captions[] = {"StaticText5", "StaticText4", "StaticText3"};
    const char* inputs[] = {"Edit1", "Edit2", "Edit3"};
    std::array<QLabel*, 3> labels{};
    std::array<QLineEdit*, 3> edits{};
    for (size_t i = 0; i < 3; ++i) {
        const int y = 276 + 34 * static_cast<int>(i);
        labels[i] = unitparts::text(page, captions[i], "", 756, y, 186, 30);
        labels[i]->setWordWrap(true);
        edits[i] = at<QLineEdit>(page, inputs[i], 948, y + 4, 54, 21);
        edits[i]->setText(t(kCalibrationStart));
    }
    StaticText5 = labels[0];
    StaticText4 = labels[1];
    StaticText3 = labels[2];
    Edit1 = edits[0];
    Edit2 = edits[1];
    Edit3 = edits[2];
    Button3 = button(page, "Button3", kRead, 756, 380, 100);
    Button5 = button(page, "Button5", kWrite, 866, 380, 100);
    StaticText6 = unitparts::text(page, "StaticText6", kCalibrationNote, 756, 412, 246, 44);
    StaticText6->setWordWrap(true);
}

void SauoFormUi::setupCodesPage(QWidget* page)
{
    StringGrid1 = unitparts::grid(page, "StringGrid1", UnitFrameUi::GridKind::Code, {70, 510}, kRowHeight, 1,
                                  8, 8, 600, 454);
    Button1 = button(page, "Button1", kClearCodes, 620, 28, 150);
    Button2 = button(page, "Button2", kResetUnit, 620, 64, 150);
}
