/*
 * Builds the controls of the climate window on its two pages and hands out the lists by which the
 * window locks, unlocks or hides them as groups. setupUi has to run before anything else uses the
 * struct: until then the pointers are null, and the lists would pass nulls on. The same controls
 * serve every variant, so only fixed texts are set here; row counts, names and captions that
 * depend on the unit are filled in later by the window.
 */
#include "units/body/climate/SauoFormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/body/climate/ClimateTexts.h"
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
using unitparts::at;
using unitparts::Box;
using unitparts::kTitleHeight;

namespace {

constexpr int kRowHeight = 18;
// The actuator and calibration groups side by side below the passport.
constexpr Box kActuatorGroup{480, 252, 262, 210};
// The actuator group ends at x 480 + 262 = 742, which leaves 6 pixels before this one. Both end at
// y 462, level with the status group (8 + 454). The controls inside have page coordinates of their
// own, so moving a group means moving them too.
constexpr Box kCalibrationGroup{748, 252, 262, 210};
constexpr int kButtonRow = 340;

QPushButton* button(QWidget* page, const char* name, const char* caption, int x, int y, int w)
{
    // A null caption leaves the text unset, for the step buttons that get an icon instead.
    auto* b = at<QPushButton>(page, name, {x, y, w, 25});
    if (caption)
        b->setText(t(caption));
    return b;
}

// A group's unlock box, at the right end of its title bar.
QCheckBox* unlockBox(QWidget* page, const char* name, const Box& group)
{
    // Worked out from the group's rectangle: for the actuator group 480 + 262 - 20 = 722 and 252 +
    // 1 = 253.
    return at<QCheckBox>(page, name, {group.X + group.W - 20, group.Y + 1, 16, 16});
}

} // namespace

std::vector<QWidget*> SauoFormUi::actuatorControls() const
{
    // CheckBox1 is left out: it would disable itself with the rest and could not be ticked again.
    return {Button13, Button4, Button6, Button7, BitBtn1, BitBtn2, BitBtn3, Label3, ComboBox6};
}

std::vector<QWidget*> SauoFormUi::calibrationControls() const
{
    // CheckBox2 stays out for the same reason, and the title, frame and note keep their look while
    // the group is locked.
    return {StaticText3, StaticText4, StaticText5, Edit1, Edit2, Edit3, Button3, Button5};
}

std::vector<QWidget*> SauoFormUi::calibrationGroup() const
{
    // A control added to the group belongs here too, or it stays visible on units without
    // calibration.
    return {CheckBox2, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6,
            Edit1,     Edit2,       Edit3,       Button3,     Button5,     Shape3};
}

void SauoFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    // The at() calls below throw std::out_of_range when fewer than two pages are given.
    unitparts::designPages(pages, 1012, 470);
    setupStatusPage(pages.at(0));
    setupActuatorGroup(pages.at(0));
    setupCalibrationGroup(pages.at(0));
    setupCodesPage(pages.at(1));
}

