#include "EngineSimFixture.h"
#include "ScreenshotProfile.h"
#include "platform/QtText.h"
#include "tests/support/FieldEdits.h"
#include "tests/support/FifoInPlace.h"
#include "tests/support/PaintSpy.h"

#include "decode/EngineTexts.h"
#include "frame/FrameTexts.h"
#include "link/FileErrorText.h"
#include "link/LinkTexts.h"
#include "link/OptionFile.h"
#include "platform/ExchangeLog.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include "tests/support/TestTime.h"
#include "widgets/ScreenScale.h"
#include "widgets/XYPlot.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pixels of the cell drawn in pure red text.
int redPixels(StringGrid* grid, int col, int row)
{
    const QRect rect(0, 0, 120, 30);
    QImage image(rect.size(), QImage::Format_RGB32);
    QPainter p(&image);
    grid->drawCell(p, col, row, rect, StringGrid::CellState{});
    p.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0))
                ++red;
    return red;
}

} // namespace

class EngineWindowTest : public EngineSimFixture
{
  protected:
    void showLiveWindow()
    {
        useAdapter(true);
        startSim(SimMode::KLine);
        makeWindow();
        ecu->show();
    }

    void waitForValues()
    {
        ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
    }

    // One diagnosis run to its values and stopped: the unit log holds its exchanges.
    void logOneRun()
    {
        showLiveWindow();
        ecu->SpeedButton1Click();
        waitForValues();
        stopDiagnosis();
        ASSERT_GT(std::filesystem::file_size(Hub().ProgramDir + "LOG/ecu.log"), 0u);
    }
};

TEST_F(EngineWindowTest, F1StartsEscStopsAndEscClosesOnceIdle)
{
    showLiveWindow();
    QTest::keyClick(ecu.get(), Qt::Key_F1);
    ASSERT_TRUE(ecu->diagnosisRunning());
    EXPECT_FALSE(ecu->ui.SpeedButton1->isEnabled() && ecu->ui.SpeedButton2->isEnabled());
    waitForValues();
    EXPECT_TRUE(ecu->ui.SpeedButton2->isEnabled());
    // A close asked for by the program stops the diagnosis first, then the window goes.
    ecu->close();
    EXPECT_TRUE(ecu->isVisible());
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning() && !ecu->isVisible(); }, testtime::kLongMs));
    ecu->show();
    Hub().Idle = 0;
    sim->clearRecord();
    QTest::keyClick(ecu.get(), Qt::Key_F1);
    ASSERT_TRUE(ecu->diagnosisRunning());
    ASSERT_TRUE(waitFor([this] { return !requestsOf({0x21, 0x01}).empty(); }, testtime::kLongMs));
    QTest::keyClick(ecu.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_EQ(panel(1), t(frametexts::kDiagnosisEnded));
    EXPECT_TRUE(ecu->isVisible());
    QTest::keyClick(ecu.get(), Qt::Key_Escape);
    EXPECT_FALSE(ecu->isVisible());
}

TEST_F(EngineWindowTest, ListPageFillsWithTheSetAndRefreshesLive)
{
    showLiveWindow();
    EXPECT_EQ(ecu->ui.StringGrid1->rowCount(), 4);
    const QStringList names = {QStringLiteral("P0"), QStringLiteral("P9"), QStringLiteral("P3"),
                               QStringLiteral("P10")};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(ecu->ui.StringGrid1->cell(0, r), names[r]);
        EXPECT_EQ(ecu->ui.StringGrid1->cell(1, r), QStringLiteral("---"));
    }
    EXPECT_FALSE(ecu->ui.CheckParamList->isEnabled());
    ecu->SpeedButton1Click();
    waitForValues();
    // Parameter 9 swings on a six-second cycle: the cell shows new values as records arrive.
    const QString first = ecu->ui.StringGrid1->cell(1, 1);
    ASSERT_TRUE(waitFor([&] { return ecu->ui.StringGrid1->cell(1, 1) != first; }, testtime::kLongMs));
    EXPECT_EQ(ecu->ui.StringGrid1->cell(1, 0), QStringLiteral("15"));
    EXPECT_GT(ecu->ui.Chart1->count(), 0);
}

// The identification write and the service records' buttons send nothing: they are off and say why, also
// while a unit answers.
TEST_F(EngineWindowTest, PassportWritesAreOffAndSaySo)
{
    showLiveWindow();
    const QString why = QString::fromUtf8(enginetexts::kNotWrittenHint);
    const auto expectOff = [&] {
        for (const QPushButton* b : {ecu->ui.Button3, ecu->ui.Button5, ecu->ui.Button9}) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(b->toolTip(), why) << b->objectName().toStdString();
        }
    };
    expectOff();
    ecu->SpeedButton1Click();
    waitForValues();
    expectOff();
}

