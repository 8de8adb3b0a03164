#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// The value cells of a key/value list whose values can only be picked: each cell's editor is a drop-down
// list of its row's values, shown always (open it with openPersistentEditor). The cell's text stays the
// value: a text the list does not hold (such as "---") shows in the editor until a value is picked.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    using Lists = std::function<QStringList(int row)>;

    PickListDelegate(Lists lists, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    Lists lists_;
};
