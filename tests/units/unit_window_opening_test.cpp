#include "TestUnit.h"

#include "app/UnitWindowOpening.h"
#include "app/UnitWindowWiring.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/CatalogueTree.h"
#include "catalogue/TChoiceECUBox.h"
#include "frame/EngineHooks.h"
#include "frame/ReleaseLedger.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TUnitCode.h"
#include "platform/QtText.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/EPLuxTexts.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/AbsVariants.h"
#include "units/chassis/abs/TABS.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "units/security/acu3/PBFormTexts.h"
#include "units/security/acu3/TPBForm.h"
#include "units/security/aps/Aps61Texts.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "units/security/takata/PBTakataFormTexts.h"
#include "units/security/takata/TPBTakataForm.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

TestUnit* OpenedUnit = nullptr;

// The catalogue with one unit window registered the way the program registers its unit windows, for a code
// of its own, and a second opener that only records, for another code.
class UnitWindowOpening : public ::testing::Test
{
  protected:
    static constexpr int UnitCode = 45;
    static constexpr int OtherCode = 15;

    ProgramFolder folder;
    ReleaseLedger releases;
    QWidget mainWindow;
    int mainShown = 0;
    int otherOpened = 0;
    std::vector<int> prepared; // the codes the unit window was prepared for

    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        Hub().SwitchingUnit = 0;
        Live().AutoStart = false;
        TWarning::destroyInstance();
        delete IMForm;
        IMForm = nullptr;
        installCatalogueServices([this] { mainWindow.hide(); }, [this] { mainWindow.show(); });
        EngineServices().showMainWindow = [this] {
            ++mainShown;
            mainWindow.show();
        };
        UnitWindowHooks& windows = UnitWindows();
        windows.open.push_back(unitOpener<TestUnit>(OpenedUnit, releases, {UnitCode, UnitCode + 1},
                                                    [this](TestUnit& window, int code) {
                                                        EXPECT_FALSE(window.isVisible());
                                                        prepared.push_back(code);
                                                    }));
        windows.close[UnitWindowHooks::BUSO] = unitCloser(OpenedUnit);
        windows.open.push_back({{OtherCode}, [this](int) { return ++otherOpened > 0; }});
        mainWindow.show();
    }

    void TearDown() override
    {
        delete OpenedUnit;
        TChoiceECUBox::destroyInstance();
        UnitWindows() = UnitWindowHooks();
        Catalogue() = CatalogueHooks();
        EngineServices() = EngineHooks{};
        TWarning::destroyInstance();
        delete IMForm;
        IMForm = nullptr;
    }

    static void setUpUnit(int code)
    {
        Hub().UnitType = code;
        Catalogue().setUpUnit();
    }

  public:
    // Double-clicks the first catalogue node of the code, as the user picks a unit.
    static void chooseInCatalogue(int code)
    {
        TChoiceECUBox* box = TChoiceECUBox::ensure();
        box->show();
        for (int i = 0; QTreeWidgetItem* item = box->nodeAt(i); ++i) {
            if (TreeCaptionCodes(item->text(0).toStdString()) != code)
                continue;
            for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
                p->setExpanded(true);
            box->ui.TreeView1->setCurrentItem(item);
            const QRect rect = box->ui.TreeView1->visualItemRect(item);
            QTest::mouseDClick(box->ui.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
            return;
        }
        ADD_FAILURE() << "no catalogue node for code " << code;
    }
};

