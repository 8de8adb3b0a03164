/*
 * Tests the main window against a temporary home folder, with the catalogue, the survey and the
 * other dialogs replaced by hooks that count their calls. A test writes option.cfg, shows the form
 * and then looks at the form, Hub() and the counters. The show step makes the folders, reads the
 * options, copies them to the settings dialog, asks for the adapter once and makes sure of the
 * catalogue; without a readable file it stops early. Hub() and Catalogue() are shared by the whole
 * process, so SetUp resets the fields used here and TearDown removes the hooks.
 */
#include "app/MainFormSurveyView.h"
#include "app/TMainForm.h"
#include "app/TOptionBox.h"
#include "catalogue/CatalogueHooks.h"
#include "frame/FrameTexts.h"
#include "link/FileErrorText.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ZoomAnimation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/FifoInPlace.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// option.cfg image: seventeen little-endian 32-bit fields and one byte (the 14th field).
QByteArray optionImage(const OptionValues& v)
{
    QByteArray bytes;
    // Shifting an unsigned value writes the low byte first on any host. 500 is 0x1F4 and becomes
    // F4 01 00 00.
    auto put32 = [&](int32_t x) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((uint32_t(x) >> (8 * i)) & 0xFF));
    };
    // The order of this list is the file layout. These 13 fields take 13 * 4 = 52 bytes, which
    // puts the single byte at offset 52.
    for (int32_t x : {v.KLinePortIndex, v.KLineBaudIndex, v.InitCycle, v.RequestInterval, v.P3Interval,
                      v.TiniMs, v.UseDtr, v.UseRts, v.InitMethod1, v.ConnectAttempts, v.AdapterKind,
                      v.ElmPortIndex, v.ElmBaudIndex})
        put32(x);
    bytes.append(char(v.ToleranceIndication));
    // Four more fields start at offset 53 with no padding, so the image ends at 52 + 1 + 16 = 69
    // bytes. A plain copy of a struct would usually be padded after the single byte.
    for (int32_t x : {v.LastTreeIndex, v.GraphPoints, v.AutoStart, v.KLineTestMethod})
        put32(x);
    return bytes;
}

// Counts ghosts whether they are shown or hidden, so tests compare with a count taken beforehand
// instead of expecting a fixed number.
int zoomGhosts()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == ZoomAnimation::GhostName;
    return n;
}

