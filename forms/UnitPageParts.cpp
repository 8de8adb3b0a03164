/*
 * Builds the pieces of a unit window's page from sizes in design pixels, which s() turns into
 * screen pixels. group() and readout() place their frames with at() and paint through colour();
 * readout() gets its caption from text(). Nothing is kept here between calls.
 */
#include "forms/UnitPageParts.h"

#include "widgets/DisplayFont.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>

using formparts::t;

namespace unitparts {

namespace {

const QColor kTitleGrey(128, 128, 128);
const QColor kFrameGrey(160, 160, 160);
const char* const kNoValue = "---";

} // namespace

int s(double designValue)
{
    return ScreenScale::scaled(designValue);
}

// Changes one role in a copy of the current palette, so a second call for another role, as group()
// makes for its bar, keeps the first.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    w->setPalette(pal);
}

void designPages(const std::vector<QWidget*>& pages, int w, int h)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(std::max(1, s(11)));
    for (QWidget* page : pages) {
        page->setMinimumSize(s(w), s(h));
        page->setFont(arial);
    }
}

QLabel* text(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* l = at<QLabel>(parent, name, x, y, w, h);
    l->setText(t(caption));
    return l;
}

void group(QWidget* page, const char* name, const char* title, int x, int y, int w, int h)
{
    auto* frame = at<QFrame>(page, name, x, y, w, h);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    colour(frame, QPalette::WindowText, kFrameGrey);
    auto* bar = formparts::make<QLabel>(frame, "", 0, 0, frame->width(), s(TitleHeight));
    bar->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    bar->setText(t(title));
    bar->setAutoFillBackground(true);
    colour(bar, QPalette::Window, kTitleGrey);
    colour(bar, QPalette::WindowText, Qt::white);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    // Puts the frame beneath its siblings on the page, so that controls already created over its
    // area stay visible.
    frame->lower();
}

StringGrid* grid(QWidget* page, const char* name, UnitFrameUi::GridKind kind, std::initializer_list<int> widths,
                 int rowHeight, int rows, int x, int y, int w, int h)
{
    // Widths and row height go in unscaled because makeGrid() takes them at design size; the
    // geometry is scaled here.
    StringGrid* g = UnitFrameUi::makeGrid(page, name, kind, widths, rowHeight);
    g->setGeometry(s(x), s(y), s(w), s(h));
    g->setRowCount(rows);
    return g;
}

Readout readout(QWidget* page, const std::string& n, const char* caption, int x, int y)
{
    Readout r;
    r.Panel = at<QFrame>(page, ("ParPanel" + n).c_str(), x, y, 119, 44);
    r.Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The 1 x 1 size is a placeholder: the label then fills contentsRect(), which depends on the
    // frame style set above.
    r.Value = formparts::make<QLabel>(r.Panel, ("Parametr" + n).c_str(), 0, 0, 1, 1);
    r.Value->setGeometry(r.Panel->contentsRect());
    r.Value->setText(t(kNoValue));
    r.Value->setAlignment(Qt::AlignCenter);
    r.Value->setAutoFillBackground(true);
    colour(r.Value, QPalette::Window, Qt::black);
    colour(r.Value, QPalette::WindowText, QColor(0, 255, 0));
    QFont display(DisplayFont::family());
    display.setPixelSize(std::max(1, s(32)));
    r.Value->setFont(display);
    // Centred under the panel: 129 wide from x - 5 overhangs the 119 wide panel by 5 on each side,
    // and y + 46 leaves 2 below its height of 44.
    r.Caption = text(page, ("ParText" + n).c_str(), caption, x - 5, y + 46, 129, 32);
    r.Caption->setWordWrap(true);
    r.Caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return r;
}

} // namespace unitparts
