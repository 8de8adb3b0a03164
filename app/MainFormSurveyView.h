#pragma once

#include "catalogue/SurveyView.h"

#include <functional>

class TMainForm;

// The survey's view of the main window. Every call hands its write to the GUI thread, in order. The
// window stops and joins the survey before it goes away.
class MainFormSurveyView : public SurveyView
{
  public:
    explicit MainFormSurveyView(TMainForm* form);

    // Fills the main window's survey hooks: start (with the window's two survey check boxes), cancel,
    // running and the stop at program end.
    static void install(TMainForm* form);

    void ShowSurveyStart(int progressMax) override;
    void ShowPortOpened(const std::string& portText) override;
    void ShowSurveyEnd(const std::string& portStatus) override;
    void setLabel(SurveyLabel label, const std::string& text) override;
    void setButton(SurveyButton button, SurveyArrow arrow) override;
    void setImage(SurveyImage image, bool visible) override;
    void setStatus(int panel, const std::string& text) override;
    void stepProgress(int steps) override;
    void fillProgress() override;

  private:
    TMainForm* const form_;

    void post(std::function<void(TMainForm&)> write) const;
};
