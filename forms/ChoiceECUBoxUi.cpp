/*
 * Lays out a fixed 550 x 456 dialog: an image strip at the left and a one-column tree beside it.
 * Both are children of the owner. One grey palette is prepared first and given to the dialog and
 * to the tree; the tree is left without nodes and the strip without a picture.
 */
#include "forms/ChoiceECUBoxUi.h"

#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

void ChoiceECUBoxUi::setupUi(QDialog* owner)
{
    const QColor grey(208, 208, 208);
    owner->setObjectName(QStringLiteral("ChoiceECUBox"));
    owner->setWindowTitle(QString::fromUtf8(" Выбор блока для диагностики"));
    // Replaces the whole flag set. CustomizeWindowHint drops the default title bar hints, so the
    // bar keeps what is named here: title, system menu and close.
    owner->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    owner->setFixedSize(550, 456);
    QPalette palette = owner->palette();
    palette.setColor(QPalette::Window, grey);
    // Item views paint their background with Base, so the tree takes the dialog's grey.
    palette.setColor(QPalette::Base, grey);
    // The chosen node stays marked while the tree has no focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    owner->setPalette(palette);
    owner->setAutoFillBackground(true);

    Image1 = new QLabel(owner);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 65, 457);
    Image1->setStyleSheet(QStringLiteral("background-color: rgb(168, 176, 192);"));

    TreeView1 = new QTreeWidget(owner);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    // Starts 2 pixels inside the strip, and 63 + 487 = 550 reaches the right edge.
    TreeView1->setGeometry(63, 0, 487, 455);
    TreeView1->setFrameShape(QFrame::NoFrame);
    TreeView1->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    TreeView1->setFont(font);
    TreeView1->setIndentation(35);
    TreeView1->setIconSize(QSize(32, 32));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setExpandsOnDoubleClick(true);
}