// Fixture that owns the temporary home folder, the form and the call counters. The hooks capture
// this object, so they must not outlive the test.
class MainFormTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Set before the form is made, so that its folders, option.cfg and the port map are looked
        // for in the temporary folder and not in the user's own.
        setenv("QUILLMAR_HOME", home.path().toUtf8().constData(), 1);
        MainHub& hub = Hub();
        // Earlier tests leave their values in the shared hub, and a short option file keeps old
        // fields, so each test starts from the defaults.
        hub.Options = OptionValues{};
        hub.UnitType = 0;
        hub.Idle = 0;
        hub.AbsGazVariant = 0;
        hub.SwitchingUnit = 0;

        CatalogueHooks& c = Catalogue();
        // Emptied first, so that a hook not set below is really unset and not left over from
        // another test.
        c = CatalogueHooks{};
        c.ensureCatalogue = [this] { ++calls["ensureCatalogue"]; };
        c.openCatalogue = [this] { ++calls["openCatalogue"]; };
        c.setUpUnit = [this] {
            ++calls["setUpUnit"];
            // Noted during the call, because UnitType is shared and can change again before the
            // test looks at it.
            unitAtSetUp = Hub().UnitType;
        };
        c.surveyRunning = [this] { return surveyRunning; };
        c.startSurvey = [this] {
            ++calls["startSurvey"];
            // The pretend survey runs from here until a test sets the flag back, so a second start
            // can be seen to be refused.
            surveyRunning = true;
        };
        c.cancelSurvey = [this] { ++calls["cancelSurvey"]; };
        c.stopSurveyAndJoin = [this] { ++calls["stopSurveyAndJoin"]; };

        form = std::make_unique<TMainForm>();
        // The dialogs would open modal windows and block the test, so counters take their place.
        TMainForm::Dialogs& d = form->dialogs;
        d.copyOptionsIn = [this] { ++calls["copyOptionsIn"]; };
        d.showOptionBox = [this] { ++calls["showOptionBox"]; };
        d.showAdaptSelect = [this] { ++calls["showAdaptSelect"]; };
        d.showAboutBox = [this] { ++calls["showAboutBox"]; };
        d.showResearch = [this] { ++calls["showResearch"]; };
    }

    void TearDown() override
    {
        // The form goes first, while the hooks it may still call are valid. After that the hooks
        // are emptied, because they point into this test object.
        form.reset();
        Catalogue() = CatalogueHooks{};
        unsetenv("QUILLMAR_HOME");
    }

    // The file is closed and flushed when the local QFile goes out of scope, so the form reads
    // complete contents. A failed ASSERT here leaves only this helper, not the calling test.
    void writeOptions(const QByteArray& bytes)
    {
        QFile file(home.filePath("option.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void showForm()
    {
        form->show();
        form->activateWindow();
    }

    // The error boxes the form raises, caption and text of each, from now on.
    QStringList boxes;
    void recordBoxes()
    {
        boxes.clear();
        form->dialogs.showErrorBox = [this](const QString& caption, const QString& text) {
            // Adds two entries per box, caption then text, so a second box shows up as a list of
            // four.
            boxes << caption << text;
        };
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.get(), Qt::Key(key), modifiers);
    }

    QTemporaryDir home;
    std::unique_ptr<TMainForm> form;
    // Reading a name that was never counted creates it with 0, so a test can expect 0 calls
    // without preparing the entry.
    std::map<std::string, int> calls;
    bool surveyRunning = false;
    // -1 means that setUpUnit has not run; 0 would not do, because it is the code for no unit.
    int unitAtSetUp = -1;
};

// --- layout and texts ---

TEST_F(MainFormTest, ShowsItsControlsWithTheirTexts)
{
    // With a settings file present the show step runs to its end, as in normal use.
    writeOptions(optionImage(OptionValues{}));
    showForm();
    EXPECT_EQ(form->windowTitle(), "Quillmar 1.0");
    EXPECT_EQ(form->size(), QSize(754, 494));

    struct Text
    {
        const char* name;
        const char* text;
        const char* hint;
    };
    const Text buttons[] = {
        {"SpeedButton1", "Определение комплектации", "Определение комплектации автомобиля"},
        {"SpeedButton6", "Отменить опр. комплектации",
         "Отменить процесс определения комплектации автомобиля"},
        {"SpeedButton2", "Выбор блока", "Выбор блока для диагностики"},
        {"SpeedButton3", "Настройки", "Настройки программы"},
        {"SpeedButton4", "О программе", "Информация о программе"},
        {"SpeedButton5", "Реверсинг протокола", ""},
    };
    for (const Text& t : buttons) {
        auto* b = form->findChild<QToolButton*>(t.name);
        ASSERT_NE(b, nullptr) << t.name;
        EXPECT_EQ(b->text(), QString(t.text)) << t.name;
        EXPECT_EQ(b->toolTip(), QString(t.hint)) << t.name;
    }
    // isVisible() is true only if the parents are on screen too, so these checks need the form to
    // be shown first.
    EXPECT_TRUE(form->findChild<QToolButton*>("SpeedButton1")->isVisible());
    EXPECT_FALSE(form->findChild<QToolButton*>("SpeedButton6")->isVisible());
    EXPECT_FALSE(form->findChild<QToolButton*>("SpeedButton5")->isVisible());
    EXPECT_FALSE(form->findChild<QToolButton*>("SpeedButton5")->isEnabled());

    EXPECT_EQ(form->findChild<QCheckBox*>("CheckBox1")->text(), QString("Определять доп . оборудование"));
    EXPECT_EQ(form->findChild<QCheckBox*>("CheckBox2")->text(), QString("Определять блоки на шине CAN"));
    EXPECT_FALSE(form->findChild<QCheckBox*>("CheckBox1")->isChecked());
    EXPECT_EQ(
        form->findChild<QLabel*>("Label10")->text(),
        QString("Подождите! Процесс определения ЭБУ и дополнительного оборудования  займет некоторое время"));
    EXPECT_FALSE(form->findChild<QLabel*>("Label10")->isVisible());
    EXPECT_FALSE(form->findChild<QProgressBar*>("ProgressBar1")->isVisible());

    // Group boxes and captions are searched by text, so their object names are free to change. The
    // leading and double spaces are part of the expected titles.
    QStringList titles;
    for (QGroupBox* g : form->findChildren<QGroupBox*>())
        titles << g->title();
    EXPECT_TRUE(titles.contains("   Автомобиль "));
    EXPECT_TRUE(titles.contains("   Блок управления  двигателем"));
    EXPECT_TRUE(titles.contains("   Дополнительное оборудование"));

    QStringList captions;
    for (QLabel* l : form->findChildren<QLabel*>())
        captions << l->text();
    for (const char* caption :
         {"Модель:", "Контроллер:", "Заводской номер:", "Версия прошивки:",
          "Переход к диагностике блока ----------", "Иммобилайзер:", "Состояние иммо:", "Электропакет:",
          "Идентификатор:", "САУО/САУКУ:", "Усилитель руля:", "Система ABS:", "Система НПБ:"})
        EXPECT_TRUE(captions.contains(caption)) << caption;

    // The arrows wait for a survey result, and neither the yes nor the no mark is shown before
    // one, so a row does not claim anything yet.
    for (const char* name : {"SpeedButton7", "SpeedButton8", "SpeedButton9", "SpeedButton10", "SpeedButton11",
                             "SpeedButton12", "SpeedButton13"})
        EXPECT_FALSE(form->findChild<QToolButton*>(name)->isEnabled()) << name;
    for (const char* name : {"YesIMMO", "NoIMMO", "YesEL", "NoEL", "YesSAUO", "NoSAUO", "YesEUR", "NoEUR",
                             "YesABS", "NoABS", "YesPB", "NoPB"})
        EXPECT_FALSE(form->findChild<QLabel*>(name)->isVisible()) << name;

    auto* status = form->findChild<PanelStatusBar*>("StatusBar1");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->panelCount(), 3);
    EXPECT_EQ(status->panel(0)->width(), 180);
    EXPECT_EQ(status->panel(1)->width(), 300);
}

