#pragma once

#include "forms/KWPFormUi.h"
#include "link/ResearchThread.h"
#include "widgets/ZoomDialog.h"

#include <QString>

#include <functional>
#include <memory>

// The protocol research window: sends requests typed by hand to any unit address over the K-Line
// adapter (once, repeatedly, or with one byte stepped through its values) and scans the addresses for
// units that answer a wake-up. Its threads never touch it: they post their log lines. Closing it asks
// them to stop and closes once they have ended.
class TKWPForm : public ZoomDialog
{
    Q_OBJECT
  public:
    explicit TKWPForm(QWidget* parent = nullptr);
    ~TKWPForm() override;

    // F3 of the main window: makes the window, shows it modally and frees it when it is closed.
    static void openResearchWindow(QWidget* parent);

    // How the window shows its refusals; a test puts its own in.
    using ErrorBoxFunction =
        std::function<void(QWidget* parent, const QString& caption, const QString& text)>;
    static void setErrorBox(ErrorBoxFunction box);

    KWPFormUi& ui() { return ui_; }
    bool threadsRunning() const;

    void Button1Click(); // "Начать процесс"
    void Button3Click(); // "Сканирование адресов"
    void Button2Click(); // "Прервать"

  public slots:
    void reject() override;

  private:
    template <class Thread> void startThread(std::unique_ptr<Thread>& slot, bool scan);
    bool readJob(bool scan, ResearchJob& job);
    void refuse(std::string_view text);
    ResearchPane pane(std::function<void()> joinThread);
    void threadEnded();

    void clearPane();
    void appendLine(const QString& line);
    void setLine(int index, const QString& line);

    KWPFormUi ui_;
    int lineCount_ = 0;
    bool closePending_ = false;
    // Last, so that they are stopped and joined before anything they post to goes away.
    std::unique_ptr<Research> research_;
    std::unique_ptr<ScanAddr> scan_;
};

// The open research window, if any.
extern TKWPForm* KWPForm;
