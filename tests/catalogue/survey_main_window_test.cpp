// The survey in the real main window: its rows, progress and buttons, and the rows opening what was found.
#include "SurveyFixture.h"

#include "app/EngineWiring.h"
#include "app/MainFormSurveyView.h"
#include "app/TMainForm.h"
#include "app/TWarning.h"
#include "app/UnitWindowWiring.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/EngineUnitNames.h"
#include "catalogue/SurveyCaptions.h"
#include "catalogue/SurveyRunner.h"
#include "catalogue/SurveyTexts.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "decode/EngineModel.h"
#include "frame/FrameTexts.h"
#include "frame/ReleaseLedger.h"
#include "frame/TIMForm.h"
#include "link/LinkOwner.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "platform/QtText.h"
#include "tests/support/TestTime.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/EPLuxTexts.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/chassis/abs/AbsTexts.h"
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
#include "widgets/PanelStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

class SurveyMainWindow : public SurveyFixture
{
  protected:
    void SetUp() override
    {
        SurveyFixture::SetUp();
        setenv("QUILLMAR_HOME", folder_.path().c_str(), 1);
        form = std::make_unique<TMainForm>();
        MainFormSurveyView::install(form.get());
        CatalogueHooks& hooks = Catalogue();
        hooks.ensureCatalogue = [] {};
        hooks.setUpUnit = [this] { opened.push_back(Hub().UnitType); };
        form->show();
    }

    void TearDown() override
    {
        SurveyRunner::stopAndJoin();
        TChoiceECUBox::destroyInstance();
        destroyUnitWindows(); // before the releases they were handed
        destroyEngineWindow();
        UnitWindows() = UnitWindowHooks();
        form.reset();
        TWarning::destroyInstance();
        Catalogue() = CatalogueHooks{};
        unsetenv("QUILLMAR_HOME");
        SurveyFixture::TearDown();
    }

    // Runs the window's event loop until the survey has ended and shown its end.
    bool waitForSurveyEnd(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!SurveyRunner::running() && Hub().Idle == 1 && !form->ui().SpeedButton1->isHidden())
                return true;
        }
        return false;
    }

    QString text(QLabel* label) const { return label->text(); }

    // A survey of a car (the Kalina by default) with one unit's own scenario loaded first (the first unit
    // at an address answers), in the main window with the program's catalogue services and window wiring.
    bool surveyWithWindows(const char* unitScenario, const char* car = "kalina_kline.txt",
                           SimMode mode = SimMode::KLine)
    {
        std::string scenario;
        for (const char* file : {unitScenario, car}) {
            std::ifstream in(std::string(QM_SOURCE_DIR "/sim/scenarios/") + file);
            scenario.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        SimOptions options;
        options.mode = mode;
        startSimText(options, scenario);
        installCatalogueServices([this] { form->hide(); });
        wireUnitWindows(releases);
        MainFormUi& ui = form->ui();
        ui.CheckBox1->setChecked(true);
        Hub().Idle = 0;
        QTest::mouseClick(ui.SpeedButton1, Qt::LeftButton);
        return waitForSurveyEnd(testtime::scaled(30000));
    }

    ReleaseLedger releases; // the program's, as the program hands it to its windows
    std::unique_ptr<TMainForm> form;
    std::vector<int> opened;
};