// The commands and the actuator buttons only ask the unit: off before a start and after the stop, on while
// it answers, so that no click waits unsaid for a diagnosis.
TEST_F(EngineWindowTest, RequestButtonsAreOnOnlyWhileTheUnitIsConnected)
{
    showLiveWindow();
    const std::vector<QPushButton*> buttons = {ecu->ui.Button2,  ecu->ui.Button8,  ecu->ui.Button12,
                                               ecu->ui.Button4,  ecu->ui.Button15, ecu->ui.Button16,
                                               ecu->ui.Button1,  ecu->ui.Button11, ecu->ui.BitBtn1,
                                               ecu->ui.Button14, ecu->ui.Button13, ecu->ui.BitBtn6};
    const auto expectEnabled = [&](bool enabled) {
        for (const QPushButton* b : buttons)
            EXPECT_EQ(b->isEnabled(), enabled) << b->objectName().toStdString();
    };
    expectEnabled(false);
    ecu->SpeedButton1Click();
    waitForValues();
    // The values are in before the window has taken in that the unit answers.
    ASSERT_TRUE(waitFor([this] { return ecu->unitConnected(); }, testtime::kLongMs)) << logText();
    expectEnabled(true);
    QTest::keyClick(ecu.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    expectEnabled(false);
}

// The list page during a live diagnosis, with the names of a real unit, for the documentation.
TEST_F(EngineWindowTest, ScreenshotOfTheListPage)
{
    const char* path = std::getenv("QUILLMAR_SCREENSHOT");
    if (!path)
        GTEST_SKIP() << "set QUILLMAR_SCREENSHOT to a file name to write one";
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    for (int k = 0; k < kParams; ++k) {
        const ScreenshotParam& p = kScreenshotParams[k];
        ecu->ParamName[static_cast<size_t>(k)] = QString::fromUtf8(p.name);
        ecu->ParamScale[static_cast<size_t>(k)] = TParamScale{p.min, p.max, p.step, p.decimals, p.kind};
    }
    ecu->ParamScale[9] = TParamScale{110, 150, 10, 0, 0};
    ecu->ParamScale[11] = TParamScale{0, 100, 20, 0, 0};
    ecu->PlotAxisX = 9;
    ecu->PlotAxisY = 11;
    QString set = QStringLiteral("20,");
    for (int k = 0; k < kParams; ++k)
        set += QString::number(k) + u',';
    ecu->ComboList_label = set + QStringLiteral(":0,:0,:0,:0,:0,:0,:0,:0,:");
    ecu->on_min_label = QStringLiteral("0:");
    ecu->on_max_label = QStringLiteral("10:");
    ecu->visio_label = QStringLiteral("1:");
    Hub().ToleranceIndication = 1;
    ecu->resize(1280, 800);
    ecu->show();
    ecu->SpeedButton1Click();
    waitForValues();
    QTest::qWait(4000);
    EXPECT_TRUE(ecu->grab().save(QString::fromLocal8Bit(path)));
}

TEST_F(EngineWindowTest, AlarmedRowsAreRedOnlyWithToleranceIndicationOn)
{
    showLiveWindow();
    ecu->on_min_label = QStringLiteral("0:");
    ecu->on_max_label = QStringLiteral("10:"); // parameter 0 reads 15
    ecu->visio_label = QStringLiteral("1:");
    ecu->hide();
    ecu->show();
    Hub().ToleranceIndication = 1;
    ecu->SpeedButton1Click();
    waitForValues();
    ASSERT_TRUE(waitFor([this] { return ecu->RowAlarm[0] == 1; }, testtime::kLongMs));
    EXPECT_EQ(ecu->RowAlarm[1], 0);
    EXPECT_GT(redPixels(ecu->ui.StringGrid1, 1, 0), 0);
    EXPECT_EQ(redPixels(ecu->ui.StringGrid1, 1, 1), 0);
    Hub().ToleranceIndication = 0;
    EXPECT_EQ(redPixels(ecu->ui.StringGrid1, 1, 0), 0);
}

TEST_F(EngineWindowTest, SaveLogCopiesAndEmptiesOnlyAfterACopy)
{
    const std::string log = Hub().ProgramDir + "LOG/ecu.log";
    ASSERT_NO_FATAL_FAILURE(logOneRun());
    const auto before = std::filesystem::file_size(log);

    ecu->chooseLogFile = [] { return QString(); }; // cancelled
    ecu->SpeedButton3Click();
    EXPECT_EQ(std::filesystem::file_size(log), before);

    const QString target = home.filePath(QStringLiteral("saved.log"));
    ecu->chooseLogFile = [&] { return target; };
    QTest::keyClick(ecu.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(std::filesystem::file_size(target.toStdString()), before);
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
    EXPECT_TRUE(warnings.contains(t(frametexts::kLogSaved)));
}

// The copy cannot be made (its folder is gone, the disk is read-only), written whole (the disk takes no more
// bytes), or is refused (the chosen file is the running log itself, or a file the user made read-only): the
// box says so in the program's words, with the chosen file's path and the reason, and the log and the chosen
// file stay as they were.
TEST_F(EngineWindowTest, SaveLogThatFailsSaysWhyAndWhere)
{
    const std::string log = Hub().ProgramDir + "LOG/ecu.log";
    ASSERT_NO_FATAL_FAILURE(logOneRun());
    const auto before = std::filesystem::file_size(log);
    QStringList boxes;
    ecu->errorBox = [&boxes](const QString& caption, const QString& text, bool) { boxes << caption << text; };
    const QString readOnlyFile = home.filePath(QStringLiteral("kept.log"));
    std::ofstream(readOnlyFile.toStdString()) << "kept\n";
    ASSERT_EQ(::chmod(QFile::encodeName(readOnlyFile).constData(), 0444), 0);
    QDir(home.path()).mkpath(QStringLiteral("shut"));
    struct Case
    {
        const char* why;
        QString target;
        rlim_t room;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"no such folder", home.filePath(QStringLiteral("gone/saved.log")), RLIM_INFINITY,
         FileErrorText::kCannotCreate, FileErrorText::kNoFolder},
        {"full disk", home.filePath(QStringLiteral("saved.log")), 8, FileErrorText::kCannotWrite,
         FileErrorText::kTooLarge},
        {"read-only disk", home.filePath(QStringLiteral("shut/saved.log")), RLIM_INFINITY,
         FileErrorText::kCannotCreate, FileErrorText::kReadOnlyDisk},
        {"the running log", QString::fromStdString(log), RLIM_INFINITY, FileErrorText::kCannotWrite,
         FileErrorText::kRunningLog},
        {"read-only file", readOnlyFile, RLIM_INFINITY, FileErrorText::kCannotWrite,
         FileErrorText::kReadOnlyFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        boxes.clear();
        warnings.clear();
        const std::string kept = readFile(c.target.toStdString());
        ecu->chooseLogFile = [&] { return c.target; };
        {
            const ReadOnlyFolder shut(home.filePath(QStringLiteral("shut")).toStdString());
            ASSERT_TRUE(shut.ok());
            const FileSizeLimit full(c.room);
            ASSERT_TRUE(full.ok());
            ecu->SpeedButton3Click();
        }
        EXPECT_EQ(boxes, (QStringList{t(FileErrorText::kCaption),
                                      t(c.text) + "\n " + c.target + "\n" + t(c.reason)}));
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_EQ(std::filesystem::file_size(log), before);
        EXPECT_EQ(readFile(c.target.toStdString()), kept);
    }
    EXPECT_EQ(QFileInfo(readOnlyFile).permissions() & QFileDevice::WriteOwner, 0);
    // No copy, whole or in part, is left beside them.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.log*")}, QDir::Files),
              QStringList{QStringLiteral("kept.log")});
}

// A named pipe in place of the window's INI file is refused at once, with its path, and the window opens
// as it does without a file.
TEST_F(EngineWindowTest, APipeInPlaceOfTheStateFileIsRefusedAtOnce)
{
    makeWindow();
    const FifoInPlace pipe(ecu->IniFileName.toStdString());
    ASSERT_TRUE(pipe.ok());
    QStringList boxes;
    ecu->errorBox = [&boxes](const QString& caption, const QString& text, bool) { boxes << caption << text; };
    ecu->show();
    ASSERT_TRUE(waitFor([&] { return !boxes.isEmpty(); }, testtime::kLongMs));
    EXPECT_FALSE(pipe.released()) << "the window waited on the pipe";
    EXPECT_EQ(boxes, (QStringList{t(FileErrorText::kCaption),
                                  t(FileErrorText::kCannotRead) + "\n " + ecu->IniFileName}));
    EXPECT_TRUE(ecu->isVisible());
    EXPECT_EQ(ecu->ui.PageControl2->currentIndex(), 0);
}

// The window's state cannot be kept (its INI file is a folder, or the disk takes no more bytes): closing
// says so once, in the program's words with the file's path, and the file from before stays whole.
TEST_F(EngineWindowTest, AStateThatCannotBeSavedIsToldOnClose)
{
    enum class Way { Folder, FullDisk, ReadOnlyFile };
    struct Case
    {
        const char* why;
        Way way;
        const char* reason;
    };
    const Case cases[] = {
        {"folder in the way", Way::Folder, FileErrorText::kFolderInFilePlace},
        {"full disk", Way::FullDisk, FileErrorText::kTooLarge},
        {"read-only file", Way::ReadOnlyFile, FileErrorText::kReadOnlyFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        makeWindow();
        const QString ini = ecu->IniFileName;
        QDir(home.path()).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("LOG"));
        const std::string before = "[TECU]\nActivePage=0\n";
        const bool fileThere = c.way != Way::Folder;
        if (fileThere) {
            QDir(home.path()).mkpath(QStringLiteral("INI"));
            std::ofstream(ini.toStdString()) << before;
        } else {
            QDir(home.path()).mkpath(ini);
        }
        if (c.way == Way::ReadOnlyFile) {
            ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0444), 0);
        }
        ecu->show();
        QStringList boxes;
        ecu->errorBox = [&boxes](const QString& caption, const QString& text, bool) {
            boxes << caption << text;
        };
        ecu->ui.PageControl2->setCurrentIndex(3);
        {
            const FileSizeLimit full(c.way == Way::FullDisk ? 16 : RLIM_INFINITY);
            ASSERT_TRUE(full.ok());
            ecu->close();
        }
        EXPECT_EQ(boxes, (QStringList{t(FileErrorText::kCaption),
                                      t(FileErrorText::kCannotWrite) + "\n " + ini + "\n" + t(c.reason)}));
        EXPECT_EQ(QFileInfo(ini).isDir(), !fileThere);
        if (fileThere) {
            EXPECT_EQ(readFile(ini.toStdString()), before);
        }
        if (c.way == Way::ReadOnlyFile) {
            EXPECT_EQ(QFileInfo(ini).permissions() & QFileDevice::WriteOwner, 0);
        }
        // No half-written file is left beside it.
        EXPECT_EQ(QDir(home.filePath(QStringLiteral("INI"))).entryList(QDir::Files),
                  fileThere ? QStringList{QFileInfo(ini).fileName()} : QStringList{});
        ecu.reset();
    }
}

