/*
 * Drives the settings dialog through its real widgets and compares three places where a value can
 * live: Live(), which follows a control at once, Hub().Options, the settings copy, and the
 * settings file, read back as bytes. The show step and Cancel copy stored values into the
 * controls. OK takes the controls into Hub().Options and the file, while the program and K-Line
 * defaults leave the file as it was. Stored values have to be in place before show(), because the
 * show step copies them in. Searching and tuning are reached only through Hooks, which the tests
 * replace with counters and recorders.
 */
#include "OptionBoxFixture.h"

#include "link/LiveSettings.h"
#include "platform/PortMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>

namespace {

using OptionBoxTest = OptionBoxFixture;

TEST_F(OptionBoxTest, LayoutCarriesTheNamedControlsWithTheirDesignValues)
{
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(" Настройка параметров"));
    EXPECT_EQ(box->size(), QSize(393, 365));
    EXPECT_EQ(ui->PageControl1->currentWidget(), ui->TabSheet1);
    EXPECT_EQ(ui->PageControl1->tabText(0), QString::fromUtf8("Настройки программы"));
    EXPECT_EQ(ui->PageControl1->tabText(1), QString::fromUtf8("Настройки адаптера"));

    for (const char* name : {"ComboBox1", "ComboBox4"}) {
        auto* list = box->findChild<QComboBox*>(QString::fromLatin1(name));
        // Entry 0 is AUTO and entry n is COMn, so an index equals its COM number: 1 + 99 entries
        // make 100, and index 99 is COM99. The settings keep the index, so an entry inserted in
        // between would shift stored ports.
        ASSERT_NE(list, nullptr) << name;
        ASSERT_EQ(list->count(), 100);
        EXPECT_EQ(list->itemText(0), QStringLiteral("AUTO"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("COM1"));
        EXPECT_EQ(list->itemText(99), QStringLiteral("COM99"));
        EXPECT_EQ(list->currentIndex(), 0);
    }
    auto* elmBaud = box->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    ASSERT_NE(elmBaud, nullptr);
    EXPECT_EQ(elmBaud->count(), 4);
    EXPECT_EQ(elmBaud->currentText(), QStringLiteral("38400"));
    EXPECT_EQ(box->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentText(),
              QStringLiteral("10400"));

    struct Spin
    {
        const char* name;
        int lowest, highest, step, value;
    };
    // A spin box clamps a value outside its range without a message, so the limits are checked
    // along with the value: 1200 set in Edit2 would silently become 1000.
    for (const Spin& s :
         {Spin{"Edit1", 0, 10, 1, 1}, Spin{"Edit5", 1, 100, 1, 3}, Spin{"Edit2", 100, 1000, 10, 200},
          Spin{"Edit4", 55, 1000, 5, 55}, Spin{"Edit6", 300, 6000, 100, 300}}) {
        auto* spin = box->findChild<QSpinBox*>(QString::fromLatin1(s.name));
        ASSERT_NE(spin, nullptr) << s.name;
        EXPECT_EQ(spin->minimum(), s.lowest) << s.name;
        EXPECT_EQ(spin->maximum(), s.highest) << s.name;
        EXPECT_EQ(spin->singleStep(), s.step) << s.name;
        EXPECT_EQ(spin->value(), s.value) << s.name;
    }
    auto* tini = box->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    ASSERT_NE(tini, nullptr);
    EXPECT_EQ(tini->text(), QStringLiteral("25"));
    // Tab has to skip this edit. The test looks at the TabFocus bit alone, because a policy such
    // as StrongFocus contains it together with the click bit.
    EXPECT_FALSE(tini->focusPolicy() & Qt::TabFocus);

    struct Check
    {
        const char* name;
        const char* caption;
        bool checked;
    };
    // QAbstractButton is the common base of radio buttons and check boxes, so one lookup serves
    // both. The radio buttons form three pairs (3 with 4, 1 with 2, 5 with 6), and one button of
    // each pair starts checked.
    for (const Check& c :
         {Check{"RadioButton3", "KL-Line", true}, Check{"RadioButton4", "ELM327", false},
          Check{"RadioButton1", "Метод 1 (рекомендуемый)", true}, Check{"RadioButton2", "Метод 2", false},
          Check{"RadioButton5", "Универсальный (СОМ-порт, USB, BlueTooth®) ", true},
          Check{"RadioButton6", "BlueTooth (поддержка только Microsoft)", false},
          Check{"CheckBox1", "DTR", false}, Check{"CheckBox2", "RTS", false},
          Check{"CheckBox3", "Автоматический запуск диагностики", true},
          Check{"CheckBox5", "Тестовый метод обмена по к-линии", false},
          Check{"CheckBox4", "Логирование временных интервалов", false}}) {
        auto* button = box->findChild<QAbstractButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(button->isChecked(), c.checked) << c.name;
    }
    for (const Check& c :
         {Check{"Button1", "ОК", false}, Check{"Button6", "ОК", false}, Check{"BitBtn5", "Отмена", false},
          Check{"BitBtn1", "Отмена", false}, Check{"BitBtn7", "Настройки по умолчанию", false},
          Check{"BitBtn4", "Настройки по умолчанию", false}, Check{"BitBtn3", "Найти адаптер", false},
          Check{"BitBtn6", "Найти адаптер", false}, Check{"BitBtn2", "Подстройка инициализации", false}}) {
        auto* button = box->findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
    }
    // The tuning button belongs to method 2, and method 1 is the design choice, so it starts
    // disabled.
    EXPECT_FALSE(ui->BitBtn2->isEnabled());

    // Hidden at design time.
    const std::vector<QWidget*> hiddenAtDesign{ui->Panel1,       ui->Panel2,      ui->RadioButton6,
                                               ui->Edit6,        ui->Label10,     ui->ProgressBar1,
                                               ui->ProgressBar2, ui->ProgressBar4};
    // isHidden() reports a child's own hidden state. isVisible() would be false for any child of a
    // dialog that is not on screen, so it could not tell these widgets from the rest.
    for (QWidget* hidden : hiddenAtDesign)
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(ui->ProgressBar1->maximum(), 21);
    EXPECT_EQ(ui->ProgressBar2->maximum(), 98);
    EXPECT_EQ(ui->ProgressBar4->maximum(), 98);
}

// Changes one control after another on the same open dialog and looks only at Live(), without
// pressing OK. The changes add up from case to case, so a new case must not rely on design values
// that an earlier one has altered.
TEST_F(OptionBoxTest, EveryControlChangeReachesTheLiveSettingsAtOnce)
{
    box->show();
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> live;
    };
    // Each predicate describes the state after the change, so it has to be false beforehand. A
    // case that sets a control to the value it already has would fail the first check in the loop
    // below.
    const std::vector<Case> cases{
        {"K-Line port", [&] { ui->ComboBox1->setCurrentIndex(3); },
         [] { return Live().KLinePortIndex == 3; }},
        {"DTR", [&] { ui->CheckBox1->click(); }, [] { return Live().UseDtr.load(); }},
        {"RTS", [&] { ui->CheckBox2->click(); }, [] { return Live().UseRts.load(); }},
        {"method 2", [&] { ui->RadioButton2->click(); }, [] { return !Live().InitMethod1; }},
        {"cycle", [&] { ui->Edit1->setValue(7); }, [] { return Live().InitCycle == 7; }},
        {"attempts", [&] { ui->Edit5->setValue(9); }, [] { return Live().ConnectAttempts == 9; }},
        {"interval", [&] { ui->Edit2->setValue(500); }, [] { return Live().RequestInterval == 500; }},
        {"P3", [&] { ui->Edit4->setValue(75); }, [] { return Live().P3Interval == 75; }},
        {"TiniL", [&] { ui->Edit3->setText(QStringLiteral("33")); }, [] { return Live().TiniL == 33; }},
        {"ELM port", [&] { ui->ComboBox4->setCurrentIndex(12); }, [] { return Live().ElmPortIndex == 12; }},
        {"ELM baud", [&] { ui->ComboBox3->setCurrentIndex(3); }, [] { return Live().elmBaud() == 115200; }},
        {"auto start", [&] { ui->CheckBox3->click(); }, [] { return !Live().AutoStart; }},
        {"test method", [&] { ui->CheckBox5->click(); }, [] { return Live().KLineTestMethod.load(); }},
        {"timing log", [&] { ui->CheckBox4->click(); }, [] { return Live().LogTiming.load(); }},
        {"ELM327 adapter", [&] { ui->RadioButton4->click(); }, [] { return !Live().KLineAdapter; }},
    };
    for (const Case& c : cases) {
        // Proves that the change itself makes the predicate true, not a start value or a side
        // effect of an earlier case.
        EXPECT_FALSE(c.live()) << c.what << " before the change";
        c.change();
        EXPECT_TRUE(c.live()) << c.what;
    }
}

