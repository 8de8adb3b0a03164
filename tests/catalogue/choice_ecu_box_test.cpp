/*
 * Drives the unit catalogue as a user would and checks what a choice sets off. The fixture resets
 * the global hub and the global window hooks, then puts recorders in place of the real windows, so
 * a double-click leaves its trail in calls, in the hub's UnitType and in option.cfg. The path
 * under test runs from a tree node's caption through TreeCaptionCodes to a unit code, and from
 * there through choiceRUN to either the engine window or an opener registered for that code. The
 * table kTree is the reference for the tree's order, depth, captions and codes.
 */
#include "catalogue/CatalogueTree.h"
#include "catalogue/EngineSetup.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "decode/EngineModel.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "link/TUnitCode.h"
#include "widgets/ZoomAnimation.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the reference table. Index counts nodes depth-first over the whole tree, so inserting
// a node shifts the index of every row after it, and with it the literal indices used in the tests
// below.
struct ExpectedNode
{
    int Index;
    int Depth;
    const char* Caption;
    int Code;
};

// The catalogue as the user sees it: absolute index, depth, caption and the unit it opens (0 = group).
constexpr ExpectedNode kTree[] = {
    {0, 0, "Россия", 0},
    {1, 1, "Группа ВАЗ", 0},
    {2, 2, "Двигатель", 0},
    {3, 3, "Bosch M1.5.4 R83", 1},
    {4, 3, "Bosch M1.5.4 E2", 2},
    {5, 3, "Bosch MP7.0 E2", 3},
    {6, 3, "Bosch MP7.0 E3", 4},
    {7, 3, "Bosch M7.9.7 E2", 5},
    {8, 3, "Bosch M7.9.7 E3/E4", 6},
    {9, 3, "Bosch ME17.9.7", 10},
    {10, 3, "Январь 5.1 R83", 7},
    {11, 3, "Январь 5.1 E2", 8},
    {12, 3, "Январь 7.2 E2", 9},
    {13, 3, "Итэлма VS5.1 R83", 11},
    {14, 3, "Итэлма VS5.1 E2", 12},
    {15, 3, "Итэлма/Автэл M73 E3", 13},
    {16, 3, "Итэлма M74", 14},
    {17, 3, "Итэлма M74 (классика)", 34},
    {18, 3, "Итэлма M75", 28},
    {19, 2, "Дополнительное оборудование", 0},
    {20, 3, "Иммобилайзер", 0},
    {21, 4, "АПС 6", 15},
    {22, 4, "АПС 6.1", 16},
    {23, 3, "Электропакет", 0},
    {24, 4, "Электропакет Приора", 17},
    {25, 4, "Электропакет Калина НОРМА", 18},
    {26, 4, "Электропакет Калина ЛЮКС", 19},
    {27, 3, "Усилитель руля", 0},
    {28, 4, "ЭМУР Калуга/Махачкала/ДААЗ", 24},
    {29, 4, "ЭМУР Mando", 25},
    {30, 3, "Подушки безопасности", 0},
    {31, 4, "СНПБ (Autoliv ACU3)", 26},
    {32, 3, "Климат/Отопитель", 0},
    {33, 4, "Отопитель/Климат (2110, Калина)", 20},
    {34, 4, "Отопитель (Приора)", 21},
    {35, 4, "Климат Panasonic (Приора)", 22},
    {36, 4, "Климат VIS, Halla (Приора)", 23},
    {37, 3, "АБС", 0},
    {38, 4, "Bosch 5.3 (Niva, Viva)", 38},
    {39, 4, "Bosch 8.1", 35},
    {40, 4, "Bosch 9.0 (Niva)", 39},
    {41, 3, "Прочее", 0},
    {42, 4, "БУСО (Приора)", 45},
    {43, 1, "Группа ГАЗ", 0},
    {44, 2, "Двигатель", 0},
    {45, 3, "Bosch ME17.9.7 (ГАЗ)", 33},
    {46, 3, "Микас 10.3/11.3", 29},
    {47, 3, "Микас 11, VS8 E2", 30},
    {48, 3, "Микас 11MT E3 (мех. дроссель)", 31},
    {49, 3, "Микас 11ET E3 (электр. дроссель)", 32},
    {50, 3, "Микас 12 ЗМЗ-405", 42},
    {51, 2, "Дополнительное оборудование", 0},
    {52, 3, "АБС", 0},
    {53, 4, "Bosch 8.1 (ГАЗ)", 36},
    {54, 1, "Группа УАЗ", 0},
    {55, 2, "Двигатель", 0},
    {56, 3, "Bosch ME17.9.7 (УАЗ)", 33},
    {57, 3, "Микас 10.3/11.3", 29},
    {58, 3, "Микас 11 E2", 30},
    {59, 3, "Микас 11MT E3 (мех. дроссель)", 31},
    {60, 3, "Микас 11ET E3 (электр. дроссель)", 32},
    {61, 2, "Дополнительное оборудование", 0},
    {62, 3, "АБС", 0},
    {63, 4, "Bosch 8.0", 37},
    {64, 0, "Украина", 0},
    {65, 1, "Группа ЗАЗ", 0},
    {66, 2, "Двигатель", 0},
    {67, 3, "Микас 7.6", 44},
    {68, 3, "Микас 10.3/11.3 (ЗАЗ)", 43},
    {69, 3, "Микас 10.3/11.3+ (ЗАЗ)", 29},
};