// --- show step ---

TEST_F(MainFormTest, ShowStepMakesFoldersReadsOptionsAndAsksForTheAdapterOnce)
{
    OptionValues stored;
    stored.RequestInterval = 500;
    stored.AdapterKind = akElm327;
    stored.ElmBaudIndex = 3;
    stored.LastTreeIndex = 12;
    writeOptions(optionImage(stored));
    // Leftovers from a unit window. The show step has to clear them, which would go unnoticed if
    // they were 0 already.
    Hub().UnitType = 5;
    Hub().SwitchingUnit = 1;
    const int ghostsBefore = zoomGhosts();

    showForm();

    EXPECT_TRUE(QDir(home.filePath("INI")).exists());
    EXPECT_TRUE(QDir(home.filePath("LOG")).exists());
    EXPECT_EQ(Hub().ProgramDir, home.path().toStdString() + "/");
    EXPECT_EQ(Hub().Options.RequestInterval, 500);
    EXPECT_EQ(Hub().Options.AdapterKind, akElm327);
    EXPECT_EQ(Hub().Options.ElmBaudIndex, 3);
    EXPECT_EQ(Hub().LastTreeIndex, 12);
    EXPECT_TRUE(OptionFile::available());
    EXPECT_EQ(Hub().UnitType, 0);
    EXPECT_EQ(Hub().SwitchingUnit, 0);
    EXPECT_EQ(calls["copyOptionsIn"], 1);
    EXPECT_EQ(calls["showAdaptSelect"], 1);
    EXPECT_EQ(calls["ensureCatalogue"], 1);
    // A completed show step starts one zoom, counted against the number from before because
    // earlier tests may have left ghosts.
    EXPECT_EQ(zoomGhosts(), ghostsBefore + 1);

    // Shown again (a unit window gave it back): the file is read again, no second adapter question.
    stored.RequestInterval = 700;
    writeOptions(optionImage(stored));
    Hub().UnitType = 9;
    // show() on a visible window does nothing, so the form is hidden first to make the show step
    // run again.
    form->hide();
    showForm();
    EXPECT_EQ(Hub().Options.RequestInterval, 700);
    EXPECT_EQ(Hub().UnitType, 0);
    EXPECT_EQ(calls["copyOptionsIn"], 2);
    EXPECT_EQ(calls["showAdaptSelect"], 1);
    EXPECT_FALSE(form->firstShow());
}

