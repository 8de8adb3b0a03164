// The airbag window opened as the program opens it: from its catalogue node and from the survey's row.
#include "SurveyFixture.h"

#include "app/MainFormSurveyView.h"
#include "app/TMainForm.h"
#include "app/TWarning.h"
#include "app/UnitWindowWiring.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/CatalogueTree.h"
#include "catalogue/SurveyCaptions.h"
#include "catalogue/SurveyRunner.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "engine/EngineHooks.h"
#include "engine/TIMForm.h"
#include "forms/PBFormTexts.h"
#include "link/MainHub.h"
#include "units/security/TPBForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <chrono>
#include <cstdlib>

namespace {

// The unit code that both ways of opening the window must leave in Hub().UnitType.
constexpr int kAcu3 = 26;

// Returns the text rather than the path, so that scenarios can be joined. A file that cannot be
// opened gives an empty string.
std::string scenarioFile(const char* name)
{
    QFile file(QString::fromUtf8(QM_SOURCE_DIR "/sim/scenarios/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Puts the real main form in the place of the fixture's recording view, so the tests click its
// widgets and read its labels.
class Acu3Opening : public SurveyFixture
{
  protected:
    void SetUp() override
    {
        SurveyFixture::SetUp();
        // Set before the form is built, so that the form and everything created after it run with
        // the test's own folder.
        setenv("QUILLMAR_HOME", folder_.path().c_str(), 1);
        form = std::make_unique<TMainForm>();
        MainFormSurveyView::install(form.get());
        installCatalogueServices([this] { form->hide(); });
        wireUnitWindows();
        form->show();
    }

    void TearDown() override
    {
        // No survey may still be reporting when the form goes. Deleting a null window is harmless,
        // so this also works for a test that failed before opening one. The base part comes last
        // and closes the port and stops the simulator once the windows are gone.
        SurveyRunner::stopAndJoin();
        delete PBForm;
        TChoiceECUBox::destroyInstance();
        UnitWindows() = UnitWindowHooks();
        form.reset();
        TWarning::destroyInstance();
        delete IMForm;
        IMForm = nullptr;
        Catalogue() = CatalogueHooks{};
        EngineServices() = EngineHooks{};
        unsetenv("QUILLMAR_HOME");
        SurveyFixture::TearDown();
    }

    // Processes events instead of blocking, because widgets are updated on this thread. The end
    // needs all three signs: no survey running, Idle back at 1 and the start button no longer
    // hidden.
    bool waitForSurveyEnd(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            // The 20 ms limit caps one pass, so a steady flow of events cannot hold up the
            // deadline check.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!SurveyRunner::running() && Hub().Idle == 1 && !form->ui().SpeedButton1->isHidden())
                return true;
        }
        return false;
    }

    void expectWindowShown()
    {
        ASSERT_NE(PBForm, nullptr);
        EXPECT_TRUE(PBForm->isVisible());
        EXPECT_EQ(PBForm->windowTitle(), QString::fromUtf8(pbformtexts::kCaption));
        // The main form is hidden by the callback given to installCatalogueServices in SetUp.
        EXPECT_FALSE(form->isVisible());
    }

    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(Acu3Opening, CatalogueNodeOpensTheWindow)
{
    TChoiceECUBox* box = TChoiceECUBox::ensure();
    box->show();
    QTreeWidgetItem* node = nullptr;
    // nodeAt returns null past the last node, which ends the loop. The node is found by the code
    // its caption maps to, not by its position.
    for (int i = 0; QTreeWidgetItem* item = box->nodeAt(i); ++i)
        if (TreeCaptionCodes(item->text(0).toStdString()) == kAcu3)
            node = item;
    ASSERT_NE(node, nullptr);
    // An item under a collapsed parent has no visible rectangle, and the double click below would
    // miss it.
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    box->ui.TreeView1->setCurrentItem(node);
    // Sent to the viewport, since visualItemRect gives viewport coordinates.
    QTest::mouseDClick(box->ui.TreeView1->viewport(), Qt::LeftButton, {},
                       box->ui.TreeView1->visualItemRect(node).center());
    EXPECT_EQ(Hub().UnitType.load(), kAcu3);
    expectWindowShown();
}

// The survey finds the airbag unit (the first unit at an address answers, so its scenario comes first),
// and its row's button opens the window.
TEST_F(Acu3Opening, SurveyRowOpensTheWindow)
{
    startSimText({}, scenarioFile("acu3.txt") + scenarioFile("kalina_kline.txt"));
    MainFormUi& ui = form->ui();
    ui.CheckBox1->setChecked(true);
    // Cleared so that a 1 left from before cannot pass for the survey's end in waitForSurveyEnd.
    Hub().Idle = 0;
    QTest::mouseClick(ui.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(waitForSurveyEnd(30000));
    EXPECT_EQ(ui.Label22->text().toStdString(), SurveyCaptions::kAutolivAcu3);
    // A disabled button ignores the click, so this stops the test here rather than at a missing
    // window.
    ASSERT_TRUE(ui.SpeedButton12->isEnabled());
    QTest::mouseClick(ui.SpeedButton12, Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType.load(), kAcu3);
    expectWindowShown();
}