// A log folder that cannot be written, holding a log from an earlier day: the window says once, with the
// path, that its log cannot be made, the diagnosis goes on, and "Сохранить лог" offers no file and
// says there is nothing to save instead of passing the old log off as this one.
TEST_F(EngineWindowTest, ALogThatCannotBeMadeIsToldAndTheOldOneIsNotSaved)
{
    showLiveWindow();
    const std::string log = Hub().ProgramDir + "LOG/ecu.log";
    std::ofstream(log) << "an earlier day\n";
    QStringList boxes;
    ecu->errorBox = [&boxes](const QString& caption, const QString& text, bool) { boxes << caption << text; };
    int dialogs = 0;
    const QString target = home.filePath(QStringLiteral("saved.log"));
    ecu->chooseLogFile = [&] {
        ++dialogs;
        return target;
    };
    const ReadOnlyFolder readOnly(Hub().ProgramDir + "LOG");
    ASSERT_TRUE(readOnly.ok());
    for (int run = 0; run < 2; ++run) {
        ecu->SpeedButton1Click();
        waitForValues();
        stopDiagnosis();
    }
    EXPECT_EQ(boxes, (QStringList{t(FileErrorText::kCaption), t(FileErrorText::kCannotCreate) + "\n " +
                                                                  QString::fromStdString(log) + "\n" +
                                                                  t(FileErrorText::kReadOnlyDisk)}));
    QTest::keyClick(ecu.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(warnings.value(warnings.size() - 1), t(frametexts::kLogNothingToSave));
    EXPECT_FALSE(warnings.contains(t(frametexts::kLogSaved)));
}

// The disk fills up during a diagnosis: the first failed write is told once, no record is left cut for the
// next one to join, a line marks the gap once there is room again, and the saved log is called incomplete.
TEST_F(EngineWindowTest, AFullDiskDuringADiagnosisLeavesAMarkedGap)
{
    showLiveWindow();
    QStringList boxes;
    ecu->errorBox = [&boxes](const QString& caption, const QString& text, bool) { boxes << caption << text; };
    ecu->SpeedButton1Click();
    waitForValues();
    {
        const FileSizeLimit full(std::filesystem::file_size(Hub().ProgramDir + "LOG/ecu.log") + 20);
        ASSERT_TRUE(full.ok());
        ASSERT_TRUE(waitFor([&boxes] { return !boxes.isEmpty(); }, testtime::kLongMs));
        const auto frames = sim->stats().frames;
        ASSERT_TRUE(waitFor([&] { return sim->stats().frames >= frames + 3; }, testtime::kLongMs));
    }
    const std::string gap(ExchangeLog::kGapLine);
    ASSERT_TRUE(waitFor([&] { return logText().find(gap) != std::string::npos; }, testtime::kLongMs));
    stopDiagnosis();

    const std::string log = Hub().ProgramDir + "LOG/ecu.log";
    EXPECT_EQ(boxes, (QStringList{t(FileErrorText::kCaption), t(FileErrorText::kCannotWrite) + "\n " +
                                                                  QString::fromStdString(log) + "\n" +
                                                                  t(FileErrorText::kTooLarge)}));
    const std::string text = logText();
    EXPECT_EQ(text.find(gap), text.rfind(gap));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        for (const char* record : {"Запрос:", "Ответ:", "Time:"})
            EXPECT_TRUE(line.find(record) == std::string::npos || line.find(record) == 0) << line;

    const QString target = home.filePath(QStringLiteral("saved.log"));
    ecu->chooseLogFile = [&] { return target; };
    ecu->SpeedButton3Click();
    EXPECT_EQ(warnings.value(warnings.size() - 1), t(frametexts::kLogSavedIncomplete));
    EXPECT_EQ(readFile(target.toStdString()), text);
}

// Every message a diagnosis puts in the message panel shows whole, none cut short.
TEST_F(EngineWindowTest, EveryMessageShowsWhole)
{
    makeWindow();
    ecu->show();
    using namespace frametexts;
    for (const char* text : {kFileOpened, kFileOpenError, kConnecting, kDataReceived, kConnectFailed,
                             kDiagnosisEnded, kLinkLostRestoring, kLinkRestored}) {
        ecu->setStatusText(1, t(text));
        EXPECT_EQ(ecu->ui.StatusBar1->panel(1)->text(), t(text));
    }
}

// A unit the adapter cannot reach: the window says whole that the connection failed, and beside it the
// reason the log gives.
TEST_F(EngineWindowTest, AFailedConnectionShowsItsReason)
{
    struct Case
    {
        bool kLine;
        std::string_view reason;
    };
    for (const Case c :
         {Case{true, LinkTexts::kLogConnectFailed}, Case{false, LinkTexts::kLogFastInitFailed}}) {
        SCOPED_TRACE(c.kLine ? "K-Line" : "ELM327");
        useAdapter(c.kLine);
        startSim(c.kLine ? SimMode::KLine : SimMode::Elm327);
        sim->control("fault noanswer always");
        makeWindow();
        ecu->show();
        ecu->SpeedButton1Click();
        ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::scaled(60000)))
            << logText();
        const QString reason = QString::fromUtf8(c.reason.data(), qsizetype(c.reason.size())).trimmed();
        EXPECT_EQ(ecu->ui.StatusBar1->panel(1)->text(), t(frametexts::kConnectFailed));
        // Beside it in the panel that gives way to the window's width: whole, or whole as its tooltip.
        const QLabel* beside = ecu->ui.StatusBar1->panel(2);
        EXPECT_EQ(panel(2), reason);
        EXPECT_TRUE(beside->text() == reason || beside->toolTip() == reason) << qPrintable(beside->text());
        EXPECT_NE(logText().find(reason.toStdString()), std::string::npos) << logText();
        ecu.reset();
        sim->stop();
    }
}

