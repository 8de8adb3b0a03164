#include "widgets/PanelStatusBar.h"

#include "widgets/QuickLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <utility>

PanelStatusBar::PanelStatusBar(const std::vector<int>& widths, QWidget* parent, int flexible)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // The bar keeps a gap before its first panel and none after its last, where the size grip would be:
    // the same gap on the right keeps the last panel's border off the window's edge.
    setContentsMargins(0, 0, kEdgeGap, 0);
    const int stretching = flexible >= 0 && flexible < int(widths.size()) ? flexible : int(widths.size()) - 1;
    for (size_t i = 0; i < widths.size(); ++i) {
        auto* label = new QuickLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Opaque, in the bar's own colour: a new text, such as the interval's with nearly every answer,
        // repaints the panel alone rather than the bar and the window under it.
        label->setAutoFillBackground(true);
        const bool stretches = int(i) == stretching;
        if (!stretches) {
            label->setFixedWidth(widths[i]);
            fitHeight(label, lines_);
        } else if (stretching == flexible) {
            flexibleMinimum_ = widths[i] / 4;
            label->setMinimumWidth(flexibleMinimum_);
            flexible_ = flexible;
        } else
            label->setMinimumWidth(widths[i]);
        addWidget(label, stretches ? 1 : 0);
        label->installEventFilter(this);
        panels_.push_back(label);
    }
    texts_.resize(panels_.size());
    fitted_.resize(panels_.size());
    whole_.resize(panels_.size());
    ownWidths_ = widths;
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
    if (!panel(index) || texts_[size_t(index)] == text)
        return;
    texts_[size_t(index)] = text;
    // The panels that stepped aside did so for the borrower's text of then, and show a text of their own.
    if (index == borrower_ || std::find(aside_.begin(), aside_.end(), size_t(index)) != aside_.end())
        stepBack();
    showText(size_t(index));
    emit panelTextChanged(index, text);
}

QString PanelStatusBar::panelText(int index) const
{
    return panel(index) ? texts_[size_t(index)] : QString();
}

// The stretching panel's width follows the window: its text is fitted again, its progress bar follows.
bool PanelStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish) {
        const auto it = std::find(panels_.begin(), panels_.end(), watched);
        if (it != panels_.end()) {
            const size_t index = size_t(it - panels_.begin());
            fitted_[index] = {};
            if ((*it)->minimumWidth() == (*it)->maximumWidth())
                fitHeight(*it, lines_);
            fitWhole(index);
        }
    }
    if ((type == QEvent::ShowToParent || type == QEvent::HideToParent) &&
        qobject_cast<QProgressBar*>(watched))
        shareRoomLater();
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

void PanelStatusBar::showText(size_t index)
{
    if (int(index) == borrower_ || int(index) == flexible_)
        shareRoomLater();
    QLabel* label = panels_[index];
    const QString& text = texts_[index];
    const QString shown = fitted(index, text);
    label->setText(shown);
    // Setting a tooltip tells the panel of a change even when it is the same.
    const bool whole = shown == text || QString(shown).replace(u'\n', u' ') == text;
    const QString tip = whole ? QString() : text;
    if (tip != label->toolTip())
        label->setToolTip(tip);
}

// The text as it fits its panel (in its lines), ending in "…" when it is wider. Fitting shapes the text, and
// a panel such as the interval's gets a new text with every exchange from a handful of values: the fits are
// kept until the panel's room, lines or font change.
QString PanelStatusBar::fitted(size_t index, const QString& text)
{
    QLabel* label = panels_[index];
    const int room = std::max(0, textRoom(label, label->width()));
    const int lines = linesOf(index);
    Fits& fits = fitted_[index];
    if (fits.Room != room || fits.Lines != lines || fits.Shown.size() >= kKeptFits)
        fits = {room, lines, {}};
    const auto it = fits.Shown.constFind(text);
    if (it != fits.Shown.constEnd())
        return *it;
    const QString shown = lines == 2 ? inTwoLines(label, text, room)
                                     : label->fontMetrics().elidedText(text, Qt::ElideRight, room);
    return *fits.Shown.insert(text, shown);
}

