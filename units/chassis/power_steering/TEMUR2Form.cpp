/*
 * Runs a steering unit's window with five live charts. The constructor builds the widgets and
 * registers what is blanked on a reset, makeThread completes the setup of the polling thread, and
 * decoded answers come back to apply, which stores the value texts and refreshes the charts,
 * labels and code grid.
 */
#include "units/chassis/power_steering/TEMUR2Form.h"

#include "frame/UnitDisplayDecoder.h"
#include "units/chassis/power_steering/EMUR2Thread.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "units/chassis/power_steering/EMURTexts.h"

#include <QLabel>
#include <QPushButton>

TEMUR2Form* EMUR2Form = nullptr;

namespace {

constexpr int kDesignHeight = 470;

} // namespace

TEMUR2Form::TEMUR2Form(QWidget* parent)
    : EMURChartForm(Frame{"EMUR2Form", pages(std::span(emurformtexts::kPages).first(2)),
                          /*HasProgressBar=*/true, "mando"},
                    emurformtexts::kCharts25, kDesignHeight, parent)
{
    setWindowTitle(QString::fromUtf8(emurformtexts::kCaption25));
    EMUR2FormUi::setupUi(charts.SidePanel);
    // The unit has no reset command.
    charts.Button2->hide();
    charts.Button2->setEnabled(false);
    readOuts().labels(Identification, "");
    readOuts().label(Parametr6, emurformtexts::kNoValue);
    readOuts().also([this] { ValueText.fill({}); });
}

// The thread reads the window's members, which go before the frame's destructor runs.
TEMUR2Form::~TEMUR2Form()
{
    stopAndJoinThread();
}

std::unique_ptr<UnitPollingThread> TEMUR2Form::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = EMUR2Thread::Address;
    base.Unit.ConnectedLine = emurtexts::kConnected;
    base.Pipelined = true;
    base.Answer.Sources = {EMUR2Thread::Address};
    base.Answer.Decoder = displayDecoder(this, &EMUR2AnswerCheck::decode);
    return std::make_unique<EMUR2Thread>(std::move(base), ChartTimeStep, CommandCode, ActivePage);
}

void TEMUR2Form::apply(const Emur2Decoded& answer)
{
    // Each part of an answer is optional, and a part it lacks leaves the window as it was.
    if (answer.Status) {
        std::copy(answer.Status->begin(), answer.Status->end(), ValueText.begin());
        ShowParameters();
    }
    // Labels carry even numbers from 2 up: 2 goes to index 0, 4 to 1, 6 to 2. A label of 0 would
    // end far outside the array.
    for (const auto& [label, text] : answer.Identification)
        Identification[static_cast<size_t>(label / 2 - 1)]->setText(QString::fromStdString(text));
    if (answer.Codes)
        showCodes(*answer.Codes);
}

void TEMUR2Form::ShowParameters()
{
    // The new texts are already in ValueText here, so a hidden page or a pause costs only the
    // drawing.
    if (!plotting())
        return;
    Parametr6->setText(QString::fromStdString(ValueText[0]));
    plot(std::span<const std::string>(ValueText).subspan(1, emurformtexts::kCharts25.size()));
}
