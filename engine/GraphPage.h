#pragma once

#include "decode/EngineWindowState.h"
#include "forms/GraphPanelsUi.h"
#include "widgets/ChartClock.h"
#include "widgets/ChartSpan.h"
#include "widgets/RingBuffer.h"

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <string>

class EngineModel;
class QAbstractButton;
class QAction;
class QComboBox;
class QScrollArea;
class TimeChart;

// What differs between the windows that carry the graph page.
struct GraphBehaviour
{
    int MaxPoints = 6000;  // points kept per chart at most, whatever the settings ask for
    bool PausePans = true; // the pause lets the user drag the charts
};

// The graph page of the engine window: up to eight panels for the chosen graph set, each a scrolling
// chart, a bar gauge or a text panel, with their layout (shared height, one enlarged chart, chart/gauge
// toggles remembered per set in GHeight_label), the feeding of every live refresh, the time window with
// its width steps, the pause with dragging back in time, and the cursor that shows every panel's value
// at one recorded moment. GUI thread only.
class GraphPage : public QObject
{
    Q_OBJECT
  public:
    // Controls of the window the page works with.
    struct Controls
    {
        QScrollArea* ScrollBox3;
        QComboBox* ComboBox5;          // graph set chosen
        QAbstractButton* SpeedButton1; // enabled while no diagnosis runs
        QAbstractButton* SpeedButton4; // "pause", latching
        QAction* Pause1;               // the pause item of the graphs menu
    };
    struct Extremes
    {
        double Max = 0;
        double Min = 0;
    };
    static constexpr int Panels = GraphPanelsUi::Panels;

    GraphPage(const Controls& controls, EngineWindowState& state, EngineModel& model,
              const std::atomic<double>& chartTimeStep, GraphBehaviour behaviour = {});

    GraphPanelsUi ui;

    // Page state (the window's members of these names).
    std::array<QString, 10> GraphZeroWord; // by panel number 1..8
    std::array<QString, 10> GraphOneWord;
    std::array<int32_t, Panels> GraphAlarm{};
    std::array<Extremes, Panels> GraphExtremes{};
    bool NewTrace = true;
    double ChartTime = 0;
    double CursorX = 0;
    int CursorIndex = 1;
    int GraphCount = 0;
    int Paused = 0;
    int GraphWidthStep = 0; // 0..5

    // The wall clock the chart time follows; tests give their own.
    std::function<ChartClock::Clock::time_point()> Now = [] { return ChartClock::Clock::now(); };

    // Window width in seconds: 20 at step 0, 10 at step 5.
    double windowWidth() const { return ChartSpan::width(GraphWidthStep); }
    // Value text of panel g at history position pos (1 = the newest); empty past the recorded ones.
    std::string historyText(int g, int pos) const;
    // "1ч.2м.5,50c." for 3725.5 s.
    static QString timeText(double t);

    // Building and layout.
    void BuildGraphPage();
    void ShowGraphOrText();
    void ArrangeGraphPanels();
    void RestackGraphPanels();
    void GraphDblClick(int k);      // panel k = 1..8: enlarge toggle
    void StaticTextDblClick(int k); // chart/gauge toggle
    void GraphClear();
    // Ctrl+Shift+digit: the enlarge toggle when panel k and its chart are shown.
    void enlargeByKey(int k);

    // The chart half of the live refresh.
    void feed();
    // The next refresh advances chart time by the nominal step (return to the charts).
    void restartClock() { clock_.restart(); }
    // The link was lost: every trace breaks at its next point, and chart time runs on through the gap.
    void linkLost() { ChartSpan::breakTraces(ui.Graph); }

    // Time window, pause, cursor.
    void SpeedButton5Click(); // wider traces: 2 s less
    void SpeedButton6Click(); // narrower traces: 2 s more
    void SpeedButton4Click(); // pause / resume
    void GraphMouseDown(int k, Qt::MouseButton button);
    void GraphMouseUp(int k);
    void ShowCursorValues();
    void ShowCursorTime();
    // Left (newer) or right (older) arrow on the graph page; true when the cursor moved.
    bool cursorKey(bool left);
    // Every chart's mouse action: drag along the time axis or nothing.
    void setPanning(bool on);

  private:
    Controls c_;
    GraphBehaviour behaviour_;
    EngineWindowState& state_;
    EngineModel& model_;
    const std::atomic<double>& chartTimeStep_;
    ChartClock clock_;
    std::array<RingBuffer<std::string>, Panels> history_;
    std::array<int, Panels> readoutAlarm_{};
    std::array<int, Panels> readoutDecimals_{};   // decimals the read-out's font allows for
    std::array<size_t, Panels> readoutLongest_{}; // longest value text seen since the set-up
    std::array<QString, Panels> readoutSeen_;     // and that text
    // The newest read-out, value text and gauge of each panel, held while the page is not on screen.
    struct Held
    {
        QString Text;
        int32_t Progress = 0;
        bool Alarm = false;
        bool Pending = false;
    };
    std::array<Held, Panels> held_;

    int currentSet() const;
    int param(int g) const; // parameter index of panel g, -1 when none
    const TParamScale& scale(int g) const;
    int kind(int g) const;
    int32_t& mode(int g);
    bool shown(int g) const;
    bool diagnosisRunning() const;
    void setUpPanel(int g, int p);
    void resetLabels(int g);
    void setWindow(TimeChart* chart, double left);
    void copyWindowFromFirst();
    void setReadoutAlarm(int g, bool alarm);
    void showReadout(int g, const QString& text);
    void showHeld(int g);
    void fitReadout(int g, const QString& seen);
    void fitReadoutTo(int g, const std::string& text);
    void resizeHistory();
    int graphPoints() const; // points kept per chart and history length, from the settings
    bool eventFilter(QObject* watched, QEvent* event) override;
};