// The longest first line that ends before a space and fits the room, then the rest, ending in "…" when it is
// wider still.
QString PanelStatusBar::inTwoLines(const QLabel* label, const QString& text, int room)
{
    const QFontMetricsF metrics(label->font());
    const auto fits = [&](const QString& line) { return std::ceil(metrics.horizontalAdvance(line)) <= room; };
    qsizetype cut = -1;
    for (qsizetype at = text.indexOf(u' '); at > 0 && fits(text.left(at)); at = text.indexOf(u' ', at + 1))
        cut = at;
    const QFontMetrics elider = label->fontMetrics();
    if (cut < 0)
        return elider.elidedText(text, Qt::ElideRight, room);
    return text.left(cut) + u'\n' + elider.elidedText(text.mid(cut + 1), Qt::ElideRight, room);
}

// Room for the text in a panel of this width: the frame's inner width less the label's own indent (half an
// "x" on either side by default).
int PanelStatusBar::textRoom(const QLabel* label, int width)
{
    const QMargins m = label->contentsMargins();
    return width - m.left() - m.right() - 2 * label->frameWidth() - 2 * label->margin() -
           label->fontMetrics().horizontalAdvance(u'x');
}

void PanelStatusBar::fitPanelTo(int index, const QStringList& texts)
{
    QLabel* label = panel(index);
    if (!label || label->minimumWidth() != label->maximumWidth())
        return;
    whole_[size_t(index)] = {label->minimumWidth(), texts};
    fitWhole(size_t(index));
}

void PanelStatusBar::fitWhole(size_t index)
{
    const WholeTexts& whole = whole_[index];
    if (whole.Texts.isEmpty())
        return;
    QLabel* label = panels_[index];
    int width = whole.DesignWidth;
    // Measured to the fraction of a pixel: a text a fraction wider than its rounded advance would be cut.
    const QFontMetricsF metrics(label->font());
    for (const QString& text : whole.Texts) {
        const int advance = int(std::ceil(metrics.horizontalAdvance(text)));
        width = std::max(width, advance + (width - textRoom(label, width)));
    }
    setOwnWidth(index, width);
    showText(index);
}

void PanelStatusBar::setOwnWidth(size_t index, int width)
{
    ownWidths_[index] = width;
    panels_[index]->setFixedWidth(width);
}

void PanelStatusBar::lendRoomTo(int index)
{
    QLabel* label = panel(index);
    if (!label || flexible_ < 0 || std::abs(index - flexible_) != 1 ||
        label->minimumWidth() != label->maximumWidth())
        return;
    borrower_ = index;
    shareRoomLater();
}

// Once the bar's layout has given every panel its width: the two panels' widths add up to their room.
void PanelStatusBar::shareRoomLater()
{
    if (std::exchange(sharing_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            sharing_ = false;
            shareRoom();
        },
        Qt::QueuedConnection);
}

// The two panels' room together stays what the layout gives them; the borrower takes of it what its text
// needs, never less than its own width. Its new width lays the bar out again, and the panels' resizes bring
// the same sharing back here.
void PanelStatusBar::shareRoom()
{
    if (borrower_ < 0)
        return;
    QLabel* borrower = panels_[size_t(borrower_)];
    QLabel* lender = panels_[size_t(flexible_)];
    const int own = ownWidths_[size_t(borrower_)];
    if (!isVisible()) {
        borrower->setFixedWidth(own);
        lender->setMinimumWidth(flexibleMinimum_);
        return;
    }
    // Measured as laid out now: a panel given a new fixed width takes it at once, the panels beside it only
    // once the bar is laid out again.
    layout()->activate();
    // Lending all of its room, the flexible panel still keeps the least width the layout gives it.
    const bool lenderShows = shows(size_t(flexible_));
    const int lenderNeeds = lenderShows
                                ? std::max(flexibleMinimum_, wholeWidth(lender, texts_[size_t(flexible_)]))
                                : lender->minimumSizeHint().width();
    const int room = borrower->width() + lender->width() - lenderNeeds;
    const int width = std::clamp(wholeWidth(borrower, texts_[size_t(borrower_)]), own, std::max(own, room));
    // All of the flexible panel's room goes only while it shows nothing.
    lender->setMinimumWidth(width > own && !lenderShows ? 0 : flexibleMinimum_);
    if (width != borrower->width())
        borrower->setFixedWidth(width);
    // The bar laid out again without the panels that stepped aside brings the sharing back here.
    if (width >= wholeWidth(borrower, texts_[size_t(borrower_)]))
        setLines(1);
    else if (!stepAside())
        setLines(2);
}

