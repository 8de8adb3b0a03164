/*
 * Builds the eight stacked panels of the graph page and fits their contents to a panel's current
 * size. A panel holds three overlapping sets of controls: read-out with chart, gauge with limits,
 * and name with a wide text value; setupUi leaves the last two hidden. It must run first, because
 * fitPanel, setCaption and fitCaption use the pointers it stores. Design pixels pass through
 * ScreenScale, and the visible caption is made anew from the whole name in Caption at each fit.
 */
#include "forms/GraphPanelsUi.h"

#include "forms/FormParts.h"

#include "widgets/BarGauge.h"
#include "widgets/DisplayFont.h"
#include "widgets/QuickLabel.h"
#include "widgets/ScreenScale.h"
#include "widgets/TextFit.h"
#include "widgets/TimeChart.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDesignPanelHeight = 92;
constexpr int kReadoutTop = 2;
constexpr int kReadoutHeight = 44;
// The read-out ends at 2 + 44 = 46, so the name starts one pixel below it.
constexpr int kCaptionTop = 47;
constexpr int kCaptionLine = 14; // one line of the name at its smallest size

template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

int s(double v)
{
    return ScreenScale::scaled(v);
}

// Position and size are scaled separately, so the right edge may differ by a pixel from the scaled
// sum of left and width. The lower bound of 1 keeps a control from vanishing at a small scale.
QRect scaled(int left, int top, int width, int height)
{
    return QRect(s(left), s(top), std::max(1, s(width)), std::max(1, s(height)));
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(scaled(left, top, width, height));
}

QFont arial(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    // QFont rejects a pixel size of zero or less, hence the lower bound.
    f.setPixelSize(std::max(1, s(pixels)));
    f.setBold(bold);
    return f;
}

template <class L = QLabel> L* label(QWidget* parent, const QString& name, const QFont& font)
{
    auto* l = named(new L(parent), name);
    l->setFont(font);
    return l;
}

void limeOnBlack(QLabel* l)
{
    // Without this a child label leaves its Window colour unpainted and the black would not show.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
    l->setPalette(pal);
    l->setAlignment(Qt::AlignCenter);
}

} // namespace

void GraphPanelsUi::setupUi(QWidget* container)
{
    Stack = new QVBoxLayout(container);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->setSpacing(0);
    for (int g = 0; g < Panels; ++g) {
        const QString k = QString::number(g + 1);
        auto* panel = named(new QFrame(container), QStringLiteral("Panel") + k);
        Panel[g] = panel;
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, QColor(208, 208, 208));
        panel->setPalette(pal);
        panel->setFixedHeight(s(kDesignPanelHeight));
        Stack->addWidget(panel);

        Number[g] = label(panel, QStringLiteral("StaticText%1").arg(16 + g), arial(24, true));
        Number[g]->setText(k);
        place(Number[g], 5, 9, 17, 33);

        ParPanel[g] = named(new QFrame(panel), QStringLiteral("ParPanel") + k);
        ParPanel[g]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        place(ParPanel[g], 24, kReadoutTop, 119, kReadoutHeight);
        QFont display(DisplayFont::family());
        display.setPixelSize(std::max(1, s(ReadoutPixels)));
        Parametr[g] = label<QuickLabel>(ParPanel[g], QStringLiteral("Parametr") + k, display);
        limeOnBlack(Parametr[g]);
        // contentsRect leaves out the sunken border, and its coordinates are those of ParPanel,
        // the label's parent.
        formparts::setFixedGeometry(Parametr[g], ParPanel[g]->contentsRect());

        ParText[g] = label(panel, QStringLiteral("ParText") + k, arial(CaptionPixels));
        ParText[g]->setAlignment(Qt::AlignHCenter | Qt::AlignTop); // lines broken by fitCaption
        place(ParText[g], 23, kCaptionTop, 121, 39);

        Graph[g] = named(new TimeChart(panel), QStringLiteral("Graph") + k);
        place(Graph[g], 151, 1, 614, 90);
        Graph[g]->setTimeGrid(true);
        Graph[g]->setValueGrid(g != 0); // the first chart has time lines only

        // The backing is 30 high from y 9 and the gauge 22 high from y 13, which leaves a black
        // edge of 4 above and below.
        FonG[g] = named(new QFrame(panel), QStringLiteral("FonG") + k);
        FonG[g]->setAutoFillBackground(true);
        QPalette black = FonG[g]->palette();
        black.setColor(QPalette::Window, Qt::black);
        FonG[g]->setPalette(black);
        place(FonG[g], 320, 9, 390, 30);
        CGauge[g] = named(new BarGauge(panel), QStringLiteral("CGauge") + k);
        place(CGauge[g], 320, 13, 390, 22);
        TextGmin[g] = label(panel, QStringLiteral("TextG%1min").arg(g + 1), arial(13, true));
        TextGmin[g]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(TextGmin[g], 270, 16, 44, 14);
        TextGmax[g] = label(panel, QStringLiteral("TextG%1max").arg(g + 1), arial(13, true));
        place(TextGmax[g], 715, 16, 33, 14);
        GaugeCaption[g] = label(panel, QStringLiteral("ParText") + k + u'1', arial(12));
        GaugeCaption[g]->setWordWrap(true);
        place(GaugeCaption[g], 153, 2, 121, 39);
        for (QWidget* w : {static_cast<QWidget*>(FonG[g]), static_cast<QWidget*>(CGauge[g]),
                           static_cast<QWidget*>(TextGmin[g]), static_cast<QWidget*>(TextGmax[g]),
                           static_cast<QWidget*>(GaugeCaption[g])})
            w->hide();

        TextName[g] = label(panel, QStringLiteral("ParText") + k + u'2', arial(12));
        TextName[g]->setWordWrap(true);
        place(TextName[g], 23, 2, 121, 39);
        TextValue[g] = label<QuickLabel>(panel, QStringLiteral("ParText") + k + u'3', arial(19));
        limeOnBlack(TextValue[g]);
        formparts::setFixedGeometry(TextValue[g], scaled(152, 1, 613, 42));
        TextName[g]->hide();
        TextValue[g]->hide();
        FonG[g]->lower();
    }
    // Takes the height left over, which keeps the panels together at the top.
    Stack->addStretch(1);
}