// Without option.cfg the show step makes the folders and then stops: the hub keeps unit 7, nothing
// is copied, asked or loaded, and no zoom runs. firstShow() stays true, so the adapter question is
// put off to the first show that finds a file.
TEST_F(MainFormTest, MissingOptionFileEndsTheShowStepEarly)
{
    Hub().UnitType = 7;
    Hub().SwitchingUnit = 1;
    const int ghostsBefore = zoomGhosts();

    showForm();

    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QDir(home.filePath("INI")).exists());
    EXPECT_TRUE(QDir(home.filePath("LOG")).exists());
    EXPECT_FALSE(OptionFile::available());
    EXPECT_EQ(Hub().Options.RequestInterval, OptionValues{}.RequestInterval);
    EXPECT_EQ(Hub().UnitType, 7);
    EXPECT_EQ(Hub().SwitchingUnit, 1);
    EXPECT_EQ(calls["copyOptionsIn"], 0);
    EXPECT_EQ(calls["showAdaptSelect"], 0);
    EXPECT_EQ(calls["ensureCatalogue"], 0);
    EXPECT_EQ(zoomGhosts(), ghostsBefore);
    EXPECT_TRUE(form->firstShow());

    // Once the file exists, the next show asks for the adapter.
    writeOptions(optionImage(OptionValues{}));
    form->hide();
    showForm();
    EXPECT_EQ(calls["showAdaptSelect"], 1);
    EXPECT_EQ(calls["ensureCatalogue"], 1);
    EXPECT_EQ(Hub().UnitType, 0);
}

// A folder where option.cfg belongs: said once, with its path; otherwise as a missing file.
TEST_F(MainFormTest, FolderInPlaceOfTheOptionFileIsReportedOnce)
{
    ASSERT_TRUE(QDir(home.path()).mkdir("option.cfg"));
    recordBoxes();

    showForm();
    form->hide();
    showForm();

    // Compares the whole list after two shows, so a repeated message would give four entries and
    // fail. The extra parentheses keep the commas of the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(boxes, (QStringList{QString::fromUtf8("ОШИБКА"),
                                  QString::fromUtf8(" На месте файла настроек находится папка\n ") +
                                      home.filePath("option.cfg")}));
    EXPECT_FALSE(OptionFile::available());
    EXPECT_EQ(calls["copyOptionsIn"], 0);
    EXPECT_EQ(calls["showAdaptSelect"], 0);
    EXPECT_TRUE(form->firstShow());
}

