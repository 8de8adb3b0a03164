/*
 * Drives the set editor through its buttons and lists and checks what ends up in its own sets, in
 * the engine window and in the window's labels. A set is a row of numbers whose element 0 is the
 * count, followed by the parameter numbers in display order. The editor changes its own ListSets
 * and GraphSets; BitBtn7 accepts and carries them to the window and its label texts, while BitBtn8
 * rejects and must leave the window alone. The labels are what lasts: the window rebuilds its sets
 * from them at the next showing.
 */
#include "EngineSimFixture.h"

#include "decode/EditorTexts.h"
#include "decode/EngineTexts.h"
#include "engine/GraphPage.h"
#include "engine/TNabor.h"
#include "platform/QtText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// The engine window of 20 parameters (list set 1: 0, 9, 3, 10; graph set 1: 9, 10) and its set editor,
// shown without a modal loop; boxes are recorded.
class SetEditorTest : public EngineSimFixture
{
  protected:
    std::unique_ptr<TNabor> editor;
    // Box texts in the order shown, without their captions; a test that wants a fresh start clears
    // the list itself.
    QStringList boxes;

    void SetUp() override
    {
        EngineSimFixture::SetUp();
        useAdapter(true);
        makeWindow();
        ecu->show();
    }

    void TearDown() override
    {
        // The editor was built with pointers to the window, so it goes first, before the base
        // class cleans up.
        editor.reset();
        EngineSimFixture::TearDown();
    }

    void openEditor()
    {
        editor = std::make_unique<TNabor>(EditedWindows{ecu->editedWindow()}, ecu.get());
        editor->showBox = [this](const QString&, const QString& text) { boxes << text; };
        editor->show();
    }

    QStringList shown() const
    {
        QStringList names;
        for (int i = 0; i < editor->ui.ListBox2->count(); ++i)
            names << editor->ui.ListBox2->item(i)->text();
        return names;
    }

    // The left list holds the parameters in number order, so row k is parameter k and add(5) puts
    // "P5" in the set.
    void add(int k)
    {
        editor->ui.ListBox1->setCurrentRow(k);
        editor->ui.BitBtn6->click();
    }

    // The old selection is cleared first because rows stay selected after a move and would
    // otherwise take part in the next command.
    void selectOnly(std::initializer_list<int> rows)
    {
        editor->ui.ListBox2->clearSelection();
        for (int r : rows)
            editor->ui.ListBox2->item(r)->setSelected(true);
    }

    // naborChange is called directly, so the switch does not depend on which combo box signal the
    // editor listens to. The index counts from 0: chooseSet(4) is set 5.
    void chooseSet(int index)
    {
        editor->ui.nabor->setCurrentIndex(index);
        editor->naborChange();
    }
};

TEST_F(SetEditorTest, OpensOnTheFirstListSetWithEveryName)
{
    openEditor();
    EXPECT_EQ(editor->windowTitle(), t(editortexts::kSetEditorCaption));
    EXPECT_EQ(editor->ui.ListBox1->count(), kParams);
    EXPECT_EQ(editor->ui.nabor->count(), 9);
    EXPECT_EQ(editor->ui.nabor->currentText(), t(editortexts::kSetItemPrefix) + QStringLiteral("1"));
    EXPECT_TRUE(editor->ui.Spisok->isChecked());
    EXPECT_EQ(shown(), (QStringList{"P0", "P9", "P3", "P10"}));
    EXPECT_TRUE(editor->ui.BitBtn1->isVisible());
    // The set number stays at 1 but now means graph set 1, and the add-all button belongs to list
    // sets alone.
    editor->ui.Graf->click();
    EXPECT_FALSE(editor->ui.BitBtn1->isVisible());
    EXPECT_EQ(shown(), (QStringList{"P9", "P10"}));
}

TEST_F(SetEditorTest, AddingRefusesDuplicatesAndANinthGraph)
{
    openEditor();
    // Adding with no selection must also stay silent: the single box expected further down leaves
    // no room for one from this click.
    editor->ui.ListBox1->clearSelection();
    editor->ui.BitBtn6->click(); // nothing selected
    EXPECT_EQ(shown().size(), 4);
    add(5);
    add(5);
    EXPECT_EQ(boxes, QStringList{t(editortexts::kAlreadyInSet)});
    EXPECT_EQ(shown(), (QStringList{"P0", "P9", "P3", "P10", "P5"}));
    // With the count in front, the set now reads 5, 0, 9, 3, 10, 5, so the new parameter 5 stands
    // at index 5.
    EXPECT_EQ(editor->ListSets[0][0], 5);
    EXPECT_EQ(editor->ListSets[0][5], 5);

    editor->ui.Graf->click();
    // Graph set 1 starts with 9 and 10, so six more fill it to the maximum of eight.
    for (int k : {1, 2, 3, 4, 5, 6})
        add(k);
    EXPECT_EQ(editor->GraphSets[0][0], 8);
    boxes.clear();
    add(9); // already there, but the maximum is checked first
    add(11);
    EXPECT_EQ(boxes, (QStringList{t(enginetexts::kMaxGraphs), t(enginetexts::kMaxGraphs)}));
    EXPECT_EQ(editor->GraphSets[0][0], 8);
}

TEST_F(SetEditorTest, AddAllStopsAtNinetyNine)
{
    // One hundred names, numbers 0 to 99, are one more than a list set takes, so the add-all must
    // stop by itself.
    for (int k = 0; k < 100; ++k)
        ecu->ParamName[static_cast<size_t>(k)] = QStringLiteral("N%1").arg(k);
    openEditor();
    editor->ui.BitBtn1->click();
    EXPECT_EQ(editor->ListSets[0][0], 99);
    EXPECT_EQ(editor->ListSets[0][99], 98);
    EXPECT_EQ(shown().size(), 99);
    editor->ui.Graf->click();
    editor->BitBtn1Click(); // hidden in graph view; does nothing there
    EXPECT_EQ(editor->GraphSets[0][0], 2);
}

