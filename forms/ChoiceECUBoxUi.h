#pragma once

class QDialog;
class QLabel;
class QTreeWidget;

// Layout of the unit catalogue: a picture strip on the left and the tree of units beside it.
struct ChoiceECUBoxUi
{
    QLabel* Image1;
    QTreeWidget* TreeView1;

    void setupUi(QDialog* owner);
};