// The unit windows as the catalogue sees them: an engine window that records what it was given, and
// closers that note their order and whether the switch flag was up while they ran.
struct CatalogueWindow : ::testing::Test
{
    // Stands in for the program directory, so option.cfg is written here and goes away with the
    // fixture.
    QTemporaryDir dir;
    // Handed out by address from createEngineWindow, so the tests can look into the data that the
    // catalogue filled.
    EngineModel engineModel;
    std::vector<std::string> calls;
    std::string shownCaption;
    std::string shownIni;
    TChoiceECUBox* box = nullptr;

    // The hub, the hooks and the engine profile are global and outlive a test. Each is set back to
    // its default first, otherwise a unit code or remembered node from an earlier test would leak
    // into this one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MainHub& hub = Hub();
        // The slash is needed because file names are appended directly, as in ProgramDir +
        // "INI/j51r83.ini".
        hub.ProgramDir = dir.path().toStdString() + "/";
        hub.Options = OptionValues();
        hub.UnitType = 0;
        hub.LastTreeIndex = 0;
        hub.SwitchingUnit = 0;
        EngineWindowProfile() = EngineProfileState();

        UnitWindowHooks& hooks = UnitWindows();
        hooks = UnitWindowHooks();
        // These callbacks capture the fixture, so they must not stay in the global hooks after it
        // is gone; TearDown replaces them.
        hooks.close[UnitWindowHooks::ECU] = [this] { note("close ECU"); };
        hooks.close[UnitWindowHooks::ABS] = [this] { note("close ABS"); };
        hooks.close[UnitWindowHooks::SAUO] = [this] { note("close SAUO"); };
        hooks.createEngineWindow = [this] {
            calls.push_back("create engine");
            return &engineModel;
        };
        hooks.showEngineWindow = [this](const EngineProfileState& state) {
            calls.push_back("show engine");
            shownCaption = state.Caption;
            shownIni = state.IniFileName;
        };
        hooks.hideMainWindow = [this] { calls.push_back("hide main"); };