TEST_F(UnitWindowOpening, SetUpCreatesTheWindowAndItsDialogsAndHidesTheMainWindow)
{
    setUpUnit(UnitCode);
    ASSERT_NE(OpenedUnit, nullptr);
    EXPECT_TRUE(OpenedUnit->isVisible());
    EXPECT_NE(IMForm, nullptr);
    EXPECT_NE(Warning, nullptr);
    EXPECT_FALSE(mainWindow.isVisible());

    // Closed by the user, it shows the main window; the next set-up shows the same window again.
    TestUnit* first = OpenedUnit;
    OpenedUnit->close();
    EXPECT_EQ(mainShown, 1);
    EXPECT_TRUE(mainWindow.isVisible());
    setUpUnit(UnitCode + 1);
    EXPECT_EQ(OpenedUnit, first);
    EXPECT_TRUE(OpenedUnit->isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(prepared, (std::vector<int>{UnitCode, UnitCode + 1}));
}

TEST_F(UnitWindowOpening, DestroyedWindowIsCreatedAgain)
{
    setUpUnit(UnitCode);
    delete OpenedUnit;
    EXPECT_EQ(OpenedUnit, nullptr);
    setUpUnit(UnitCode);
    ASSERT_NE(OpenedUnit, nullptr);
    EXPECT_TRUE(OpenedUnit->isVisible());
}

TEST_F(UnitWindowOpening, CatalogueSwitchClosesTheWindowWithoutShowingTheMainWindow)
{
    setUpUnit(UnitCode);
    ASSERT_NE(OpenedUnit, nullptr);
    chooseInCatalogue(OtherCode);
    EXPECT_EQ(otherOpened, 1);
    EXPECT_FALSE(OpenedUnit->isVisible());
    EXPECT_EQ(mainShown, 0);
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(Hub().SwitchingUnit.load(), 0);
}

// A unit no opener serves (here: none of the fixture's), chosen from an open unit window: that window closes
// for it, and the main window comes back rather than nothing being left on screen.
TEST_F(UnitWindowOpening, UnitWithoutAWindowChosenFromAUnitWindowGoesBackToTheMainWindow)
{
    setUpUnit(UnitCode);
    ASSERT_NE(OpenedUnit, nullptr);
    ASSERT_FALSE(mainWindow.isVisible());
    chooseInCatalogue(ucEpKalinaLux);
    EXPECT_FALSE(OpenedUnit->isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(otherOpened, 0);
}

// The fixture registers openers for its own codes only: a code no opener serves (whether or not the program
// has a window for it) opens nothing and leaves the main window up.
TEST_F(UnitWindowOpening, CodesNoOpenerServesOpenNothing)
{
    for (int code : {ucEmur, ucAbs81, ucPbAcu3}) {
        ASSERT_EQ(UnitWindows().openerFor(code), nullptr) << code;
        setUpUnit(code);
        EXPECT_EQ(OpenedUnit, nullptr) << code;
        EXPECT_EQ(Warning, nullptr) << code;
        EXPECT_TRUE(mainWindow.isVisible()) << code;
    }
    EXPECT_EQ(otherOpened, 0);
}

// With the program's own wiring every unit that is no engine unit has its window.
TEST_F(UnitWindowOpening, EveryUnitBesideTheEnginesHasItsWindow)
{
    UnitWindows().open.clear(); // the fixture's own openers
    wireUnitWindows(releases);
    for (const UnitCodeInfo& unit : unitcodes::kTable) {
        if (unit.kind != UnitKind::Engine) {
            EXPECT_NE(UnitWindows().openerFor(unit.code), nullptr) << unit.name;
        }
    }
    destroyUnitWindows();
}

// A unit's node opens its window through the program's own wiring; destroying the windows clears it.
template <class Window>
void nodeOpensItsWindow(ReleaseLedger& releases, Window*& window, int code, const char* caption)
{
    wireUnitWindows(releases);
    UnitWindowOpening::chooseInCatalogue(code);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(caption));
    destroyUnitWindows();
    EXPECT_EQ(window, nullptr);
}

TEST_F(UnitWindowOpening, AirbagNodeOpensTheAirbagWindow)
{
    nodeOpensItsWindow(releases, PBForm, ucPbAcu3, pbformtexts::kCaption);
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(UnitWindowOpening, KalinaNormaNodeOpensItsWindow)
{
    nodeOpensItsWindow(releases, EPNormaForm, ucEpKalinaNorma, epnormatexts::kCaption);
    EXPECT_FALSE(mainWindow.isVisible());
}

// The node "Электропакет Приора" opens the Priora electropackage window.
TEST_F(UnitWindowOpening, PrioraNodeOpensItsWindow)
{
    nodeOpensItsWindow(releases, EPPriora, ucEpPriora, epprioratexts::kCaption);
    EXPECT_FALSE(mainWindow.isVisible());
}

// The immobilizers' nodes open their windows through the program's own wiring alone.
TEST_F(UnitWindowOpening, ImmobilizerNodesOpenTheirWindows)
{
    UnitWindows().open.clear(); // the fixture's own opener serves code 15 too
    wireUnitWindows(releases);
    chooseInCatalogue(ucAps6);
    ASSERT_NE(APS6, nullptr);
    EXPECT_TRUE(APS6->isVisible());
    EXPECT_EQ(APS6->windowTitle(), QString::fromUtf8(aps6texts::kCaption));
    EXPECT_FALSE(mainWindow.isVisible());
    // Chosen from the open window, the other immobilizer replaces it.
    chooseInCatalogue(ucAps61);
    ASSERT_NE(APS61, nullptr);
    EXPECT_TRUE(APS61->isVisible());
    EXPECT_FALSE(APS6->isVisible());
    EXPECT_EQ(APS61->windowTitle(), QString::fromUtf8(aps61texts::kCaption));
    EXPECT_FALSE(mainWindow.isVisible());
    destroyUnitWindows();
    EXPECT_EQ(APS6, nullptr);
    EXPECT_EQ(APS61, nullptr);
}

TEST_F(UnitWindowOpening, KalinaLuxNodeOpensItsWindow)
{
    nodeOpensItsWindow(releases, EPLux, ucEpKalinaLux, epluxtexts::kCaption);
    EXPECT_FALSE(mainWindow.isVisible());
}

// The wiper and light unit's node opens its window through the program's own wiring.
TEST_F(UnitWindowOpening, WiperNodeOpensTheWiperWindow)
{
    UnitWindows().open.clear(); // the fixture's own window serves this code
    wireUnitWindows(releases);
    chooseInCatalogue(ucBusoPriora);
    ASSERT_NE(BUSO, nullptr);
    EXPECT_TRUE(BUSO->isVisible());
    EXPECT_EQ(BUSO->windowTitle(), QString::fromUtf8(busoformtexts::kCaption));
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_NE(Warning, nullptr);
    delete BUSO;
    EXPECT_EQ(BUSO, nullptr);
}

// The two power-steering nodes open their windows.
TEST_F(UnitWindowOpening, PowerSteeringNodesOpenTheirWindows)
{
    nodeOpensItsWindow(releases, EMUR2Form, ucEmurMando, emurformtexts::kCaption25);
    nodeOpensItsWindow(releases, EMURForm, ucEmur, emurformtexts::kCaption24);
    EXPECT_FALSE(mainWindow.isVisible());
}

// The four climate nodes open the one climate window, each prepared for its unit.
TEST_F(UnitWindowOpening, ClimateNodesOpenTheClimateWindow)
{
    wireUnitWindows(releases);
    for (int code : {ucHeater2110Kalina, ucHeaterPriora, ucClimatePanasonicPriora, ucClimateVisHallaPriora}) {
        chooseInCatalogue(code);
        ASSERT_NE(SAUO, nullptr);
        EXPECT_TRUE(SAUO->isVisible());
        EXPECT_EQ(SAUO->windowTitle(), QString::fromUtf8(climateVariant(code)->Caption));
        EXPECT_EQ(SAUO->unitCode(), code);
        EXPECT_EQ(SAUO->ComboBox6->count(), static_cast<int>(climateVariant(code)->Actuators.size()));
        EXPECT_FALSE(mainWindow.isVisible());
    }
    delete SAUO;
    EXPECT_EQ(SAUO, nullptr);
}

// The five ABS nodes open the one ABS window, each prepared for its unit.
TEST_F(UnitWindowOpening, AbsNodesOpenTheAbsWindow)
{
    wireUnitWindows(releases);
    for (int code : {ucAbs53, ucAbs81, ucAbs90, ucAbs81Gaz, ucAbs80}) {
        SCOPED_TRACE(code);
        chooseInCatalogue(code);
        ASSERT_NE(ABS, nullptr);
        EXPECT_TRUE(ABS->isVisible());
        EXPECT_EQ(ABS->unitCode(), code);
        EXPECT_EQ(ABS->windowTitle(), QString::fromUtf8(absVariant(code)->Caption));
        EXPECT_FALSE(mainWindow.isVisible());
    }
    destroyUnitWindows();
    EXPECT_EQ(ABS, nullptr);
}

// Nothing in the catalogue chooses the Takata unit; the set-up opens its window for its code, with the
// dialogs it needs, its passport rows written and its trouble codes emptied.
TEST_F(UnitWindowOpening, SetUpOpensTheTakataWindowForItsCode)
{
    wireUnitWindows(releases);
    setUpUnit(ucPbTakata);
    ASSERT_NE(PBTakataForm, nullptr);
    EXPECT_TRUE(PBTakataForm->isVisible());
    EXPECT_EQ(PBTakataForm->windowTitle(), QString::fromUtf8(pbtakatatexts::kCaption));
    EXPECT_EQ(PBTakataForm->StringGrid2->cell(0, 0), QString::fromUtf8(pbtakatatexts::kStringGrid2Rows[0]));
    EXPECT_EQ(PBTakataForm->StringGrid2->cell(1, 8), QStringLiteral("---"));
    EXPECT_NE(IMForm, nullptr);
    EXPECT_NE(Warning, nullptr);
    EXPECT_FALSE(mainWindow.isVisible());

    // Another unit chosen closes it first, without the main window showing between.
    Hub().SwitchingUnit = 1;
    UnitWindows().close[UnitWindowHooks::PBTakataForm]();
    Hub().SwitchingUnit = 0;
    EXPECT_FALSE(PBTakataForm->isVisible());
    EXPECT_EQ(mainShown, 0);
    destroyUnitWindows();
    EXPECT_EQ(PBTakataForm, nullptr);
}

} // namespace

namespace {

// Two unit windows the catalogue opens for two codes, against the simulated unit, with the start on showing.
class UnitSwitchWhileRunning : public UnitSimFixture<TestUnit>
{
  protected:
    QWidget mainWindow;
    std::unique_ptr<TestUnit> next; // the window chosen second
    int mainShown = 0;

    void SetUp() override
    {
        UnitSimFixture<TestUnit>::SetUp();
        startSim(SimMode::KLine, TestUnitScenario);
        installCatalogueServices([this] { mainWindow.hide(); }, [this] { mainWindow.show(); });
        EngineServices().showMainWindow = [this] {
            ++mainShown;
            mainWindow.show();
        };
        makeWindow();
        next = std::make_unique<TestUnit>();
        next->setReleaseLedger(releases);
        next->chooseLogFile = [] { return QString(); };
        UnitWindowHooks& windows = UnitWindows();
        windows.open.push_back({{ucEpKalinaLux}, [this](int) { return show(*window); }});
        windows.open.push_back({{ucAps6}, [this](int) { return show(*next); }});
        windows.close[UnitWindowHooks::EPLux] = [this] { closeShown(*window); };
        windows.close[UnitWindowHooks::APS6] = [this] { closeShown(*next); };
        Live().AutoStart = true;
        mainWindow.show();
    }

    void TearDown() override
    {
        Live().AutoStart = false;
        if (next->diagnosisRunning()) {
            next->SpeedButton2Click();
            waitFor([this] { return !next->diagnosisRunning(); });
        }
        next.reset();
        TChoiceECUBox::destroyInstance();
        UnitWindows() = UnitWindowHooks();
        Catalogue() = CatalogueHooks();
        UnitSimFixture<TestUnit>::TearDown();
    }

    static bool show(TestUnit& unit)
    {
        unit.show();
        return true;
    }

    static void closeShown(TestUnit& unit)
    {
        if (unit.isVisible())
            unit.close();
    }

    bool receiving(const TestUnit& unit) const
    {
        return unit.diagnosisRunning() && unit.ui.StatusBar1->panelText(1) == t(frametexts::kDataReceived);
    }
};

} // namespace

// Another unit chosen in the catalogue while a diagnosis runs: the running one ends first (its unit told so),
// then the new window starts by itself, as it does when nothing ran; the main window stays hidden between.
TEST_F(UnitSwitchWhileRunning, NewWindowStartsOnceTheRunningOneHasEnded)
{
    UnitWindowOpening::chooseInCatalogue(ucEpKalinaLux);
    ASSERT_TRUE(waitFor([this] { return receiving(*window); })) << logText();
    UnitWindowOpening::chooseInCatalogue(ucAps6);
    ASSERT_TRUE(waitFor([this] { return receiving(*next); })) << logText();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(mainShown, 0);
    // The first session was closed before the second one was opened.
    const std::vector<Bytes> sent = sentTo(TestUnit::Address);
    const auto wakeUps = std::count(sent.begin(), sent.end(), Bytes{0x81});
    EXPECT_EQ(wakeUps, 2);
    const auto secondWakeUp =
        std::find(std::find(sent.begin(), sent.end(), Bytes{0x81}) + 1, sent.end(), Bytes{0x81});
    EXPECT_NE(std::find(sent.begin(), secondWakeUp, Bytes{0x82}), secondWakeUp);
}
