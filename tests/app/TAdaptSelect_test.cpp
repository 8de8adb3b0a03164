/*
 * Checks the small dialog that asks for the adapter type. Its OK button carries the choice to the
 * shared settings, the radio buttons of the settings dialog, the live settings and the file, while
 * closing it otherwise changes none of those checked. The tests run on the fixture's temporary
 * folder and read the file back to see whether a save took place.
 */
#include "OptionBoxFixture.h"

#include "app/TAdaptSelect.h"
#include "link/LiveSettings.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// The adapter-type dialog writes into the one settings dialog, OptionBox.
class AdaptSelectTest : public OptionBoxFixture
{
  protected:
    // Passed to createOptionBox(), so it has to exist for the whole test.
    QWidget owner;
    TOptionBox* options = nullptr;

    // The base goes first: it sets the program folder and default settings before the settings
    // dialog is created.
    void SetUp() override
    {
        OptionBoxFixture::SetUp();
        options = createOptionBox(&owner);
    }
    // Returns 1 for K-Line and 0 for ELM327. 0xFF means that the file is missing or has the wrong
    // size, so a failed save can't pass for a stored choice.
    uint8_t storedAdapterByte() const
    {
        const Bytes bytes = fileBytes();
        return bytes.size() == OptionFile::Size ? bytes[40] : 0xFF;
    }
};

TEST_F(AdaptSelectTest, LayoutAndNothingSelectedBeforeItIsShown)
{
    TAdaptSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Выбор типа адаптера"));
    EXPECT_EQ(dialog.ui().RadioButton1->text(), QString::fromUtf8("Адаптер K-Line"));
    EXPECT_EQ(dialog.ui().RadioButton2->text(), QString::fromUtf8("Адаптер ELM327"));
    EXPECT_EQ(dialog.ui().Button1->text(), QString::fromUtf8("ОК"));
    EXPECT_FALSE(dialog.ui().RadioButton1->isChecked());
    EXPECT_FALSE(dialog.ui().RadioButton2->isChecked());
}

TEST_F(AdaptSelectTest, ShowsTheStoredAdapter)
{
    for (int kind : {akElm327, akKLine}) {
        Hub().Options.AdapterKind = kind;
        TAdaptSelect dialog;
        dialog.show();
        EXPECT_EQ(dialog.ui().RadioButton1->isChecked(), kind == akKLine);
        EXPECT_EQ(dialog.ui().RadioButton2->isChecked(), kind == akElm327);
    }
}

TEST_F(AdaptSelectTest, OkStoresTheChoiceSelectsItInTheSettingsAndSaves)
{
    // SetUp() has written a file, so it is removed here. Whatever is found later was saved by the
    // click.
    noFile();
    TAdaptSelect dialog;
    dialog.show();
    dialog.ui().RadioButton2->click();
    dialog.ui().Button1->click();
    EXPECT_EQ(Hub().Options.AdapterKind, akElm327);
    EXPECT_TRUE(options->ui().RadioButton4->isChecked());
    EXPECT_FALSE(Live().KLineAdapter);
    EXPECT_EQ(storedAdapterByte(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The settings dialog then opens on its ELM327 panel.
    options->ui().PageControl1->setCurrentWidget(options->ui().TabSheet2);
    options->show();
    EXPECT_TRUE(options->ui().Panel2->isVisible());
    EXPECT_FALSE(options->ui().Panel1->isVisible());
    options->hide();
}

TEST_F(AdaptSelectTest, OkSavesEvenWhenNothingChanged)
{
    noFile();
    TAdaptSelect dialog;
    dialog.show();
    dialog.ui().Button1->click();
    // K-Line is the default and was not touched, so only the new file shows that OK saved.
    EXPECT_EQ(storedAdapterByte(), 1);
}

TEST_F(AdaptSelectTest, ClosingWithTheTitleBarStoresNothing)
{
    noFile();
    TAdaptSelect dialog;
    dialog.show();
    dialog.ui().RadioButton2->click();
    dialog.close();
    EXPECT_EQ(Hub().Options.AdapterKind, akKLine);
    EXPECT_TRUE(options->ui().RadioButton3->isChecked());
    // The file removed above must not have come back.
    EXPECT_TRUE(fileBytes().empty());
}

TEST_F(AdaptSelectTest, AskShowsItModallyAndFreesIt)
{
    TAdaptSelect* seen = nullptr;
    // The call to ask() blocks in its own event loop, so the clicks are queued before it and run
    // once the dialog is up.
    QTimer::singleShot(0, [&] {
        seen = AdaptSelect;
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen->isModal());
        seen->ui().RadioButton2->click();
        seen->ui().Button1->click();
    });
    TAdaptSelect::ask();
    // The dialog is gone by now, so the pointer may be compared with null but not followed.
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(AdaptSelect, nullptr);
    EXPECT_EQ(storedAdapterByte(), 0);
}

} // namespace
