#pragma once

#include "forms/ChoiceECUBoxUi.h"

#include <QDialog>

#include <vector>

class QTreeWidgetItem;

// The unit catalogue: a tree of the supported units. A double-click on a unit closes the open unit window,
// remembers the node in option.cfg and opens the unit through choiceRUN. Created once, kept to the end.
class TChoiceECUBox : public QDialog
{
    Q_OBJECT
  public:
    explicit TChoiceECUBox(QWidget* parent = nullptr);

    ChoiceECUBoxUi ui;
    int Shown = 0; // 1 while open after the opening step

    void FormShow();
    void FormClose();
    void TreeView1DblClick();
    // Prepares and shows the window of the unit in Hub().UnitType and hides the main window.
    void choiceRUN();

    // Absolute (depth-first) index of a node, -1 for none; the node at an index, nullptr outside 0..69.
    int absoluteIndex(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* nodeAt(int index) const;

    // The one catalogue window, created when absent.
    static TChoiceECUBox* ensure();
    // Creates it when absent and shows it modally.
    static void openModal();
    // At program end, before the application object goes.
    static void destroyInstance();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QTreeWidgetItem*> nodes_; // by absolute index

    void buildTree();
    // True when the unit's window was shown.
    bool openChosenUnit();
    bool openEngineUnit(int code);
    bool openOtherUnit(int code);
};

extern TChoiceECUBox* ChoiceECUBox;
