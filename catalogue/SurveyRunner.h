#pragma once

#include "catalogue/Define_ECU.h"

#include <memory>

// The one vehicle survey of the program. Called on the GUI thread.
class SurveyRunner
{
  public:
    enum class Start { Started, AlreadyRunning, LinkBusy };

    // Starts a survey unless one runs or another part of the program holds the link.
    static Start start(std::shared_ptr<SurveyView> view, Define_ECU::Options options);
    static bool running();
    // Asks the survey to stop; returns at once. It ends after the exchange on the line.
    static void cancel();
    // Stops the survey and waits until it has ended (program end).
    static void stopAndJoin();
    // How the survey finds its port when the port list reads "AUTO".
    static void setPortSearch(Define_ECU::PortSearch search);
};
