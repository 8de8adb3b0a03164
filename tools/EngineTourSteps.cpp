/*
 * Both functions reach the running program's windows through the global pointers ChoiceECUBox and
 * ECU, and answer false while that window is missing or hidden.
 */
#include "tools/EngineTourSteps.h"

#include "catalogue/CatalogueTree.h"
#include "catalogue/TChoiceECUBox.h"
#include "engine/TECU.h"
#include "frame/FrameTexts.h"
#include "widgets/PanelStatusBar.h"

#include <QTreeWidget>

bool selectCatalogueUnit(TUnitCode unit)
{
    if (!ChoiceECUBox || !ChoiceECUBox->isVisible())
        return false;
    QTreeWidget* tree = ChoiceECUBox->ui.TreeView1;
    // Ends at the first null node; if several captions give this code, the first one is taken.
    for (int i = 0; QTreeWidgetItem* node = ChoiceECUBox->nodeAt(i); ++i)
        if (TreeCaptionCodes(node->text(0).toStdString()) == unit) {
            for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
                p->setExpanded(true);
            tree->setCurrentItem(node);
            tree->scrollToItem(node);
            return true;
        }
    return false;
}

bool engineReceiving()
{
    // Panel 1 must match the whole text exactly; any other status counts as not receiving.
    return ECU && ECU->isVisible() &&
           ECU->ui.StatusBar1->panelText(1) == QString::fromUtf8(frametexts::kDataReceived);
}