        box = new TChoiceECUBox();
    }

    // The box goes first, while the hooks it may still use are in place; only then are the
    // callbacks that point to this fixture dropped.
    void TearDown() override
    {
        delete box;
        UnitWindows() = UnitWindowHooks();
    }

    // Appends " switching" when the hub's flag is 1 at the moment of the call, so one string
    // comparison checks both the order of the closers and the state of the flag.
    void note(const std::string& what)
    {
        calls.push_back(what + (Hub().SwitchingUnit == 1 ? " switching" : ""));
    }

    // Shows the catalogue with the node remembered and double-clicks the node's row.
    void doubleClick(int index)
    {
        // Must be set before show(): showing selects this node and expands its parents, and a row
        // under a collapsed parent has no valid rectangle to click. A failed ASSERT here leaves
        // only this helper, not the calling test.
        Hub().LastTreeIndex = index;
        box->show();
        QTreeWidgetItem* item = box->nodeAt(index);
        ASSERT_NE(item, nullptr);
        const QRect rect = box->ui.TreeView1->visualItemRect(item);
        ASSERT_TRUE(rect.isValid()) << index;
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the tree widget itself.
        QTest::mouseDClick(box->ui.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The animation is found as a separate top-level widget by its object name; a hidden one does
    // not count as playing.
    static bool zoomPlaying()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == ZoomAnimation::GhostName && w->isVisible())
                return true;
        return false;
    }

    bool optionFileWritten() const { return QFile::exists(dir.filePath("option.cfg")); }
};

TEST_F(CatalogueWindow, NodesCaptionsAndAbsoluteIndex)
{
    EXPECT_EQ(box->objectName(), "ChoiceECUBox");
    EXPECT_EQ(box->ui.TreeView1->objectName(), "TreeView1");
    ASSERT_EQ(CatalogueTree::nodes().size(), std::size(kTree));
    // Depth-first order of the widget's own tree is the absolute index.
    int index = 0;
    for (QTreeWidgetItemIterator it(box->ui.TreeView1); *it; ++it, ++index) {
        // Stops the walk before kTree is read past its end, should the widget hold more nodes than
        // the node list.
        ASSERT_LT(index, static_cast<int>(std::size(kTree)));
        const ExpectedNode& e = kTree[index];
        SCOPED_TRACE(e.Caption);
        EXPECT_EQ((*it)->text(0).toStdString(), e.Caption);
        EXPECT_EQ(box->absoluteIndex(*it), e.Index);
        EXPECT_EQ(box->nodeAt(e.Index), *it);
        // Depth is the number of parents. For "АПС 6" they are "Иммобилайзер", "Дополнительное
        // оборудование", "Группа ВАЗ" and "Россия", which gives 4.
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        EXPECT_EQ(depth, e.Depth);
        EXPECT_EQ(TreeCaptionCodes(e.Caption), e.Code);
    }
    // Catches a tree that ends early, which the loop alone would pass. Valid indices are 0 to 69,
    // so 70 and -1 are the nearest values outside and must give null.
    EXPECT_EQ(index, 70);
    EXPECT_EQ(box->nodeAt(70), nullptr);
    EXPECT_EQ(box->nodeAt(-1), nullptr);
}