// Saving the log during a diagnosis shows "file opened" in the message panel; the next answers show that
// data comes in again, not that message for the rest of the diagnosis. While the panel shows it, the
// answers do not write it again (each write would wake the window for nothing).
TEST_F(EngineWindowTest, DataReceivedComesBackAfterTheLogIsSavedDuringADiagnosis)
{
    const auto writesOverFrames = [this](uint64_t count) {
        const auto frames = sim->stats().frames;
        EXPECT_TRUE(waitFor([&] { return sim->stats().frames > frames; }, testtime::kLongMs));
        const unsigned before = ecu->messageWrites()->load();
        EXPECT_TRUE(waitFor([&] { return sim->stats().frames > frames + count; }, testtime::kLongMs));
        return ecu->messageWrites()->load() - before;
    };
    showLiveWindow();
    ecu->SpeedButton1Click();
    waitForValues();
    ASSERT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::kLongMs));
    EXPECT_EQ(writesOverFrames(3), 0u);
    ecu->chooseLogFile = [] { return QString(); }; // cancelled
    ecu->SpeedButton3Click();
    EXPECT_EQ(panel(1), t(frametexts::kFileOpened));
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::kLongMs))
        << qPrintable(panel(1));
    EXPECT_EQ(writesOverFrames(3), 0u);
    stopDiagnosis();
}

