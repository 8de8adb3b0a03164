/*
 * Builds the tolerance editor: a grid of seven columns under hand-placed headings, with four
 * buttons to its right. The first column is for names and the other six form three minimum and
 * maximum pairs, one pair under each condition heading. The headings are separate labels and not
 * part of the grid, so their positions and the grid's column widths have to agree. setupUi sets
 * neither column widths nor cell contents and connects no signals.
 */
#include "forms/PredelUi.h"

#include "decode/EditorTexts.h"
#include "forms/FormParts.h"
#include "widgets/StringGrid.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace editortexts;

namespace {

using formparts::make;

// The size is in pixels and not points, so the text keeps its proportion to the pixel coordinates
// whatever the screen's DPI.
QFont arialPixels(int height, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    font.setBold(bold);
    return font;
}

QLabel* heading(QWidget* parent, const char* name, const char* text, int x, int y)
{
    auto* label = make<QLabel>(parent, name, x, y, 110, 16);
    label->setText(QString::fromUtf8(text));
    label->setFont(arialPixels(12, true));
    return label;
}

// Grey column heading with white bold text.
QLabel* columnHeading(QWidget* parent, const char* name, const char* text, int x, int w, bool centred)
{
    auto* label = make<QLabel>(parent, name, x, 27, w, 18);
    label->setText(QString::fromUtf8(text));
    label->setFont(arialPixels(11, true));
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: rgb(128,128,128); color: white;"));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int y)
{
    auto* b = make<QPushButton>(parent, name, 714, y, 113, 25);
    b->setText(QString::fromUtf8(text));
    return b;
}

} // namespace

void PredelUi::setupUi(QDialog* owner)
{
    formparts::fixedGreyDialog(owner, "Predel", kToleranceEditorCaption, 834, 430);

    Panel1 = make<QWidget>(owner, "Panel1", 0, 0, 834, 430);
    Label8 = heading(Panel1, "Label8", kIgnition, 402, 8);
    Label9 = heading(Panel1, "Label9", kIdle, 493, 8);
    Label10 = heading(Panel1, "Label10", kRpm3000, 597, 8);
    Label1 = columnHeading(Panel1, "Label1", kParamsHeading, 12, 372, false);
    // The value headings are 49 wide at steps of 50, from 385 to 635, which leaves a one-pixel gap
    // between neighbours.
    Label6 = columnHeading(Panel1, "Label6", kMin, 385, 49, true);
    Label2 = columnHeading(Panel1, "Label2", kMax, 435, 49, true);
    Label3 = columnHeading(Panel1, "Label3", kMin, 485, 49, true);
    Label4 = columnHeading(Panel1, "Label4", kMax, 535, 49, true);
    Label5 = columnHeading(Panel1, "Label5", kMin, 585, 49, true);
    Label7 = columnHeading(Panel1, "Label7", kMax, 635, 49, true);

    Shape1 = make<QFrame>(Panel1, "Shape1", 12, 42, 693, 377);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(2);
    // The selector matches the object name, so renaming the control would lose this border.
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 2px solid rgb(128,128,128); }"));

    StringGrid1 = new StringGrid(7, Panel1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The grid sits two pixels inside Shape1 on the left, top and right, which keeps the two-pixel
    // border visible: 12 + 2 = 14 and 693 - 4 = 689.
    StringGrid1->setGeometry(14, 44, 689, 257);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always present keeps the visible width constant, so the columns do not
    // depend on the number of rows.
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setFont(arialPixels(12, false));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);

    BitBtn2 = button(Panel1, "BitBtn2", kSaveToFile, 266);
    BitBtn1 = button(Panel1, "BitBtn1", kLoadFromFile, 298);
    BitBtn7 = button(Panel1, "BitBtn7", kSave, 362);
    BitBtn8 = button(Panel1, "BitBtn8", kCancel, 394);
}
