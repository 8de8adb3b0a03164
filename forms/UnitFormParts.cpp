#include "forms/UnitFormParts.h"

#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace unitformparts {

namespace {

const QColor kTitleGrey(128, 128, 128);
const QColor kFrameGrey(160, 160, 160);

} // namespace

int s(double designValue)
{
    return ScreenScale::scaled(designValue);
}

void colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    w->setPalette(pal);
}

void pageFont(const std::vector<QWidget*>& pages, int designWidth, int designHeight)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(std::max(1, s(11)));
    for (QWidget* page : pages) {
        page->setMinimumSize(s(designWidth), s(designHeight));
        page->setFont(arial);
    }
}

QLabel* text(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* l = at<QLabel>(parent, name, x, y, w, h);
    l->setText(formparts::t(caption));
    return l;
}

void group(QWidget* page, const char* name, const char* title, int x, int y, int w, int h)
{
    auto* frame = at<QFrame>(page, name, x, y, w, h);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    colour(frame, QPalette::WindowText, kFrameGrey);
    auto* bar = formparts::make<QLabel>(frame, "", 0, 0, frame->width(), s(kTitleHeight));
    bar->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    bar->setText(formparts::t(title));
    bar->setAutoFillBackground(true);
    colour(bar, QPalette::Window, kTitleGrey);
    colour(bar, QPalette::WindowText, Qt::white);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    frame->lower();
}

StringGrid* grid(QWidget* page, const char* name, UnitFrameUi::GridKind kind, std::initializer_list<int> widths,
                 int rowHeight, int rows, int x, int y, int w, int h)
{
    StringGrid* g = UnitFrameUi::makeGrid(page, name, kind, widths, rowHeight);
    g->setGeometry(s(x), s(y), s(w), s(h));
    g->setRowCount(rows);
    return g;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* b = at<QPushButton>(parent, name, x, y, w, h);
    b->setText(formparts::t(caption));
    return b;
}

} // namespace unitformparts
