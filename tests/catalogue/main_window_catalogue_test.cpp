#include "app/TMainForm.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "decode/EngineModel.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The catalogue behind the real main window: the main window creates it when shown, the remembered node
// comes from option.cfg, and choosing an engine unit hides the main window behind the engine window.
struct MainWindowCatalogue : ::testing::Test
{
    QTemporaryDir home;
    EngineModel engineModel;
    std::unique_ptr<TMainForm> form;
    int engineShown = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        setenv("QUILLMAR_HOME", home.path().toUtf8().constData(), 1);
        OptionValues options;
        options.LastTreeIndex = 11; // "Январь 5.1 E2"
        ASSERT_TRUE(OptionFile::write(home.filePath("option.cfg").toStdString(), options));

        form = std::make_unique<TMainForm>();
        form->dialogs = TMainForm::Dialogs(); // no modal dialogs in a test
        installCatalogueServices([this] { form->hide(); });
        UnitWindowHooks& windows = UnitWindows();
        windows.createEngineWindow = [this] { return &engineModel; };
        windows.showEngineWindow = [this](const EngineProfileState&) { ++engineShown; };
    }

    void TearDown() override
    {
        TChoiceECUBox::destroyInstance();
        form.reset();
        UnitWindows() = UnitWindowHooks();
        Catalogue() = CatalogueHooks();
        unsetenv("QUILLMAR_HOME");
    }
};

TEST_F(MainWindowCatalogue, ChoosingTheRememberedEngineUnit)
{
    form->show();
    ASSERT_NE(ChoiceECUBox, nullptr); // created by the main window's show step
    EXPECT_FALSE(ChoiceECUBox->isVisible());

    ChoiceECUBox->show();
    QTreeWidgetItem* item = ChoiceECUBox->ui.TreeView1->currentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ChoiceECUBox->absoluteIndex(item), 11);

    const QRect rect = ChoiceECUBox->ui.TreeView1->visualItemRect(item);
    QTest::mouseDClick(ChoiceECUBox->ui.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(Hub().UnitType.load(), 8);
    EXPECT_EQ(engineShown, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(ChoiceECUBox->isVisible());
    EXPECT_EQ(EngineWindowProfile().paramCount(), 37);
}

TEST_F(MainWindowCatalogue, SurveyRowOpensTheUnitThroughTheSameSetUp)
{
    form->show();
    Hub().UnitType = 12;
    Catalogue().setUpUnit();
    EXPECT_EQ(engineShown, 1);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
