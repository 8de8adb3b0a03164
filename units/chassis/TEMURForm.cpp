/*
 * Adds side read-outs and a third page to the chart window of EMURChartForm. Decoded texts are
 * held in ValueText, and ShowParameters copies some to the read-outs and passes a continuous run
 * of them to the charts.
 */
#include "units/chassis/TEMURForm.h"

#include "forms/UnitFrameUi.h"
#include "units/chassis/EMURFormTexts.h"

#include <QFrame>
#include <QLabel>

TEMURForm* EMURForm = nullptr;

namespace {

constexpr int kDesignHeight = 520; // seven charts
constexpr size_t kPanel5 = 4;
constexpr size_t kFirstChartText = 4;
// The value texts of the read-outs beside the charts: speeds, voltage, radiator temperature, errors.
constexpr std::array<size_t, 5> kSideTexts = {0, 1, 2, 11, 12};

std::vector<const char*> pages()
{
    return {emurformtexts::kPages.begin(), emurformtexts::kPages.end()};
}

} // namespace

TEMURForm::TEMURForm(QWidget* parent)
    : EMURChartForm(Frame{"EMURForm", pages(), /*HasProgressBar=*/true, "emur"}, emurformtexts::kCharts24,
                    kDesignHeight, parent)
{
    setWindowTitle(QString::fromUtf8(emurformtexts::kCaption24));
    EMURFormUi::setupUi(charts.SidePanel, ui.Page.at(2));
    // Replaces the tooltip that setupCharts took from the chart's caption.
    charts.Panel[kPanel5]->setToolTip(QString::fromUtf8(emurformtexts::kPanel5Hint24));
}

TEMURForm::~TEMURForm()
{
    // ValueText and the controls' pointers go before the base destructor runs, so the thread is
    // joined here.
    stopAndJoinThread();
}

void TEMURForm::resetOnShow()
{
    EMURChartForm::resetOnShow();
    UnitFrameUi::writeRows(StringGrid4, emurformtexts::kStringGrid4Rows, emurformtexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, emurformtexts::kStringGrid2Rows, emurformtexts::kNoValue);
}

void TEMURForm::ShowParameters()
{
    if (!plotting())
        return;
    // The table maps read-out to text: read-out 3 shows ValueText[11].
    for (size_t i = 0; i < kSideTexts.size(); ++i)
        SideParametr[i]->setText(QString::fromStdString(ValueText[kSideTexts[i]]));
    // Text 4 + k belongs to chart k, so the seven charts take texts 4 to 10.
    plot(std::span<const std::string>(ValueText).subspan(kFirstChartText, emurformtexts::kCharts24.size()));
}