TEST_F(EngineWindowTest, AdapterMenuSavesTheOptionFileAtOnce)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    const std::string path = Hub().ProgramDir + "option.cfg";
    ASSERT_FALSE(std::filesystem::exists(path));
    ecu->ui.ELM3271->trigger();
    OptionValues read;
    ASSERT_EQ(OptionFile::read(path, read), OptionFile::ReadResult::Ok);
    EXPECT_EQ(read.AdapterKind, akElm327);
    EXPECT_FALSE(Live().KLineAdapter.load());
    EXPECT_EQ(panel(4), QStringLiteral("ELM327"));
    EXPECT_TRUE(ecu->ui.ELM3271->isChecked());
    EXPECT_FALSE(ecu->ui.Kline1->isChecked());
    ecu->ui.Kline1->trigger();
    ASSERT_EQ(OptionFile::read(path, read), OptionFile::ReadResult::Ok);
    EXPECT_EQ(read.AdapterKind, akKLine);
    EXPECT_EQ(panel(4), QStringLiteral("K-Line"));

    ecu->ui.N3->trigger();
    ASSERT_EQ(OptionFile::read(path, read), OptionFile::ReadResult::Ok);
    EXPECT_EQ(read.ToleranceIndication, 1);
    EXPECT_EQ(Hub().ToleranceIndication.load(), 1);
}

