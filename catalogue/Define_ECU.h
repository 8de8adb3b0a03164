#pragma once

#include "catalogue/SurveyParser.h"
#include "catalogue/SurveyView.h"
#include "link/LinkOwner.h"
#include "link/TUnitCode.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// The vehicle survey: opens the port (searching for it when the list reads "AUTO"), probes the engine
// unit and, when asked, the immobilizer, electropackage, climate unit, power steering, ABS and airbag
// unit in this order, reads their identification, shows what it found through the view and logs to
// LOG/define.log. Stop (terminate) ends it after the exchange on the line; the last unit addressed then
// gets StopCommunication when a session is open.
class Define_ECU : public WorkerThread
{
  public:
    struct Options
    {
        bool extraUnits = false; // "Определять доп . оборудование"
        bool canUnits = false;   // "Определять блоки на шине CAN" (ELM327 only)
    };
    // Searches the port for the survey, which holds the link, and leaves it open when found. True when
    // a port is open afterwards; stop ends the search early.
    using PortSearch = std::function<bool(std::stop_token)>;

    static constexpr int FullProgress = 28;
    static constexpr int EngineOnlyProgress = 9;

    Define_ECU(std::shared_ptr<SurveyView> view, Options options, LinkOwner owner, PortSearch search);
    ~Define_ECU() override;

    // The survey has shown its end (or was never started); the thread may still be returning.
    bool ended() const { return ended_ || !running(); }

  protected:
    void execute() override;

  private:
    // An extra unit that answers on the CAN bus as well: its address, the adapter's header and filter for
    // it, its log line and what is shown when it answers.
    struct CanUnit
    {
        uint8_t Address;
        std::string_view Header;
        std::string_view Filter;
        std::string_view LogLine;
        std::string_view FoundText;
        SurveyImage FoundImage;
    };

    struct Exchange
    {
        bool answered = false; // an answer arrived and was parsed
        bool stopped = false;  // the survey was cancelled meanwhile
        int elmError = 0;
        std::vector<uint8_t> frame; // the answer frame as received
    };

    std::shared_ptr<SurveyView> view_;
    const Options options_;
    LinkOwner owner_;
    PortSearch search_;
    SurveyParseState parse_;
    bool kLine_ = true;
    bool searched_ = false; // the port was searched for ("AUTO")
    bool CanMode = false;
    bool UnitFound = false;
    uint8_t last_ = kEngineAddress; // the last probed address
    std::atomic<bool> ended_{false};

    void run();
    bool openPort();
    void openLog();
    bool probeAll();
    bool probeEngine();
    bool readEngine();
    bool probeEngineOnCan();
    bool probeImmobilizer();
    bool probeElectropackage();
    bool readElectropackage(uint8_t address);
    bool probeClimate();
    bool probeSteering();
    bool probeAbs();
    bool probeAirbag();
    void endSurvey();
    void Exit(uint8_t address);
    // Closes the port and hands the link back; the status bar then shows status, or the port's own.
    void finish(const std::string& status = {});

    // One request to the last probed address, its answer parsed and shown. A closing request ignores stop.
    Exchange SurveyExchange(std::initializer_list<uint8_t> body, bool closing = false);
    // SurveyExchange, then `steps` progress steps; false when the survey was cancelled.
    bool ask(std::initializer_list<uint8_t> body, int steps = 1);
    // A CAN probe's first request counts only when a unit answered it.
    bool canUnitAnswered(std::initializer_list<uint8_t> body, bool& stopped);
    bool ProbeUnit(uint8_t address);
    bool StartCommunicationOnce(uint8_t address);
    bool setUpKLineAfterCan();
    // Switches the adapter to CAN for the address; false when cancelled meanwhile.
    bool startCanProbe(uint8_t address, std::string_view header, std::string_view filter);
    // An extra unit not found on the K-Line, probed on the CAN bus when that is asked for and the adapter
    // is an ELM327: found when it answered the request. False when cancelled.
    bool probeExtraOnCan(const CanUnit& unit, std::initializer_list<uint8_t> request, bool& found);
    bool ProbePause();
    bool cancelled() const;

    void apply(const SurveyAnswerWrites& writes);
    void label(SurveyLabel label, std::string_view text);
    void button(SurveyButton button, bool enabled);
    void image(SurveyImage image, bool visible);
    void status(std::string_view text);
    void step(int n = 1);
    void log(std::string_view text);
    // A unit found absent: its label reads text, its button is disabled, the log says so.
    void showAbsent(SurveyLabel l, std::string_view text, SurveyButton b, std::string_view logLine);
    bool isAps61(const std::vector<uint8_t>& frame) const;
};
