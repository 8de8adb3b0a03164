#pragma once

#include "RecordingSurveyView.h"
#include "catalogue/Define_ECU.h"
#include "sim/Simulator.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A program folder, the simulator on a pseudo-terminal mapped to "COM1" and a recording view. Every
// test ends with no survey running and the port closed.
class SurveyFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator with a shipped scenario file or a scenario text.
    void startSimFile(SimOptions options, const std::string& scenarioFile);
    void startSimText(SimOptions options, const std::string& scenario);
    // Starts a survey and waits for its end.
    void runSurvey(Define_ECU::Options options, int timeoutMs = testtime::scaled(30000));
    void startSurvey(Define_ECU::Options options);
    // Polls the simulator's record until a request matches, at most timeoutMs.
    bool waitForRequest(const std::function<bool(const SimRequest&)>& match, int timeoutMs);

    std::string logText() const;
    std::vector<std::string> logLines() const;
    // The requests the simulator received, as "UU: PP PP ..." (unit, payload), in order.
    std::vector<std::string> requestTexts() const;

    ProgramFolder folder_;
    std::unique_ptr<Simulator> sim_;
    std::shared_ptr<RecordingSurveyView> view_ = std::make_shared<RecordingSurveyView>();

  private:
    void startSim(const SimOptions& options, const std::string& scenario, bool fromFile);
    void mapPort();
};

std::string requestText(int unit, std::initializer_list<uint8_t> payload);
