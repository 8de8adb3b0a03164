#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

class QWidget;
class TECU;
class TMainForm;
class UnitWindow;

// Walks the running program through its windows as a user would (catalogue, the January 5.1 E2 engine
// unit, its pages, then the other units and the Takata airbag window) and saves each window as a PNG, so that
// the README's pictures show the real program.
class ScreenshotTour : public QObject
{
    Q_OBJECT
  public:
    struct Options
    {
        QString Folder;        // where the pictures go
        bool Smallest = false; // every window at the smallest size it allows, names ending in "-smallest"
        int LiveMs = 6000;     // live data shown before a page is taken
    };

    ScreenshotTour(TMainForm& mainForm, Options options);
    ~ScreenshotTour() override;

    void start();
    int failures() const { return failures_; }

  private:
    struct Step
    {
        QString What;
        std::function<bool()> Ready;
        std::function<void()> Act;
    };

    TMainForm& mainForm_;
    Options options_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    QTimer poll_;
    qint64 stepStarted_ = 0;
    int failures_ = 0;
    std::atomic<qint64> lastTick_{0};
    std::mutex stepLock_;
    std::string stepName_; // the step under way, for the watchdog
    std::jthread watchdog_;

    void buildSteps();
    void buildCheckSteps();
    void addSetUp(const QString& name, int code, std::function<QWidget*()> window);
    void addCloseToMainWindow(const QString& name, std::function<QWidget*()> window);
    void addModal(const QString& name, std::function<void()> open);
    void addAirbagUnit();
    void addKalinaNorma();
    void addKalinaLux();
    void addPrioraElectropackage();
    void addAps61Unit();
    void addUnitPages(const QString& name, int code, std::function<UnitWindow*()> window);
    struct PageShot
    {
        int page;
        const char* name; // the picture's file name
    };
    void addEnginePages(std::function<TECU*()> window, const std::vector<PageShot>& pages, int pauseMs);
    void addClimateUnit();
    void addWiperUnit();
    void addMandoUnit();
    void addEmurUnit();
    void addAbsUnit();
    void addAbsBleeding();
    void addUnit(const QString& file, int code, std::function<UnitWindow*()> window,
                 std::function<bool()> shown, int page = 0);
    void addTakataUnit();
    void addWait(const QString& what, std::function<bool()> ready);
    void addPause(int ms);
    void add(const QString& what, std::function<void()> act);
    void tick();
    void enterStep(size_t index);
    void watch(std::stop_token stop);
    void save(QWidget* window, const QString& name);
};