// A named pipe where option.cfg belongs: refused at once, said once with its path, otherwise as a missing
// file.
TEST_F(MainFormTest, PipeInPlaceOfTheOptionFileIsRefusedAtOnce)
{
    const QString path = home.filePath("option.cfg");
    // Opening a named pipe for reading normally waits until somebody opens it for writing, which
    // would freeze the window. The form has to see what kind of file it is before it opens it.
    const FifoInPlace pipe(path.toStdString());
    ASSERT_TRUE(pipe.ok());
    recordBoxes();

    showForm();
    // False means that the helper never had to let a waiting reader go.
    EXPECT_FALSE(pipe.released()) << "the show step waited on the pipe";
    form->hide();
    showForm();

    EXPECT_EQ(boxes, (QStringList{QString::fromUtf8(FileErrorText::kCaption),
                                  QString::fromUtf8(FileErrorText::kCannotRead) + "\n " + path}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(OptionFile::available());
    EXPECT_EQ(calls["copyOptionsIn"], 0);
    EXPECT_EQ(calls["showAdaptSelect"], 0);
    EXPECT_TRUE(form->firstShow());
}

// A port map that gives no port (a named pipe, never waited on; a folder; junk) is told once a run with its
// path and why, as option.cfg is, instead of every search ending in "adapter not found" without a word why.
// A map that gives a port among bad lines names the lines it left out; a missing map is no fault.
TEST_F(MainFormTest, APortMapThatCannotBeReadIsToldOnceWithWhy)
{
    enum class Kind { Pipe, Folder, Junk, Missing, Partly };
    // One entry per bad line of the junk written below, with line numbers counted from 1: the
    // first has no COMn= form, the second has the port name COM without a number.
    const QString badLines = " comports.cfg, строка 1: ожидается строка вида COMn=/dev/...\n"
                             " comports.cfg, строка 2: неизвестное имя порта \"COM\" (ожидается COM1..COM99)";
    const struct
    {
        Kind kind;
        const char* text; // none: nothing is told
        QString why;
    } cases[] = {
        {Kind::Pipe, FileErrorText::kCannotRead, FileErrorText::kNotRegularFile},
        {Kind::Folder, FileErrorText::kCannotRead, FileErrorText::kFolderInFilePlace},
        {Kind::Junk, FileErrorText::kCannotRead, badLines},
        {Kind::Missing, nullptr, {}},
        {Kind::Partly, FileErrorText::kLinesSkipped, badLines},
    };
    ASSERT_TRUE(QDir(home.path()).mkpath("INI"));
    const QString path = home.filePath("INI/comports.cfg");
    for (const auto& [kind, text, why] : cases) {
        SCOPED_TRACE(int(kind));
        std::unique_ptr<FifoInPlace> pipe;
        if (kind == Kind::Pipe)
            pipe = std::make_unique<FifoInPlace>(path.toStdString());
        if (kind == Kind::Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        // Partly writes the same two bad lines as Junk and adds a good third one. The explanation
        // is therefore the same, but the heading changes from a file that cannot be read to lines
        // left out.
        if (kind == Kind::Junk || kind == Kind::Partly) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("\x01\xff junk\nCOM=\n") +
                       (kind == Kind::Partly ? "COM3=/dev/ttyUSB7\n" : ""));
        }
        // A new form per case starts the memory of what was already told over again, while the
        // second show on the same form must stay silent. No option.cfg exists here, so the show
        // step ends early and the real adapter question does not open, yet the port map must still
        // be reported.
        form = std::make_unique<TMainForm>();
        recordBoxes();
        showForm();
        form->hide();
        showForm();
        if (pipe) {
            EXPECT_FALSE(pipe->released()) << "the show step waited on the pipe";
        }
        const QStringList box{QString::fromUtf8(FileErrorText::kCaption),
                              QString::fromUtf8(text) + "\n " + path + "\n" + why};
        // For Missing the text is null and the expected list is empty; the box built above is then
        // not compared.
        EXPECT_EQ(boxes, text ? box : QStringList{});
        form.reset();
        pipe.reset();
        // One call clears a folder and the other a file or pipe. The one that does not fit finds
        // nothing to do, so the next case starts with a free path.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
}

// A short file is still read as far as it goes. The first 52 bytes hold the 13 fields up to
// ElmBaudIndex, so the stored GraphPoints of 300 is cut off and the hub keeps its 1200, just as
// LastTreeIndex keeps 33. The rest of the show step runs as with a full file.
TEST_F(MainFormTest, ShortOptionFileKeepsTheFieldsPastItsEnd)
{
    OptionValues stored;
    stored.RequestInterval = 300;
    stored.ElmBaudIndex = 2;
    stored.GraphPoints = 300;
    writeOptions(optionImage(stored).left(52));
    Hub().Options.GraphPoints = 1200;
    Hub().Options.LastTreeIndex = 33;

    showForm();

    EXPECT_EQ(Hub().Options.RequestInterval, 300);
    EXPECT_EQ(Hub().Options.ElmBaudIndex, 2);
    EXPECT_EQ(Hub().Options.GraphPoints, 1200);
    EXPECT_EQ(Hub().Options.LastTreeIndex, 33);
    EXPECT_EQ(calls["showAdaptSelect"], 1);
    EXPECT_EQ(calls["ensureCatalogue"], 1);
}

// KLineTestMethod is the last field, in bytes 65 to 68. It has to read 1 in spite of the eight
// bytes behind it, so extra length neither shifts the fields nor makes the file count as missing.
TEST_F(MainFormTest, LongOptionFileReadsOnlyTheFirst69Bytes)
{
    OptionValues stored;
    stored.KLineTestMethod = 1;
    writeOptions(optionImage(stored) + QByteArray(8, char(0x7F)));
    showForm();
    EXPECT_EQ(Hub().Options.KLineTestMethod, 1);
    EXPECT_EQ(calls["showAdaptSelect"], 1);
}

TEST_F(MainFormTest, ShowStepCopiesTheFileIntoTheSettingsDialog)
{
    // The new form starts with its own dialogs, so the copy into the settings dialog is the real
    // one. Only the adapter question is taken over from the hooks, because it would block.
    TMainForm::Dialogs hooked = form->dialogs;
    form = std::make_unique<TMainForm>();
    form->dialogs.showAdaptSelect = hooked.showAdaptSelect; // the real copy-in, no modal question
    createOptionBox(form.get());
    ASSERT_NE(OptionBox, nullptr);

    OptionValues stored;
    stored.RequestInterval = 500;
    stored.AdapterKind = akElm327;
    stored.ElmBaudIndex = 3;
    writeOptions(optionImage(stored));
    showForm();

    EXPECT_EQ(OptionBox->ui().Edit2->value(), 500);
    EXPECT_TRUE(OptionBox->ui().RadioButton4->isChecked());
    EXPECT_EQ(OptionBox->ui().ComboBox3->currentIndex(), 3);
    EXPECT_EQ(calls["showAdaptSelect"], 1);
    // The form owns the settings dialog, so deleting the form must also set the global pointer
    // back to null.
    form.reset();
    EXPECT_EQ(OptionBox, nullptr);
}

// --- keys ---

TEST_F(MainFormTest, FunctionKeysRunTheirButtonsEvenWhenDisabledOrHidden)
{
    // The function keys call their actions directly and do not click the buttons, so a disabled or
    // hidden button does not block them. F1 is refused through surveyRunning and not through the
    // state of its button.
    writeOptions(optionImage(OptionValues{}));
    showForm();

    press(Qt::Key_F3); // its button is never visible
    EXPECT_EQ(calls["showResearch"], 1);
    press(Qt::Key_F4);
    EXPECT_EQ(calls["showOptionBox"], 1);
    press(Qt::Key_F5);
    EXPECT_EQ(calls["showAboutBox"], 1);

    press(Qt::Key_F1);
    EXPECT_EQ(calls["startSurvey"], 1);
    EXPECT_EQ(Hub().Idle, 0);
    EXPECT_FALSE(form->ui().SpeedButton2->isEnabled());
    EXPECT_FALSE(form->ui().SpeedButton3->isEnabled());

    // While the survey runs: F1 does nothing, F2 opens the catalogue although its button is disabled.
    press(Qt::Key_F1);
    // Still 1: the hook now answers that a survey runs, so the second F1 starts nothing.
    EXPECT_EQ(calls["startSurvey"], 1);
    press(Qt::Key_F2);
    EXPECT_EQ(calls["openCatalogue"], 1);
    press(Qt::Key_F4);
    EXPECT_EQ(calls["showOptionBox"], 2);
}

TEST_F(MainFormTest, KeysWithShiftStatesAndOtherKeysDoNothing)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();
    // When idle, a plain Esc closes the window. This makes the Shift+Esc below a real check,
    // because with Idle at 0 the window would stay open anyway.
    Hub().Idle = 1;

    press(Qt::Key_F1, Qt::ControlModifier);
    press(Qt::Key_F2, Qt::ShiftModifier);
    press(Qt::Key_F5, Qt::AltModifier);
    press(Qt::Key_Escape, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    press(Qt::Key_Return);

    EXPECT_EQ(calls["startSurvey"], 0);
    EXPECT_EQ(calls["openCatalogue"], 0);
    EXPECT_EQ(calls["showAboutBox"], 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormTest, KeysReachTheWindowBeforeItsControls)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();
    QCheckBox* box = form->ui().CheckBox1;
    box->setFocus();
    // Sent to the focused box and not to the form, to show that the window sees keys before its
    // controls do.
    QTest::keyClick(box, Qt::Key_F5);
    EXPECT_EQ(calls["showAboutBox"], 1);
    // Space would tick a focused box; the window swallows it.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(MainFormTest, EscCancelsTheSurveyUntilIdleThenCloses)
{
    // Esc has three outcomes, chosen by the survey and Idle: nothing while not idle and no survey
    // runs, a cancel request while one runs, and closing once the program is idle.
    writeOptions(optionImage(OptionValues{}));
    showForm();
    QSignalSpy closed(form.get(), &TMainForm::closed);

    // Right after start: not idle, nothing runs: the window stays.
    press(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(closed.count(), 0);

    press(Qt::Key_F1);
    press(Qt::Key_Escape);
    // Esc only asks the survey to stop. The window stays until the survey's end step has set Idle.
    EXPECT_EQ(calls["cancelSurvey"], 1);
    EXPECT_TRUE(form->isVisible());

    // The survey's end step makes the program idle; Esc now closes it and waits for the survey.
    surveyRunning = false;
    form->surveyEndDisplay();
    EXPECT_EQ(Hub().Idle, 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(calls["stopSurveyAndJoin"], 1);
}

TEST_F(MainFormTest, AltF4ClosesEvenWhileNotIdle)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();
    QSignalSpy closed(form.get(), &TMainForm::closed);
    // The key goes straight to the form with no window manager in between, so the form itself has
    // to close on it. It must not take the F4 in it for the settings key either.
    press(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(calls["showOptionBox"], 0);
}

TEST_F(MainFormTest, MissingServicesDoNoHarm)
{
    // Empties the hooks that SetUp has filled, so that each call to a service meets an unset one.
    // The form has to check before it calls.
    Catalogue() = CatalogueHooks{};
    form->dialogs = TMainForm::Dialogs{};
    writeOptions(optionImage(OptionValues{}));
    showForm();
    for (int key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Escape})
        press(key);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ui().SpeedButton2->isEnabled()); // no survey was started, so nothing stays disabled
    EXPECT_EQ(Hub().Idle, 0);
}

// --- survey rows ---

TEST_F(MainFormTest, ResultRowsOpenTheUnitTheirCaptionNames)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();

    // The caption alone does not settle the unit here: ABS8.1 gives 36 with AbsGazVariant 1 and 35
    // with 0. The first is opened through the arrow, the second by a double click on the result
    // label, so both ways share the lookup.
    form->resultLabel(SurveyRow::Abs)->setText("ABS8.1");
    Hub().AbsGazVariant = 1;
    form->goToButton(SurveyRow::Abs)->setEnabled(true);
    QTest::mouseClick(form->goToButton(SurveyRow::Abs), Qt::LeftButton);
    EXPECT_EQ(unitAtSetUp, 36);
    Hub().AbsGazVariant = 0;
    QTest::mouseDClick(form->resultLabel(SurveyRow::Abs), Qt::LeftButton);
    EXPECT_EQ(unitAtSetUp, 35);

    form->resultLabel(SurveyRow::PowerSteering)->setText("ЭУРУ (Калуга)");
    form->setRowMark(SurveyRow::PowerSteering, TMainForm::Mark::Found);
    QTest::mouseDClick(form->resultLabel(SurveyRow::PowerSteering), Qt::LeftButton);
    EXPECT_EQ(unitAtSetUp, 24);
    EXPECT_EQ(calls["setUpUnit"], 3);
}

TEST_F(MainFormTest, ARowNamingNoUnitClearsTheUnitCodeAndOpensNothing)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();
    form->resultLabel(SurveyRow::PowerSteering)->setText("Отсутствует");
    form->setRowMark(SurveyRow::PowerSteering, TMainForm::Mark::Missing);
    // A code left from an earlier unit. The failed lookup has to set it to 0, or unit 19 would
    // seem to be chosen.
    Hub().UnitType = 19;
    QTest::mouseDClick(form->resultLabel(SurveyRow::PowerSteering), Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType, 0);

    form->resultLabel(SurveyRow::Engine)->setText("Январь 4 EURO2");
    // A disabled button ignores the mouse, so it is enabled to let the click reach the lookup.
    form->goToButton(SurveyRow::Engine)->setEnabled(true);
    QTest::mouseClick(form->goToButton(SurveyRow::Engine), Qt::LeftButton);
    EXPECT_EQ(Hub().UnitType, 0);
    EXPECT_EQ(calls["setUpUnit"], 0);
    // The catalogue is made sure of before the lookup, whatever the row holds.
    EXPECT_EQ(calls["ensureCatalogue"], 1 + 2);
}

TEST_F(MainFormTest, SurveyStartAndEndDisplay)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();
    MainFormUi& ui = form->ui();
    // Fills texts, marks, an arrow and two status panels first, so that the start display has
    // something to clear.
    ui.Label11->setText("x");
    ui.Label9->setText("x");
    ui.Label34->setText("x");
    form->setRowMark(SurveyRow::Airbag, TMainForm::Mark::Found);
    form->goToButton(SurveyRow::Airbag)->setEnabled(true);
    ui.StatusBar1->setPanelText(0, "COM1");
    ui.StatusBar1->setPanelText(2, "x");

    form->surveyStartDisplay(28);
    EXPECT_FALSE(ui.SpeedButton1->isVisible());
    EXPECT_TRUE(ui.SpeedButton6->isVisible());
    EXPECT_TRUE(ui.ProgressBar1->isVisible());
    EXPECT_TRUE(ui.Label10->isVisible());
    EXPECT_EQ(ui.ProgressBar1->maximum(), 28);
    EXPECT_TRUE(ui.Label11->text().isEmpty());
    EXPECT_TRUE(ui.Label9->text().isEmpty());
    EXPECT_TRUE(ui.Label34->text().isEmpty());
    EXPECT_FALSE(ui.YesPB->isVisible());
    EXPECT_FALSE(ui.SpeedButton12->isEnabled());
    EXPECT_TRUE(ui.StatusBar1->panelText(0).isEmpty());
    EXPECT_TRUE(ui.StatusBar1->panelText(2).isEmpty());
    form->stepProgress();
    // One step after the start gives 1, so the start also sets the bar back to 0 along with its
    // new maximum of 28.
    EXPECT_EQ(ui.ProgressBar1->value(), 1);

    // Disabled by hand because the display was started directly and not with F1. The end display
    // has to enable it again.
    ui.SpeedButton2->setEnabled(false);
    form->surveyEndDisplay();
    EXPECT_TRUE(ui.SpeedButton1->isVisible());
    EXPECT_FALSE(ui.SpeedButton6->isVisible());
    EXPECT_FALSE(ui.ProgressBar1->isVisible());
    EXPECT_FALSE(ui.Label10->isVisible());
    EXPECT_TRUE(ui.SpeedButton2->isEnabled());
    // The end display enables this button but does not show it.
    EXPECT_TRUE(ui.SpeedButton5->isEnabled());
    EXPECT_FALSE(ui.SpeedButton5->isVisible());
    EXPECT_EQ(Hub().Idle, 1);
}

