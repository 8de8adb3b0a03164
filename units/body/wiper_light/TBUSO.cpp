/*
 * Runs the window: it turns button clicks into commands for the polling thread and shows the
 * decoded answers. makeThread sets up the answer path, where the decoder updates the command flags
 * and apply then refreshes only the parts an answer holds. unitLevel_ and levelPicked_ together
 * decide whether a status record may move ComboBox2. The command members are shared with the
 * thread, so it has to be joined before they are destroyed.
 */
#include "units/body/wiper_light/TBUSO.h"

#include "forms/FormParts.h"
#include "frame/FrameTexts.h"
#include "frame/UnitDisplayDecoder.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "units/body/wiper_light/BUSOThread.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/BusoTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TBUSO* BUSO = nullptr;

TBUSO::TBUSO(QWidget* parent)
    : UnitWindow(Frame{"BUSO", pages(busoformtexts::kPages),
                       /*HasProgressBar=*/true, "buso"},
                 parent)
{
    setWindowTitle(t(busoformtexts::kCaption));
    // Has to come before the connections, addUnitControls and listReadOuts, which all use the
    // pointers it fills.
    BusoFormUi::setupUi(ui.Page);
    registerCommands({&CommandCode, &WiperLeverAuto, &WriteResult});
    trackRequest(CommandCode, {{ClearCodes, frametexts::kRequestNotSent},
                               {ActuatorTest, frametexts::kRequestNotSent},
                               {WriteLevel, busotexts::kWriteFailed}});
    connect(Button1, &QPushButton::clicked, this, &TBUSO::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TBUSO::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TBUSO::Button4Click);
    // activated is emitted only for a choice by the user, so the setCurrentIndex call in
    // showStatus does not count as a pick.
    connect(ComboBox2, &QComboBox::activated, this, &TBUSO::ComboBox2Select);
    addUnitControls({Button1, Button3, Button4});
    listReadOuts();
}

// The threads use the command members, which go before the frame's destructor runs.
TBUSO::~TBUSO()
{
    stopAndJoinThread();
}

void TBUSO::resetOnShow()
{
    // The grid was created with as many rows as kStringGrid4Rows has names, which keeps the index
    // in range.
    for (int r = 0; r < StringGrid4->rowCount(); ++r) {
        StringGrid4->setCell(0, r, t(busoformtexts::kStringGrid4Rows[static_cast<size_t>(r)]));
        StringGrid4->setCell(1, r, t(busoformtexts::kNoValue));
    }
    for (int r = 0; r < StringGrid2->rowCount(); ++r) {
        StringGrid2->setCell(0, r, t(busoformtexts::kStringGrid2Rows[static_cast<size_t>(r)]));
        StringGrid2->setCell(1, r, t(busoformtexts::kNoValue));
    }
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        StringGrid1->clearRow(r);
    // With no level known and no pick pending, the next status record that holds a level sets
    // ComboBox2.
    unitLevel_ = -1;
    levelPicked_ = false;
}

void TBUSO::listReadOuts()
{
    readOuts().column(StringGrid4, 1, busoformtexts::kNoValue);
    readOuts().column(StringGrid2, 1, busoformtexts::kNoValue);
    readOuts().labels(Parametr, busoformtexts::kNoValue);
    // The level state is reset together with the read-outs, so that a pick is not measured against
    // a level no longer shown.
    readOuts().also([this] {
        unitLevel_ = -1;
        levelPicked_ = false;
    });
}

// The exchange-time lines pause only while "Сохранить лог" has the log; the link starts with them paused.
void TBUSO::resetOnStart()
{
    COMPortFunc.LogEnabled = 1;
}

