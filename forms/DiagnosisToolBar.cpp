/*
 * Builds the tool bar and settings menu shared by the diagnostic windows, and shows their error
 * boxes. The calls have an order: build() creates the bar and the empty menu, the window adds what
 * is its own, addSettingsItems() closes the menu, and only then may showRunning() be used, since
 * it dereferences N4 and N6.
 */
#include "forms/DiagnosisToolBar.h"

#include "forms/FormParts.h"
#include "forms/ToolBarTexts.h"
#include "platform/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

using namespace toolbartexts;

using formparts::action;
using formparts::named;
using formparts::toolButton;

void DiagnosisToolBar::build(QWidget* owner, bool spacer)
{
    ToolBar1 = named(new QWidget(owner), "ToolBar1");
    Layout = new QHBoxLayout(ToolBar1);
    Layout->setContentsMargins(4, 2, 4, 2);
    // The flat buttons carry their own padding and sit edge to edge, so that the engine window's full row
    // still fits a screen 800 pixels wide.
    Layout->setSpacing(0);
    SpeedButton1 = toolButton(ToolBar1, "SpeedButton1", kStart);
    SpeedButton2 = toolButton(ToolBar1, "SpeedButton2", kStop);
    SpeedButton2->setEnabled(false);
    SpeedButton3 = toolButton(ToolBar1, "SpeedButton3", kSaveLog);
    SpeedButton7 = toolButton(ToolBar1, "SpeedButton7", kUnitChoice);
    SpeedButton7->setToolTip(t(kUnitChoiceHint));
    SpeedButton7->setCursor(Qt::PointingHandCursor);
    RxSpeedButton1 = toolButton(ToolBar1, "RxSpeedButton1", kSettings);
    // The order of adding, not of creation, sets what is seen: SpeedButton7 comes after the
    // optional spacer.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        Layout->addWidget(b);
    if (spacer) {
        Label8 = named(new QLabel(ToolBar1), "Label8");
        Label8->setEnabled(false);
        Layout->addWidget(Label8);
    }
    Layout->addWidget(SpeedButton7);
    Layout->addWidget(RxSpeedButton1);

    // The button does not take ownership of its menu, so the owner is made the parent.
    RxPopupMenu1 = named(new QMenu(owner), "RxPopupMenu1");
    RxSpeedButton1->setMenu(RxPopupMenu1);
    RxSpeedButton1->setPopupMode(QToolButton::InstantPopup);
}

void DiagnosisToolBar::addSettingsItems()
{
    N4 = named(RxPopupMenu1->addMenu(t(kAdapter)), "N4");
    Kline1 = action(N4, "Kline1", kKLineAdapter);
    ELM3271 = action(N4, "ELM3271", kElmAdapter);
    Kline1->setCheckable(true);
    ELM3271->setCheckable(true);
    N6 = action(RxPopupMenu1, "N6", kProgramSettings);
}

void DiagnosisToolBar::showRunning(bool running)
{
    SpeedButton2->setEnabled(running);
    SpeedButton1->setEnabled(!running);
    SpeedButton7->setEnabled(!running);
    // N4 is a menu; its entry in the parent menu is menuAction(), and greying that bars the whole
    // sub-menu.
    N4->menuAction()->setEnabled(!running);
    N6->setEnabled(!running);
}

void DiagnosisToolBar::errorBox(QWidget* parent, const QString& caption, const QString& text)
{
    // exec() returns only once the box is closed, so a local object is enough.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void DiagnosisToolBar::errorNote(QWidget* parent, const QString& caption, const QString& text)
{
    // Lives on the heap because it outlives this call; closing it deletes it.
    auto* box = new QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
