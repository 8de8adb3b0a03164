#include "forms/UnitFrameUi.h"

#include "widgets/MenuItemStyle.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kGrey(208, 208, 208);

int s(double v)
{
    return ScreenScale::scaled(v);
}

// A design size as it is, on every screen.
int kept(double v)
{
    return static_cast<int>(v);
}

QFont arial(int designSize, bool bold, int (*size)(double) = s)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, size(designSize) * 4 / 3));
    f.setBold(bold);
    return f;
}

// Gives every page's scroll box the same minimum size and lays the window out again at once, so that its
// minimum size can be read back.
void holdBoxes(QWidget* owner, QTabWidget* pages, const std::vector<QScrollArea*>& boxes, const QSize& size)
{
    for (QScrollArea* box : boxes) {
        box->setMinimumSize(size);
        // A hidden page keeps its size cached until told.
        box->parentWidget()->updateGeometry();
    }
    pages->updateGeometry();
    owner->layout()->activate();
}

// A two-column grid whose design sizes, its font's too, go through size.
StringGrid* twoColumnGrid(QWidget* parent, const char* name, UnitFrameUi::GridKind kind,
                          std::initializer_list<int> designWidths, int designRowHeight, int (*size)(double))
{
    auto* grid = new StringGrid(2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    int col = 0;
    for (int w : designWidths)
        if (col < 2)
            grid->setColumnWidth(col++, size(w));
    grid->verticalHeader()->setDefaultSectionSize(std::max(1, size(designRowHeight)));
    if (kind == UnitFrameUi::GridKind::Code)
        grid->spanLoneTexts(); // "no errors" is wider than the code column
    const bool boldNames = kind == UnitFrameUi::GridKind::Code;
    const bool boldValues = kind == UnitFrameUi::GridKind::Value;
    grid->setDrawCell([grid, boldNames, boldValues, size](QPainter& p, int col, int row, const QRect& rect,
                                                          StringGrid::CellState) {
        if (col > 1)
            return;
        p.fillRect(rect, kGrey);
        p.setPen(Qt::black);
        p.setFont(arial(9, col == 0 ? boldNames : boldValues, size));
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, grid->cell(col, row));
    });
    return grid;
}

} // namespace

void UnitFrameUi::setupUi(QWidget* owner, const char* name, const std::vector<const char*>& pageCaptions)
{
    owner->setObjectName(QString::fromLatin1(name));
    QPalette pal = owner->palette();
    pal.setColor(QPalette::Window, kGrey);
    owner->setPalette(pal);
    owner->setAutoFillBackground(true);
    owner->setFont(QFont(QStringLiteral("Arial")));
    auto* root = new QVBoxLayout(owner);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    build(owner, true);
    Layout->addStretch(1);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton7, RxSpeedButton1}) {
        b->setMinimumWidth(s(145));
        b->setFont(arial(8, false));
    }
    // A drop-down button draws its mark at its right end: the settings button takes its own width, centred in
    // its slot, so that the mark stands beside the caption.
    auto* settingsSlot = new QWidget(ToolBar1);
    settingsSlot->setMinimumWidth(s(145));
    auto* slotLayout = new QHBoxLayout(settingsSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    delete Layout->replaceWidget(RxSpeedButton1, settingsSlot);
    RxSpeedButton1->setMinimumWidth(0);
    slotLayout->addWidget(RxSpeedButton1, 0, Qt::AlignCenter);
    addSettingsItems();
    auto* menuStyle = new MenuItemStyle;
    menuStyle->setParent(owner);
    for (QMenu* menu : {RxPopupMenu1, N4})
        menu->setStyle(menuStyle);
    root->addWidget(ToolBar1);

    PageControl = new QTabWidget(owner);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setFocusPolicy(Qt::NoFocus);
    PageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Every tab grey, the active one's caption bold.
    PageControl->tabBar()->setStyleSheet(
        QStringLiteral(
            "QTabBar::tab { background: rgb(208,208,208); color: black; min-width: %1px; padding: 3px; }"
            "QTabBar::tab:selected { font-weight: bold; }")
            .arg(s(145)));
    int i = 0;
    for (const char* caption : pageCaptions) {
        ++i;
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i));
        auto* box = new QScrollArea(sheet);
        box->setObjectName(QStringLiteral("ScrollBox%1").arg(i));
        box->setFrameShape(QFrame::NoFrame);
        box->setWidgetResizable(true);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(i));
        box->setWidget(page);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box);
        PageControl->addTab(sheet, QString::fromUtf8(caption));
        TabSheet.push_back(sheet);
        ScrollBox.push_back(box);
        Page.push_back(page);
    }
    root->addWidget(PageControl, 1);

    // The progress bar's panel gives way, so that the window still fits the design screen's width.
    constexpr int kProgressPanel = 2;
    StatusBar1 = new PanelStatusBar({s(200), s(200), s(479), s(100), s(45)}, owner, kProgressPanel);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);
}

QSize UnitFrameUi::pageSize() const
{
    QSize size(0, 0);
    for (const QWidget* page : Page)
        size = size.expandedTo(page->minimumSize()).expandedTo(page->minimumSizeHint());
    return size;
}

void UnitFrameUi::holdPages(QWidget* owner, const QSize& space)
{
    const QSize page = pageSize();
    holdBoxes(owner, PageControl, ScrollBox, page);
    // The room a page has: the space less what the window needs around it.
    const QSize room = space - (owner->layout()->totalMinimumSize() - page);
    QSize box = page.boundedTo(room);
    // A page cut short one way scrolls that way, and its scroll bar takes room the other way.
    const int bar = owner->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (box.width() < page.width())
        box.setHeight(std::min(page.height() + bar, room.height()));
    if (box.height() < page.height())
        box.setWidth(std::min(page.width() + bar, room.width()));
    if (box != page)
        holdBoxes(owner, PageControl, ScrollBox, box.expandedTo(QSize(0, 0)));
}

StringGrid* UnitFrameUi::makeGrid(QWidget* parent, const char* name, GridKind kind,
                                  std::initializer_list<int> designWidths, int designRowHeight)
{
    return twoColumnGrid(parent, name, kind, designWidths, designRowHeight, s);
}

StringGrid* UnitFrameUi::makeFixedGrid(QWidget* parent, const char* name, GridKind kind,
                                       std::initializer_list<int> widths, int rowHeight)
{
    return twoColumnGrid(parent, name, kind, widths, rowHeight, kept);
}

void UnitFrameUi::writeRows(StringGrid* grid, std::span<const char* const> labels, const char* value)
{
    for (size_t r = 0; r < labels.size(); ++r) {
        grid->setCell(0, static_cast<int>(r), QString::fromUtf8(labels[r]));
        grid->setCell(1, static_cast<int>(r), QString::fromUtf8(value));
    }
}
