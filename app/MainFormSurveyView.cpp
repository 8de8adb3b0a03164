/*
 * Carries the survey's progress and results to the main window's widgets, and connects the
 * window's survey hooks to the runner. The start hook reads the two check boxes and gives the
 * runner a new view. The view's methods wrap their display change in a closure and hand it to
 * post(), which queues it with the form as context. Texts are converted at the call and kept in
 * the closure, so it does not refer to the caller's string when it runs.
 */
#include "app/MainFormSurveyView.h"

#include "app/TMainForm.h"
#include "app/TWarning.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/SurveyRunner.h"
#include "catalogue/SurveyTexts.h"
#include "link/LinkTexts.h"
#include "link/PortSearch.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"
#include "widgets/PanelStatusBar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

#include <memory>

namespace {

// Looks the widget up by the object name that controlName() gives. The result is null when the
// form has no child of that name and type, so callers test it before use.
template <class Widget, class Name> Widget* control(TMainForm& form, Name name)
{
    return form.findChild<Widget*>(t(controlName(name)));
}

} // namespace

MainFormSurveyView::MainFormSurveyView(TMainForm* form) : form_(form) {}

void MainFormSurveyView::install(TMainForm* form)
{
    SurveyRunner::setPortSearch([](std::stop_token stop) { return PortSearch::searchSilently(stop); });
    CatalogueHooks& hooks = Catalogue();
    hooks.surveyRunning = [] { return SurveyRunner::running(); };
    hooks.cancelSurvey = [] { SurveyRunner::cancel(); };
    hooks.stopSurveyAndJoin = [] { SurveyRunner::stopAndJoin(); };
    hooks.startSurvey = [form] {
        const Define_ECU::Options options{form->ui().CheckBox1->isChecked(),
                                          form->ui().CheckBox2->isChecked()};
        if (SurveyRunner::start(std::make_shared<MainFormSurveyView>(form), options) ==
            SurveyRunner::Start::LinkBusy) {
            TWarning::showWarning(t(LinkTexts::kPortBusy), form);
            // Undo the start's button changes once the start handler has returned.
            WorkerThread::post([form] { form->surveyEndDisplay(); }, form);
        }
    };
}

void MainFormSurveyView::post(std::function<void(TMainForm&)> write) const
{
    // Copied to a local so that the closure captures the form and not this view, which may be gone
    // by the time the write runs.
    TMainForm* form = form_;
    WorkerThread::post([form, write = std::move(write)] { write(*form); }, form);
}

void MainFormSurveyView::ShowSurveyStart(int progressMax)
{
    // One closure for all three changes, so no other posted write can come between them.
    post([progressMax](TMainForm& form) {
        form.surveyStartDisplay(progressMax);
        form.ui().StatusBar1->setPanelText(0, t(SurveyTexts::kSearchingAdapter));
        form.stepProgress();
    });
}

void MainFormSurveyView::ShowPortOpened(const std::string& portText)
{
    post([text = t(portText)](TMainForm& form) {
        form.ui().StatusBar1->setPanelText(0, text);
        form.stepProgress();
    });
}

void MainFormSurveyView::ShowSurveyEnd(const std::string& portStatus)
{
    post([text = t(portStatus)](TMainForm& form) {
        form.ui().StatusBar1->setPanelText(0, text);
        form.surveyEndDisplay();
    });
}

void MainFormSurveyView::setLabel(SurveyLabel label, const std::string& text)
{
    post([label, text = t(text)](TMainForm& form) {
        if (auto* widget = control<QLabel>(form, label))
            widget->setText(text);
    });
}

void MainFormSurveyView::setButton(SurveyButton button, SurveyArrow arrow)
{
    post([button, arrow](TMainForm& form) {
        if (auto* widget = control<QAbstractButton>(form, button))
            TMainForm::showArrow(widget, arrow);
    });
}

void MainFormSurveyView::setImage(SurveyImage image, bool visible)
{
    post([image, visible](TMainForm& form) {
        // Only visibility changes, so the lookup asks for a plain QWidget and accepts any widget
        // class.
        if (auto* widget = control<QWidget>(form, image))
            widget->setVisible(visible);
    });
}

void MainFormSurveyView::setStatus(int panel, const std::string& text)
{
    post([panel, text = t(text)](TMainForm& form) { form.ui().StatusBar1->setPanelText(panel, text); });
}

void MainFormSurveyView::stepProgress(int steps)
{
    post([steps](TMainForm& form) {
        // A count of zero or less moves nothing.
        for (int i = 0; i < steps; ++i)
            form.stepProgress();
    });
}

void MainFormSurveyView::fillProgress()
{
    // The maximum is read when the closure runs, so one set by an earlier posted ShowSurveyStart()
    // already counts.
    post([](TMainForm& form) { form.ui().ProgressBar1->setValue(form.ui().ProgressBar1->maximum()); });
}