// The other fixed panels give the flexible panel, which lends it on, the room their texts leave: one that
// shows nothing all of it, gaps included, one with a text what is left beside it. True when some did now.
bool PanelStatusBar::stepAside()
{
    if (!aside_.empty())
        return false;
    for (size_t i = 0; i < panels_.size(); ++i) {
        QLabel* label = panels_[i];
        const bool fixed = label->minimumWidth() == label->maximumWidth();
        if (int(i) == borrower_ || int(i) == flexible_ || !fixed || !label->isVisibleTo(this))
            continue;
        const bool bare = !shows(i);
        const int textWidth = bare ? 0 : wholeWidth(label, texts_[i]);
        if (bare)
            label->hide();
        else if (textWidth < label->width() && !texts_[i].isEmpty())
            label->setFixedWidth(textWidth);
        else
            continue;
        aside_.push_back(i);
    }
    return !aside_.empty();
}

// The borrower gives back what it borrowed before the others take their room again: the bar never asks for
// more width than the window has, not even until the room is shared again.
void PanelStatusBar::stepBack()
{
    if (borrower_ >= 0 && !aside_.empty())
        panels_[size_t(borrower_)]->setFixedWidth(ownWidths_[size_t(borrower_)]);
    for (size_t i : std::exchange(aside_, {})) {
        panels_[i]->setFixedWidth(ownWidths_[i]);
        panels_[i]->show();
    }
    setLines(1);
    shareRoomLater();
}

// Every fixed panel is as tall as these lines of text; the flexible one stretches to the same height.
void PanelStatusBar::setLines(int lines)
{
    if (std::exchange(lines_, lines) == lines)
        return;
    for (QLabel* label : panels_)
        if (label->minimumWidth() == label->maximumWidth())
            fitHeight(label, lines);
    showText(size_t(borrower_));
}

// A text, or the progress bar lying over the panel.
bool PanelStatusBar::shows(size_t index) const
{
    const QLabel* label = panels_[index];
    const auto* bar = label->findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly);
    return !texts_[index].isEmpty() || (bar && bar->isVisibleTo(label));
}

// The width a panel needs to show the text whole, measured to the fraction of a pixel.
int PanelStatusBar::wholeWidth(const QLabel* label, const QString& text) const
{
    const int advance = int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(text)));
    return advance + (label->width() - textRoom(label, label->width()));
}

// A panel of fixed width is as high as its lines of text, whatever its text: a new text then repaints the
// panel alone, rather than laying out the whole status bar again.
void PanelStatusBar::fitHeight(QLabel* label, int lines)
{
    const QMargins m = label->contentsMargins();
    const QFontMetrics metrics = label->fontMetrics();
    label->setFixedHeight(metrics.height() + (lines - 1) * metrics.lineSpacing() +
                          2 * (label->frameWidth() + label->margin()) + m.top() + m.bottom());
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
    // Shown or hidden, it changes what its panel can lend.
    bar->installEventFilter(this);
    return bar;
}

void PanelStatusBar::fitProgressBar(QProgressBar* bar, const QLabel* under)
{
    bar->setGeometry(1, 1, std::max(1, under->width() - 2), std::max(1, under->height() - 2));
}
