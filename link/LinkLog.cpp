/*
 * Builds the lines of the exchange log from frames, adapter replies and timings. The builders only
 * return strings and keep no state; text() is the one function here that writes, through
 * Hub().LogFile.
 */
#include "link/LinkLog.h"

#include "link/AnswerFrame.h"
#include "link/LinkTexts.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"

namespace {

std::string spacedHex(const uint8_t* data, int count)
{
    // Three characters per byte, blank from the start, so 4 bytes give 12 characters. A count of 0
    // gives an empty string and skips the call, which would otherwise get -1.
    std::string out(static_cast<size_t>(count) * 3, ' ');
    if (count > 0)
        TCOMPortFunc::BytesToHexSpaced(data, out.data(), count - 1);
    return out;
}

} // namespace

namespace LinkLog {

void text(std::string_view textWithNewline)
{
    if (!textWithNewline.empty() && textWithNewline.back() == '\n')
        textWithNewline.remove_suffix(1);
    Hub().LogFile.writeLine(textWithNewline);
}

std::string requestLine(const uint8_t* frame, int length)
{
    return std::string(LinkTexts::kLogRequest) + spacedHex(frame, length);
}

std::string answerLine(const uint8_t* frame, int received)
{
    const int length = AnswerFrame::loggedLength(frame, received);
    if (length == 0)
        return std::string(LinkTexts::kLogAnswer) + std::string(LinkTexts::kLogNoData);
    return std::string(LinkTexts::kLogAnswer) + spacedHex(frame, length);
}

std::string answerTextLine(std::string_view reply)
{
    std::string line(LinkTexts::kLogAnswer);
    const size_t words = line.size();
    // A separator is only remembered, and its blank is added when the next character arrives. So
    // "A\r\nB\r>" becomes "A B": a run of separators gives one blank, and those at the start or
    // end give none.
    bool apart = false; // a line end or the prompt came since the last word
    for (const char c : reply) {
        if (c == '\r' || c == '\n' || c == '>') {
            apart = true;
            continue;
        }
        if (apart && line.size() > words)
            line += ' ';
        apart = false;
        line += c;
    }
    return line;
}

std::string wakeUpLine(float wakeupTimeMs, int elapsedMs, int interval)
{
    return std::string(LinkTexts::kLogWakeUp) + NumberText::fixed(wakeupTimeMs, 7, 3) + " (" +
           NumberText::integer(elapsedMs) + std::string(LinkTexts::kLogWakeUpMs) +
           std::string(LinkTexts::kLogWakeUpInterval) + NumberText::integer(interval);
}

std::string timingLine(const std::array<double, 6>& timesMs, int idle)
{
    std::string line(LinkTexts::kLogTime);
    // The last time also gets its comma, which then stands before the idle count.
    for (double t : timesMs)
        line += NumberText::fixed(t, 4, 3) + ", ";
    return line + NumberText::integer(idle);
}

} // namespace LinkLog