TEST_F(SurveyMainWindow, FoundUnitsOpenFromTheirRows)
{
    startSimFile({}, "kalina_kline.txt");
    MainFormUi& ui = form->ui();
    ui.CheckBox1->setChecked(true);
    Hub().Idle = 0;
    QTest::mouseClick(ui.SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(ui.SpeedButton2->isEnabled());
    ASSERT_TRUE(waitForSurveyEnd(testtime::scaled(30000)));

    EXPECT_EQ(ui.Label11->text(), t(std::string("Январь 5 R83")));
    EXPECT_EQ(ui.Label17->text(), t(std::string("АПС6.1")));
    EXPECT_EQ(ui.Label18->text(), t(std::string("Калина ЛЮКС")));
    EXPECT_EQ(ui.Label19->text(), t(std::string("Климат Panasonic")));
    EXPECT_EQ(ui.Label20->text(), t(std::string("ЭМУР MANDO (Корея)")));
    EXPECT_EQ(ui.Label21->text(), t(std::string("ABS8.1")));
    EXPECT_EQ(ui.Label22->text(), t(std::string("Autoliv ACU3")));
    for (QLabel* tick : {ui.YesIMMO, ui.YesEL, ui.YesSAUO, ui.YesEUR, ui.YesABS, ui.YesPB})
        EXPECT_FALSE(tick->isHidden()) << tick->objectName().toStdString();
    for (QLabel* cross : {ui.NoIMMO, ui.NoEL, ui.NoSAUO, ui.NoEUR, ui.NoABS, ui.NoPB})
        EXPECT_TRUE(cross->isHidden()) << cross->objectName().toStdString();
    // The bar ended full before it was hidden; the buttons are back.
    EXPECT_EQ(ui.ProgressBar1->maximum(), 28);
    EXPECT_EQ(ui.ProgressBar1->value(), 28);
    EXPECT_TRUE(ui.ProgressBar1->isHidden());
    EXPECT_TRUE(ui.Label10->isHidden());
    EXPECT_TRUE(ui.SpeedButton6->isHidden());
    EXPECT_TRUE(ui.SpeedButton2->isEnabled());
    EXPECT_EQ(ui.StatusBar1->panelText(0), QString::fromStdString(COMPortFunc.PortStatus()));
    EXPECT_EQ(ui.StatusBar1->panelText(1), QString());

    // A double-click on the engine row opens January 5.1 R83 (7); the buttons open the other units.
    QTest::mouseDClick(ui.Label11, Qt::LeftButton);
    for (QToolButton* button : {ui.SpeedButton13, ui.SpeedButton8, ui.SpeedButton9, ui.SpeedButton10,
                                ui.SpeedButton11, ui.SpeedButton12}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // APS-6.1 16, Kalina LUX 19, Panasonic climate 22, Mando 25, ABS 8.1 GAZ 36, Autoliv ACU3 26.
    EXPECT_EQ(opened, (std::vector<int>{7, 16, 19, 22, 25, 36, 26}));
}

// The engine unit found opens from its row: the real set-up prepares the engine window for its code
// and hides the main window.
TEST_F(SurveyMainWindow, EngineRowOpensTheEngineWindowPreparedForThatUnit)
{
    startSimFile({}, "kalina_kline.txt");
    form->SpeedButton1Click();
    ASSERT_TRUE(waitForSurveyEnd(testtime::scaled(20000)));
    ASSERT_TRUE(form->ui().SpeedButton7->isEnabled());

    EngineModel engineModel;
    int engineShown = 0;
    installCatalogueServices([this] { form->hide(); });
    UnitWindowHooks& windows = UnitWindows();
    windows.createEngineWindow = [&] { return &engineModel; };
    windows.showEngineWindow = [&](const EngineProfileState&) { ++engineShown; };

    QTest::mouseDClick(form->ui().Label11, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 7); // ucJanuary51R83
    EXPECT_EQ(engineShown, 1);
    EXPECT_FALSE(form->isVisible());
    ASSERT_NE(engineUnitNames(7), nullptr);
    EXPECT_EQ(EngineWindowProfile().Caption, engineUnitNames(7)->Caption);
    EXPECT_TRUE(EngineWindowProfile().IniFileName.ends_with(engineUnitNames(7)->IniFile));
}

TEST_F(SurveyMainWindow, EscCancelsAndTheWindowComesBack)
{
    startSimFile({}, "kalina_kline.txt");
    MainFormUi& ui = form->ui();
    ui.CheckBox1->setChecked(true);
    form->SpeedButton1Click();
    ASSERT_TRUE(waitForRequest([](const SimRequest& r) { return r.unit == 0xC0; }, testtime::scaled(20000)));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    // Esc ends the exchange under way at once: the survey is over within two seconds.
    ASSERT_TRUE(waitForSurveyEnd(testtime::scaled(2000)));
    EXPECT_TRUE(form->isVisible()) << "Esc during a survey cancels it; it does not close the program";
    EXPECT_EQ(ui.Label21->text(), QString());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
}

TEST_F(SurveyMainWindow, StartRefusedWhileTheLinkIsHeldRestoresTheWindow)
{
    startSimFile({}, "kalina_kline.txt");
    LinkOwner other("research");
    form->SpeedButton1Click();
    ASSERT_TRUE(waitForSurveyEnd(testtime::kLongMs));
    EXPECT_TRUE(form->ui().SpeedButton2->isEnabled());
    EXPECT_TRUE(form->ui().SpeedButton3->isEnabled());
    EXPECT_TRUE(sim_->requests().empty());
    ASSERT_NE(Warning, nullptr);
    EXPECT_EQ(Warning->ui().Label1->text(),
              QString::fromUtf8(LinkTexts::kPortBusy.data(), LinkTexts::kPortBusy.size()));
}

// The airbag unit found by the survey opens its window from its row.
TEST_F(SurveyMainWindow, AirbagRowOpensTheAirbagWindow)
{
    ASSERT_TRUE(surveyWithWindows("acu3.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label22->text().toStdString(), SurveyCaptions::kAutolivAcu3);
    ASSERT_TRUE(ui.SpeedButton12->isEnabled());
    QTest::mouseClick(ui.SpeedButton12, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 26);
    ASSERT_NE(PBForm, nullptr);
    EXPECT_TRUE(PBForm->isVisible());
    EXPECT_EQ(PBForm->windowTitle(), QString::fromUtf8(pbformtexts::kCaption));
    EXPECT_FALSE(form->isVisible());
    delete PBForm;
    delete IMForm;
    IMForm = nullptr;
}

// The ABS unit found by the survey carries the GAZ mark: its row opens the ABS window prepared for the
// GAZ variant.
TEST_F(SurveyMainWindow, AbsRowOpensTheAbsWindow)
{
    ASSERT_TRUE(surveyWithWindows("abs81.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label21->text(), QStringLiteral("ABS8.1"));
    ASSERT_TRUE(ui.SpeedButton11->isEnabled());
    QTest::mouseClick(ui.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 36);
    ASSERT_NE(ABS, nullptr);
    EXPECT_TRUE(ABS->isVisible());
    EXPECT_EQ(ABS->unitCode(), 36);
    EXPECT_EQ(ABS->windowTitle(), QString::fromUtf8(abstexts::kCaption81Gaz));
    EXPECT_FALSE(form->isVisible());
    delete ABS;
    EXPECT_EQ(ABS, nullptr);
    delete IMForm;
    IMForm = nullptr;
}

// The APS-6 immobilizer of the car behind an ELM327 opens its window from its row.
TEST_F(SurveyMainWindow, Aps6RowOpensTheImmobilizerWindow)
{
    ASSERT_TRUE(surveyWithWindows("aps6.txt", "priora_elm_can.txt", SimMode::Elm327));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label17->text(), QString::fromUtf8(SurveyTexts::kAps6.data(), SurveyTexts::kAps6.size()));
    ASSERT_TRUE(ui.SpeedButton13->isEnabled());
    QTest::mouseClick(ui.SpeedButton13, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), ucAps6);
    ASSERT_NE(APS6, nullptr);
    EXPECT_TRUE(APS6->isVisible());
    EXPECT_EQ(APS6->windowTitle(), QString::fromUtf8(aps6texts::kCaption));
    EXPECT_FALSE(form->isVisible());
    delete APS6;
    delete IMForm;
    IMForm = nullptr;
}

// The APS-6.1 immobilizer of the Kalina opens its window from its row; its door module leaves the
// electropackage found as it was.
TEST_F(SurveyMainWindow, Aps61RowOpensTheImmobilizerWindow)
{
    ASSERT_TRUE(surveyWithWindows("aps61.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label17->text(), QString::fromUtf8(SurveyTexts::kAps61.data(), SurveyTexts::kAps61.size()));
    EXPECT_EQ(ui.Label18->text().toStdString(), std::string("Калина ЛЮКС"));
    ASSERT_TRUE(ui.SpeedButton13->isEnabled());
    QTest::mouseClick(ui.SpeedButton13, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), ucAps61);
    ASSERT_NE(APS61, nullptr);
    EXPECT_TRUE(APS61->isVisible());
    EXPECT_EQ(APS61->windowTitle(), QString::fromUtf8(aps61texts::kCaption));
    EXPECT_FALSE(form->isVisible());
    delete APS61;
    delete IMForm;
    IMForm = nullptr;
}

// The Kalina Norma electropackage found behind an ELM327 opens its window from the electropackage row.
TEST_F(SurveyMainWindow, KalinaNormaRowOpensItsWindow)
{
    ASSERT_TRUE(surveyWithWindows("kalina_norma.txt", "priora_elm_can.txt", SimMode::Elm327));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label18->text().toStdString(), SurveyTexts::kKalinaNorma);
    ASSERT_TRUE(ui.SpeedButton8->isEnabled());
    QTest::mouseClick(ui.SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 18);
    ASSERT_NE(EPNormaForm, nullptr);
    EXPECT_TRUE(EPNormaForm->isVisible());
    EXPECT_EQ(EPNormaForm->windowTitle(), QString::fromUtf8(epnormatexts::kCaption));
    EXPECT_FALSE(form->isVisible());
    delete EPNormaForm;
    EXPECT_EQ(EPNormaForm, nullptr);
    delete IMForm;
    IMForm = nullptr;
}

// The Kalina Lux electropackage of the Kalina (its scenario first) opens its window from the electropackage
// row; its status unit answers for the car's immobilizer as before.
TEST_F(SurveyMainWindow, KalinaLuxRowOpensItsWindow)
{
    ASSERT_TRUE(surveyWithWindows("kalina_lux.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label18->text().toStdString(), SurveyTexts::kKalinaLux);
    EXPECT_EQ(ui.Label17->text().toStdString(), SurveyTexts::kAps61);
    EXPECT_EQ(ui.Label30->text(), QStringLiteral("M62R15"));
    ASSERT_TRUE(ui.SpeedButton8->isEnabled());
    QTest::mouseClick(ui.SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 19);
    ASSERT_NE(EPLux, nullptr);
    EXPECT_TRUE(EPLux->isVisible());
    EXPECT_EQ(EPLux->windowTitle(), QString::fromUtf8(epluxtexts::kCaption));
    EXPECT_FALSE(form->isVisible());
    delete EPLux;
    EXPECT_EQ(EPLux, nullptr);
    delete IMForm;
    IMForm = nullptr;
}

// The Priora electropackage (its scenario first: the first unit at an address answers) names both the
// electropackage and the immobilizer row; each opens its window.
TEST_F(SurveyMainWindow, PrioraRowsOpenTheElectropackageWindow)
{
    ASSERT_TRUE(surveyWithWindows("priora_ep.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label18->text().toStdString(), SurveyTexts::kPriora);
    EXPECT_EQ(ui.Label17->text().toStdString(), SurveyTexts::kApsPriora);
    ASSERT_TRUE(ui.SpeedButton8->isEnabled());
    QTest::mouseClick(ui.SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), ucEpPriora);
    ASSERT_NE(EPPriora, nullptr);
    EXPECT_TRUE(EPPriora->isVisible());
    EXPECT_EQ(EPPriora->windowTitle(), QString::fromUtf8(epprioratexts::kCaption));
    EXPECT_FALSE(form->isVisible());
    delete EPPriora;
    EXPECT_EQ(EPPriora, nullptr);

    form->show();
    Hub().UnitType = 0;
    QTest::mouseDClick(ui.Label17, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), ucEpPriora);
    ASSERT_NE(EPPriora, nullptr);
    EXPECT_TRUE(EPPriora->isVisible());
    delete EPPriora;
    delete IMForm;
    IMForm = nullptr;
}

// The Mando power-steering unit found on the Kalina opens its window from the steering row.
TEST_F(SurveyMainWindow, MandoRowOpensItsWindow)
{
    ASSERT_TRUE(surveyWithWindows("mando.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label20->text().toStdString(), SurveyCaptions::kEmurMando);
    ASSERT_TRUE(ui.SpeedButton10->isEnabled());
    QTest::mouseClick(ui.SpeedButton10, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 25);
    ASSERT_NE(EMUR2Form, nullptr);
    EXPECT_TRUE(EMUR2Form->isVisible());
    EXPECT_EQ(EMUR2Form->windowTitle(), QString::fromUtf8(emurformtexts::kCaption25));
    EXPECT_FALSE(form->isVisible());
    delete EMUR2Form;
    EXPECT_EQ(EMUR2Form, nullptr);
    delete IMForm;
    IMForm = nullptr;
}

// The Kaluga power-steering unit of the Priora, behind an ELM327, opens the three-maker window.
TEST_F(SurveyMainWindow, KalugaSteeringRowOpensTheCommonWindow)
{
    ASSERT_TRUE(surveyWithWindows("emur.txt", "priora_elm_can.txt", SimMode::Elm327));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label20->text().toStdString(), SurveyCaptions::kEuruKaluga);
    ASSERT_TRUE(ui.SpeedButton10->isEnabled());
    QTest::mouseClick(ui.SpeedButton10, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 24);
    ASSERT_NE(EMURForm, nullptr);
    EXPECT_TRUE(EMURForm->isVisible());
    EXPECT_EQ(EMURForm->windowTitle(), QString::fromUtf8(emurformtexts::kCaption24));
    EXPECT_FALSE(form->isVisible());
    delete EMURForm;
    EXPECT_EQ(EMURForm, nullptr);
    delete IMForm;
    IMForm = nullptr;
}

// The Panasonic climate unit found by the survey opens the climate window prepared for code 22.
TEST_F(SurveyMainWindow, ClimateRowOpensTheClimateWindow)
{
    ASSERT_TRUE(surveyWithWindows("climate22.txt"));
    MainFormUi& ui = form->ui();
    EXPECT_EQ(ui.Label19->text().toStdString(), SurveyCaptions::kClimatePanasonic);
    ASSERT_TRUE(ui.SpeedButton9->isEnabled());
    QTest::mouseClick(ui.SpeedButton9, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), 22);
    ASSERT_NE(SAUO, nullptr);
    EXPECT_TRUE(SAUO->isVisible());
    EXPECT_EQ(SAUO->windowTitle(), QString::fromUtf8(climateVariant(22)->Caption));
    EXPECT_EQ(SAUO->ComboBox6->count(), 7);
    EXPECT_FALSE(form->isVisible());
    delete SAUO;
    delete IMForm;
    IMForm = nullptr;
}

} // namespace

// A unit opened from the catalogue while the survey holds the port: its window does not start, and says where
// it lasts that the port is busy, and which port.
TEST_F(SurveyMainWindow, UnitOpenedWhileTheSurveyHoldsThePortSaysSo)
{
    startSimFile({}, "kalina_kline.txt");
    installCatalogueServices([this] { form->hide(); });
    wireUnitWindows(releases);
    Live().AutoStart = true; // the window starts once shown
    form->ui().CheckBox1->setChecked(true);
    Hub().Idle = 0;
    QTest::mouseClick(form->ui().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(waitForRequest([](const SimRequest&) { return true; }, testtime::scaled(20000)));
    ASSERT_TRUE(SurveyRunner::running());
    Hub().UnitType = ucEpKalinaLux;
    TChoiceECUBox::ensure()->choiceRUN();
    ASSERT_NE(EPLux, nullptr);
    EXPECT_FALSE(EPLux->diagnosisRunning());
    PanelStatusBar* bar = EPLux->ui.StatusBar1;
    EXPECT_EQ(bar->panelText(1), t(frametexts::kConnectFailed));
    EXPECT_EQ(bar->panelText(2).toStdString(), std::string(LinkTexts::kPortBusy) + ": " + sim_->devicePath());
    ASSERT_TRUE(waitForSurveyEnd(testtime::scaled(30000)));
    delete EPLux;
}
