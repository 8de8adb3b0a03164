#pragma once

#include "sim/SimCore.h"
#include "sim/SimPeer.h"

#include <string>
#include <vector>

// An ELM327 with the units behind it: AT commands, hex request lines, replies ended by the ">" prompt.
class ElmPeer : public SimPeer
{
  public:
    explicit ElmPeer(SimCore& core);
    void receive(const uint8_t* data, size_t n, std::chrono::steady_clock::time_point now) override;

  private:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Lines = std::vector<std::string>;

    SimCore& core_;
    std::string line_;
    std::string lastLine_;
    bool echo_ = true;
    bool spaces_ = true;
    bool headers_ = false;
    bool linefeeds_ = false;
    bool allowLong_ = false;
    char protocol_ = '0';
    std::vector<uint8_t> header_; // K-Line header: format, target, source
    int canHeader_ = 0x7DF;
    int canFilter_ = -1;
    bool busUp_ = false;

    void reset();
    void process(const std::string& line, TimePoint now);
    void command(const std::string& cmd, TimePoint now);
    void request(const std::vector<uint8_t>& payload, TimePoint now);
    bool canProtocol() const { return protocol_ >= '6' && protocol_ <= '9'; }
    void fastInit(TimePoint now);
    bool busInit(SimUnit* unit, TimePoint now);
    // unitAnswer: the unit's frames, which the next bytes from the tester cut off.
    void reply(const Lines& lines, TimePoint at, bool prompt = true, bool unitAnswer = false);
    std::string hex(const std::vector<uint8_t>& bytes) const;
    Lines kLineLines(const SimUnit& unit, const std::vector<uint8_t>& payload) const;
    Lines canLines(const SimUnit& unit, const std::vector<uint8_t>& payload) const;
};