// A row naming a unit this program exchanges nothing with: its arrow is off and looks it, and its tooltip
// says why; the next survey clears the tooltip with the row.
TEST_F(MainFormTest, ArrowOfAUnitWithNoExchangeLooksOffAndSaysWhy)
{
    writeOptions(optionImage(OptionValues{}));
    showForm();
    QAbstractButton* arrow = form->ui().SpeedButton12;
    MainFormSurveyView view(form.get());
    view.setButton(SurveyButton::SpeedButton12, SurveyArrow::On);
    // qWaitFor() runs the event loop while it waits, so the check holds whether the view changes
    // the button at once or through a queued call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrow->isEnabled(); }));
    EXPECT_TRUE(arrow->toolTip().isEmpty());
    // Kept to compare with the picture of the disabled arrow, which has to look different and not
    // only ignore clicks.
    const QImage on = arrow->grab().toImage();

    view.setButton(SurveyButton::SpeedButton12, SurveyArrow::NoExchange);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrow->isEnabled(); }));
    EXPECT_EQ(arrow->toolTip(), QString::fromUtf8(frametexts::kNoExchange));
    EXPECT_NE(arrow->grab().toImage(), on);

    // The next survey starts with every arrow off and no tooltip.
    form->surveyStartDisplay(28);
    // No waiting is needed here, as the form is called directly and changes its own widgets.
    EXPECT_FALSE(arrow->isEnabled());
    EXPECT_TRUE(arrow->toolTip().isEmpty());
}

