#include "forms/DiagnosisToolBar.h"

#include "engine/decode/EngineTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace enginetexts;

namespace {

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(t(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

QAction* action(QMenu* menu, const char* name, const char* caption)
{
    return named(menu->addAction(t(caption)), name);
}

} // namespace

void DiagnosisToolBar::build(QWidget* owner, bool spacer)
{
    ToolBar1 = named(new QWidget(owner), "ToolBar1");
    Layout = new QHBoxLayout(ToolBar1);
    Layout->setContentsMargins(4, 2, 4, 2);
    SpeedButton1 = toolButton(ToolBar1, "SpeedButton1", kStart);
    SpeedButton2 = toolButton(ToolBar1, "SpeedButton2", kStop);
    SpeedButton2->setEnabled(false);
    SpeedButton3 = toolButton(ToolBar1, "SpeedButton3", kSaveLog);
    SpeedButton7 = toolButton(ToolBar1, "SpeedButton7", kUnitChoice);
    SpeedButton7->setToolTip(t(kUnitChoiceHint));
    SpeedButton7->setCursor(Qt::PointingHandCursor);
    RxSpeedButton1 = toolButton(ToolBar1, "RxSpeedButton1", kSettings);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        Layout->addWidget(b);
    if (spacer) {
        Label8 = named(new QLabel(ToolBar1), "Label8");
        Label8->setEnabled(false);
        Layout->addWidget(Label8);
    }
    Layout->addWidget(SpeedButton7);
    Layout->addWidget(RxSpeedButton1);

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