TEST_F(EngineWindowTest, TicksBuildTheUserListSetInTickOrder)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    QTest::keyClick(ecu.get(), Qt::Key_0); // the user set
    EXPECT_EQ(ecu->ui.ComboBox4->currentIndex(), 9);
    ASSERT_TRUE(ecu->ui.CheckParamList->isEnabled());
    for (int k : {5, 2, 9})
        ecu->ui.CheckParamList->item(k)->setCheckState(Qt::Checked);
    EXPECT_EQ(ecu->ComboList10, QStringLiteral("3,5,2,9,"));
    EXPECT_EQ(ecu->ui.StringGrid1->cell(0, 0), QStringLiteral("P5"));
    EXPECT_EQ(ecu->ui.StringGrid1->cell(0, 2), QStringLiteral("P9"));
    ecu->ui.CheckParamList->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ecu->ComboList10, QStringLiteral("2,5,9,"));
    EXPECT_EQ(ecu->ui.StringGrid1->rowCount(), 2);
    ecu->Button7Click();
    EXPECT_TRUE(ecu->ComboList10.isEmpty());
    EXPECT_FALSE(ecu->ui.StringGrid1->isVisibleTo(ecu.get()));

    // The user set comes back from the INI file at the next showing.
    ecu->Button6Click();
    EXPECT_EQ(ecu->ListSets[enginewindow::kUserListSet][0], EngineSimFixture::kParams);
    ecu->close();
    ecu->ListSets[enginewindow::kUserListSet].fill(0);
    ecu->ComboList10.clear();
    ecu->show();
    EXPECT_EQ(ecu->ui.ComboBox4->currentIndex(), 9);
    EXPECT_EQ(ecu->ListSets[enginewindow::kUserListSet][0], EngineSimFixture::kParams);
}

// The user clicks the ticks one after another: emptying or filling the set must not move the list under
// the mouse, nor the grid's heading.
TEST_F(EngineWindowTest, AnEmptyListSetLeavesThePageWhereItWas)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    QTest::keyClick(ecu.get(), Qt::Key_0); // the user set
    ecu->Button6Click();
    QApplication::processEvents();
    ASSERT_TRUE(ecu->ui.StringGrid1->isVisibleTo(ecu.get()));
    // Left edges, tops and widths (the heights follow the window's scroll bars).
    const auto places = [this] {
        std::vector<QRect> places;
        for (QWidget* w : std::initializer_list<QWidget*>{ecu->ui.Label6, ecu->ui.CheckParamList,
                                                          ecu->ui.StringGrid2, ecu->ui.ComboBox4})
            places.emplace_back(w->x(), w->y(), w->width(), 0);
        return places;
    };
    const std::vector<QRect> before = places();
    ecu->Button7Click();
    QApplication::processEvents();
    ASSERT_FALSE(ecu->ui.StringGrid1->isVisibleTo(ecu.get()));
    EXPECT_EQ(places(), before);
}

TEST_F(EngineWindowTest, ATextParameterIsRefusedAsAPlotAxis)
{
    useAdapter(true);
    makeWindow();
    ecu->ParamScale[4].Kind = TParamScale::Text;
    ecu->show();
    ecu->ui.Chart1->addPoint(1, 1);
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    ecu->ui.ComboBox3->setCurrentIndex(4);
    ecu->SelectPlotAxisX();
    EXPECT_EQ(ecu->ui.ComboBox3->currentIndex(), 0);
    EXPECT_EQ(ecu->ui.Chart1->count(), 0);
}

TEST_F(EngineWindowTest, AltF4StopsTheDiagnosisAndKeepsTheWindow)
{
    showLiveWindow();
    ecu->setCommand(1); // pressed while idle: not carried into the next diagnosis
    ecu->SpeedButton1Click();
    EXPECT_EQ(ecu->Commands.CommandCode.load(), 0);
    waitForValues();
    QTest::keyClick(ecu.get(), Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_TRUE(ecu->isVisible());
    EXPECT_TRUE(requestsOf({0x14, 0x00, 0x00}).empty());
}

TEST_F(EngineWindowTest, TheCanUnitWithTheKLineAdapterOnlyTellsTheUser)
{
    Hub().UnitType = 27;
    useAdapter(true);
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_TRUE(warnings.contains(t(frametexts::kElmOnly)));
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(EngineWindowTest, ShowingTwiceGivesTheSameState)
{
    useAdapter(true);
    makeWindow();
    ecu->visio_label = QStringLiteral("1:0:1:");
    ecu->on_max_label = QStringLiteral("<:5,5:");
    ecu->show();
    const auto flags = ecu->ToleranceFlag;
    const auto sets = ecu->ListSets;
    const QString firstRow = ecu->ui.StringGrid1->cell(0, 0);
    ecu->close();
    ecu->show();
    EXPECT_EQ(ecu->ToleranceFlag, flags);
    EXPECT_EQ(ecu->ListSets, sets);
    EXPECT_EQ(ecu->ui.StringGrid1->cell(0, 0), firstRow);
    EXPECT_FLOAT_EQ(ecu->Tolerance[0][1][1], 5.5f);
    EXPECT_FLOAT_EQ(ecu->Model.with([](const EngineData& d) { return d.Limits.Tolerance[0][1][1]; }), 5.5f);
}

// The actuator's controls stay where they are whatever its state says: a click aimed at a button finds it.
TEST_F(EngineWindowTest, ActuatorControlsKeepTheirPlaceWhateverTheStateSays)
{
    useAdapter(true);
    makeWindow();
    ecu->resize(1280, 1000);
    ecu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ecu.get()));
    for (int page : {0, 1}) {
        ecu->ui.PageControl2->setCurrentIndex(page);
        QLabel* state = page == 0 ? ecu->ui.Label3 : ecu->ui.Label4;
        QWidget* on = page == 0 ? static_cast<QWidget*>(ecu->ui.Button1) : ecu->ui.Button14;
        QApplication::processEvents();
        const QRect before = on->geometry();
        for (const char* text : {"Выключено", "Включено", "1500  об/мин", "---"}) {
            state->setText(QString::fromUtf8(text));
            QApplication::processEvents();
            EXPECT_EQ(on->geometry(), before) << "page " << page << ": " << text;
        }
    }
}

