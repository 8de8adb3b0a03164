/*
 * Builds the recurring parts of the unit windows from design pixels: captions, fields, titled
 * groups, grids and numbered read-outs. Most parts go through at(), which scales the box to the
 * screen; sizes already in screen pixels must bypass it or they would be scaled twice. The larger
 * builders rest on the smaller ones: valueGroup calls titledGrid, which calls group for the frame
 * and grid for the table. Frame and grid are siblings on the page, and their stacking order keeps
 * the grid in front.
 */
#include "forms/UnitFormParts.h"

#include "platform/QtText.h"
#include "widgets/DisplayFont.h"
#include "widgets/QuickLabel.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace unitparts {

namespace {

const QColor kTitleGrey(128, 128, 128);
const QColor kFrameGrey(160, 160, 160);
constexpr int kFieldHeight = 21;
constexpr int kDisplayHeight = 32;

} // namespace

int scaled(double designPixels)
{
    return ScreenScale::scaled(designPixels);
}

void designPages(const std::vector<QWidget*>& pages, int designWidth, int designHeight)
{
    QFont arial(QStringLiteral("Arial"));
    // Qt rejects a pixel size of zero or less, so a very small scale still yields 1.
    arial.setPixelSize(std::max(1, scaled(11)));
    for (QWidget* page : pages) {
        page->setMinimumSize(scaled(designWidth), scaled(designHeight));
        page->setFont(arial);
    }
}

void colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    // Starting from the widget's own palette keeps its other colours; only the given role changes.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    w->setPalette(pal);
}

QLabel* text(QWidget* parent, const char* name, const char* caption, const Box& box)
{
    auto* l = at<QLabel>(parent, name, box);
    l->setText(t(caption));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const Box& box)
{
    auto* b = at<QPushButton>(parent, name, box);
    b->setText(t(caption));
    return b;
}

QLineEdit* field(QWidget* parent, const char* name, int x, int y, int w, int maxLength)
{
    auto* e = at<QLineEdit>(parent, name, {x, y, w, kFieldHeight});
    e->setMaxLength(maxLength);
    return e;
}

QLabel* group(QWidget* page, const TitledFrame& layout)
{
    auto* frame = at<QFrame>(page, layout.Name, layout.Frame);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    colour(frame, QPalette::WindowText, kFrameGrey);
    // frame->width() is already in screen pixels, so the bar is made directly and not through
    // at(). The empty name is replaced on the next line: a frame named "A" without a TitleName
    // gets the bar "ATitle".
    auto* bar = formparts::make<QLabel>(frame, "", 0, 0, frame->width(), scaled(kTitleHeight));
    bar->setObjectName(layout.TitleName ? QString::fromLatin1(layout.TitleName)
                                        : QString::fromLatin1(layout.Name) + QStringLiteral("Title"));
    bar->setText(t(layout.Title));
    bar->setAutoFillBackground(true);
    colour(bar, QPalette::Window, kTitleGrey);
    colour(bar, QPalette::WindowText, Qt::white);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    // Controls laid on the group are children of the page and not of the frame, so the frame goes
    // to the bottom of the stack to keep from covering them. The title bar is its child and moves
    // with it.
    frame->lower();
    return bar;
}

StringGrid* grid(QWidget* page, const GridShape& layout, const Box& box)
{
    // Column widths and row height are passed unscaled because makeGrid scales them itself; only
    // the outer box is scaled here.
    StringGrid* g = UnitFrameUi::makeGrid(page, layout.Name, layout.Kind,
                                          {layout.Widths[0], layout.Widths[1]}, layout.RowHeight);
    g->setGeometry(scaled(box.X), scaled(box.Y), scaled(box.W), scaled(box.H));
    g->setRowCount(layout.Rows);
    return g;
}

StringGrid* titledGrid(QWidget* page, const TitledFrame& layout, const GridShape& shape, int gridHeight)
{
    group(page, layout);
    const Box& f = layout.Frame;
    // A frame at (10, 20) and 300 wide puts its grid at (12, 40), 296 wide.
    return grid(page, shape, {f.X + 2, f.Y + kTitleHeight + 2, f.W - 4, gridHeight});
}

int groupHeight(int rowCount, int rowHeight)
{
    // For 5 rows of 20 this gives 124: the title and gap take 20, valueGroup's grid takes 102, and
    // 2 remain above the lower edge. valueGroup does not set the frame's height, so callers should
    // put this result in Frame.H.
    return kTitleHeight + 2 + rowCount * rowHeight + 4;
}

StringGrid* valueGroup(QWidget* page, const TitledFrame& group, const char* name, std::array<int, 2> widths,
                       int rowHeight, int rowCount)
{
    return titledGrid(page, group, {name, UnitFrameUi::GridKind::Value, widths, rowHeight, rowCount},
                      rowCount * rowHeight + 2);
}

ReadOut readOut(QWidget* page, int n, const char* caption, int x, int y, int captionWidth)
{
    constexpr int kPanelWidth = 119;
    const std::string number = std::to_string(n);
    ReadOut r;
    r.Panel = at<QFrame>(page, ("ParPanel" + number).c_str(), {x, y, kPanelWidth, 44});
    r.Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    r.Value = formparts::make<QuickLabel>(r.Panel, ("Parametr" + number).c_str(), 0, 0, 1, 1);
    // The inner rectangle is right only once the frame style is set, as the sunken border reduces
    // it; the 1 by 1 size above is a placeholder.
    formparts::setFixedGeometry(r.Value, r.Panel->contentsRect());
    r.Value->setText(t(kNoValue));
    r.Value->setAlignment(Qt::AlignCenter);
    r.Value->setAutoFillBackground(true);
    colour(r.Value, QPalette::Window, Qt::black);
    colour(r.Value, QPalette::WindowText, QColor(0, 255, 0));
    QFont display(DisplayFont::family());
    display.setPixelSize(std::max(1, scaled(kDisplayHeight)));
    r.Value->setFont(display);
    // Half the extra width goes to each side: a caption of 129 over a panel of 119 starts 5 design
    // pixels left of it. It begins 2 below the 44-high panel.
    r.Caption = text(page, ("ParText" + number).c_str(), caption,
                     {x - (captionWidth - kPanelWidth) / 2, y + 46, captionWidth, 32});
    r.Caption->setWordWrap(true);
    r.Caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return r;
}

} // namespace unitparts
