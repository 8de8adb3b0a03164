/*
 * Lets the user edit numbered sets of parameters, one group for the list view and one for the
 * graphs. A set is an array whose element 0 is the count and whose elements 1 to count are
 * parameter indices. Showing the dialog copies the sets out of the windows' state; the buttons
 * then change that copy and the visible list together, so list row p must stay matched to element
 * p + 1. Saving copies the sets back to every window, and closing without saving leaves the
 * windows as they were.
 */
#include "engine/TNabor.h"

#include "decode/EditorTexts.h"
#include "decode/EngineTexts.h"
#include "decode/HiddenLabels.h"
#include "engine/TECUStyle.h"
#include "forms/DiagnosisToolBar.h"
#include "platform/QtText.h"
#include "widgets/ScreenScale.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <algorithm>

TNabor* Nabor = nullptr;

using namespace enginewindow;
using tecustyle::s;

namespace {

// Items drawn yellow when selected, white otherwise, in black Arial.
class SetItemDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        tecustyle::drawText(*painter, option.rect, selected ? tecustyle::kYellow : QColor(Qt::white),
                            Qt::black, tecustyle::arial(9, false), index.data().toString(), false);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the width comes from the base class; the height is 16 design pixels scaled, and at
        // least 1.
        return {QStyledItemDelegate::sizeHint(option, index).width(), std::max(1, s(16))};
    }
};

// The stored count, forced into 0 to 99 so that a bad element 0 cannot send the loops past the
// array: -5 counts as 0 and 250 as 99.
int countOf(const std::array<int32_t, TNabor::kEntries>& set)
{
    return std::clamp<int>(set[0], 0, TNabor::kEntries - 1);
}

} // namespace

// The windows' State pointers are used until the dialog closes, so the states must outlive it.
TNabor::TNabor(EditedWindows windows, QWidget* parent) : QDialog(parent), windows_(std::move(windows))
{
    ui.setupUi(this);
    setModal(true);
    showBox = [this](const QString& caption, const QString& text) {
        DiagnosisToolBar::errorBox(this, caption, text);
    };
    // A view does not own its delegate, so the list is made its parent and deletes it.
    for (QListWidget* list : {ui.ListBox1, ui.ListBox2})
        list->setItemDelegate(new SetItemDelegate(list));
    // These signals answer the user, not setCurrentIndex or setChecked; code that changes the
    // selection has to call ShowCurrentSet itself.
    connect(ui.nabor, &QComboBox::activated, this, &TNabor::naborChange);
    connect(ui.Spisok, &QRadioButton::clicked, this, &TNabor::SpisokClick);
    connect(ui.Graf, &QRadioButton::clicked, this, &TNabor::GrafClick);
    connect(ui.BitBtn6, &QPushButton::clicked, this, &TNabor::BitBtn6Click);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TNabor::BitBtn1Click);
    connect(ui.BitBtn5, &QPushButton::clicked, this, &TNabor::BitBtn5Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TNabor::BitBtn2Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TNabor::BitBtn3Click);
    connect(ui.BitBtn4, &QPushButton::clicked, this, &TNabor::BitBtn4Click);
    connect(ui.BitBtn7, &QPushButton::clicked, this, &TNabor::BitBtn7Click);
    connect(ui.BitBtn8, &QPushButton::clicked, this, &TNabor::BitBtn8Click);
    FormCreate();
    Nabor = this;
}

TNabor::~TNabor()
{
    // A dialog created later may have taken over the pointer, and it must not be cleared then.
    if (Nabor == this)
        Nabor = nullptr;
}

void TNabor::FormCreate()
{
    ScreenScale::scaleFixedDialog(this);
}

void TNabor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; reloading then would discard unsaved edits.
    if (!event->spontaneous())
        FormShow();
}

// The working copy and the names from every window.
void TNabor::FormShow()
{
    // Each pass overwrites the one before, so with several windows the sets and names of the last
    // one remain.
    for (const EditedWindow& w : windows_) {
        const EngineWindowState& state = *w.State;
        for (int r = 0; r < kSetRows; ++r)
            for (int e = 0; e < kEntries; ++e) {
                ListSets[static_cast<size_t>(r)][static_cast<size_t>(e)] =
                    state.ListSets[static_cast<size_t>(r)][static_cast<size_t>(e)];
                GraphSets[static_cast<size_t>(r)][static_cast<size_t>(e)] =
                    state.GraphSets[static_cast<size_t>(r)][static_cast<size_t>(e)];
            }
        ui.ListBox1->clear();
        for (int k = 0; k < state.paramCount(); ++k)
            ui.ListBox1->addItem(state.ParamName[static_cast<size_t>(k)]);
    }
    ui.BitBtn1->setVisible(ui.Spisok->isChecked());
    ShowCurrentSet();
}

bool TNabor::graphView() const
{
    return !ui.Spisok->isChecked();
}

std::array<int32_t, TNabor::kEntries>& TNabor::currentSet()
{
    // With nothing selected currentIndex is -1, which the clamp turns into row 0. The result is a
    // reference, so callers edit the working copy directly.
    const auto row = static_cast<size_t>(std::clamp(ui.nabor->currentIndex(), 0, kBuiltInSets - 1));
    return graphView() ? GraphSets[row] : ListSets[row];
}

void TNabor::naborChange()
{
    // Nothing has to be stored before switching: each edit has already gone into the working copy.
    ShowCurrentSet();
}

void TNabor::SpisokClick()
{
    ui.BitBtn1->setVisible(true);
    ShowCurrentSet();
}

void TNabor::GrafClick()
{
    ui.BitBtn1->setVisible(false);
    ShowCurrentSet();
}

