#pragma once

#include "decode/EngineDisplay.h"
#include "decode/EngineModel.h"
#include "decode/EngineWindowState.h"
#include "engine/ECU_Thread.h"
#include "engine/EditedWindow.h"
#include "engine/EngineCommands.h"
#include "engine/EnginePrinting.h"
#include "engine/EnginePropStorage.h"
#include "forms/ECUUi.h"
#include "frame/DiagnosisWindow.h"
#include "frame/PlaceholderThread.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AnswerDispatch;
class GraphPage;
class QAbstractButton;
class QComboBox;
class QKeyEvent;
class StringGrid;
class XYPlot;

// The engine window: every engine unit's diagnostic window. The unit set-up writes the profile and the
// label texts (EngineWindowState) and shows the window; each showing restores the stored properties,
// rebuilds the sets, modes, tolerances and flags from the labels and lays out the pages. The window owns
// the polling thread of its diagnosis.
//
// A second instance of the same design is the automatic gearbox's window (kind Gearbox, global ECUuni):
// its own profile, model and commands, a few captions and arrangements of its own, and a diagnosis that
// only opens its log.
class TECU : public DiagnosisWindow, public EngineWindowState
{
    Q_OBJECT
  public:
    explicit TECU(QWidget* parent = nullptr);
    explicit TECU(EcuWindowKind kind, QWidget* parent = nullptr);
    ~TECU() override;

    const EcuWindowKind Kind;
    ECUUi ui;
    EngineModel Model;       // what the answer thread writes
    EngineCommands Commands; // one-shots and mirrors for the polling thread
    std::array<int32_t, enginemodel::kParamSlots> RowAlarm{};
    std::array<int32_t, 4> GridFocusFlags{}; // StringGrid1, 2, 6, 7
    std::unique_ptr<GraphPage> Graphs;       // the graph page: panels, feeding, time window, pause, cursor

    // Tests and the benchmark may give another decoder table; engineDispatch() otherwise.
    const AnswerDispatch* Dispatch = nullptr;
    // Sets up the printer of the print commands; false = cancelled. A print dialog by default.
    EnginePrinting::ChoosePrinter choosePrinter;

    // The one engine window, created on first use (the unit set-up's entry point); kept until program end.
    static TECU* instance();
    // The one gearbox window, the same way.
    static TECU* gearboxInstance();
    bool isGearbox() const { return Kind == EcuWindowKind::Gearbox; }

    bool diagnosisRunning() const override;

    // Steps of the window (design names).
    void FormShow();
    void FormClose() override;
    void SpeedButton1Click() override; // start (F1)
    bool startReleaseRun(const ReleasePlace& place) override;
    void SpeedButton2Click() override; // stop (Esc)
    void SpeedButton3Click() override; // save log (Alt+S)
    void Button17Click();              // print the trouble codes
    void Button18Click();              // print the service records
    void N12Click();                   // print the charts
    void EmergencyStop();              // Alt+F4
    void END_ECUthread();
    void FillParamList();
    void BuildGraphPage();
    void ShowParameters();
    void refreshListPage();
    void ShowActuatorControl();
    void ShowActuatorControlG();
    // Actuator buttons of the list page (0) and the graph page (1).
    void Button1Click();  // list, on
    void Button11Click(); // list, off (or hand back)
    void BitBtn1Click();  // list, one step up
    void BitBtn2Click();  // list, one step down
    void BitBtn3Click();  // list, value entry
    void BitBtn7Click();  // list, state
    void Button14Click(); // graph, on
    void Button13Click(); // graph, off (or hand back)
    void BitBtn6Click();  // graph, one step up
    void BitBtn5Click();  // graph, one step down
    void BitBtn4Click();  // graph, value entry
    void BitBtn8Click();  // graph, state
    // A value for the actuator of the page (0 list, 1 graph), sent with a set-value request.
    void storeActuatorValue(int page, int value);
    // Lets the value-entry dialog reach the engine window held in ECU.
    static void registerEntryHost();
    // The clicks the polling thread is yet to send: a stop lets them go out first (trackRequest).
    void trackRequests();
    void SelectPlotAxisY();
    void SelectPlotAxisX();
    void UpdatePageControls();
    void CheckParamListClickCheck();
    void CheckParamList1ClickCheck();
    void Button6Click();
    void Button7Click();
    void Button10Click();
    void N3Click();
    void setCommand(int code);
    void N1Click(); // parameter-set editor
    void N2Click(); // tolerance editor

    // This window as the editors see it.
    EditedWindow editedWindow();

    // Lays the profile out on the controls: item lists, grid captions, visibility, captions.
    void applyProfile();
    void loadProps();
    QString saveProps(); // the error text when the file could not be written

    // The editors work on every unit window of this design that is shown, the engine's first.
    static EditedWindows shownEditedWindows();

    // PollingHost: the engine's own parts.
    void ClearErrorGrid() override;
    void FinishDiagnosis(const QString& portStatus, bool connected) override;

  protected:
    void showEvent(QShowEvent* event) override;
    StringGrid* errorGrid() override;

  private:
    void startThread(LinkOwner owner, int unit, std::optional<ReleasePlace> endRun);
    std::map<uint8_t, std::string> actuatorNames() const;
    std::unique_ptr<ECU_Thread> ecuThread_;
    std::unique_ptr<PlaceholderThread> placeholder_;
    bool propsLoaded_ = false;
    bool rebuilding_ = false;

    void connectControls();
    void listReadOuts();
    void connectActuatorControls();
    void armActuatorAction(int page, int action, int value);
    void switchActuatorOn(int page);
    void stepActuatorValue(int page, int delta);
    void askActuatorState();
    void showValueEntry();
    void setUpGrids();
    void fitAdcNames();
    void refreshGrids(unsigned steps);
    void fillGridColumn(StringGrid* grid, const GridColumn& column);
    void fillTroubleCodes();
    void paintTolerancePanel();
    bool handleKey(QKeyEvent* key) override;
    bool handleKeyRelease(QKeyEvent* key) override;
    // The display steps of the answer thread.
    EngineDisplay answerDisplay();
    void pressByKey(QAbstractButton* button);
    int activePage() const;
    int listSetRow() const; // -1 when ComboBox4 names no set
    void writeUserList();
    void writeUserGraphs();
    void selectAxis(QComboBox* combo, XYPlot* plot, bool vertical);
    void armPageChange(int page);
    QAbstractButton* keyButton(int key, int page) const;
};

extern TECU* ECU;
extern TECU* ECUuni;
