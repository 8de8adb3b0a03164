/*
 * Builds the controls of the parameter-set editor at fixed pixel positions on an 806 by 341 dialog
 * and keeps their pointers in NaborUi. From left to right come one list, two columns of arrow
 * buttons, and a second list below the set selector and the view choice. setupUi connects no
 * signals and adds no rows to either list, so filling them and reacting to clicks is left to other
 * code.
 */
#include "forms/NaborUi.h"

#include "decode/EditorTexts.h"
#include "forms/FormParts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace editortexts;

namespace {

using formparts::make;

QPushButton* arrow(QWidget* parent, const char* name, QStyle::StandardPixmap glyph, int x, int y, int w,
                   int h)
{
    auto* b = make<QPushButton>(parent, name, x, y, w, h);
    b->setIcon(QApplication::style()->standardIcon(glyph));
    return b;
}

QFrame* divider(QWidget* parent, const char* name, int x, int w)
{
    // The fixed y of 119 lies in the gap between the upper arrow buttons, which end at 105, and
    // the lower ones, which begin at 135.
    auto* line = make<QFrame>(parent, name, x, 119, w, 2);
    line->setAutoFillBackground(true);
    line->setStyleSheet(QStringLiteral("background: rgb(128,128,128);"));
    return line;
}

} // namespace

void NaborUi::setupUi(QDialog* owner)
{
    formparts::fixedGreyDialog(owner, "Nabor", kSetEditorCaption, 806, 341);

    ListBox1 = make<QListWidget>(owner, "ListBox1", 13, 14, 340, 312);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    nabor = make<QComboBox>(owner, "nabor", 450, 14, 145, 22);
    // Row and set number differ by one: row 0 shows number 1 and row 8 shows number 9.
    for (int i = 1; i <= 9; ++i)
        nabor->addItem(QString::fromUtf8(kSetItemPrefix) + QString::number(i));
    nabor->setCurrentIndex(0);
    // Spisok and Graf have the same parent, so Qt keeps them exclusive: checking one clears the
    // other.
    Spisok = make<QRadioButton>(owner, "Spisok", 648, 17, 75, 17);
    Spisok->setText(QString::fromUtf8(kListView));
    Spisok->setChecked(true);
    Graf = make<QRadioButton>(owner, "Graf", 727, 17, 75, 17);
    Graf->setText(QString::fromUtf8(kGraphView));
    ListBox2 = make<QListWidget>(owner, "ListBox2", 449, 48, 340, 230);
    // Several rows can be selected here at once, unlike in ListBox1, so code reading the selection
    // must expect more than one.
    ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);

    BitBtn6 = arrow(owner, "BitBtn6", QStyle::SP_ArrowRight, 362, 48, 40, 25);
    BitBtn1 = arrow(owner, "BitBtn1", QStyle::SP_MediaSeekForward, 362, 80, 40, 25);
    BitBtn5 = arrow(owner, "BitBtn5", QStyle::SP_ArrowLeft, 361, 135, 40, 25);
    BitBtn2 = arrow(owner, "BitBtn2", QStyle::SP_MediaSeekBackward, 361, 167, 40, 25);
    BitBtn3 = arrow(owner, "BitBtn3", QStyle::SP_ArrowUp, 417, 48, 26, 57);
    BitBtn4 = arrow(owner, "BitBtn4", QStyle::SP_ArrowDown, 418, 135, 26, 57);
    Shape1 = divider(owner, "Shape1", 362, 40);
    Shape2 = divider(owner, "Shape2", 418, 26);

    BitBtn7 = make<QPushButton>(owner, "BitBtn7", 586, 302, 97, 25);
    BitBtn7->setText(QString::fromUtf8(kSave));
    BitBtn8 = make<QPushButton>(owner, "BitBtn8", 693, 302, 97, 25);
    BitBtn8->setText(QString::fromUtf8(kCancel));
}
