#include "widgets/PanelStatusBar.h"

#include <QLabel>
#include <QEvent>
#include <QProgressBar>

#include <algorithm>

PanelStatusBar::PanelStatusBar(const std::vector<int>& widths, QWidget* parent, int flexible) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    const int stretching = flexible >= 0 && flexible < int(widths.size()) ? flexible : int(widths.size()) - 1;
    for (size_t i = 0; i < widths.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const bool stretches = int(i) == stretching;
        if (!stretches)
            label->setFixedWidth(widths[i]);
        else if (stretching == flexible)
            label->setMinimumWidth(widths[i] / 4);
        else
            label->setMinimumWidth(widths[i]);
        addWidget(label, stretches ? 1 : 0);
        label->installEventFilter(this);
        panels_.push_back(label);
    }
    texts_.resize(panels_.size());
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
    if (!panel(index))
        return;
    texts_[size_t(index)] = text;
    showText(size_t(index));
}

QString PanelStatusBar::panelText(int index) const
{
    return panel(index) ? texts_[size_t(index)] : QString();
}

// The stretching panel's width follows the window: its text is fitted again, its progress bar follows.
bool PanelStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        const auto it = std::find(panels_.begin(), panels_.end(), watched);
        if (it != panels_.end()) {
            showText(size_t(it - panels_.begin()));
            if (auto* bar = (*it)->findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly))
                fitProgressBar(bar, *it);
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

// Room for the text in a panel of this width: the frame's inner width less the label's own indent (half an
// "x" on either side by default).
int PanelStatusBar::textRoom(const QLabel* label, int width)
{
    return width - 2 * label->frameWidth() - 2 * label->margin() - label->fontMetrics().horizontalAdvance(u'x');
}

void PanelStatusBar::fitPanelTo(int index, const QStringList& texts)
{
    QLabel* label = panel(index);
    if (!label || label->minimumWidth() != label->maximumWidth())
        return;
    int width = label->width();
    for (const QString& text : texts)
        width = std::max(width, label->fontMetrics().horizontalAdvance(text) + (width - textRoom(label, width)));
    label->setFixedWidth(width);
    showText(size_t(index));
}

void PanelStatusBar::showText(size_t index)
{
    QLabel* label = panels_[index];
    const QString& text = texts_[index];
    const int room = textRoom(label, label->width());
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, room));
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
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
        fitProgressBar(bar, under);
    bar->hide();
    return bar;
}

void PanelStatusBar::fitProgressBar(QProgressBar* bar, const QLabel* under)
{
    bar->setGeometry(1, 1, std::max(1, under->width() - 2), std::max(1, under->height() - 2));
}