TEST_F(EngineWindowTest, ANinthUserGraphIsRefusedAndItsTickTakenBack)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    ecu->ui.ComboBox5->setCurrentIndex(9);
    ecu->BuildGraphPage();
    ASSERT_TRUE(ecu->ui.CheckParamList1->isEnabled());
    for (int k = 0; k < 8; ++k)
        ecu->ui.CheckParamList1->item(k)->setCheckState(Qt::Checked);
    EXPECT_EQ(ecu->ComboList9, QStringLiteral("8,0,1,2,3,4,5,6,7,"));
    bool boxShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    ecu->ui.CheckParamList1->item(12)->setCheckState(Qt::Checked);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(ecu->ui.CheckParamList1->item(12)->checkState(), Qt::Unchecked);
    EXPECT_EQ(ecu->ComboList9, QStringLiteral("8,0,1,2,3,4,5,6,7,"));
    // Taking one out moves the later chart modes up.
    ecu->GraphMode[enginewindow::kUserGraphSet][7] = 2;
    ecu->ui.CheckParamList1->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ecu->ComboList9, QStringLiteral("7,0,1,2,4,5,6,7,"));
    EXPECT_EQ(ecu->GraphMode[enginewindow::kUserGraphSet][6], 2);
    EXPECT_EQ(ecu->GraphMode[enginewindow::kUserGraphSet][7], 0);
}

TEST_F(EngineWindowTest, PlotPointsFollowTheValueWords)
{
    useAdapter(true);
    makeWindow();
    ecu->PlotAxisX = 1;
    ecu->PlotAxisY = 2;
    ecu->show();
    struct Case
    {
        const char* x;
        const char* y;
        double px, py;
    };
    const Case cases[] = {
        {"стоп", "Альт.", 1, 0},
        {"12,5", "ошибка", 12.5, 0},
        {"да", "---", 1, 0},
        {"выкл.", "-3", 0, -3},
    };
    for (const Case& c : cases) {
        ecu->Model.with([&](EngineData& d) {
            d.ValueText[1] = c.x;
            d.ValueText[2] = c.y;
        });
        ecu->ShowParameters();
        const QPointF p = ecu->ui.Chart1->point(ecu->ui.Chart1->count() - 1);
        EXPECT_DOUBLE_EQ(p.x(), c.px) << c.x;
        EXPECT_DOUBLE_EQ(p.y(), c.py) << c.y;
    }
}

// Nothing typed into the identification fields could be written to the unit: they show what was read and
// take no typing, pasting or deleting, and no note beside them promises a write with another adapter.
TEST_F(EngineWindowTest, IdentificationFieldsAreReadOnly)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    QTest::keyClick(ecu.get(), Qt::Key_4, Qt::ControlModifier); // the passport page
    ASSERT_EQ(ecu->ui.PageControl2->currentIndex(), 3);
    for (QLineEdit* field : {ecu->ui.Edit1, ecu->ui.Edit2, ecu->ui.Edit3, ecu->ui.Edit4, ecu->ui.Edit5}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(field->isReadOnly());
        field->setFocus();
        field->setText(QStringLiteral("2109"));
        QApplication::clipboard()->setText(QStringLiteral("XTA"));
        QTest::keyClicks(field, QStringLiteral("7777"));
        const std::pair<Qt::Key, Qt::KeyboardModifier> edits[] = {{Qt::Key_Backspace, Qt::NoModifier},
                                                                  {Qt::Key_Delete, Qt::NoModifier},
                                                                  {Qt::Key_V, Qt::ControlModifier},
                                                                  {Qt::Key_X, Qt::ControlModifier}};
        for (const auto& [key, mods] : edits)
            QTest::keyClick(field, key, mods);
        EXPECT_EQ(field->text(), QStringLiteral("2109"));
    }
    // Digits on this page act on nothing.
    EXPECT_EQ(ecu->ui.ComboBox4->currentIndex(), 0);
    for (const QLabel* label : ecu->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("ELM327"))) << label->objectName().toStdString();
}

