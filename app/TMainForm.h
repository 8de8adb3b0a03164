#pragma once

#include "app/SurveyCaptionCodes.h"
#include "catalogue/SurveyControls.h"
#include "forms/MainFormUi.h"

#include <QWidget>
#include <functional>
#include <string>

class QAbstractButton;
class QKeyEvent;
class QLabel;

// The main window: starts and cancels the vehicle survey, shows its results, and opens the catalogue,
// the settings, the About box and the research window. The shared state it stands for lives in Hub().
class TMainForm : public QWidget
{
    Q_OBJECT
  public:
    // The modal windows the main window opens. The defaults open the real windows; an empty one does
    // nothing. Tests put their own in.
    struct Dialogs
    {
        std::function<void()> copyOptionsIn;   // settings copy -> settings dialog (main window's column)
        std::function<void()> showOptionBox;   // settings dialog, modal
        std::function<void()> showAdaptSelect; // adapter-type dialog, modal, freed afterwards
        std::function<void()> showAboutBox;    // About box, modal, freed afterwards
        std::function<void()> showResearch;    // protocol-research window, modal, freed afterwards
        std::function<void(const QString& caption, const QString& text)> showErrorBox; // modal, error icon
    };
    enum class Mark { None, Found, Missing };

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Dialogs dialogs;
    MainFormUi& ui() { return ui_; }

    bool firstShow() const { return FirstShow; }

    // Handlers.
    void FormShow();
    void SpeedButton1Click(); // survey start (F1)
    void SpeedButton6Click(); // survey cancel
    void SpeedButton2Click(); // catalogue (F2)
    void SpeedButton3Click(); // settings (F4)
    void SpeedButton4Click(); // About box (F5)
    void SpeedButton5Click(); // research window (F3)
    void openUnitOfRow(SurveyRow row);

    // What the survey shows; it posts these to the GUI thread.
    void surveyStartDisplay(int progressMax); // clears the rows, shows the progress, swaps the buttons
    void surveyEndDisplay();                  // hides the progress, restores the buttons, sets Idle
    void stepProgress();
    QLabel* resultLabel(SurveyRow row) const; // the text SurveyCaptionCodes looks up
    QLabel* detailLabel(SurveyRow row) const; // engine: serial number
    QAbstractButton* goToButton(SurveyRow row) const;
    // A go-to arrow off, on, or off for good with the reason in its tooltip.
    static void showArrow(QAbstractButton* arrow, SurveyArrow state);
    void setRowMark(SurveyRow row, Mark mark); // tick, cross or neither (the engine row has none)

  signals:
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool handleKey(const QKeyEvent& key);
    bool ownsWidget(QObject* object) const;
    void connectRows();
    void reportPortMap(const std::string& path);
    void reportFile(const char* text, const std::string& path, bool& reported,
                    const std::string& reason = {});

    MainFormUi ui_;
    bool FirstShow = true;
    bool optionsReported_ = false; // said once a run: no file option.cfg can be read or saved stands there
    bool portMapReported_ = false; // said once a run: the port map gives no port, or left lines out
};

extern TMainForm* MainForm;