// A click switches the panels only while the dialog is on screen. When it is hidden,
// setAdapterKind() moves the button and the live flag but leaves the panels as they are, and the
// next show step brings them into line with the settings copy.
TEST_F(OptionBoxTest, AdapterButtonsSwitchThePanelsWhileShown)
{
    showAdapterPage();
    EXPECT_TRUE(ui->Panel1->isVisible());
    EXPECT_FALSE(ui->Panel2->isVisible());
    ui->RadioButton4->click();
    EXPECT_FALSE(ui->Panel1->isVisible());
    EXPECT_TRUE(ui->Panel2->isVisible());
    EXPECT_FALSE(Live().KLineAdapter);
    ui->RadioButton3->click();
    EXPECT_TRUE(ui->Panel1->isVisible());
    EXPECT_FALSE(ui->Panel2->isVisible());
    EXPECT_TRUE(Live().KLineAdapter);

    // While hidden (an adapter menu of a unit window) only the buttons change; the show step follows.
    box->hide();
    box->setAdapterKind(akElm327);
    EXPECT_FALSE(Live().KLineAdapter);
    // The dialog is hidden here, so isVisible() would be false for either panel. isHidden() shows
    // that Panel1 itself was not switched off.
    EXPECT_FALSE(ui->Panel1->isHidden());
    // The show step takes the adapter from the settings copy, so the copy must say ELM327 as well.
    // With K-Line left there, show() would bring Panel1 back.
    Hub().Options.AdapterKind = akElm327;
    box->show();
    EXPECT_TRUE(ui->Panel2->isVisible());
    EXPECT_FALSE(ui->Panel1->isVisible());
}

