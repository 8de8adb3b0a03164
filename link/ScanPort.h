#pragma once

#include "link/LinkOwner.h"
#include "link/SearchReport.h"
#include "link/SearchView.h"
#include "link/TUnitCode.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// The port search: tries "COM1".."COM99" in turn for the adapter chosen in the settings. With the
// K-Line adapter it wakes the unit of the chosen type and looks for its positive answer, or at least
// for the adapter's echo; with the ELM327 it sends ATZ and looks for "ELM327" in the reply. Raises
// PortSearchDoneEvent as its last act; the result is the link's port, open or closed.
class ScanPort : public WorkerThread
{
  public:
    // `owner` is the link ownership the search holds for its run (none when it runs for its starter).
    ScanPort(SearchMode mode, SearchView view, LinkOwner owner = {});
    ~ScanPort() override;

    // For a thread that holds the link and needs the port while the list reads "AUTO": runs a search
    // and waits for its end (or for stop, which stops the search). True when a port is open afterwards.
    static bool runAndWait(SearchMode mode, const SearchView& view, std::stop_token stop);
    // The first port on which the last silent search met an echo without waking the unit (a K-Line adapter,
    // or a device that may be one), once; 0 when there was none or the search settled on a port.
    static int takeEchoPort();

  protected:
    void execute() override;

  private:
    enum class Next { NextPort, Leave };
    enum class Probe { Answered, Lost, Stopped };
    enum class Wake { Woken, Silent, Lost, Stopped };

    static std::atomic<int> echoPort_;
    const SearchMode mode_;
    const SearchView view_;
    LinkOwner owner_;
    SearchLists lists_;
    int refusedPort_ = 0;       // the first port whose open was refused (held elsewhere, no access); 0: none
    std::string refusedStatus_; // what its open said
    uint8_t target_ = kEngineAddress;
    uint8_t secondTarget_ = 0; // woken by a silent search where the unit is silent at target_; 0: none
    bool kLine_ = true;
    int startEntry_ = 0;
    bool settled_ = false; // the loop ended on an adapter

    void post(const std::function<void()>& step) const;
    void postStep(const std::function<void(bool)>& step) const;
    int activeEntry() const;
    void showPort(int index);
    bool pause(int ms);
    Next closeAndGoOn(int pauseMs);
    Next probeKLine(int port);
    Next probeKLineSilent();
    Wake wakeAround(uint8_t address);
    void settleWoken(uint8_t address);
    Next probeElm(int port);
    Probe kLineRequest(uint8_t service, int lowMs);
    Probe kLineRequest(uint8_t address, uint8_t service, int lowMs);
    bool elmReset(bool& replied);
    bool positiveAnswer() const;
    void endOfExchange();
    void writeWakeUpLine() const;
    void report(const std::string& text);
};
