/*
 * Measures each item of a combo box and gives its drop-down view the result as a minimum width.
 * follow() ties that refit to the model's change signals and runs it once itself, so items already
 * present count too. The model is looked up only then, so follow() has to come after any
 * setModel().
 */
#include "widgets/ComboWholeText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace ComboWholeText {

namespace {

void fitList(QComboBox* box)
{
    box->view()->setMinimumWidth(listWidth(box));
}

} // namespace

int listWidth(const QComboBox* box)
{
    const QAbstractItemView* view = box->view();
    const QFontMetrics metrics = view->fontMetrics();
    // A drop-down list's item draws its text with the margins its style asks for around that text.
    QStyleOptionViewItem option;
    option.font = view->font();
    option.fontMetrics = metrics;
    int widest = 0;
    for (int row = 0; row < box->count(); ++row) {
        const int text = metrics.horizontalAdvance(box->itemText(row));
        option.rect = QRect(0, 0, text, metrics.height());
        const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
        // The delegate's hint adds the style's margins; the bare text width is the lower limit.
        widest = std::max({widest, text, view->itemDelegate()->sizeHint(option, index).width()});
    }
    int width = widest + 2 * view->frameWidth();
    // With 11 items and room for 10 the list scrolls, and the bar would cover the text.
    if (box->count() > box->maxVisibleItems())
        width += view->verticalScrollBar()->sizeHint().width();
    return width;
}

void follow(QComboBox* box)
{
    const QAbstractItemModel* model = box->model();
    const auto refit = [box] { fitList(box); };
    // As the context object, box ends these connections when it is destroyed, so the captured
    // pointer is not used afterwards.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, refit);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
    QObject::connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
    fitList(box);
    box->setToolTip(box->currentText());
}

} // namespace ComboWholeText