TEST_F(OptionBoxTest, MethodButtonsEnableTheTuningButton)
{
    ui->RadioButton2->click();
    EXPECT_TRUE(ui->BitBtn2->isEnabled());
    ui->RadioButton1->click();
    EXPECT_FALSE(ui->BitBtn2->isEnabled());
}

// The cycle and attempts spinners are usable when the K-Line list stands on a numbered port, that
// is on an index other than 0 (AUTO). Both lists trigger the check, but the K-Line list decides
// its outcome.
TEST_F(OptionBoxTest, CycleAndAttemptsCountOnlyForAFixedKLinePort)
{
    box->show();
    EXPECT_FALSE(ui->Edit1->isEnabled());
    EXPECT_FALSE(ui->Edit5->isEnabled());
    ui->ComboBox1->setCurrentIndex(3);
    EXPECT_TRUE(ui->Edit1->isEnabled());
    EXPECT_TRUE(ui->Edit5->isEnabled());
    ui->ComboBox4->setCurrentIndex(0); // the ELM327 list looks at the K-Line list too
    ui->ComboBox4->setCurrentIndex(5);
    EXPECT_TRUE(ui->Edit1->isEnabled());
    // The reverse case: the K-Line list is back on AUTO while the ELM327 list goes to a fixed
    // port, index 6. The two spinners must stay off.
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox4->setCurrentIndex(6);
    EXPECT_FALSE(ui->Edit1->isEnabled());
    EXPECT_FALSE(ui->Edit5->isEnabled());
}