TEST_F(SetEditorTest, RemovingAndMovingKeepTheOrder)
{
    openEditor();
    // Taking out P0 and P3 from 4, 0, 9, 3, 10 must close the gaps and lower the count, giving 2,
    // 9, 10.
    selectOnly({0, 2});
    editor->ui.BitBtn5->click();
    EXPECT_EQ(shown(), (QStringList{"P9", "P10"}));
    EXPECT_EQ(editor->ListSets[0][0], 2);
    EXPECT_EQ(editor->ListSets[0][1], 9);
    EXPECT_EQ(editor->ListSets[0][2], 10);

    for (int k : {1, 2})
        add(k);
    // The list is now P9, P10, P1, P2. Row 0 has nowhere higher to go and stays, while row 3
    // changes places with row 2.
    selectOnly({0, 3});
    editor->ui.BitBtn3->click(); // only the fourth moves
    EXPECT_EQ(shown(), (QStringList{"P9", "P10", "P2", "P1"}));
    EXPECT_EQ(editor->ListSets[0][3], 2);
    EXPECT_EQ(editor->ListSets[0][4], 1);
    selectOnly({0});
    editor->ui.BitBtn3->click();
    EXPECT_EQ(shown(), (QStringList{"P9", "P10", "P2", "P1"}));
    editor->ui.BitBtn4->click();
    EXPECT_EQ(shown(), (QStringList{"P10", "P9", "P2", "P1"}));
    EXPECT_EQ(editor->ListSets[0][1], 10);
    // The selection follows the moved row, so repeated clicks carry the same parameter further.
    EXPECT_TRUE(editor->ui.ListBox2->item(1)->isSelected());

    editor->ui.BitBtn2->click();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(editor->ListSets[0][0], 0);
}

TEST_F(SetEditorTest, SavedSetsShowOnBothPagesAndInTheLabels)
{
    openEditor();
    chooseSet(1);
    add(7);
    add(2);
    chooseSet(4);
    add(11);
    chooseSet(0);
    // The editor is at set 1 again, so the added 4 goes to graph set 1, while the edits to list
    // sets 2 and 5 must survive the switching.
    editor->ui.Graf->click();
    add(4);
    editor->ui.BitBtn7->click();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // A label holds nine sets, each a count and its numbers with a comma after every number and a
    // colon at the end: set 5 with parameter 11 alone is "1,11,:" and an empty set is "0,:".
    EXPECT_EQ(ecu->ComboList_label, QStringLiteral("4,0,9,3,10,:2,7,2,:0,:0,:1,11,:0,:0,:0,:0,:"));
    EXPECT_EQ(ecu->ComboListG_label, QStringLiteral("3,9,10,4,:0,:0,:0,:0,:0,:0,:0,:0,:"));
    // The graph page now has three panels; the list page shows set 2 when chosen.
    EXPECT_EQ(ecu->Graphs->GraphCount, 3);
    ecu->ui.ComboBox4->setCurrentIndex(1);
    ecu->FillParamList();
    EXPECT_EQ(ecu->ui.StringGrid1->rowCount(), 2);
    EXPECT_EQ(ecu->ui.StringGrid1->cell(0, 0), QStringLiteral("P7"));
    EXPECT_EQ(ecu->ui.StringGrid1->cell(0, 1), QStringLiteral("P2"));
    // And the next showing rebuilds the same sets from the labels.
    ecu->hide();
    ecu->show();
    EXPECT_EQ(ecu->ListSets[4][1], 11);
    EXPECT_EQ(ecu->GraphSets[0][3], 4);
}

TEST_F(SetEditorTest, CancelLeavesTheWindowAsItWas)
{
    const auto lists = ecu->ListSets;
    const auto graphs = ecu->GraphSets;
    const QString listLabel = ecu->ComboList_label;
    openEditor();
    // Both kinds of set are changed before the cancel, so a leak of either into the window would
    // show.
    editor->ui.BitBtn2->click();
    add(8);
    editor->ui.Graf->click();
    add(8);
    editor->ui.BitBtn8->click();
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(ecu->ListSets, lists);
    EXPECT_EQ(ecu->GraphSets, graphs);
    EXPECT_EQ(ecu->ComboList_label, listLabel);
    EXPECT_EQ(ecu->ui.StringGrid1->rowCount(), 4);
    EXPECT_EQ(ecu->Graphs->GraphCount, 2);
}

TEST_F(SetEditorTest, TheSettingsMenuOpensTheEditorModally)
{
    bool seen = false;
    // Triggering the menu item blocks in the dialog's own event loop, so the check is queued
    // beforehand and runs inside that loop. Without the reject the trigger would not return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        seen = dialog && Nabor == dialog;
        if (dialog)
            dialog->reject();
    });
    ecu->ui.N1->trigger();
    EXPECT_TRUE(seen);
    // The global pointer is set while the dialog is open and must be null again afterwards, or it
    // would point to a dialog that is gone.
    EXPECT_EQ(Nabor, nullptr);
}

TEST_F(SetEditorTest, Screenshot)
{
    const char* path = std::getenv("QUILLMAR_SCREENSHOT_NABOR");
    if (!path)
        GTEST_SKIP() << "set QUILLMAR_SCREENSHOT_NABOR to a file name to write one";
    openEditor();
    selectOnly({1});
    EXPECT_TRUE(editor->grab().save(QString::fromLocal8Bit(path)));
}
