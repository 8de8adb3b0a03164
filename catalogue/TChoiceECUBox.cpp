/*
 * Shows the unit catalogue as a modal tree and turns a double-click into an open unit window. The
 * caption gives the unit code; the open unit windows are closed, the node's index is saved, the
 * dialog closes, and the code leads to either the engine path or the registered opener of another
 * unit. Nodes are remembered by their position in nodes_, which FormShow uses to select the last
 * one again. Windows are reached only through the UnitWindows() hooks, and the empty ones are
 * skipped or make the opening fail.
 */
#include "catalogue/TChoiceECUBox.h"

#include "catalogue/CatalogueIcons.h"
#include "catalogue/CatalogueTree.h"
#include "catalogue/EngineSetup.h"
#include "catalogue/UnitWindows.h"
#include "decode/EngineModel.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "widgets/ZoomAnimation.h"

#include <QEvent>
#include <QShowEvent>
#include <QTreeWidget>

TChoiceECUBox* ChoiceECUBox = nullptr;

TChoiceECUBox::TChoiceECUBox(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    buildTree();
    // The viewport, not the tree widget itself, receives the mouse events of a Qt scroll area, so
    // the filter has to sit there.
    ui.TreeView1->viewport()->installEventFilter(this);
}

void TChoiceECUBox::buildTree()
{
    std::vector<QTreeWidgetItem*> parents; // the last node of each depth
    for (const CatalogueNode& node : CatalogueTree::nodes()) {
        const size_t depth = static_cast<size_t>(node.Depth);
        QTreeWidgetItem* item = depth == 0 || depth > parents.size()
                                    ? new QTreeWidgetItem(ui.TreeView1)
                                    : new QTreeWidgetItem(parents[depth - 1]);
        item->setText(0, QString::fromUtf8(node.Caption.data(), static_cast<qsizetype>(node.Caption.size())));
        // The same picture selected or not.
        item->setIcon(0, CatalogueIcons::icon(node.Icon));
        // Cuts the path back to the new node's ancestors before adding it. For depths 0, 1, 1 the
        // third node finds two entries, resize(1) drops its sibling, and the root stays as parent
        // for later nodes of depth 1.
        parents.resize(depth);
        parents.push_back(item);
        // The table order is the index saved in the options, so inserting or moving a catalogue
        // node changes what a saved index points to. The tree owns the items; these are plain
        // pointers.
        nodes_.push_back(item);
    }
}

int TChoiceECUBox::absoluteIndex(const QTreeWidgetItem* item) const
{
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i] == item)
            return static_cast<int>(i);
    return -1;
}

QTreeWidgetItem* TChoiceECUBox::nodeAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(nodes_.size()))
        return nullptr;
    return nodes_[static_cast<size_t>(index)];
}

TChoiceECUBox* TChoiceECUBox::ensure()
{
    if (!ChoiceECUBox)
        ChoiceECUBox = new TChoiceECUBox();
    return ChoiceECUBox;
}

void TChoiceECUBox::openModal()
{
    ensure()->exec();
}

void TChoiceECUBox::destroyInstance()
{
    delete ChoiceECUBox;
    // Cleared so that a later ensure() creates a new window and doesn't return the deleted one.
    ChoiceECUBox = nullptr;
}

void TChoiceECUBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; they must not replay the animation or reset the selection.
    if (!event->spontaneous())
        FormShow();
}

void TChoiceECUBox::done(int result)
{
    // QDialog ends accept, reject and a user's close through done(), so the closing step runs for
    // each of them, before the base class hides the window.
    FormClose();
    QDialog::done(result);
}

bool TChoiceECUBox::eventFilter(QObject* watched, QEvent* event)
{
    // On the node or on empty space alike, the double-click acts on the selected node; the tree still
    // opens or closes a group as usual.
    if (watched == ui.TreeView1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        TreeView1DblClick();
    return QDialog::eventFilter(watched, event);
}

void TChoiceECUBox::FormShow()
{
    ZoomAnimation::open(this);
    QTreeWidgetItem* item = nodeAt(Hub().LastTreeIndex.load());
    if (item) {
        // Opens every ancestor first, as an item inside a closed group can't be scrolled to.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        ui.TreeView1->setCurrentItem(item);
        ui.TreeView1->scrollToItem(item);
    } else {
        // A remembered index that names no node (a foreign option.cfg) selects nothing.
        ui.TreeView1->setCurrentItem(nullptr);
        ui.TreeView1->clearSelection();
    }
    Shown = 1;
}

void TChoiceECUBox::FormClose()
{
    // A double-click on a unit gets here twice, directly and again through done(); the flag lets
    // the animation run once.
    if (Shown != 1)
        return;
    ZoomAnimation::close(this);
    Shown = 0;
}

void TChoiceECUBox::TreeView1DblClick()
{
    const QList<QTreeWidgetItem*> selected = ui.TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.front();
    MainHub& hub = Hub();
    const int code = TreeCaptionCodes(item->text(0).toStdString());
    hub.UnitType = code;
    // A caption without a unit code ends here, before a window is closed or the index saved;
    // UnitType is already 0 by then.
    if (code == 0)
        return;

    // Raised only around the close hooks, whose handlers read it to tell a switch of units from an
    // ordinary close.
    hub.SwitchingUnit = 1;
    for (const auto& close : UnitWindows().close)
        if (close)
            close();
    hub.SwitchingUnit = 0;

    const int index = absoluteIndex(item);
    // The first copy serves the next FormShow, the second is the one in Options; both are set
    // before saving.
    hub.LastTreeIndex = index;
    hub.Options.LastTreeIndex = index;
    TCOMPortFunc::SaveOptions(); // reports its own failure; the unit still opens

    FormClose();
    // Ends the modal loop, but exec() returns only after this handler has finished, so the unit
    // window opens first.
    done(QDialog::Accepted);
    if (!openChosenUnit() && UnitWindows().showMainWindow)
        UnitWindows().showMainWindow();
}

void TChoiceECUBox::choiceRUN()
{
    // The result is dropped: unlike the double-click, this path doesn't bring the main window back
    // on failure.
    openChosenUnit();
}

bool TChoiceECUBox::openChosenUnit()
{
    const int code = Hub().UnitType.load();
    return isEngineCode(code) ? openEngineUnit(code) : openOtherUnit(code);
}

bool TChoiceECUBox::openOtherUnit(int code)
{
    // A unit whose window is not part of this program opens nothing.
    const UnitWindowHooks& hooks = UnitWindows();
    const UnitWindowHooks::Opener* opener = hooks.openerFor(code);
    if (!opener || !opener->open(code))
        return false;
    if (hooks.hideMainWindow)
        hooks.hideMainWindow();
    return true;
}

bool TChoiceECUBox::openEngineUnit(int code)
{
    const UnitWindowHooks& hooks = UnitWindows();
    // Tested before the window is created, so a code that can't be prepared leaves no new window
    // behind.
    if (!EngineSetup::canPrepare(code) || !hooks.createEngineWindow || !hooks.showEngineWindow)
        return false;
    EngineModel* model = hooks.createEngineWindow();
    if (!model)
        return false;
    const float scaleX = hooks.scaleX ? hooks.scaleX() : 1.0f;
    const bool prepared = model->with([&](EngineData& data) {
        return EngineSetup::prepare(code, Hub().ProgramDir, scaleX, EngineWindowProfile(), data);
    });
    if (!prepared)
        return false;
    hooks.showEngineWindow(EngineWindowProfile());
    // Hidden last, so each failure above leaves the main window as it was.
    if (hooks.hideMainWindow)
        hooks.hideMainWindow();
    return true;
}