// Types character by character, so a refused key leaves the text as it was and later keys still
// count. For "150" the edit takes 1 and 15 but refuses 150 as above 100. "0" is refused as a first
// digit, and "2,5" loses its comma and becomes 25.
TEST_F(OptionBoxTest, TiniLTakesOnlyWholeMillisecondsFromOneToHundred)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"abc", ""}, Case{"150", "15"}, Case{"0", ""}, Case{"-5", "5"},
                          Case{"2,5", "25"}, Case{"100", "100"}, Case{"1000", "100"}, Case{"7", "7"}}) {
        // Cleared first, because the keys are added to whatever text the edit still holds.
        ui->Edit3->clear();
        QTest::keyClicks(ui->Edit3, QString::fromLatin1(c.typed));
        EXPECT_EQ(ui->Edit3->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    ui->Edit3->setText(QStringLiteral("30"));
    ui->Edit3->clear(); // while retyped, the last whole value stays in force
    // An empty edit holds no number, so the live value stays at 30 and does not fall to 0.
    EXPECT_EQ(Live().TiniL, 30);
}

// Sets controls on both adapter panels and on the program page, then presses one OK button. OK has
// to gather values from all of them, whichever page or panel is in front, and write the settings
// copy and the file together.
TEST_F(OptionBoxTest, OkStoresEveryControlAndSaves)
{
    box->show();
    ui->ComboBox1->setCurrentIndex(5);
    ui->Edit1->setValue(4);
    ui->Edit2->setValue(300);
    ui->Edit4->setValue(80);
    ui->Edit5->setValue(7);
    ui->Edit3->setText(QStringLiteral("20"));
    ui->CheckBox2->click();
    ui->RadioButton2->click();
    ui->RadioButton4->click();
    ui->ComboBox4->setCurrentIndex(9);
    ui->ComboBox3->setCurrentIndex(2);
    ui->Edit6->setValue(5000);
    ui->CheckBox3->click();
    ui->CheckBox5->click();
    // These two are set straight in the settings copy, not through a control. OK must therefore
    // update the existing copy; building a fresh OptionValues would lose the 1 and the 12.
    Hub().Options.ToleranceIndication = 1;
    Hub().Options.LastTreeIndex = 12;

    ui->Button6->click();

    const OptionValues& v = Hub().Options;
    EXPECT_EQ(v.KLinePortIndex, 5);
    EXPECT_EQ(v.KLineBaudIndex, 0);
    EXPECT_EQ(v.InitCycle, 4);
    EXPECT_EQ(v.RequestInterval, 300);
    EXPECT_EQ(v.P3Interval, 80);
    EXPECT_EQ(v.TiniMs, 20);
    // CheckBox1 was not touched, so DTR stays 0 while RTS, clicked once, becomes 1. Mixing up the
    // two neighbouring fields would show here.
    EXPECT_EQ(v.UseDtr, 0);
    EXPECT_EQ(v.UseRts, 1);
    EXPECT_EQ(v.InitMethod1, 0);
    EXPECT_EQ(v.ConnectAttempts, 7);
    EXPECT_EQ(v.AdapterKind, akElm327);
    EXPECT_EQ(v.ElmPortIndex, 9);
    EXPECT_EQ(v.ElmBaudIndex, 2);
    EXPECT_EQ(v.GraphPoints, 300); // whatever the hidden spinner shows
    EXPECT_EQ(v.AutoStart, 0);
    EXPECT_EQ(v.KLineTestMethod, 1);
    EXPECT_EQ(v.ToleranceIndication, 1);
    EXPECT_EQ(v.LastTreeIndex, 12);
    // The file must match the settings copy byte for byte, so a field written in the wrong place
    // or left out fails even when the copy is right.
    EXPECT_EQ(fileBytes(), imageOf(v));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Accepted);
}

// A missing settings file does not stop OK: it creates the file, and untouched controls give
// exactly the values of a default OptionValues.
TEST_F(OptionBoxTest, FirstOkWithoutSettingsFileWritesTheDesignValues)
{
    noFile();
    box->show();
    ui->Button1->click();
    EXPECT_EQ(fileBytes(), imageOf(OptionValues{}));
}

// OK is all or nothing. Edit2 holds a valid 700, but the empty low time makes OK show a message,
// leave the settings copy at 200 and the file unchanged, and keep the dialog open for a
// correction.
TEST_F(OptionBoxTest, OkWithoutAWholeLowTimeStoresNothing)
{
    box->show();
    ui->Edit2->setValue(700);
    ui->Edit3->clear();
    const Bytes before = fileBytes();
    QString text;
    // Set up before the click, because the message appears while click() is still running and its
    // text is checked right after.
    captureNextBox(&text);
    ui->Button6->click();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(Hub().Options.RequestInterval, 200);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(box->isVisible());
}