void SauoFormUi::setupStatusPage(QWidget* page)
{
    StringGrid4 = unitparts::titledGrid(
        page, {"Shape8", kGroupParameters, {8, 8, 466, 454}, "StaticText10"},
        {"StringGrid4", UnitFrameUi::GridKind::Value, {350, 100}, kRowHeight, 1}, 454 - kTitleHeight - 4);
    for (size_t i = 0; i < Parametr.size(); ++i) {
        // The names count from 1, the arrays from 0. The left edges come out at 488, 620, 752 and
        // 884. All four are built here, and prepare hides the last where the variant has three.
        const unitparts::ReadOut r =
            unitparts::readOut(page, static_cast<int>(i) + 1, kNoValue, 488 + 132 * static_cast<int>(i), 8);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
    StringGrid2 = unitparts::titledGrid(page, {"Shape9", kGroupPassport, {480, 92, 530, 154}, "StaticText8"},
                                        {"StringGrid2",
                                         UnitFrameUi::GridKind::Value,
                                         {350, 162},
                                         kRowHeight,
                                         static_cast<int>(kPassportRows.size())},
                                        132);
}

void SauoFormUi::setupActuatorGroup(QWidget* page)
{
    unitparts::group(page, {"Shape4", kGroupActuators, kActuatorGroup, "StaticText13"});
    CheckBox1 = unlockBox(page, "CheckBox1", kActuatorGroup);
    ComboBox6 = at<QComboBox>(page, "ComboBox6", {488, 278, 246, 22});
    Label3 = at<QLabel>(page, "Label3", {488, 308, 246, 22});
    Label3->setText(t(kNoValue));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The step and entry buttons take the place of the others, which the value actuators do not show.
    Button4 = button(page, "Button4", kSwitchOff, 488, kButtonRow, 58);
    Button13 = button(page, "Button13", kSwitchOn, 551, kButtonRow, 58);
    Button6 = button(page, "Button6", kStop, 614, kButtonRow, 58);
    Button7 = button(page, "Button7", "2", 677, kButtonRow, 57);
    // These two lie exactly on Button4 and Button13, and BitBtn3 (614 to 734) covers Button6 and
    // Button7, so only one of the two sets can be shown at a time.
    BitBtn2 = button(page, "BitBtn2", nullptr, 488, kButtonRow, 58);
    BitBtn2->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    BitBtn1 = button(page, "BitBtn1", nullptr, 551, kButtonRow, 58);
    BitBtn1->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowUp));
    BitBtn3 = button(page, "BitBtn3", kValueEntry, 614, kButtonRow, 120);
}

void SauoFormUi::setupCalibrationGroup(QWidget* page)
{
    StaticText2 = unitparts::group(page, {"Shape3", kGroupCalibration, kCalibrationGroup, "StaticText2"});
    // The frame is found by its object name, which must match the one given to group() above;
    // otherwise findChild returns null and calibrationGroup passes it on.
    Shape3 = page->findChild<QFrame*>(QStringLiteral("Shape3"));
    CheckBox2 = unlockBox(page, "CheckBox2", kCalibrationGroup);
    // The caption numbers fall while the input numbers rise: StaticText5 belongs to Edit1,
    // StaticText3 to Edit3. The accessors in the header pair them by index in this same order.
    const std::array<const char*, 3> captions = {"StaticText5", "StaticText4", "StaticText3"};
    const std::array<const char*, 3> inputs = {"Edit1", "Edit2", "Edit3"};
    std::array<QLabel*, 3> labels{};
    std::array<QLineEdit*, 3> edits{};
    for (size_t i = 0; i < captions.size(); ++i) {
        const int y = 276 + 34 * static_cast<int>(i);
        labels[i] = unitparts::text(page, captions[i], "", {756, y, 186, 30});
        labels[i]->setWordWrap(true);
        // Empty until the unit's calibration is read: a number shown would be written as if read.
        edits[i] = unitparts::field(page, inputs[i], 948, y + 4, 54, 32767);
    }
    StaticText5 = labels[0];
    StaticText4 = labels[1];
    StaticText3 = labels[2];
    Edit1 = edits[0];
    Edit2 = edits[1];
    Edit3 = edits[2];
    Button3 = button(page, "Button3", kRead, 756, 380, 100);
    Button5 = button(page, "Button5", kWrite, 866, 380, 100);
    StaticText6 = unitparts::text(page, "StaticText6", kCalibrationNote, {756, 412, 246, 44});
    StaticText6->setWordWrap(true);
}

void SauoFormUi::setupCodesPage(QWidget* page)
{
    // The single starting row is a placeholder; showCodes sets the count from each answer.
    StringGrid1 = unitparts::grid(
        page, {"StringGrid1", UnitFrameUi::GridKind::Code, {70, 510}, kRowHeight, 1}, {8, 8, 600, 454});
    Button1 = button(page, "Button1", kClearCodes, 620, 28, 150);
    Button2 = button(page, "Button2", kResetUnit, 620, 64, 150);
}