// What the identification fields show can still be selected and copied, and the window's F-keys and Esc
// act from inside them.
TEST_F(EngineWindowTest, IdentificationFieldKeepsItsReadingKeys)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    ecu->activateWindow();
    QTest::keyClick(ecu.get(), Qt::Key_4, Qt::ControlModifier); // the passport page
    ASSERT_EQ(ecu->ui.PageControl2->currentIndex(), 3);
    ecu->ui.Edit1->setFocus();
    ecu->ui.Edit1->setText(kFieldEditStart);
    QApplication::clipboard()->clear();
    QTest::keyClick(ecu->ui.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ecu->ui.Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), kFieldEditStart);
    EXPECT_EQ(ecu->ui.PageControl2->currentIndex(), 3);
    Hub().Idle = 1;
    QTest::keyClick(ecu->ui.Edit1, Qt::Key_Escape); // idle: closes the window
    EXPECT_FALSE(ecu->isVisible());
}

TEST_F(EngineWindowTest, PageKeysActOnlyWhereTheyBelong)
{
    useAdapter(true);
    makeWindow();
    ecu->TabSheet5Visible = false;
    ecu->show();
    // Digits choose the list set on the list page.
    QTest::keyClick(ecu.get(), Qt::Key_3);
    EXPECT_EQ(ecu->ui.ComboBox4->currentIndex(), 2);
    // Ctrl+5 with the tab hidden does nothing; Ctrl+3 shows the trouble codes, where digits do nothing.
    QTest::keyClick(ecu.get(), Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(ecu->ui.PageControl2->currentIndex(), 0);
    QTest::keyClick(ecu.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(ecu->ui.PageControl2->currentIndex(), 2);
    EXPECT_EQ(ecu->Model.ActivePage.load(), 2);
    QTest::keyClick(ecu.get(), Qt::Key_5);
    EXPECT_EQ(ecu->ui.ComboBox4->currentIndex(), 2);
    // D on the list page presses the switch-on button of an on/off actuator, which is on only while a unit
    // is connected.
    QTest::keyClick(ecu.get(), Qt::Key_1, Qt::ControlModifier);
    QSignalSpy clicks(ecu->ui.Button1, &QPushButton::clicked);
    QTest::keyClick(ecu.get(), Qt::Key_D);
    EXPECT_EQ(clicks.count(), 0);
    ecu->setUnitConnected(true);
    QTest::keyClick(ecu.get(), Qt::Key_D);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(ecu->ui.ComboBox1->hasFocus() || !ecu->isActiveWindow());
}

TEST_F(EngineWindowTest, SettingsMenuShowsTheAdapterAndToleranceChoices)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    ecu->ui.RxPopupMenu1->popup(QPoint(10, 10));
    ASSERT_TRUE(waitFor([this] { return ecu->ui.RxPopupMenu1->isVisible(); }, testtime::kLongMs));
    EXPECT_TRUE(ecu->ui.Kline1->isChecked());
    EXPECT_FALSE(ecu->ui.ELM3271->isChecked());
    const QSize item = ecu->ui.RxPopupMenu1->actionGeometry(ecu->ui.N1).size();
    EXPECT_EQ(item.height(), ScreenScale::scaled(20));
    EXPECT_EQ(ecu->ui.RxPopupMenu1->actionGeometry(ecu->ui.N5).height(), 5);
    if (const char* path = std::getenv("QUILLMAR_MENU_SCREENSHOT"))
        ecu->ui.RxPopupMenu1->grab().save(QString::fromLocal8Bit(path));
    ecu->ui.RxPopupMenu1->close();
}

// A refresh paints again only the value cells whose text or alarm changed: a value that stays as it was
// paints nothing, one that changes paints its own cell.
TEST_F(EngineWindowTest, ARefreshRepaintsOnlyTheCellsThatChanged)
{
    useAdapter(true);
    makeWindow();
    ecu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ecu.get()));
    ecu->ui.PageControl2->setCurrentIndex(0);
    ecu->ui.ComboBox4->setCurrentIndex(9);
    ecu->Button6Click(); // the user set with every parameter
    StringGrid* grid = ecu->ui.StringGrid1;
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->cell(0, 2), QStringLiteral("P2"));
    const auto refresh = [&](const char* third, int alarm) {
        ecu->Model.with([&](EngineData& d) {
            d.ValueText[2] = third;
            d.LimitAlarm[2] = alarm;
        });
        ecu->ShowParameters();
    };
    refresh("1,5", 0);
    // The grid lays out its new rows on a timer: let that and its paint pass first.
    PaintSpy settling(grid->viewport());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settling.reset();
        QApplication::processEvents();
        return settling.count == 0;
    }));

    PaintSpy paints(grid->viewport());
    refresh("1,5", 0);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);

    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    for (const auto& [text, alarm] : {std::pair{"2,5", 0}, std::pair{"2,5", 1}}) {
        SCOPED_TRACE(text + std::to_string(alarm));
        paints.reset();
        refresh(text, alarm);
        QApplication::processEvents();
        EXPECT_GE(paints.count, 1);
        EXPECT_TRUE(cell.contains(paints.region.boundingRect()));
    }
}