std::unique_ptr<UnitPollingThread> TBUSO::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = BUSOThread::Address;
    base.Unit.ExchangeTimeOnlyWhileLogging = true;
    base.Unit.NamingReads = BusoNamingReads;
    base.Answer.Sources = {BUSOThread::Address};
    // The flags the polling thread reads are set on the answer thread, before the exchange returns.
    auto check = std::make_shared<BUSOAnswerCheck>();
    // The decoder runs outside the window's thread, so it captures only the shared check, the
    // command flags and the atomic page number, and touches no widget.
    BusoCommands* flags = this;
    const std::atomic<int>* page = &ActivePage;
    base.Answer.Decoder = displayDecoder(this, [check, flags, page](const AnswerPayload& payload) {
        // The page is loaded anew for each answer, so decoding follows a page change without a new
        // thread.
        BusoDecoded decoded = check->decode(payload, page->load());
        // An answer that says nothing about a flag leaves its earlier value in place.
        if (decoded.WriteResult)
            flags->WriteResult = *decoded.WriteResult;
        if (decoded.WiperLeverAuto)
            flags->WiperLeverAuto = *decoded.WiperLeverAuto;
        return decoded;
    });
    auto thread = std::make_unique<BUSOThread>(std::move(base), *this, ActivePage);
    thread->onLevelSent = [this](int level) { levelWriteSent(level); };
    return thread;
}

// ---- Buttons ------------------------------------------------------------------------------------------

void TBUSO::Button1Click()
{
    ask(ClearCodes);
}

// The test item and the level go with the command as they stand at the click.
void TBUSO::Button3Click()
{
    // The index itself is the argument, so the order of kTestItems is part of the command: the
    // third item gives 2.
    ask(ActuatorTest, ComboBox1->currentIndex());
}

void TBUSO::Button4Click()
{
    ask(WriteLevel, ComboBox2->currentIndex());
}

void TBUSO::ComboBox2Select(int index)
{
    // Choosing the unit's own level again cancels the pick: with the unit at 2, choosing 3 sets
    // the flag and going back to 2 clears it. Before the first status record unitLevel_ is -1, so
    // any item counts as a pick.
    levelPicked_ = index != unitLevel_;
}

void TBUSO::levelWriteSent(int level)
{
    // If level 1 was sent but the list now stands at 3, the pick stays and status records do not
    // overwrite it.
    if (ComboBox2->currentIndex() == level)
        levelPicked_ = false;
}

// ---- Display ------------------------------------------------------------------------------------------

void TBUSO::apply(const BusoDecoded& answer)
{
    // The parts are tested independently, so one answer may refresh several of them, and one with
    // none changes nothing.
    if (answer.Status)
        showStatus(*answer.Status);
    if (answer.Identification)
        showIdentification(*answer.Identification);
    if (answer.Codes)
        showCodes(*answer.Codes);
}

void TBUSO::showStatus(const BusoStatus& status)
{
    // Row r of the record's texts goes to grid row r, so BusoStatusRows and kStringGrid4Rows must
    // keep the same order.
    for (size_t r = 0; r < status.Rows.size(); ++r)
        StringGrid4->setCell(1, static_cast<int>(r), t(status.Rows[r]));
    for (size_t i = 0; i < status.Readouts.size(); ++i)
        Parametr[i]->setText(t(status.Readouts[i]));
    unitLevel_ = status.Level;
    // A level of -1 must not reach setCurrentIndex: it would empty the choice, and Button4Click
    // would then pass -1 as the level.
    if (!levelPicked_ && status.Level >= 0)
        ComboBox2->setCurrentIndex(status.Level);
}

void TBUSO::showIdentification(const std::array<std::string, 4>& rows)
{
    for (size_t r = 0; r < rows.size(); ++r)
        StringGrid2->setCell(1, static_cast<int>(r), t(rows[r]));
}

void TBUSO::showCodes(const std::vector<BusoCodeRow>& rows)
{
    // The count is set first so that each row written below exists and rows of a longer earlier
    // list disappear.
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        StringGrid1->setCell(0, static_cast<int>(r), t(rows[r].Code));
        StringGrid1->setCell(1, static_cast<int>(r), t(rows[r].Text));
    }
}