// A node shows the same picture selected and not.
TEST_F(CatalogueWindow, SelectedNodeKeepsItsPicture)
{
    for (QTreeWidgetItemIterator it(box->ui.TreeView1); *it; ++it) {
        SCOPED_TRACE((*it)->text(0).toStdString());
        const QIcon icon = (*it)->icon(0);
        ASSERT_FALSE(icon.isNull());
        // Qt derives a tinted picture for the Selected mode when an icon has none of its own,
        // which would make the two differ. Both images are converted to one format because images
        // of different formats compare unequal.
        const QImage selected =
            icon.pixmap(32, QIcon::Selected).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage normal = icon.pixmap(32, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(selected == normal);
    }
}

// No caption may lead to 27, 40, 41 or 46. The last is the gearbox's code, which the gearbox tests
// set directly instead of choosing it from the tree.
TEST_F(CatalogueWindow, CaptionMappingNeverYieldsTheUnselectableCodes)
{
    for (const ExpectedNode& e : kTree)
        for (int never : {27, 40, 41, 46})
            EXPECT_NE(TreeCaptionCodes(e.Caption), never);
    // A caption must match whole: "Bosch M1.5.4" is only the common beginning of the captions for
    // codes 1 and 2, so it gives 0, the same as a group.
    EXPECT_EQ(TreeCaptionCodes("Bosch M1.5.4"), 0);
    EXPECT_EQ(TreeCaptionCodes(""), 0);
}

TEST_F(CatalogueWindow, ShowingSelectsAndRevealsTheRememberedNode)
{
    // Node 53 lies at depth 4, below 52, 51, 43 and 0, so four levels must open for it to be seen.
    Hub().LastTreeIndex = 53;
    box->show();
    QTreeWidgetItem* item = box->nodeAt(53);
    EXPECT_EQ(box->ui.TreeView1->currentItem(), item);
    EXPECT_TRUE(item->isSelected());
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        EXPECT_TRUE(p->isExpanded());
    EXPECT_EQ(box->Shown, 1);
    EXPECT_TRUE(zoomPlaying());
    box->close();
    EXPECT_EQ(box->Shown, 0);

    // A remembered index outside 0 to 69 must leave the tree without a selection; 70 is the first
    // one past the end.
    for (int foreign : {70, 1000, -5}) {
        Hub().LastTreeIndex = foreign;
        box->show();
        EXPECT_TRUE(box->ui.TreeView1->selectedItems().isEmpty()) << foreign;
        box->hide();
    }
}

TEST_F(CatalogueWindow, DoubleClickOnAnEngineUnitOpensItsWindow)
{
    doubleClick(10); // January 5.1 R83
    EXPECT_EQ(Hub().UnitType.load(), 7);
    // The old windows close while the flag is up, then the engine window is created and shown, and
    // the main window is hidden last, so it stays until there is something to replace it. The flag
    // is down again once the choice is done.
    const std::vector<std::string> expected = {"close ECU switching",  "close ABS switching",
                                               "close SAUO switching", "create engine",
                                               "show engine",          "hide main"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Hub().SwitchingUnit.load(), 0);
    EXPECT_EQ(shownIni, Hub().ProgramDir + "INI/j51r83.ini");
    EXPECT_FALSE(shownCaption.empty());
    // The six rows show that the set-up wrote into the very model that createEngineWindow
    // returned.
    EXPECT_EQ(engineModel.with([](const EngineData& d) { return d.StringGrid2.rowCount(); }), 6);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->Shown, 0);

    // The node is remembered in option.cfg.
    EXPECT_EQ(Hub().LastTreeIndex.load(), 10);
    // Read back from disk into a separate object, so the check does not rest on the value the hub
    // holds in memory.
    OptionValues read;
    ASSERT_EQ(OptionFile::read(Hub().ProgramDir + "option.cfg", read), OptionFile::ReadResult::Ok);
    EXPECT_EQ(read.LastTreeIndex, 10);
}

TEST_F(CatalogueWindow, DuplicateCaptionsOpenTheSameUnit)
{
    // Node 69 gives 29 like nodes 46 and 57, although its caption differs from theirs, while node
    // 68, only a plus sign apart from 69, gives 43. The same box serves all three choices, as each
    // double-click shows it again.
    doubleClick(69);
    EXPECT_EQ(Hub().UnitType.load(), 29);
    EXPECT_EQ(Hub().LastTreeIndex.load(), 69);
    doubleClick(68);
    EXPECT_EQ(Hub().UnitType.load(), 43);
    doubleClick(53);
    EXPECT_EQ(Hub().UnitType.load(), 36);
    EXPECT_EQ(Hub().LastTreeIndex.load(), 53);
}