int GraphPanelsUi::minimumHeight()
{
    // At scale 1 a panel needs 47 + 14 = 61, so eight need 8 * 61 + 2 = 490.
    return Panels * s(kCaptionTop + kCaptionLine) + 2;
}

void GraphPanelsUi::fitPanel(int g)
{
    QFrame* panel = Panel[g];
    // With a panel 769 wide at scale 1, right is 765 and the chart at x 151 gets its design width
    // of 614.
    const int right = panel->width() - s(4);
    Graph[g]->resize(std::max(1, right - Graph[g]->x()), std::max(1, panel->height() - 2));
    const QRect value = TextValue[g]->geometry();
    formparts::setFixedGeometry(
        TextValue[g], QRect(value.topLeft(), QSize(std::max(1, right - value.x()), value.height())));
    // A gauge panel is lower than the read-out's design height.
    ParPanel[g]->resize(ParPanel[g]->width(),
                        std::clamp(panel->height() - ParPanel[g]->y() - 1, 1, s(kReadoutHeight)));
    // Must follow the resize of ParPanel, since the label takes its size from the frame's new
    // contentsRect.
    formparts::setFixedGeometry(Parametr[g], ParPanel[g]->contentsRect());
    fitCaption(g);
}

void GraphPanelsUi::setCaption(int g, const QString& name)
{
    // Kept whole because the label may hold a shortened text, from which a larger panel could not
    // restore the name.
    Caption[static_cast<size_t>(g)] = name;
    fitCaption(g);
}

void GraphPanelsUi::fitCaption(int g)
{
    QLabel* caption = ParText[g];
    const QString& name = Caption[static_cast<size_t>(g)];
    caption->resize(caption->width(), std::max(1, Panel[g]->height() - caption->y()));
    const QSize room = caption->contentsRect().size();
    QFont font = caption->font();
    const int largest = std::max(1, s(CaptionPixels));
    // The floor is itself capped at largest, so it cannot rise above the ceiling. At scale 1 a
    // fitted size of 8 becomes 10, and the shortening below makes up for the lack of room.
    font.setPixelSize(std::max(std::min(largest, s(SmallestCaptionPixels)),
                               TextFit::wrappedPixelSize(font, largest, name, room)));
    caption->setFont(font);
    const QString shown = TextFit::wrappedElided(font, name, room);
    caption->setText(shown);
    // Wrapping the name again without a height limit tells whether anything was cut: equal texts
    // need no tooltip.
    caption->setToolTip(shown == TextFit::wrapped(font, name, room.width()).join(u'\n') ? QString() : name);
}
