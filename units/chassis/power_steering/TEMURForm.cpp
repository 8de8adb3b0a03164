/*
 * Drives a steering unit's window with seven charts, whose meaning depends on the record layout.
 * The polling thread made here delivers decoded answers to apply, which sets the charts for the
 * layout, merges the new texts into ValueText and only then redraws from it. ValueText keeps what
 * an answer does not carry, so it has to be cleared together with the read-outs.
 */
#include "units/chassis/power_steering/TEMURForm.h"

#include "forms/UnitFormParts.h"
#include "forms/UnitFrameUi.h"
#include "frame/UnitDisplayDecoder.h"
#include "platform/QtText.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "units/chassis/power_steering/EMURTexts.h"
#include "units/chassis/power_steering/EMURThread.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TEMURForm* EMURForm = nullptr;

namespace {

constexpr int kDesignHeight = 520; // seven charts
constexpr size_t kPanel5 = 4;
constexpr size_t kFirstChartText = 4;
// The value texts of the read-outs beside the charts: speeds, voltage, radiator temperature, errors.
constexpr std::array<size_t, 5> kSideTexts = {0, 1, 2, 11, 12};
// The passport grid's column 1: the passport texts, then the two checksums.
constexpr std::array<size_t, 8> kPassportTexts = {15, 16, 17, 18, 19, 20, 13, 14};
constexpr size_t kAlarmLamps = 4; // lamps 4 and 5 light red, the others green
// Layout 1 fills value texts 4..8 only and leaves "---" in 9 and 10, so the last two charts have
// nothing to draw.
constexpr size_t kLayout1Charts = 5;

} // namespace

TEMURForm::TEMURForm(QWidget* parent)
    : EMURChartForm(Frame{"EMURForm", pages(emurformtexts::kPages), /*HasProgressBar=*/true, "emur"},
                    emurformtexts::kCharts24, kDesignHeight, parent)
{
    setWindowTitle(QString::fromUtf8(emurformtexts::kCaption24));
    // The grids go on the third page, so the page list given to the frame needs at least three
    // entries.
    EMURFormUi::setupUi(charts.SidePanel, ui.Page.at(2));
    charts.Panel[kPanel5]->setToolTip(QString::fromUtf8(emurformtexts::kPanel5Hint24));
    addUnitControls({charts.Button2});
    readOuts().column(StringGrid4, 1, emurformtexts::kNoValue);
    readOuts().column(StringGrid2, 1, emurformtexts::kNoValue);
    readOuts().labels(SideParametr, emurformtexts::kNoValue);
    // apply() replaces single texts, so an old one left in ValueText would be drawn again with the
    // next answer. Mode bits of 0 put out the lamps.
    readOuts().also([this] {
        ValueText.fill({});
        showLamps(0);
    });
}

TEMURForm::~TEMURForm()
{
    // The base destructor stops the thread too, but by then the members of this class are gone.
    stopAndJoinThread();
}

void TEMURForm::resetOnShow()
{
    // Called from FormShow, so the values of an earlier diagnosis do not stay in the two grids
    // when the window is shown again.
    EMURChartForm::resetOnShow();
    UnitFrameUi::writeRows(StringGrid4, emurformtexts::kStringGrid4Rows, emurformtexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, emurformtexts::kStringGrid2Rows, emurformtexts::kNoValue);
}

void TEMURForm::ShowParameters()
{
    if (!plotting())
        return;
    for (size_t i = 0; i < kSideTexts.size(); ++i)
        SideParametr[i]->setText(QString::fromStdString(ValueText[kSideTexts[i]]));
    // Takes texts 4..10, one for each of the seven charts.
    plot(std::span<const std::string>(ValueText).subspan(kFirstChartText, emurformtexts::kCharts24.size()));
}

std::unique_ptr<UnitPollingThread> TEMURForm::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = EMURThread::Address;
    base.Unit.SecondAddress = EMURThread::SecondAddress;
    base.Unit.ConnectedLine = emurtexts::kConnected;
    base.Pipelined = true;
    // Answers from both addresses are accepted, because the unit may have been woken at the second
    // one.
    base.Answer.Sources = {EMURThread::Address, EMURThread::SecondAddress};
    // The layout is recognised anew in every diagnosis.
    auto check = std::make_shared<EMURAnswerCheck>();
    // The lambda shares ownership of the check, which therefore lives as long as the decoder and
    // can carry the recognised layout from one answer to the next.
    base.Answer.Decoder = displayDecoder(this, [check](const AnswerPayload& p) { return check->decode(p); });
    return std::make_unique<EMURThread>(std::move(base), ChartTimeStep, CommandCode, ActivePage);
}

void TEMURForm::apply(const EmurDecoded& answer)
{
    // The layout goes first so that the new values are plotted on charts already set up for them.
    if (answer.Layout)
        SetVariantLayout(*answer.Layout);
    for (const auto& [text, value] : answer.Texts)
        ValueText[static_cast<size_t>(text)] = value;
    // Has to follow the loop above, since the read-outs, charts and passport rows are drawn from
    // ValueText.
    if (answer.ShowParameters)
        SyncShowParameters(answer.ModeBits, answer.ConfigBits);
    if (answer.Codes)
        showCodes(*answer.Codes);
}

void TEMURForm::SetVariantLayout(int layout)
{
    using namespace emurformtexts;
    if (layout == 0)
        applyLayout(kLayout0);
    else if (layout == 1)
        applyLayout(std::span(kLayout2).first(kLayout1Charts));
    else
        applyLayout(kLayout2);
}

void TEMURForm::SyncShowParameters(uint8_t modeBits, uint8_t configBits)
{
    // This may return without drawing; the lamps, the passport and the equipment below are brought
    // up to date regardless.
    ShowParameters();
    showLamps(modeBits);
    for (size_t r = 0; r < kPassportTexts.size(); ++r)
        StringGrid4->setCell(1, static_cast<int>(r), QString::fromStdString(ValueText[kPassportTexts[r]]));
    // An entry without a value leaves its cell as it stands.
    const auto equipment = EMURAnswerCheck::equipment(configBits);
    for (size_t r = 0; r < equipment.size(); ++r)
        if (equipment[r])
            StringGrid2->setCell(1, static_cast<int>(r), QString::fromStdString(*equipment[r]));
}

void TEMURForm::showLamps(uint8_t modeBits)
{
    // Bit i belongs to lamp i: 0x11 lights lamp 0 green and lamp 4 red, and the rest turn black
    // and disabled.
    for (size_t i = 0; i < Lamp.size(); ++i) {
        const bool on = (modeBits >> i) & 1;
        Lamp[i]->setEnabled(on);
        unitparts::colour(Lamp[i], QPalette::WindowText,
                          !on                ? Qt::black
                          : i >= kAlarmLamps ? Qt::red
                                             : Qt::darkGreen);
    }
}
