/*
 * Gives each cell a combo box filled from its row's list and carries values both ways: the cell's
 * text selects an entry, and a pick is committed to the model at once.
 */
#include "widgets/PickListDelegate.h"

#include <QComboBox>

PickListDelegate::PickListDelegate(Lists lists, QObject* parent)
    : QStyledItemDelegate(parent), lists_(std::move(lists))
{
}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    box->addItems(lists_(index.row()));
    // A pick is the cell's new value at once.
    connect(box, &QComboBox::activated, this,
            [this, box] { emit const_cast<PickListDelegate*>(this)->commitData(box); });
    return box;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int at = box->findText(text);
    // A text not in the list gives -1: index -1 selects nothing, and the box then shows the
    // placeholder.
    if (at < 0)
        box->setPlaceholderText(text);
    // Setting the index in code does not emit activated, so loading a value commits nothing.
    box->setCurrentIndex(at);
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    const auto* box = static_cast<QComboBox*>(editor);
    // With nothing picked the index is -1, and the cell keeps its text.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentText(), Qt::DisplayRole);
}
