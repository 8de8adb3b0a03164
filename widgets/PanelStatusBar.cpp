#include "widgets/PanelStatusBar.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

PanelStatusBar::PanelStatusBar(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (size_t i = 0; i < widths.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(widths[i]);
        const bool last = i + 1 == widths.size();
        if (!last)
            label->setFixedWidth(widths[i]);
        addWidget(label, last ? 1 : 0);
        panels_.push_back(label);
    }
}

int PanelStatusBar::panelCount() const
{
    return int(panels_.size());
}

QLabel* PanelStatusBar::panel(int index) const
{
    return index >= 0 && index < panelCount() ? panels_[size_t(index)] : nullptr;
}

void PanelStatusBar::setPanelText(int index, const QString& text)
{
    if (QLabel* label = panel(index))
        label->setText(text);
}

QString PanelStatusBar::panelText(int index) const
{
    const QLabel* label = panel(index);
    return label ? label->text() : QString();
}

QProgressBar* PanelStatusBar::makeProgressBar(int index)
{
    QLabel* under = panel(index);
    auto* bar = new QProgressBar(under ? static_cast<QWidget*>(under) : this);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    if (under)
        bar->setGeometry(1, 1, std::max(1, under->width() - 2), std::max(1, under->height() - 2));
    bar->hide();
    return bar;
}