// A change reaches Live() at once, so Cancel has to restore the control and the live value, here
// from 500 to 200. DTR is the exception: its box and live flag keep the change, while the settings
// copy and the file still hold 0, so live and stored values differ afterwards.
TEST_F(OptionBoxTest, CancelPutsTheStoredValuesBackExceptDtrAndRts)
{
    box->show();
    ui->Edit2->setValue(500);
    ui->CheckBox1->click();
    EXPECT_EQ(Live().RequestInterval, 500);
    const Bytes before = fileBytes();

    ui->BitBtn5->click();

    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(ui->Edit2->value(), 200);
    EXPECT_EQ(Live().RequestInterval, 200);
    EXPECT_TRUE(ui->CheckBox1->isChecked());
    EXPECT_TRUE(Live().UseDtr);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(Hub().Options.UseDtr, 0);
}

// With no settings file there are no stored values to go back to, so Cancel closes the dialog with
// the control and the live value still at 500.
TEST_F(OptionBoxTest, WithoutSettingsFileCancelKeepsTheChange)
{
    noFile();
    box->show();
    ui->Edit2->setValue(500);
    ui->BitBtn1->click();
    EXPECT_EQ(ui->Edit2->value(), 500);
    EXPECT_EQ(Live().RequestInterval, 500);
}

// Two routes copy stored values into the controls. The dialog's own show step leaves DTR out, so
// the box stays unchecked although 1 is stored. The copy made for the main window's show step
// includes it.
TEST_F(OptionBoxTest, ShowStepPutsTheStoredValuesBackWithoutDtr)
{
    OptionValues stored;
    stored.RequestInterval = 400;
    stored.UseDtr = 1;
    stored.KLinePortIndex = 2;
    storeFile(stored);
    box->show();
    EXPECT_EQ(ui->Edit2->value(), 400);
    EXPECT_FALSE(ui->CheckBox1->isChecked());
    // The stored port index 2 is a fixed port, so the copied value also has to run the check that
    // enables the cycle spinner.
    EXPECT_TRUE(ui->Edit1->isEnabled());

    box->hide();
    box->copyIn(Hub().Options, TOptionBox::CopyIn::MainWindowShow);
    EXPECT_TRUE(ui->CheckBox1->isChecked());
    EXPECT_TRUE(Live().UseDtr);
}

// The main window copies settings in before the dialog has ever been shown. The radio button
// follows the stored adapter, but both panels keep their design state, hidden, until a show step
// chooses one.
TEST_F(OptionBoxTest, MainWindowCopyLeavesThePanelsAlone)
{
    OptionValues stored;
    stored.AdapterKind = akElm327;
    box->copyIn(stored, TOptionBox::CopyIn::MainWindowShow);
    EXPECT_TRUE(ui->RadioButton4->isChecked());
    EXPECT_TRUE(ui->Panel1->isHidden());
    EXPECT_TRUE(ui->Panel2->isHidden());
}

// The program page defaults are values of their own and not the design values: CheckBox5 starts
// unchecked in the layout but is checked here. They reach the live settings at once, do not write
// the file and leave the dialog open. CheckBox4 is no part of them, so the tick set above
// survives.
TEST_F(OptionBoxTest, ProgramPageDefaults)
{
    box->show();
    ui->CheckBox3->click();
    ui->Edit6->setValue(900);
    ui->CheckBox4->click();
    const Bytes before = fileBytes();
    ui->BitBtn7->click();
    EXPECT_TRUE(ui->CheckBox3->isChecked());
    EXPECT_TRUE(ui->CheckBox5->isChecked());
    EXPECT_EQ(ui->Edit6->value(), 300);
    EXPECT_TRUE(ui->CheckBox4->isChecked());
    EXPECT_TRUE(Live().KLineTestMethod);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(box->isVisible());
}