void TNabor::ShowCurrentSet()
{
    const auto& set = currentSet();
    for (const EditedWindow& w : windows_) {
        ui.ListBox2->clear();
        for (int i = 1; i <= countOf(set); ++i) {
            const int k = set[static_cast<size_t>(i)];
            // An index outside the parameter slots still gets an empty entry, because leaving it
            // out would shift the later rows against their set elements.
            ui.ListBox2->addItem(k >= 0 && k < enginemodel::kParamSlots
                                     ? w.State->ParamName[static_cast<size_t>(k)]
                                     : QString());
        }
    }
}

void TNabor::BitBtn6Click()
{
    auto& set = currentSet();
    const int count = countOf(set);
    if (graphView() && count > kMaxUserGraphs - 1) {
        showBox(t(enginetexts::kAttention), t(enginetexts::kMaxGraphs));
        return;
    }
    // Names were added in index order, so the row is also the parameter index. The current row can
    // be unselected, hence the second test.
    const int p = ui.ListBox1->currentRow();
    if (p < 0 || !ui.ListBox1->item(p)->isSelected())
        return;
    // The search ends at the count, since removing entries can leave old indices behind it.
    if (std::find(set.begin() + 1, set.begin() + 1 + count, p) != set.begin() + 1 + count) {
        showBox(t(enginetexts::kAttention), t(editortexts::kAlreadyInSet));
        return;
    }
    if (count >= kEntries - 1)
        return; // a row has 99 places
    ui.ListBox2->addItem(ui.ListBox1->item(p)->text());
    set[static_cast<size_t>(count + 1)] = p;
    set[0] = count + 1;
}

// Every name in index order, at most the 99 a set row holds.
void TNabor::BitBtn1Click()
{
    if (graphView())
        return;
    auto& set = currentSet();
    ui.ListBox2->clear();
    set.fill(0);
    // With three names the set becomes 3, 0, 1, 2 and then zeros; with 120 names only indices 0 to
    // 98 are taken.
    const int n = std::min(ui.ListBox1->count(), kEntries - 1);
    for (int i = 0; i < n; ++i) {
        ui.ListBox2->addItem(ui.ListBox1->item(i)->text());
        set[static_cast<size_t>(i + 1)] = i;
        ++set[0];
    }
}

// From the end, so the positions still to visit stay valid.
void TNabor::BitBtn5Click()
{
    auto& set = currentSet();
    for (int p = ui.ListBox2->count() - 1; p >= 0; --p) {
        if (!ui.ListBox2->item(p)->isSelected())
            continue;
        delete ui.ListBox2->takeItem(p);
        const int count = countOf(set);
        // Closes the gap left by element p + 1. Removing row 0 from 3, 10, 20, 30 gives 2, 20, 30,
        // 30, where the last 30 lies beyond the count and is ignored.
        std::move(set.begin() + p + 2, set.begin() + count + 1, set.begin() + p + 1);
        set[0] = count - 1;
    }
}

void TNabor::BitBtn2Click()
{
    currentSet().fill(0);
    ui.ListBox2->clear();
}

// Both rows must exist and be neighbours: taking an item out and inserting it again equals a swap
// of two elements only then. The item is selected again so that repeated clicks keep moving it.
void TNabor::move(int from, int to)
{
    QListWidgetItem* item = ui.ListBox2->takeItem(from);
    ui.ListBox2->insertItem(to, item);
    item->setSelected(true);
    auto& set = currentSet();
    std::swap(set[static_cast<size_t>(from + 1)], set[static_cast<size_t>(to + 1)]);
}

void TNabor::BitBtn3Click()
{
    // Row 0 cannot go up, so the search starts at 1. Only the first selected row found is moved.
    for (int p = 1; p < ui.ListBox2->count(); ++p)
        if (ui.ListBox2->item(p)->isSelected()) {
            move(p, p - 1);
            return;
        }
}

void TNabor::BitBtn4Click()
{
    for (int p = 0; p < ui.ListBox2->count() - 1; ++p)
        if (ui.ListBox2->item(p)->isSelected()) {
            move(p, p + 1);
            // Without this return the loop would meet the moved, still selected item at p + 1 and
            // carry it on to the end.
            return;
        }
}

void TNabor::BitBtn7Click()
{
    for (const EditedWindow& w : windows_) {
        EngineWindowState& state = *w.State;
        for (int r = 0; r < kSetRows; ++r)
            for (int e = 0; e < kEntries; ++e) {
                state.ListSets[static_cast<size_t>(r)][static_cast<size_t>(e)] =
                    ListSets[static_cast<size_t>(r)][static_cast<size_t>(e)];
                state.GraphSets[static_cast<size_t>(r)][static_cast<size_t>(e)] =
                    GraphSets[static_cast<size_t>(r)][static_cast<size_t>(e)];
            }
        // Runs after the copy, so the pages are rebuilt from the new sets.
        if (w.RebuildPages)
            w.RebuildPages();
        // Reads the rows as one flat run from row 0, which needs them to be contiguous and
        // kSetEntries long. Rows past kBuiltInSets are copied above but not put into the label.
        state.ComboList_label = HiddenLabels::formatSetGroups(
            {state.ListSets[0].data(), kBuiltInSets * HiddenLabels::kSetEntries}, kBuiltInSets);
        state.ComboListG_label = HiddenLabels::formatSetGroups(
            {state.GraphSets[0].data(), kBuiltInSets * HiddenLabels::kSetEntries}, kBuiltInSets);
    }
    accept();
}

void TNabor::BitBtn8Click()
{
    reject();
}