TEST_F(MainFormTest, Screenshot)
{
    // Skipped unless the variable names a file, so a normal run writes no picture. The labels are
    // filled by hand to show a finished survey with found and missing units side by side.
    const char* path = std::getenv("QUILLMAR_SCREENSHOT");
    if (!path)
        GTEST_SKIP() << "set QUILLMAR_SCREENSHOT to a file name to write one";
    writeOptions(optionImage(OptionValues{}));
    showForm();
    MainFormUi& ui = form->ui();
    ui.CheckBox1->setChecked(true);
    ui.Label9->setText("LADA Priora");
    ui.Label16->setText("2170");
    ui.Label11->setText("M73 EURO3 (Итэлма)");
    ui.Label12->setText("21126-1411020-30");
    ui.Label14->setText("1037394113");
    ui.SpeedButton7->setEnabled(true);
    ui.Label17->setText("АПС6.1");
    form->setRowMark(SurveyRow::Immobilizer, TMainForm::Mark::Found);
    ui.SpeedButton13->setEnabled(true);
    ui.Label18->setText("PRIORA");
    form->setRowMark(SurveyRow::ElectroPackage, TMainForm::Mark::Found);
    ui.SpeedButton8->setEnabled(true);
    for (SurveyRow row : {SurveyRow::Climate, SurveyRow::PowerSteering, SurveyRow::Abs, SurveyRow::Airbag}) {
        form->resultLabel(row)->setText("Отсутствует");
        form->setRowMark(row, TMainForm::Mark::Missing);
    }
    ui.StatusBar1->setPanelText(0, "COM1: /dev/ttyUSB0");
    ui.StatusBar1->setPanelText(1, "ERROR 10: generalReject");
    // save() picks the image format from the file name's suffix, so a name without a known one
    // makes the test fail. The name comes from the environment and is therefore read in the local
    // encoding.
    EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(path)));
}

} // namespace