TEST_F(CatalogueWindow, GroupNodeOpensNothing)
{
    // A non-zero code is set beforehand so that the change to 0 can be seen: a group does
    // overwrite UnitType, but then nothing is closed, opened or saved.
    Hub().UnitType = 7;
    doubleClick(2); // "Двигатель"
    EXPECT_EQ(Hub().UnitType.load(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Shown, 1);
    EXPECT_FALSE(optionFileWritten());
    EXPECT_EQ(Hub().LastTreeIndex.load(), 2); // only the showing selected it
}

TEST_F(CatalogueWindow, DoubleClickWithNothingSelectedDoesNothing)
{
    Hub().UnitType = 12;
    // 99 is past the last node, so showing selects nothing. Unlike the choice of a group, a
    // double-click without a selected node leaves UnitType untouched.
    Hub().LastTreeIndex = 99;
    box->show();
    QTest::mouseDClick(box->ui.TreeView1->viewport(), Qt::LeftButton, {}, QPoint(400, 440));
    EXPECT_EQ(Hub().UnitType.load(), 12);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(box->isVisible());
}

TEST_F(CatalogueWindow, UnitsWithoutAWindowYetOpenNothing)
{
    // SetUp leaves the list of openers empty, so no window serves code 15. The choice still
    // counts: the unit code is set, the catalogue closes and the node is saved, but the main
    // window is not hidden.
    doubleClick(21); // "АПС 6"
    EXPECT_EQ(Hub().UnitType.load(), 15);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show engine"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hide main"), 0);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(optionFileWritten());

    // An engine unit whose profile is not in the program yet, while there is such a unit.
    calls.clear();
    int index = 0;
    // The loop ends either at a matching node or at the null that follows the last one. The lookup
    // after it tells the two apart, and without a match the rest of the test has nothing to check.
    for (; const QTreeWidgetItem* item = box->nodeAt(index); ++index) {
        const int code = TreeCaptionCodes(item->text(0).toStdString());
        if (isEngineCode(code) && !EngineSetup::canPrepare(code))
            break;
    }
    if (!box->nodeAt(index))
        return;
    doubleClick(index);
    EXPECT_TRUE(isEngineCode(Hub().UnitType.load()));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show engine"), 0);
}

TEST_F(CatalogueWindow, OtherUnitsOpenThroughTheOpenerOfTheirCode)
{
    std::vector<int> opened;
    bool shows = true;
    // One opener serves both 15 and 16 and receives the code. It refers to this test's local
    // variables, so it may be called only while the test body runs.
    UnitWindows().open.push_back({{15, 16}, [&](int code) {
                                      opened.push_back(code);
                                      calls.push_back("open unit");
                                      return shows;
                                  }});
    doubleClick(21); // "АПС 6"
    EXPECT_EQ(Hub().UnitType.load(), 15);
    EXPECT_EQ(opened, std::vector<int>{15});
    // The closers ran earlier and fill the front of the list, so only the last two entries are
    // compared; the size check keeps the index from wrapping below zero.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "open unit");
    EXPECT_EQ(calls.back(), "hide main");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "create engine"), 0);

    // A window that could not be shown leaves the main window; a code no opener serves opens nothing.
    calls.clear();
    shows = false;
    // choiceRUN takes the unit from the hub. Called directly it records no closers, so closing the
    // old windows belongs to the double-click and not to this step.
    Hub().UnitType = 16;
    box->choiceRUN();
    EXPECT_EQ(calls, std::vector<std::string>{"open unit"});
    calls.clear();
    Hub().UnitType = 17;
    box->choiceRUN();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(opened, (std::vector<int>{15, 16}));
}

TEST_F(CatalogueWindow, ChoiceRunFromASurveyRow)
{
    // The same entry without a tree choice: the code is put in the hub first, and the expected
    // calls contain no closers. Code 0 must do nothing at all.
    Hub().UnitType = 9;
    box->choiceRUN();
    const std::vector<std::string> expected = {"create engine", "show engine", "hide main"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(EngineWindowProfile().paramCount(), 39);
    EXPECT_EQ(shownIni, Hub().ProgramDir + "INI/j72e2.ini");

    calls.clear();
    Hub().UnitType = 0;
    box->choiceRUN();
    EXPECT_TRUE(calls.empty());
}

} // namespace