// Starts from stored values that differ from the defaults, presses the defaults button and then
// Cancel. DTR, RTS and the method go into the settings copy at once, so Cancel cannot undo them.
// The other values change only the controls and Live(), so Cancel brings the stored ones back.
TEST_F(OptionBoxTest, KLinePanelDefaultsActAtOnceAndSurviveCancelForDtrRtsAndMethod)
{
    OptionValues stored;
    stored.KLinePortIndex = 4;
    stored.UseDtr = 1;
    stored.UseRts = 1;
    stored.InitMethod1 = 0;
    stored.InitCycle = 5;
    stored.RequestInterval = 600;
    stored.P3Interval = 300;
    stored.ConnectAttempts = 10;
    stored.TiniMs = 30;
    storeFile(stored);
    // The show step does not take DTR from the settings, so the boxes are ticked by hand;
    // otherwise the defaults would have nothing to untick.
    ui->CheckBox1->setChecked(true);
    ui->CheckBox2->setChecked(true);
    showAdapterPage();
    ASSERT_TRUE(ui->BitBtn2->isEnabled());
    const Bytes before = fileBytes();

    ui->BitBtn4->click();

    EXPECT_EQ(ui->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(ui->ComboBox2->currentIndex(), 0);
    EXPECT_FALSE(ui->CheckBox1->isChecked());
    EXPECT_FALSE(ui->CheckBox2->isChecked());
    EXPECT_TRUE(ui->RadioButton1->isChecked());
    EXPECT_FALSE(ui->BitBtn2->isEnabled());
    EXPECT_EQ(ui->Edit1->value(), 1);
    EXPECT_EQ(ui->Edit2->value(), 200);
    // 100 and the 24 below differ from the design values 55 and 25, so the button cannot simply
    // reload a default OptionValues.
    EXPECT_EQ(ui->Edit4->value(), 100);
    EXPECT_EQ(ui->Edit5->value(), 3);
    EXPECT_EQ(ui->Edit3->text(), QStringLiteral("24"));
    // The defaults put the K-Line port back to AUTO, which in turn disables the cycle and attempts
    // spinners.
    EXPECT_FALSE(ui->Edit1->isEnabled());
    EXPECT_FALSE(ui->Edit5->isEnabled());
    EXPECT_EQ(Live().P3Interval, 100);
    EXPECT_EQ(Live().TiniL, 24);
    EXPECT_EQ(Hub().Options.UseDtr, 0);
    EXPECT_EQ(Hub().Options.UseRts, 0);
    EXPECT_EQ(Hub().Options.InitMethod1, 1);
    // P3 shows the split: Live() already has 100 while the settings copy keeps 300, the value that
    // Cancel restores below.
    EXPECT_EQ(Hub().Options.P3Interval, 300);
    EXPECT_EQ(fileBytes(), before);

    ui->BitBtn1->click();
    EXPECT_EQ(ui->Edit4->value(), 300);
    EXPECT_EQ(ui->Edit3->text(), QStringLiteral("30"));
    EXPECT_EQ(ui->Edit1->value(), 5);
    EXPECT_EQ(ui->Edit2->value(), 600);
    EXPECT_EQ(ui->Edit5->value(), 10);
    EXPECT_FALSE(ui->CheckBox1->isChecked());
    // The settings copy already says method 1, although the unchanged file still holds method 2.
    EXPECT_TRUE(ui->RadioButton1->isChecked());
}

// BitBtn4 serves both adapter panels and acts on the one in use. With ELM327 it resets the port
// and baud lists, while P3 keeps its stored 300, which the K-Line defaults would have turned into
// 100.
TEST_F(OptionBoxTest, ElmPanelDefaultsTouchOnlyTheElmLists)
{
    OptionValues stored;
    stored.AdapterKind = akElm327;
    stored.ElmPortIndex = 5;
    stored.ElmBaudIndex = 3;
    stored.P3Interval = 300;
    storeFile(stored);
    showAdapterPage();
    ASSERT_TRUE(ui->Panel2->isVisible());
    ui->BitBtn4->click();
    EXPECT_EQ(ui->ComboBox4->currentIndex(), 0);
    EXPECT_EQ(ui->ComboBox3->currentIndex(), 1);
    EXPECT_EQ(ui->Edit4->value(), 300);
}

// Which button Enter and Esc press, by page, panel and button states.
TEST_F(OptionBoxTest, EnterAndEscLandOnTheRightButton)
{
    struct Case
    {
        const char* what;
        bool adapterPage;
        int adapter;
        bool searchEnabled;
        bool method2;
        Qt::Key key;
        const char* pressed;
    };
    // On the adapter page both keys go to the search button while it is enabled. With the search
    // button off, the K-Line panel falls back to the tuning button if method 2 enables it. After
    // that Enter lands on the defaults button and Esc on OK. The ELM327 panel passes over the
    // tuning button even with method 2. The program page does not depend on these states.
    const std::vector<Case> cases{
        {"program Enter", false, akKLine, true, false, Qt::Key_Return, "BitBtn7"},
        {"program keypad Enter", false, akKLine, true, false, Qt::Key_Enter, "BitBtn7"},
        {"program Esc", false, akKLine, true, false, Qt::Key_Escape, "BitBtn5"},
        {"K-Line Enter", true, akKLine, true, false, Qt::Key_Return, "BitBtn3"},
        {"K-Line Esc", true, akKLine, true, false, Qt::Key_Escape, "BitBtn3"},
        {"K-Line searching, method 2, Enter", true, akKLine, false, true, Qt::Key_Return, "BitBtn2"},
        {"K-Line searching, method 2, Esc", true, akKLine, false, true, Qt::Key_Escape, "BitBtn2"},
        {"K-Line searching Enter", true, akKLine, false, false, Qt::Key_Return, "BitBtn4"},
        {"K-Line searching Esc", true, akKLine, false, false, Qt::Key_Escape, "Button6"},
        {"ELM327 Enter", true, akElm327, true, false, Qt::Key_Return, "BitBtn6"},
        {"ELM327 Esc", true, akElm327, true, false, Qt::Key_Escape, "BitBtn6"},
        {"ELM327 searching, method 2, Enter", true, akElm327, false, true, Qt::Key_Return, "BitBtn4"},
        {"ELM327 searching Esc", true, akElm327, false, false, Qt::Key_Escape, "Button6"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that enabled states, page and focus do not carry over
        // from the case before.
        TOptionBox dialog;
        OptionBoxUi& u = dialog.ui();
        Hub().Options.AdapterKind = c.adapter; // the show step takes both from the settings copy
        Hub().Options.InitMethod1 = c.method2 ? 0 : 1;
        // Disabled search buttons are how the dialog looks while a search runs, so no search has
        // to be started.
        u.BitBtn3->setEnabled(c.searchEnabled);
        u.BitBtn6->setEnabled(c.searchEnabled);
        u.PageControl1->setCurrentIndex(c.adapterPage ? 1 : 0);
        dialog.show();
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        // Spies on all push buttons of the dialog, not just the expected one, so that a key
        // pressing a second button is caught too.
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            spies[b->objectName()] = std::make_unique<QSignalSpy>(b, &QPushButton::clicked);
        // Sent to a check box (it ignores the key), so that it travels up as from a focused control.
        QWidget* from = c.adapterPage ? static_cast<QWidget*>(u.RadioButton3) : u.CheckBox3;
        QTest::keyClick(from, c.key);
        for (const auto& [name, spy] : spies)
            EXPECT_EQ(spy->count(), name == QLatin1String(c.pressed) ? 1 : 0)
                << c.what << ": " << name.toStdString();
    }
}

// Focus goes before the page's rule: Enter on this page would otherwise press BitBtn7, but with
// Cancel focused it has to press Cancel, once, and leave the defaults alone.
TEST_F(OptionBoxTest, EnterPressesTheFocusedButton)
{
    box->show();
    ui->BitBtn5->setFocus();
    QSignalSpy cancel(ui->BitBtn5, &QPushButton::clicked);
    QSignalSpy defaults(ui->BitBtn7, &QPushButton::clicked);
    QTest::keyClick(ui->BitBtn5, Qt::Key_Return);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(defaults.count(), 0);
}

TEST_F(OptionBoxTest, SearchAndTuningButtonsUseTheirHooks)
{
    int searches = 0, tunings = 0;
    showAdapterPage();
    ui->BitBtn3->click(); // nothing wired yet: nothing happens
    // Method 1 is chosen, so the tuning button is off, and click() on a disabled button does
    // nothing. Without this line the unwired hook would not be reached.
    ui->BitBtn2->setEnabled(true);
    ui->BitBtn2->click();
    box->Hooks.StartSearch = [&] { ++searches; };
    box->Hooks.StartTuning = [&] { ++tunings; };
    ui->BitBtn3->click();
    ui->BitBtn6->click();
    ui->BitBtn2->click();
    // The K-Line and ELM327 search buttons share StartSearch, which gives 2. The clicks made
    // before the hooks were set are not made up for later.
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(tunings, 1);
    EXPECT_TRUE(box->isVisible());
}

// Cancel during a search calls StopSearch with true, so the port is closed too, and then puts the
// search display back to rest: search button shown and enabled, OK enabled, progress bar hidden.
TEST_F(OptionBoxTest, CancelStopsARunningSearchAndClosesItsPort)
{
    std::vector<bool> stops;
    box->Hooks.SearchRunning = [] { return true; };
    box->Hooks.StopSearch = [&](bool closePort) { stops.push_back(closePort); };
    showAdapterPage();
    // These lines copy the look of a running search by hand, since the hooks only pretend that one
    // is running.
    ui->BitBtn3->setEnabled(false);
    ui->BitBtn3->hide();
    ui->Button6->setEnabled(false);
    ui->ProgressBar2->show();
    ui->BitBtn1->click();
    ASSERT_FALSE(stops.empty());
    // Only the first stop is pinned to true. SearchRunning keeps answering true, so further stops
    // while the dialog closes are allowed.
    EXPECT_TRUE(stops.front());
    EXPECT_TRUE(ui->BitBtn3->isEnabled());
    EXPECT_FALSE(ui->BitBtn3->isHidden());
    EXPECT_TRUE(ui->Button6->isEnabled());
    EXPECT_TRUE(ui->ProgressBar2->isHidden());
    EXPECT_FALSE(ui->BitBtn2->isEnabled()); // method 1 still needs no tuning
}

// Closing the window differs from Cancel: StopSearch gets false, so the port is left open.
// Comparing the whole vector also demands exactly one call.
TEST_F(OptionBoxTest, ClosingStopsASearchWithoutClosingItsPortAndStopsTheTuning)
{
    std::vector<bool> searchStops;
    int tuningStops = 0;
    box->Hooks.SearchRunning = [] { return true; };
    box->Hooks.StopSearch = [&](bool closePort) { searchStops.push_back(closePort); };
    box->Hooks.TuningRunning = [] { return true; };
    box->Hooks.StopTuning = [&] { ++tuningStops; };
    OptionValues stored;
    // Method 2 is stored so that the tuning button has to come back enabled; with method 1 it
    // would be shown again but disabled.
    stored.InitMethod1 = 0;
    storeFile(stored);
    showAdapterPage();
    ui->BitBtn2->hide();
    ui->ProgressBar1->show();
    box->close();
    EXPECT_EQ(searchStops, std::vector<bool>{false});
    EXPECT_EQ(tuningStops, 1);
    EXPECT_FALSE(ui->BitBtn2->isHidden());
    EXPECT_TRUE(ui->BitBtn2->isEnabled());
    EXPECT_TRUE(ui->ProgressBar1->isHidden());
}

// AUTO stands for no single device, so item 0 has no tooltip. For the others the index is the COM
// number and can be passed to device() as it is.
TEST_F(OptionBoxTest, PortItemsShowTheirDevices)
{
    PortMap ports;
    box->showPortDevices(ports);
    for (QComboBox* list : {ui->ComboBox1, ui->ComboBox4}) {
        EXPECT_TRUE(list->itemData(0, Qt::ToolTipRole).toString().isEmpty());
        for (int i : {1, 16, 17, 99})
            EXPECT_EQ(list->itemData(i, Qt::ToolTipRole).toString().toStdString(), ports.device(i)) << i;
        // Choosing an item also has to copy its device to the tooltip of the closed list, where
        // the item's own tooltip is not seen.
        list->setCurrentIndex(1);
        EXPECT_EQ(list->toolTip().toStdString(), ports.device(1));
    }
}

// createOptionBox() makes the dialog once and returns the same one afterwards. Its owner deletes
// it, and the global OptionBox must then become null so that later users do not reach a deleted
// dialog.
TEST_F(OptionBoxTest, OneDialogLivesAsLongAsItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    TOptionBox* first = createOptionBox(owner.get());
    EXPECT_EQ(OptionBox, first);
    EXPECT_EQ(createOptionBox(owner.get()), first);
    owner.reset();
    EXPECT_EQ(OptionBox, nullptr);
}

} // namespace
