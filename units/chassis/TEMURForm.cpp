#include "units/chassis/TEMURForm.h"

#include "forms/UnitFrameUi.h"
#include "units/chassis/EMURFormTexts.h"

#include <QFrame>

TEMURForm* EMURForm = nullptr;

namespace {

constexpr int kDesignHeight = 470;
constexpr size_t kPanel5 = 4;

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
    charts.Panel[kPanel5]->setToolTip(QString::fromUtf8(emurformtexts::kPanel5Hint24));
}

TEMURForm::~TEMURForm()
{
    stopAndJoinThread();
}

void TEMURForm::resetOnShow()
{
    EMURChartForm::resetOnShow();
    UnitFrameUi::writeRows(StringGrid4, emurformtexts::kStringGrid4Rows, emurformtexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, emurformtexts::kStringGrid2Rows, emurformtexts::kNoValue);
}
